// How the windows write a text to a file the user chose: in text mode, so that the file gets
// CR LF line ends, and with the two boxes that tell the user when that failed.
#pragma once

#include <functional>
#include <memory>

#include "platform/text/IString.h"

class IMessageBox;
class SaveFile;

enum class SaveResult { saved, openFailed, writeFailed };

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

enum class Overwrite { overwrite, append, cancel };
// Asks question (Yes overwrites, No appends, Cancel stops) with a warning icon, Cancel the
// default button.
Overwrite askOverwrite(const IMessageBox& box, const char* question);

// The file dialog's start name: the directory and extension of path with the name "*".
IString sameDirectoryPattern(const IString& path);
