// A save onto a file named by a code page 932 path, made so that a save that fails leaves the
// file as it was before.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <string>

// - "w" replaces the file: the new bytes go to a new file beside it, which takes the old one's
//   place on commit, once all of it is written and flushed to disk. A new file gets the user's
//   default mode (umask), a replaced one keeps its permission bits. A symbolic link stays: the
//   file it names is replaced. Only where the directory takes no new file but the file itself
//   may be written is the file written in place.
// - "a" appends: the file's size is noted when it is opened, and a failed append cuts the file
//   back to it (a file that the append created is removed).
// Either with "b" (binary) or without it in text mode, as openFile makes it.
// A target that exists but is no regular file (a FIFO, a device, a directory) is refused at
// once, without being opened (EISDIR for a directory, EINVAL for the others), and so is a file
// that may not be written (EACCES): one the user may not write, or one without any write
// permission bit (also for the superuser).
class SaveFile {
 public:
  SaveFile(const char* path, const char* mode);
  // Undoes the save unless it was committed.
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // The stream to write; null when the file could not be opened (error() tells why).
  FILE* stream() const { return stream_; }
  // Flushes, syncs and closes the stream and, replacing, puts the new file in place. False
  // when any of that failed or a write to the stream had failed before; the save is then undone.
  bool commit();
  // The errno of the open or the commit that failed (EIO for a write to the stream that had
  // failed before); 0 while none did.
  int error() const { return error_; }

 private:
  int openForAppend(const std::string& path);
  int openReplacement(const std::string& path);
  void undo();

  FILE* stream_ = nullptr;
  int fd_ = -1;  // a second descriptor of the file written, for the sync and the cut back
  bool append_ = false;
  bool created_ = false;
  off_t oldSize_ = 0;
  std::string target_;
  std::string temp_;  // the new file beside the target while a replacing save is under way
  int error_ = 0;
};
