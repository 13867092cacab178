// Mutex and event semaphores of the control program.
//
// Only private (unnamed) semaphores exist here: a name, or the shared attribute, gives
// ERROR_INVALID_NAME or ERROR_INVALID_PARAMETER. Each open of a semaphore (its creation
// counts as the first) is matched by one close; the last close destroys it and its handle
// becomes invalid.
#pragma once

#include "platform/os/types.h"

// Time-outs, in milliseconds.
enum : ULONG {
  SEM_IMMEDIATE_RETURN = 0,
  SEM_INDEFINITE_WAIT = 0xFFFFFFFFUL,
};

// Attributes. DC_SEM_SHARED is refused: there is one process.
enum : ULONG { DC_SEM_SHARED = 0x01 };

// Mutex semaphores belong to the thread that holds them. A holder may request again; it
// holds the semaphore until it has released it as often as it requested it.
// owned TRUE: the creating thread holds it once.
APIRET DosCreateMutexSem(PCSZ name, PHMTX hmtx, ULONG attributes, BOOL owned);
// By handle only (name null, *hmtx the handle): one more open of the same semaphore.
APIRET DosOpenMutexSem(PCSZ name, PHMTX hmtx);
// ERROR_SEM_BUSY while a thread holds it or waits for it.
APIRET DosCloseMutexSem(HMTX hmtx);
// ERROR_TIMEOUT when timeout ms pass first; ERROR_TOO_MANY_SEM_REQUESTS past 65,535 requests.
APIRET DosRequestMutexSem(HMTX hmtx, ULONG timeout);
// ERROR_NOT_OWNER unless the calling thread holds it.
APIRET DosReleaseMutexSem(HMTX hmtx);
// The holder (0 when none) and its request count; any pointer may be null.
APIRET DosQueryMutexSem(HMTX hmtx, PPID pid, PTID tid, PULONG count);

// Event semaphores stay posted until they are reset; a post releases every waiter, also one
// that has not run yet when the semaphore is reset again. posted TRUE: created posted.
APIRET DosCreateEventSem(PCSZ name, PHEV hev, ULONG attributes, BOOL posted);
APIRET DosOpenEventSem(PCSZ name, PHEV hev);
// ERROR_SEM_BUSY while a thread waits on it.
APIRET DosCloseEventSem(HEV hev);
// Counts the post; ERROR_ALREADY_POSTED when it was posted already (the count still grows),
// ERROR_TOO_MANY_POSTS at 65,535 posts since the last reset.
APIRET DosPostEventSem(HEV hev);
// *postCount (when given) receives the posts since the last reset; ERROR_ALREADY_RESET when
// there were none.
APIRET DosResetEventSem(HEV hev, PULONG postCount = nullptr);
// NO_ERROR at once when posted; else waits for a post, ERROR_TIMEOUT after timeout ms.
APIRET DosWaitEventSem(HEV hev, ULONG timeout);
APIRET DosQueryEventSem(HEV hev, PULONG postCount);
