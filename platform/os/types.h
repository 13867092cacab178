// Scalar and handle types of the platform API, as program code spells them.
#pragma once

#include <cstdint>

typedef unsigned long ULONG;
typedef long LONG;
typedef unsigned short USHORT;
typedef short SHORT;
typedef unsigned char UCHAR;
typedef unsigned char BYTE;
typedef char CHAR;
typedef int INT;
typedef unsigned int UINT;
typedef unsigned long BOOL;
typedef void VOID;
typedef void* PVOID;
typedef char* PSZ;
typedef const char* PCSZ;
typedef char* PCH;
typedef unsigned char* PBYTE;
typedef ULONG* PULONG;
typedef LONG* PLONG;
typedef ULONG APIRET;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are opaque pointer-sized values; 0 is "none".
typedef ULONG LHANDLE;
typedef LHANDLE HAB;   // anchor block of a thread
typedef LHANDLE HINI;  // profile file
typedef LHANDLE HMTX;  // mutex semaphore
typedef LHANDLE HEV;   // event semaphore
typedef LHANDLE HDIR;  // file search
typedef ULONG TID;     // thread id
typedef ULONG PID;     // process id
typedef HMTX* PHMTX;
typedef HEV* PHEV;
typedef HDIR* PHDIR;
typedef TID* PTID;
typedef PID* PPID;

// Return codes of the control program's calls that the program tests.
enum : APIRET {
  NO_ERROR = 0,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_PATH_NOT_FOUND = 3,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_HANDLE = 6,
  ERROR_NOT_ENOUGH_MEMORY = 8,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_BUFFER_OVERFLOW = 111,
  ERROR_FILENAME_EXCED_RANGE = 206,
  ERROR_NO_MORE_FILES = 18,
  ERROR_INVALID_NAME = 123,
  ERROR_TIMEOUT = 640,
  ERROR_SEM_TIMEOUT = 121,
  ERROR_NOT_OWNER = 288,
  ERROR_TOO_MANY_SEM_REQUESTS = 103,
  ERROR_INTERRUPT = 95,
  ERROR_DUPLICATE_NAME = 52,
  ERROR_SEM_NOT_FOUND = 187,
  ERROR_ALREADY_POSTED = 299,
  ERROR_ALREADY_RESET = 300,
  ERROR_SEM_BUSY = 301,
  ERROR_INVALID_THREADID = 309,
  ERROR_THREAD_NOT_TERMINATED = 294,
  ERROR_TOO_MANY_POSTS = 298,
};
