/*
 * Edits four directory texts that pass between the page's entry fields and appSettings. The
 * constructor and load copy the stored texts into the entries, typing, browsing and setDefaults
 * change the entries alone, and closed copies them back. Until closed runs, load can therefore
 * still bring the stored texts back.
 */
#include "reader/DirectoryPage.h"

#include "platform/iclui/IEntryField.h"
#include "platform/iclui/IFileDialog.h"
#include "reader/AppSettings.h"
#include "reader/References.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"

namespace {
// The directory separator; it is never the second byte of a double-byte character.
const char kSeparator = '/';
}  // namespace

DirectoryPage::DirectoryPage(IWindow* notebook)
    : SettingsPage(DLG_DIRECTORY_PAGE, notebook, PANEL_DIRECTORY_PAGE),
      uploadEntry(controlOf<IEntryField>(DIR_UPLOAD, this)),
      downloadEntry(controlOf<IEntryField>(DIR_DOWNLOAD, this)),
      messageEntry(controlOf<IEntryField>(DIR_MESSAGE, this)),
      allSaveEntry(controlOf<IEntryField>(DIR_ALL_SAVE, this)) {
  // The load call below runs this class's own version, since virtual calls in a constructor do not
  // reach a derived class. It needs the entry pointers, which the initializer list has already
  // set.
  IFocusHandler::handleEventsFor(this);
  load();
}

DirectoryPage::~DirectoryPage() {}

void DirectoryPage::load() {
  downloadEntry->setText(appSettings->downloadDirectory());
  uploadEntry->setText(appSettings->uploadDirectory());
  messageEntry->setText(appSettings->messageDirectory());
  allSaveEntry->setText(appSettings->allSaveDirectory());
}

void DirectoryPage::setDefaults() {
  for (IEntryField* entry : {downloadEntry, uploadEntry, messageEntry, allSaveEntry})
    entry->removeAll();
}

// Finds the entry by comparing control ids. True is returned for each of the four entries, even
// when its text needed no change; for another control the result is false.
bool DirectoryPage::lostFocus(IControlEvent& event) {
  for (IEntryField* entry : {downloadEntry, uploadEntry, messageEntry, allSaveEntry}) {
    if (entry->id() != event.controlId()) continue;
    IString text = entry->text();
    // IString counts characters from 1, so text[text.length()] is the last one; the empty test
    // must come first, as an empty text has no last character. "C:/LOG" becomes "C:/LOG/", while
    // "C:/LOG/" stays as it is.
    if (!text.isEmpty() && text[text.length()] != kSeparator) entry->setText(text + kSeparator);
    return true;
  }
  return false;
}

void DirectoryPage::browseDirectory() {
  struct Choice {
    IEntryField* entry;
    const char* title;
  } choices[] = {{downloadEntry, "ダウンロード・ディレクトリ"},
                 {uploadEntry, "アップロード・ディレクトリ"},
                 {messageEntry, "単一メッセージ保存ディレクトリ"},
                 {allSaveEntry, "全メッセージ保存ディレクトリ"}};
  for (const Choice& choice : choices) {
    if (!choice.entry->hasFocus()) continue;
    // Any file of the directory will do.
    IFileDialog::Settings settings;
    settings.setFileName(choice.entry->text() + "*.*");
    settings.setTitle(choice.title);
    IFileDialog dialog(nullptr, this, settings);
    if (dialog.pressedOK()) {
      IString name = dialog.fileName();
      unsigned last = name.lastIndexOf(kSeparator);
      // The position is 1-based and 0 means not found, so last is also the length of the part up
      // to and including the separator. "C:/LOG/A.DOC" gives 7 and thus "C:/LOG/"; a name without
      // a separator empties the entry.
      choice.entry->setText(last ? name.subString(1, last) : IString());
    }
    return;
  }
}

bool DirectoryPage::command(ICommandEvent& event) {
  if (event.commandId() == BTN_BROWSE) {
    browseDirectory();
    return true;
  }
  return SettingsPage::command(event);
}

bool DirectoryPage::closed(IFrameEvent& event) {
  appSettings->setDownloadDirectory(downloadEntry->text());
  appSettings->setUploadDirectory(uploadEntry->text());
  appSettings->setMessageDirectory(messageEntry->text());
  appSettings->setAllSaveDirectory(allSaveEntry->text());
  return IFrameHandler::closed(event);
}
