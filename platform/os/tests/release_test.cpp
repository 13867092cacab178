// Freeing in the background: what is handed over is destroyed on another thread, in the order
// given, and a wait returns once everything handed over before it is gone.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/os/release.h"

namespace {

struct Probe {
  static inline std::mutex lock;
  static inline std::vector<int> order;
  static inline std::vector<std::thread::id> threads;
  int number;
  std::chrono::milliseconds slow;
  ~Probe() {
    std::this_thread::sleep_for(slow);
    std::lock_guard<std::mutex> hold(lock);
    order.push_back(number);
    threads.push_back(std::this_thread::get_id());
  }
};

TEST(ReleaseTest, DestroyedElsewhereInOrderAndWaitedFor) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= 3; ++i)
    os::releaseLater(std::unique_ptr<Probe>(new Probe{i, std::chrono::milliseconds(i == 1 ? 200 : 0)}));
  // The caller does not wait for the slow destructor.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
  os::releaseLater(std::unique_ptr<Probe>());  // nothing to free
  os::waitForReleases();
  std::lock_guard<std::mutex> hold(Probe::lock);
  EXPECT_EQ(Probe::order, (std::vector<int>{1, 2, 3}));
  for (std::thread::id id : Probe::threads) EXPECT_NE(id, std::this_thread::get_id());
}

}  // namespace
