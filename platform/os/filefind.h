// File search of the control program: DosFindFirst, DosFindNext, DosFindClose.
//
// A search name is a code page 932 path whose last component may hold the wildcards "*"
// (any run of characters) and "?" (one character, single- or double-byte); names compare
// byte for byte, as Linux does. What counts as what:
//   normal file     a regular file (also through a symbolic link)
//   read-only       one whose owner may not write it; still found as a normal file
//   hidden          a name that begins with "."
//   directory       a directory ("." and ".." are never listed)
//   system          anything else (devices, pipes, sockets)
// The search attribute names the hidden, system and directory entries to find besides the
// normal files; read-only and archived entries are always found. Names that have no code
// page 932 form are never found. Matches come in byte order of their names.
#pragma once

#include "platform/os/types.h"

enum : ULONG {
  FILE_NORMAL = 0x0000,
  FILE_READONLY = 0x0001,
  FILE_HIDDEN = 0x0002,
  FILE_SYSTEM = 0x0004,
  FILE_DIRECTORY = 0x0010,
  FILE_ARCHIVED = 0x0020,
};

// Search handles: the one the process shares, and a request for a new one.
constexpr HDIR HDIR_SYSTEM = 1;
constexpr HDIR HDIR_CREATE = static_cast<HDIR>(-1);

// Information levels.
enum : ULONG { FIL_STANDARD = 1 };

enum : ULONG { CCHMAXPATHCOMP = 256 };

struct FDATE {
  USHORT day : 5;
  USHORT month : 4;
  USHORT year : 7;  // since 1980
};
struct FTIME {
  USHORT twosecs : 5;
  USHORT minutes : 6;
  USHORT hours : 5;
};

// One entry of level FIL_STANDARD. An entry takes its fixed part, its name and the NUL; in a
// buffer of several, oNextEntryOffset leads from one to the next (0 at the last).
struct FILEFINDBUF3 {
  ULONG oNextEntryOffset;
  FDATE fdateCreation;  // Linux keeps no creation time: the last write
  FTIME ftimeCreation;
  FDATE fdateLastAccess;
  FTIME ftimeLastAccess;
  FDATE fdateLastWrite;
  FTIME ftimeLastWrite;
  ULONG cbFile;
  ULONG cbFileAlloc;
  ULONG attrFile;
  UCHAR cchName;
  CHAR achName[CCHMAXPATHCOMP];
};
typedef FILEFINDBUF3* PFILEFINDBUF3;

// Starts a search on *hdir (HDIR_SYSTEM replaces the shared handle's last search, HDIR_CREATE
// makes a new handle and stores it in *hdir) and fills buffer with up to *count entries;
// *count receives how many. Results: ERROR_NO_MORE_FILES when nothing matches,
// ERROR_PATH_NOT_FOUND when the directory does not exist, ERROR_FILE_NOT_FOUND when the
// search name has no form on this system, ERROR_BUFFER_OVERFLOW when not even one entry
// fits. A search that fails keeps no handle.
APIRET DosFindFirst(PCSZ spec, PHDIR hdir, ULONG attribute, PVOID buffer, ULONG bufferSize,
                    PULONG count, ULONG level);
// The next entries of the search on hdir; ERROR_NO_MORE_FILES at its end.
APIRET DosFindNext(HDIR hdir, PVOID buffer, ULONG bufferSize, PULONG count);
APIRET DosFindClose(HDIR hdir);

// The program's test whether a file exists: true when a normal file matches the name, which
// may hold wildcards; false for directories, hidden and system files and every failing search.
bool fileExists(PCSZ fileSpec);
