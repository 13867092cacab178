// Starting a lambda on a thread of _beginthread, for the tests.
#pragma once

#include <functional>
#include <memory>

#include "platform/os/threads.h"

namespace testing_os {

inline void runTask(void* p) {
  std::unique_ptr<std::function<void()>> task(static_cast<std::function<void()>*>(p));
  (*task)();
}

// The thread id, or 0 when the thread could not be started.
inline TID startThread(std::function<void()> task, unsigned stackSize = 32768) {
  auto* heap = new std::function<void()>(std::move(task));
  int tid = _beginthread(runTask, nullptr, stackSize, heap);
  if (tid < 0) {
    delete heap;
    return 0;
  }
  return static_cast<TID>(tid);
}

inline APIRET waitThread(TID tid) { return DosWaitThread(&tid, DCWW_WAIT); }

}  // namespace testing_os
