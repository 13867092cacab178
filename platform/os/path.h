// The runtime's path helpers, _splitpath and _makepath, for Linux paths: '/' separates
// directories and there are no drive letters, so the drive part is always empty.
#pragma once

// Buffer sizes of the parts, each with its terminating NUL. Linux paths are longer than the
// original system's; a part that does not fit its buffer is cut at a character boundary.
enum : unsigned {
  _MAX_PATH = 4096,
  _MAX_DRIVE = 3,
  _MAX_DIR = 4096,
  _MAX_FNAME = 256,
  _MAX_EXT = 256,
};

// path = dir + fname + ext. dir is everything up to and including the last '/'; ext is the
// last '.' of the name and what follows it, except that the leading dots of a name (".profile",
// "..") start no extension. drive is always made empty. Any output may be null.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);

// path = dir, a '/' unless dir is empty or ends with one, fname, a '.' unless ext is empty or
// begins with one, ext; cut to _MAX_PATH bytes. The drive is ignored. Null parts count as empty.
void _makepath(char* path, const char* drive, const char* dir, const char* fname,
               const char* ext);
