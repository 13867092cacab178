// Threads of the runtime and the control program: _beginthread and DosWaitThread.
#pragma once

#include "platform/os/types.h"

// DosWaitThread options.
enum : ULONG {
  DCWW_WAIT = 0,    // wait until the thread has ended
  DCWW_NOWAIT = 1,  // only ask; ERROR_THREAD_NOT_TERMINATED while it runs
};

// Starts start(arg) on a new thread; returns its id, or -1 (errno set) when no thread could be
// made. A stack the caller supplies is not used: the thread gets a stack of its own of
// stackSize bytes, but never less than the system's default thread stack, because the C
// library, the window system and the sanitizers need far more than the sizes chosen for the
// original system.
int _beginthread(void (*start)(void*), void* stack, unsigned stackSize, void* arg);

// Waits for the thread *tid (started with _beginthread) to end. A thread may be waited for
// once: after its end has been reported the id is unknown. Thread 0 ("any thread") and the
// calling thread itself give ERROR_INVALID_THREADID, as does an id that was never started.
APIRET DosWaitThread(PTID tid, ULONG option);

// The id of the calling thread. Threads started with _beginthread have the id it returned;
// every other thread gets one of its own the first time it asks. Ids are never reused.
TID currentThreadId();
