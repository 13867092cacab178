/*
 * Provides mutex and event semaphores for the threads of one process, each built from a std::mutex
 * and a condition variable. Handles are keys in a registry; a call looks its semaphore up with
 * find, which drops the registry's lock again, and then works under the semaphore's own lock.
 * close holds both, registry first, so new code must not take them the other way round. A thread
 * that has to block goes through waitFor; posts, final releases and the last close notify it.
 */
#include "platform/os/semaphores.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/os/threads.h"
#include "platform/os/waitservice.h"

namespace {

constexpr ULONG maxCount = 65535;  // requests of a mutex, posts of an event

struct Semaphore {
  enum Kind { mutex, event };
  explicit Semaphore(Kind k) : kind(k) {}
  const Kind kind;
  std::mutex lock;
  std::condition_variable changed;
  ULONG opens = 1;      // under the registry's lock
  bool closed = false;  // set by the last close; a waiter that raced it fails
  ULONG waiters = 0;
  // Mutex: holder and its request count.
  TID owner = 0;
  ULONG requests = 0;
  // Event: posts since the last reset; every post moves the generation on, so that a waiter
  // knows it was posted even when the semaphore has been reset again before it woke.
  ULONG posts = 0;
  unsigned long long generation = 0;
};

using SemPtr = std::shared_ptr<Semaphore>;

std::mutex registryLock;
LHANDLE lastHandle = 0;
std::unordered_map<LHANDLE, SemPtr>& registry() {
  static auto* table = new std::unordered_map<LHANDLE, SemPtr>;  // outlives static destructors
  return *table;
}

// A handle of the other kind is treated as unknown, so an event handle given to a mutex call
// fails. The returned pointer keeps the semaphore alive even if another thread closes it before
// the caller has locked it.
SemPtr find(LHANDLE handle, Semaphore::Kind kind) {
  std::lock_guard<std::mutex> guard(registryLock);
  auto it = registry().find(handle);
  if (it == registry().end() || it->second->kind != kind) return nullptr;
  return it->second;
}

bool indefinite(ULONG timeout) { return timeout >= SEM_INDEFINITE_WAIT; }

// Waits on sem (its lock held) until done() or the time-out; false on time-out.
template <class Done>
bool waitFor(Semaphore& sem, std::unique_lock<std::mutex>& held, ULONG timeout, Done done) {
  if (done()) return true;
  // A zero time-out only tests the condition and is not counted as a waiter, so it cannot make a
  // close fail.
  if (timeout == SEM_IMMEDIATE_RETURN) return false;
  ++sem.waiters;
  bool ok = true;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
  ok = os::waitServing(sem.changed, held, !indefinite(timeout), deadline, done);
  --sem.waiters;
  return ok;
}

APIRET checkCreate(PCSZ name, void* handle, ULONG attributes) {
  if (!handle) return ERROR_INVALID_PARAMETER;
  if (name && *name) return ERROR_INVALID_NAME;
  if (attributes != 0) return ERROR_INVALID_PARAMETER;
  return NO_ERROR;
}

LHANDLE enter(SemPtr sem) {
  std::lock_guard<std::mutex> guard(registryLock);
  // Numbers count up from 1 and a close does not give them back, so a closed handle does not come
  // to mean the next semaphore created.
  LHANDLE handle = ++lastHandle;
  registry()[handle] = std::move(sem);
  return handle;
}

APIRET open(PCSZ name, LHANDLE* handle, Semaphore::Kind kind) {
  if (!handle) return ERROR_INVALID_PARAMETER;
  if (name && *name) return ERROR_SEM_NOT_FOUND;
  std::lock_guard<std::mutex> guard(registryLock);
  auto it = registry().find(*handle);
  if (it == registry().end() || it->second->kind != kind) return ERROR_INVALID_HANDLE;
  ++it->second->opens;
  return NO_ERROR;
}

APIRET close(LHANDLE handle, Semaphore::Kind kind) {
  std::lock_guard<std::mutex> guard(registryLock);
  auto it = registry().find(handle);
  if (it == registry().end() || it->second->kind != kind) return ERROR_INVALID_HANDLE;
  SemPtr keep = it->second;  // alive until its lock is released below
  Semaphore& sem = *keep;
  std::lock_guard<std::mutex> semGuard(sem.lock);
  // Refused even when other opens remain: with opens at 2 and the mutex held, the close fails and
  // opens stays 2.
  if (sem.waiters > 0 || sem.owner != 0) return ERROR_SEM_BUSY;
  if (--sem.opens == 0) {
    // A thread that got its pointer from find before the erase may still lock the semaphore later;
    // the flag is how it learns that the handle is gone.
    sem.closed = true;
    sem.changed.notify_all();
    registry().erase(it);
  }
  return NO_ERROR;
}

}  // namespace

// --- mutex semaphores ---

APIRET DosCreateMutexSem(PCSZ name, PHMTX hmtx, ULONG attributes, BOOL owned) {
  if (APIRET rc = checkCreate(name, hmtx, attributes)) return rc;
  auto sem = std::make_shared<Semaphore>(Semaphore::mutex);
  // Set before enter publishes the semaphore, so no other thread can request it first and no lock
  // is needed.
  if (owned) {
    sem->owner = currentThreadId();
    sem->requests = 1;
  }
  *hmtx = enter(std::move(sem));
  return NO_ERROR;
}

