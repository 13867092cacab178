/*
 * Edits how the upload file is named and which extensions the program's files get. Values go from
 * appSettings into the controls in load, and from the controls back in closed; browsing and
 * setDefaults touch only the controls. The name field is usable only with the fixed type, a rule
 * that showType keeps when the code picks the type and selected keeps when the user does.
 */
#include "reader/FilesPage.h"

#include "platform/iclui/IEntryField.h"
#include "platform/iclui/IFileDialog.h"
#include "platform/iclui/IRadioButton.h"
#include "reader/AppSettings.h"
#include "reader/References.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"

FilesPage::FilesPage(IWindow* notebook)
    : SettingsPage(DLG_FILES_PAGE, notebook, PANEL_FILES_PAGE),
      uploadName(controlOf<IEntryField>(FILES_UPLOAD_NAME, this)),
      logExtension(controlOf<IEntryField>(FILES_LOG_EXTENSION, this)),
      uploadExtension(controlOf<IEntryField>(FILES_UPLOAD_EXTENSION, this)),
      messageSaveExtension(controlOf<IEntryField>(FILES_MESSAGE_EXTENSION, this)),
      allSaveExtension(controlOf<IEntryField>(FILES_ALL_EXTENSION, this)),
      fixed(controlOf<IRadioButton>(FILES_FIXED, this)),
      ask(controlOf<IRadioButton>(FILES_ASK, this)),
      automatic(controlOf<IRadioButton>(FILES_AUTOMATIC, this)) {
  ISelectHandler::handleEventsFor(this);
  load();
}

FilesPage::~FilesPage() {}

// Sets the button and the name field together, so that load and setDefaults leave them in step
// without relying on a select event. A type other than UPLOAD_FIXED and UPLOAD_ASK falls to the
// automatic button.
void FilesPage::showType(UploadType type) {
  (type == UPLOAD_FIXED ? fixed : type == UPLOAD_ASK ? ask : automatic)->select();
  uploadName->enable(type == UPLOAD_FIXED);
}

void FilesPage::load() {
  uploadName->setText(appSettings->uploadName());
  showType(appSettings->uploadType());
  logExtension->setText(appSettings->logExtension());
  uploadExtension->setText(appSettings->uploadExtension());
  messageSaveExtension->setText(appSettings->messageSaveExtension());
  allSaveExtension->setText(appSettings->allSaveExtension());
}

// Changes the controls only; appSettings keeps its values until closed.
void FilesPage::setDefaults() {
  uploadName->removeAll();
  showType(UPLOAD_AUTOMATIC);
  logExtension->setText("DOC");
  uploadExtension->setText("TXT");
  messageSaveExtension->setText("TXT");
  allSaveExtension->setText("DOC");
}

void FilesPage::browseUploadFile() {
  IString start = uploadName->text();
  if (start.isEmpty()) start = appSettings->uploadDirectory() + "*." + appSettings->uploadExtension();
  IFileDialog::Settings settings;
  settings.setFileName(start);
  IFileDialog dialog(nullptr, this, settings);
  // Without OK the name field keeps its text.
  if (dialog.pressedOK()) uploadName->setText(dialog.fileName());
}

bool FilesPage::command(ICommandEvent& event) {
  if (event.commandId() == BTN_BROWSE) {
    browseUploadFile();
    return true;
  }
  return SettingsPage::command(event);
}

// The name field's text survives being disabled, so switching back to the fixed type shows it
// again. False lets the event go on to other handlers.
bool FilesPage::selected(IControlEvent& event) {
  switch (event.controlId()) {
    case FILES_FIXED: uploadName->enable(); break;
    case FILES_ASK:
    case FILES_AUTOMATIC: uploadName->disable(); break;
    default: break;
  }
  return false;
}

bool FilesPage::closed(IFrameEvent& event) {
  // The automatic type is the fallback when neither of the other two buttons is selected. The name
  // is stored below whatever the type, even while its field is disabled.
  appSettings->setUploadType(fixed->isSelected() ? UPLOAD_FIXED
                             : ask->isSelected() ? UPLOAD_ASK
                                                 : UPLOAD_AUTOMATIC);
  appSettings->setUploadName(uploadName->text());
  appSettings->setLogExtension(logExtension->text());
  appSettings->setUploadExtension(uploadExtension->text());
  appSettings->setMessageSaveExtension(messageSaveExtension->text());
  appSettings->setAllSaveExtension(allSaveExtension->text());
  return IFrameHandler::closed(event);
}
