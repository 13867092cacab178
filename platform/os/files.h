// Files named by code page 932 paths. A path is converted to the system's encoding (UTF-8)
// at the moment of the call (systemPath); a name that has no UTF-8 form names no file on this
// system and fails like a missing file (errno ENOENT).
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

// The UTF-8 form of a code page 932 path, for calls that take system paths (file streams);
// false when it has none. A character with more than one Unicode form (cp932::
// hasOtherUnicodeForms, such as 0x81 0x60: U+301C and U+FF5E) takes the converter's form when
// that name exists or nothing of that code page 932 name exists; otherwise, component by
// component, the existing entry of the directory with the same code page 932 name (the first
// in byte order if there are several).
bool systemPath(const char* path, std::string& utf8);

// fopen with the runtime's modes: "r", "w", "a", each with "+" and "b" or "t". Without "b"
// the file is opened in text mode, whose line ends are CR LF on disk: every LF written
// becomes CR LF, and a CR LF read becomes LF. Positions in a text-mode file are those on disk.
FILE* openFile(const char* path, const char* mode);

// A stream over the open descriptor fd with the stdio mode ("w", "a", "r+" ...), binary or in
// text mode as openFile makes it. The stream owns fd; without a stream (null, errno set) fd is
// closed.
FILE* streamOverFile(int fd, const char* stdioMode, bool binary);

// stat of the file at path: 0, or -1 with errno set.
int statFile(const char* path, struct stat* status);

// The error text of a file: name, ": ", the description of errno and a line feed; without a
// name (null or empty), the description and the line feed. The descriptions are the C
// library's English ones, which are plain ASCII and so valid code page 932. The text is kept
// per thread until that thread's next call.
char* _strerror(const char* name);