APIRET DosOpenMutexSem(PCSZ name, PHMTX hmtx) { return open(name, hmtx, Semaphore::mutex); }

APIRET DosCloseMutexSem(HMTX hmtx) { return close(hmtx, Semaphore::mutex); }

APIRET DosRequestMutexSem(HMTX hmtx, ULONG timeout) {
  SemPtr sem = find(hmtx, Semaphore::mutex);
  if (!sem) return ERROR_INVALID_HANDLE;
  const TID self = currentThreadId();
  std::unique_lock<std::mutex> held(sem->lock);
  // The holder does not wait for itself: a third request makes requests 3, and three releases are
  // needed before owner becomes 0.
  if (sem->owner == self) {
    if (sem->requests >= maxCount) return ERROR_TOO_MANY_SEM_REQUESTS;
    ++sem->requests;
    return NO_ERROR;
  }
  if (!waitFor(*sem, held, timeout, [&] { return sem->owner == 0 || sem->closed; }))
    return ERROR_TIMEOUT;
  // waitFor also returns true after a close, so this is tested before ownership is taken.
  if (sem->closed) return ERROR_INVALID_HANDLE;
  sem->owner = self;
  sem->requests = 1;
  return NO_ERROR;
}

APIRET DosReleaseMutexSem(HMTX hmtx) {
  SemPtr sem = find(hmtx, Semaphore::mutex);
  if (!sem) return ERROR_INVALID_HANDLE;
  std::unique_lock<std::mutex> held(sem->lock);
  if (sem->owner != currentThreadId()) return ERROR_NOT_OWNER;
  if (--sem->requests == 0) {
    sem->owner = 0;
    held.unlock();
    // All waiters are notified, but the first to take the mutex sets owner again and the others
    // find it held. sem still keeps the object alive, so notifying after the unlock works even if
    // a close comes in between.
    sem->changed.notify_all();
  }
  return NO_ERROR;
}

APIRET DosQueryMutexSem(HMTX hmtx, PPID pid, PTID tid, PULONG count) {
  SemPtr sem = find(hmtx, Semaphore::mutex);
  if (!sem) return ERROR_INVALID_HANDLE;
  std::lock_guard<std::mutex> held(sem->lock);
  if (pid) *pid = sem->owner ? 1 : 0;
  if (tid) *tid = sem->owner;
  if (count) *count = sem->requests;
  return NO_ERROR;
}

// --- event semaphores ---

APIRET DosCreateEventSem(PCSZ name, PHEV hev, ULONG attributes, BOOL posted) {
  if (APIRET rc = checkCreate(name, hev, attributes)) return rc;
  auto sem = std::make_shared<Semaphore>(Semaphore::event);
  if (posted) sem->posts = 1;
  *hev = enter(std::move(sem));
  return NO_ERROR;
}

APIRET DosOpenEventSem(PCSZ name, PHEV hev) { return open(name, hev, Semaphore::event); }

APIRET DosCloseEventSem(HEV hev) { return close(hev, Semaphore::event); }

APIRET DosPostEventSem(HEV hev) {
  SemPtr sem = find(hev, Semaphore::event);
  if (!sem) return ERROR_INVALID_HANDLE;
  std::unique_lock<std::mutex> held(sem->lock);
  if (sem->posts >= maxCount) return ERROR_TOO_MANY_POSTS;
  const bool already = sem->posts > 0;
  ++sem->posts;
  ++sem->generation;
  held.unlock();
  sem->changed.notify_all();
  return already ? ERROR_ALREADY_POSTED : NO_ERROR;
}

APIRET DosResetEventSem(HEV hev, PULONG postCount) {
  SemPtr sem = find(hev, Semaphore::event);
  if (!sem) return ERROR_INVALID_HANDLE;
  std::lock_guard<std::mutex> held(sem->lock);
  if (postCount) *postCount = sem->posts;
  if (sem->posts == 0) return ERROR_ALREADY_RESET;
  // The generation stays as it is, so a waiter that was posted but has not run yet still sees the
  // change.
  sem->posts = 0;
  return NO_ERROR;
}

APIRET DosWaitEventSem(HEV hev, ULONG timeout) {
  SemPtr sem = find(hev, Semaphore::event);
  if (!sem) return ERROR_INVALID_HANDLE;
  std::unique_lock<std::mutex> held(sem->lock);
  if (sem->posts > 0) return NO_ERROR;
  // Taken under the same lock as the test of posts, so no post slips in between. If seen is 4, a
  // post makes the generation 5 and a reset then clears posts, the waiter still finds 5 and
  // returns NO_ERROR.
  const unsigned long long seen = sem->generation;
  if (!waitFor(*sem, held, timeout, [&] { return sem->generation != seen || sem->closed; }))
    return ERROR_TIMEOUT;
  return sem->closed ? ERROR_INVALID_HANDLE : NO_ERROR;
}

APIRET DosQueryEventSem(HEV hev, PULONG postCount) {
  if (!postCount) return ERROR_INVALID_PARAMETER;
  SemPtr sem = find(hev, Semaphore::event);
  if (!sem) return ERROR_INVALID_HANDLE;
  std::lock_guard<std::mutex> held(sem->lock);
  *postCount = sem->posts;
  return NO_ERROR;
}
