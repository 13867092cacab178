// The profile calls of the window system (Prf*), over ProfileStore.
//
// Names are C texts in code page 932; a file name is converted to UTF-8 when the profile is
// opened (a name that does not convert fails like a file that cannot be opened), and a bare
// name is taken from the current directory at that moment.
//
// The null application and key are the enumerations: a query with a null application answers
// the list of application names, one with a null key the list of that application's keys,
// each name followed by a zero byte and the list by one more. Only whole names are returned:
// a list that does not fit is cut after the last name that does.
//
// Strings are stored with their terminating zero byte, so a size query of a string counts it,
// and the string queries return the length copied including the terminator.
//
// A file that is not a readable profile is never written: opening it fails, and when it
// becomes unreadable behind an open handle every query answers "absent" and every write fails.
#pragma once

#include "platform/os/types.h"

// The user and system profiles together. Read-only here; it is never opened or closed.
constexpr HINI HINI_PROFILE = static_cast<HINI>(-1);

// 0 when the file exists but is no readable profile, the name does not convert, or the
// directory of a missing file does not exist. A missing file is created by the first write.
HINI PrfOpenProfile(HAB hab, PCSZ pszFileName);
BOOL PrfCloseProfile(HINI hini);

// Copies the value (up to its first zero byte), else pszDefault, else nothing, cut to
// cchBufferMax - 1 bytes and terminated. Returns the bytes written with the terminator;
// 0 when neither a value nor a default was there (the buffer then holds an empty text).
ULONG PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault, PVOID pBuffer,
                            ULONG cchBufferMax);
// The leading decimal digits of the stored text (one '-' or '+' may come first); a text without
// them gives 0; an absent key, or a null application or key, gives sDefault.
LONG PrfQueryProfileInt(HINI hini, PCSZ pszApp, PCSZ pszKey, LONG sDefault);
// FALSE (and 0) when the value or list is absent.
BOOL PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, PULONG pulReqLen);
// Copies up to *pulBufLen bytes and sets *pulBufLen to the number copied; TRUE only when the
// whole value fitted. Absent: FALSE and *pulBufLen = 0.
BOOL PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pBuffer, PULONG pulBufLen);

// A null key deletes the whole application; a null value deletes the key. Deleting what is
// not there succeeds and writes nothing. A null application, HINI_PROFILE or a failed write
// gives FALSE.
BOOL PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData);
BOOL PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, const void* pData, ULONG cchDataLen);
