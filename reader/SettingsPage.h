// SettingsPage: what the five settings pages that edit AppSettings values share: a frame
// loaded from the page's dialog template with the notebook as parent and owner, a command
// handler and a frame handler on it, and the page buttons' command handling. Each page stores
// its values in its close notification, which runs when the settings window is destroyed.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"

class IComboBox;

// helpWindow shows panel; nothing when the program has no help instance.
void showSettingsHelp(unsigned long panel);

// The service box of an option dialog: the library's services in their order, and as its text
// the given name, or the current service when none is given.
void fillServiceBox(IComboBox& box, const IString* bbsName);
// The option dialogs' question before a delete, owned by owner: true for Enter.
bool confirmDelete(IWindow* owner, const IString& question);

// The option dialogs' commands: 1 saves, BTN_DELETE deletes, 2 ends the dialog with 2,
// BTN_HELP shows their help panel; anything else is not handled.
template <class OptionDialog>
bool optionDialogCommand(OptionDialog& dialog, unsigned long command);

// A class-library object over a control of window, deleted with its window.
template <class Control>
Control* controlOf(unsigned long id, IWindow* window) {
  auto* control = new Control(id, window);
  control->setAutoDeleteObject();
  return control;
}

class SettingsPage : public IFrameWindow, public ICommandHandler, public IFrameHandler {
 public:
  ~SettingsPage() override;

  // BTN_UNDO: the stored values into the controls again.
  virtual void load() = 0;
  // BTN_DEFAULT: the page's defaults into the controls; nothing is stored.
  virtual void setDefaults() = 0;

 protected:
  SettingsPage(unsigned long dialogId, IWindow* notebook, unsigned long helpPanel);

  // 1 and 2 hide the page; BTN_UNDO, BTN_DEFAULT and BTN_HELP; anything else is not handled.
  // One function answers the command handler and the frame handler's command notification,
  // so a command is acted on once and never goes on to a client.
  bool command(ICommandEvent& event) override;

 private:
  unsigned long helpPanel_;
};

template <class OptionDialog>
bool optionDialogCommand(OptionDialog& dialog, unsigned long command) {
  switch (command) {
    case DID_OK: dialog.save(); return true;
    case BTN_DELETE: dialog.remove(); return true;
    case DID_CANCEL: dialog.dismiss(DID_CANCEL); return true;
    case BTN_HELP: showSettingsHelp(PANEL_OPTION_DIALOG); return true;
    default: return false;
  }
}
