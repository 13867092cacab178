/*
 * Starts detached pthreads and keeps a record for each, so that its end can be waited for by id.
 * _beginthread enters the record and hands StartData to threadMain, which runs the function, marks
 * the record ended and wakes the waiters. DosWaitThread sleeps on that mark and removes the
 * record. The lock in Threads guards the map and the ended flags. The wait service is stored here
 * too.
 */
#include "platform/os/threads.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "platform/os/waitservice.h"

namespace {

// Incremented before use, so the first id is 1 and 0 stays free for "none yet".
std::atomic<TID> lastThreadId{0};
thread_local TID threadId = 0;

// What a waiter needs of a started thread; it outlives the thread until its end is reported.
struct ThreadRecord {
  bool ended = false;
};

// Never destroyed: a detached thread may still report its end while the process exits.
struct Threads {
  std::mutex lock;
  // Shared by the waiters of different threads, hence notify_all and a check of the own record
  // after each wake-up.
  std::condition_variable ended;
  std::map<TID, std::shared_ptr<ThreadRecord>> records;
};
Threads& threads() {
  static auto* all = new Threads;
  return *all;
}

struct StartData {
  void (*start)(void*);
  void* arg;
  TID tid;
  std::shared_ptr<ThreadRecord> record;
};

void* threadMain(void* p) {
  std::unique_ptr<StartData> data(static_cast<StartData*>(p));
  // Set before the function runs, so currentThreadId inside it gives the id _beginthread returns.
  threadId = data->tid;
  data->start(data->arg);
  Threads& all = threads();
  std::lock_guard<std::mutex> lock(all.lock);
  data->record->ended = true;
  all.ended.notify_all();
  return nullptr;
}

size_t defaultStackSize() {
  static const size_t size = [] {
    pthread_attr_t attr;
    size_t s = 0;
    if (pthread_attr_init(&attr) == 0) {
      pthread_attr_getstacksize(&attr, &s);
      pthread_attr_destroy(&attr);
    }
    return s;
  }();
  return size;
}

}  // namespace

TID currentThreadId() {
  if (threadId == 0) threadId = ++lastThreadId;
  return threadId;
}

int _beginthread(void (*start)(void*), void* /*stack*/, unsigned stackSize, void* arg) {
  if (!start) {
    errno = EINVAL;
    return -1;
  }
  auto data = std::make_unique<StartData>();
  data->start = start;
  data->arg = arg;
  data->tid = ++lastThreadId;
  data->record = std::make_shared<ThreadRecord>();
  // Copied because the new thread may have freed data before this function returns.
  const TID tid = data->tid;

  pthread_attr_t attr;
  if (int rc = pthread_attr_init(&attr)) {
    errno = rc;
    return -1;
  }
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attr, std::max<size_t>(stackSize, defaultStackSize()));

  {
    // Entered before the thread exists, so its id is known as soon as the thread can pass it on.
    std::lock_guard<std::mutex> lock(threads().lock);
    threads().records[tid] = data->record;
  }
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, threadMain, data.get());
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    std::lock_guard<std::mutex> lock(threads().lock);
    threads().records.erase(tid);
    errno = rc;
    return -1;
  }
  data.release();  // the thread owns it now
  return static_cast<int>(tid);
}

APIRET DosWaitThread(PTID tid, ULONG option) {
  if (!tid) return ERROR_INVALID_PARAMETER;
  if (option != DCWW_WAIT && option != DCWW_NOWAIT) return ERROR_INVALID_PARAMETER;
  if (*tid == 0 || *tid == currentThreadId()) return ERROR_INVALID_THREADID;

  Threads& all = threads();
  std::unique_lock<std::mutex> lock(all.lock);
  auto it = all.records.find(*tid);
  if (it == all.records.end()) return ERROR_INVALID_THREADID;
  // The wait drops the lock, and another waiter may erase the map entry meanwhile; this copy keeps
  // the record alive.
  std::shared_ptr<ThreadRecord> record = it->second;
  if (option == DCWW_NOWAIT && !record->ended) return ERROR_THREAD_NOT_TERMINATED;
  os::waitServing(all.ended, lock, false, {}, [&] { return record->ended; });
  all.records.erase(*tid);  // a second waiter (racing on the same id) finds it gone
  return NO_ERROR;
}

namespace os {

namespace {
std::atomic<WaitService> installedService{nullptr};
}

void setWaitService(WaitService service) { installedService = service; }
WaitService waitService() { return installedService.load(); }

}  // namespace os
