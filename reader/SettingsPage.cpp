/*
 * Gives the settings pages their shared button handling, and the option dialogs their help,
 * service list and delete question. Undo and Default are passed to the derived page's load and
 * setDefaults, which refill its controls, while OK and Cancel both end in the same dismiss.
 */
#include "reader/SettingsPage.h"

#include "platform/iclui/IComboBox.h"
#include "platform/iclui/IHelpWindow.h"
#include "platform/iclui/IMessageBox.h"
#include "reader/BBSProfile.h"
#include "reader/References.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"

void showSettingsHelp(unsigned long panel) {
  if (helpWindow) helpWindow->show(panel);
}

void fillServiceBox(IComboBox& box, const IString* bbsName) {
  for (int i = 0; i < bbsProfile->count(); ++i) box.addAsLast(bbsProfile->nameAt(i));
  box.setText(bbsName ? *bbsName : bbsProfile->name());
}

// Any answer other than Enter counts as a no, so the caller may delete on true alone.
bool confirmDelete(IWindow* owner, const IString& question) {
  IMessageBox box(owner);
  box.setTitle(resourceLibrary.loadText(IDS_APP_TITLE));
  return box.show(question, IMessageBox::enterCancelButton | IMessageBox::warningIcon |
                                IMessageBox::applicationModal | IMessageBox::moveable) ==
         IMessageBox::enter;
}

// load is not called here: it is still pure virtual while this constructor runs, so each derived
// page has to call it once its own controls exist.
SettingsPage::SettingsPage(unsigned long dialogId, IWindow* notebook, unsigned long helpPanel)
    : IFrameWindow(dialogId, notebook, notebook), helpPanel_(helpPanel) {
  ICommandHandler::handleEventsFor(this);
  IFrameHandler::handleEventsFor(this);
}

SettingsPage::~SettingsPage() {}

bool SettingsPage::command(ICommandEvent& event) {
  switch (event.commandId()) {
    case DID_OK:
    case DID_CANCEL:
      // A page is never modal: dismissing it hides it inside the notebook.
      dismiss(event.commandId());
      return true;
    case BTN_UNDO:
      load();
      return true;
    case BTN_DEFAULT:
      setDefaults();
      return true;
    case BTN_HELP:
      showSettingsHelp(helpPanel_);
      return true;
    default:
      return false;
  }
}
