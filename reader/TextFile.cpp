#include "reader/TextFile.h"

#include <cstdio>

#include "platform/iclui/IFileDialog.h"
#include "platform/iclui/IMessageBox.h"
#include "platform/os/filefind.h"
#include "platform/os/files.h"
#include "platform/os/path.h"
#include "platform/os/savefile.h"
#include "reader/References.h"
#include "resources/commands.h"

namespace {

const IMessageBox::Style information = IMessageBox::okButton | IMessageBox::informationIcon;

}  // namespace

// Works on a copy. A CR LF left in the text would reach the file as CR CR LF, since the text-mode
// stream adds a CR to each LF.
IString withoutCrLf(const IString& text) {
  IString out(text);
  out.change("\r\n", "\n");
  return out;
}

TextFile::TextFile(const char* path, bool append)
    : file_(std::make_unique<SaveFile>(path, append ? "a" : "w")), failed_(false) {}

TextFile::~TextFile() = default;

bool TextFile::isOpen() const { return file_ && file_->stream(); }

bool TextFile::write(const IString& text) {
  if (!isOpen() || failed_) return false;
  if (std::fputs(withoutCrLf(text), file_->stream()) == EOF) failed_ = true;
  return !failed_;
}

bool TextFile::close() {
  if (!isOpen()) return !failed_;
  // A full disk often shows only when the buffer goes out.
  if (!file_->commit()) failed_ = true;
  file_.reset();
  return !failed_;
}

SaveResult saveTextFile(const IMessageBox& box, const char* path, bool append,
                        const std::function<void(TextFile&)>& write) {
  TextFile file(path, append);
  SaveResult result = SaveResult::openFailed;
  if (file.isOpen()) {
    write(file);
    result = file.close() ? SaveResult::saved : SaveResult::writeFailed;
  }
  reportSave(box, result);
  return result;
}

void reportSave(const IMessageBox& box, SaveResult result) {
  if (result == SaveResult::openFailed) box.show("ファイルが開けません", information);
  if (result == SaveResult::writeFailed) box.show("ファイルの保存に失敗しました", information);
}

IString sameDirectoryPattern(const IString& path) {
  char drive[_MAX_DRIVE], dir[_MAX_DIR], ext[_MAX_EXT], pattern[_MAX_PATH];
  _splitpath(path, drive, dir, nullptr, ext);
  // "C:\DOC\A.TXT" gives "C:\DOC\*.TXT".
  _makepath(pattern, drive, dir, "*", ext);
  return IString(pattern);
}

IString chooseSaveTarget(IWindow* owner, const IString& startName, const char* title) {
  IFileDialog::Settings settings;
  settings.setSaveAsDialog();
  settings.setFileName(startName);
  settings.setTitle(title);
  settings.setOKButtonText("保  存");
  IFileDialog dialog(nullptr, owner, settings);
  return dialog.pressedOK() ? dialog.fileName() : IString();
}

SaveResult saveToTarget(const IMessageBox& box, const SaveTarget& target,
                        const std::function<void(TextFile&)>& write) {
  for (const IString& name : target.refused) {
    if (target.path == name) {
      box.show(resourceLibrary.loadText(IDS_SAME_FILE_NAME), information);
      return SaveResult::refused;
    }
  }
  bool append = false;
  if (target.overwriteQuestion && fileExists(target.path)) {
    switch (box.show(target.overwriteQuestion, IMessageBox::yesNoCancelButton |
                                                   IMessageBox::warningIcon | IMessageBox::defButton3)) {
      case IMessageBox::cancel:
        return SaveResult::cancelled;
      case IMessageBox::no:
        append = true;
        break;
      default:
        break;
    }
  }
  return saveTextFile(box, target.path, append, [&](TextFile& file) {
    if (target.remember) *target.remember = target.path;
    write(file);
  });
}
