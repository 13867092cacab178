// DirectoryPage: the four directories where the program's file dialogs start (notebook tab
// "ﾃﾞｨﾚｸﾄﾘ"). The file dialogs put "*." and an extension right after a directory, so a
// directory that is not empty ends in "/": the page adds it when an entry loses the focus.
#pragma once

#include "platform/iclui/IFocusHandler.h"
#include "reader/SettingsPage.h"

class IEntryField;

class DirectoryPage : public SettingsPage, public IFocusHandler {
 public:
  explicit DirectoryPage(IWindow* notebook);
  ~DirectoryPage() override;

  void load() override;
  void setDefaults() override;
  // The file dialog for the entry that has the focus; OK puts the chosen file's directory
  // into it. Nothing when no entry has the focus.
  void browseDirectory();

 protected:
  // The common commands and BTN_BROWSE.
  bool command(ICommandEvent& event) override;
  // An entry that is not empty gets a final "/"; an empty one stays empty.
  bool lostFocus(IControlEvent& event) override;
  // The four texts as the entries hold them.
  bool closed(IFrameEvent& event) override;

 private:
  IEntryField* uploadEntry;
  IEntryField* downloadEntry;
  IEntryField* messageEntry;
  IEntryField* allSaveEntry;
};
