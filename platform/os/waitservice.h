// Waits that keep a thread serving others. The window system's main thread must go on answering
// the calls that other threads make into its windows while it waits for one of them (a print
// job waiting for its thread after Cancel, a wait inside WM_CLOSE): otherwise a worker blocked
// in such a call and the main thread wait for each other for ever. The window system installs
// the service; this layer only calls it, so it stays below the window system.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace os {

// Serves what is queued for the calling thread; false when the calling thread serves nobody
// (then the wait simply blocks). Called without any lock of the waiter held.
typedef bool (*WaitService)();
void setWaitService(WaitService service);
WaitService waitService();

// Waits on cv (lock held) until done() or the deadline (none when timed is false), serving the
// calling thread between short slices; false on time-out.
template <class Done>
bool waitServing(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, bool timed,
                 std::chrono::steady_clock::time_point deadline, Done done) {
  auto plainWait = [&] {
    if (!timed) {
      cv.wait(lock, done);
      return true;
    }
    return cv.wait_until(lock, deadline, done);
  };
  WaitService service = waitService();
  if (!service) return plainWait();
  const auto slice = std::chrono::milliseconds(2);
  while (!done()) {
    auto now = std::chrono::steady_clock::now();
    if (timed && now >= deadline) return false;
    auto until = timed ? std::min(now + slice, deadline) : now + slice;
    if (cv.wait_until(lock, until, done)) return true;
    lock.unlock();
    bool serving = service();
    lock.lock();
    if (!serving) return plainWait();  // not a thread that serves others
  }
  return true;
}

}  // namespace os
