// FilesPage: the upload type and fixed upload name for the next start, and the four file
// extensions (notebook tab "ファイル").
#pragma once

#include "platform/iclui/ISelectHandler.h"
#include "reader/SettingsPage.h"
#include "reader/SettingsRecords.h"

class IEntryField;
class IRadioButton;

class FilesPage : public SettingsPage, public ISelectHandler {
 public:
  explicit FilesPage(IWindow* notebook);
  ~FilesPage() override;

  // The upload type and name in force for this run, and the extensions.
  void load() override;
  void setDefaults() override;
  // The file dialog for the fixed upload name; OK puts the chosen name into its field.
  void browseUploadFile();

 protected:
  // The common commands and BTN_BROWSE.
  bool command(ICommandEvent& event) override;
  // "固定" enables the name field, the other two types disable it. Reported not handled.
  bool selected(IControlEvent& event) override;
  // The type and name as pending values for the next start; the extensions at once.
  bool closed(IFrameEvent& event) override;

 private:
  // Selects the radio button of type; the name field is enabled for a fixed name only.
  void showType(UploadType type);

  IEntryField* uploadName;
  IEntryField* logExtension;
  IEntryField* uploadExtension;
  IEntryField* messageSaveExtension;
  IEntryField* allSaveExtension;
  IRadioButton* fixed;
  IRadioButton* ask;
  IRadioButton* automatic;
};
