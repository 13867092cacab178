/*
 * Takes the destruction of large objects off the calling thread. releaseLater puts an item on one
 * process-wide queue, run() pops and destroys the items in order, and waitForReleases compares two
 * counters under the same mutex to learn when the earlier items are gone.
 */
#include "platform/os/release.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace os {

namespace {

// One thread, started at the first release and joined when the program's statics go, after it
// has destroyed what it still holds.
class Releaser {
 public:
  ~Releaser() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void add(std::unique_ptr<Released> item) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!thread_.joinable() && !stopping_) {
      try {
        thread_ = std::thread([this] { run(); });
      } catch (...) {
      }
    }
    // With no thread the item dies here, after the unlock, so that a destructor that itself calls
    // releaseLater does not deadlock on the mutex.
    if (!thread_.joinable()) {
      lock.unlock();
      item.reset();
      return;
    }
    queue_.push_back(std::move(item));
    ++added_;
    wake_.notify_all();
  }

  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Items added during the wait do not prolong it: with added_ at 5, it ends once released_
    // reaches 5.
    const unsigned long long target = added_;
    done_.wait(lock, [&] { return released_ >= target || !thread_.joinable(); });
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Empty here means stopping_ is set; while items remain, the loop goes on even when
      // stopping.
      if (queue_.empty()) return;
      std::unique_ptr<Released> item = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      item.reset();
      lock.lock();
      ++released_;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::unique_ptr<Released>> queue_;
  unsigned long long added_ = 0, released_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

Releaser& releaser() {
  static Releaser instance;
  return instance;
}

}  // namespace

void releaseLater(std::unique_ptr<Released> item) {
  if (item) releaser().add(std::move(item));
}

void waitForReleases() { releaser().wait(); }

}  // namespace os
