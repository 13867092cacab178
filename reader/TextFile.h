// How the windows write a text to a file the user chose: in text mode, so that the file gets
// CR LF line ends, and with the two boxes that tell the user when that failed.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/text/IString.h"

class IMessageBox;
class IWindow;
class SaveFile;

// refused and cancelled: nothing was written, by the user's answer or a name that is not
// free for the save.
enum class SaveResult { saved, openFailed, writeFailed, refused, cancelled };

// Every CR LF of text as a single LF, as a text-mode stream wants it.
IString withoutCrLf(const IString& text);

// An open file, written in text mode ("w" overwrites, "a" appends). A save that fails leaves
// the file as it was (SaveFile); so does one that is never closed.
class TextFile {
 public:
  TextFile(const char* path, bool append);
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  bool isOpen() const;
  // Writes text with its CR LF taken to LF; false when the write failed (this one or before).
  bool write(const IString& text);
  // Closes the file; false when a write failed or the data could not be flushed.
  bool close();

 private:
  std::unique_ptr<SaveFile> file_;
  bool failed_;
};

// Opens path, lets write fill the open file, closes it, and tells the user in box when the file
// could not be opened ("ファイルが開けません") or written ("ファイルの保存に失敗しました").
SaveResult saveTextFile(const IMessageBox& box, const char* path, bool append,
                        const std::function<void(TextFile&)>& write);

// The information box for a failed save; nothing for a save that worked.
void reportSave(const IMessageBox& box, SaveResult result);

// The file dialog's start name: the directory and extension of path with the name "*".
IString sameDirectoryPattern(const IString& path);

// The Save As dialog of a window: owned by owner, starting at startName, with title and the OK
// button "保  存". The chosen full path, or empty when it was not ended with OK.
IString chooseSaveTarget(IWindow* owner, const IString& startName, const char* title);

// Where a window's Save As writes, and what the window keeps of it.
struct SaveTarget {
  IString path;
  // Names the save may not write over (the open log, the reply's upload file), compared byte
  // for byte: IDS_SAME_FILE_NAME tells the user, nothing is written.
  std::vector<IString> refused;
  // Asked when the file exists (Yes overwrites, No appends, Cancel stops); none: an existing
  // file is overwritten without a question.
  const char* overwriteQuestion = nullptr;
  // Takes path once the file is open, also when the write then fails.
  IString* remember = nullptr;
};

// The rest of a Save As once a path is chosen: the refused names, the overwrite question, the
// write in text mode and the boxes of a failure, all in box.
SaveResult saveToTarget(const IMessageBox& box, const SaveTarget& target,
                        const std::function<void(TextFile&)>& write);
