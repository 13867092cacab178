/*
 * Checks thread start, thread ids and the wait for a thread's end, and then the service that runs
 * during waits. A started thread can have its end reported once, by a blocking wait or by
 * DCWW_NOWAIT, after which its id is unknown; several tests lean on that rule. The wait service
 * test installs a process-wide callback and shares its state through namespace variables, so it
 * must take the callback out again at its end.
 */
#include "platform/os/threads.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/os/semaphores.h"
#include "platform/os/tests/thread_helpers.h"
#include "platform/os/waitservice.h"

using testing_os::startThread;
using testing_os::waitThread;

TEST(BeginThread, RunsTheFunctionWithItsArgumentAndWaitReturnsAfterItsEnd) {
  int value = 0;  // plain on purpose: the wait must order the thread's write before the read
  TID seenId = 0;
  TID tid = startThread([&] {
    // Makes it likely that the wait begins while the thread still runs, so a wait that returned
    // too early would read 0 instead of 42.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    seenId = currentThreadId();
    value = 42;
  });
  ASSERT_NE(tid, 0u);
  EXPECT_EQ(waitThread(tid), NO_ERROR);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(seenId, tid);
  EXPECT_NE(currentThreadId(), tid);
}

TEST(BeginThread, StackIsNeverBelowTheSystemDefault) {
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  size_t systemDefault = 0;
  pthread_attr_getstacksize(&attr, &systemDefault);
  pthread_attr_destroy(&attr);

  // The first size is one the default normally exceeds, the second is twice the default, so both
  // sides of the maximum are tried.
  for (unsigned requested : {32768u, static_cast<unsigned>(systemDefault) * 2}) {
    size_t got = 0;
    TID tid = startThread(
        [&] {
          pthread_attr_t self;
          // Reads the stack the running thread really has; on failure got stays 0 and the
          // comparison below fails.
          if (pthread_getattr_np(pthread_self(), &self) == 0) {
            pthread_attr_getstacksize(&self, &got);
            pthread_attr_destroy(&self);
          }
        },
        requested);
    ASSERT_NE(tid, 0u);
    ASSERT_EQ(waitThread(tid), NO_ERROR);
    EXPECT_GE(got, std::max<size_t>(requested, systemDefault)) << "requested " << requested;
  }
}

TEST(BeginThread, NoFunctionStartsNothing) {
  EXPECT_EQ(_beginthread(nullptr, nullptr, 32768, nullptr), -1);
}

TEST(DosWaitThread, NoWaitReportsARunningThreadAndAThreadIsWaitedForOnce) {
  std::atomic<bool> release{false};
  TID tid = startThread([&] {
    // The bound lets the thread end by itself after some ten seconds if release is never set.
    for (int i = 0; i < 10000 && !release; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  ASSERT_NE(tid, 0u);
  TID asked = tid;
  // Certain to find the thread running, since it loops until release is set further down.
  EXPECT_EQ(DosWaitThread(&asked, DCWW_NOWAIT), ERROR_THREAD_NOT_TERMINATED);
  release = true;
  EXPECT_EQ(waitThread(tid), NO_ERROR);
  EXPECT_EQ(waitThread(tid), ERROR_INVALID_THREADID);
}

TEST(DosWaitThread, AThreadThatEndedBeforeTheWaitIsStillReported) {
  TID tid = startThread([] {});
  ASSERT_NE(tid, 0u);
  APIRET rc = ERROR_THREAD_NOT_TERMINATED;
  for (int i = 0; i < 5000 && rc == ERROR_THREAD_NOT_TERMINATED; ++i) {
    TID asked = tid;
    rc = DosWaitThread(&asked, DCWW_NOWAIT);
    if (rc == ERROR_THREAD_NOT_TERMINATED) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(rc, NO_ERROR);
  // The polling call that reported the end used the id up, just as a blocking wait does.
  EXPECT_EQ(waitThread(tid), ERROR_INVALID_THREADID);
}

TEST(DosWaitThread, RefusesIdsItCannotWaitFor) {
  struct Case {
    const char* what;
    TID tid;
    ULONG option;
    APIRET rc;
  } cases[] = {
      {"any thread", 0, DCWW_WAIT, ERROR_INVALID_THREADID},
      {"the caller itself", currentThreadId(), DCWW_WAIT, ERROR_INVALID_THREADID},
      {"never started", 0x7FFFFFF0, DCWW_WAIT, ERROR_INVALID_THREADID},
      {"unknown option", 0x7FFFFFF0, 7, ERROR_INVALID_PARAMETER},
  };
  // The unknown option comes with an id that is bad too, so its result shows that the option is
  // checked first.
  for (const Case& c : cases) {
    TID tid = c.tid;
    EXPECT_EQ(DosWaitThread(&tid, c.option), c.rc) << c.what;
  }
  EXPECT_EQ(DosWaitThread(nullptr, DCWW_WAIT), ERROR_INVALID_PARAMETER);
}

TEST(CurrentThreadId, IsStableAndDistinctPerThread) {
  const TID mine = currentThreadId();
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(currentThreadId(), mine);
  TID other = 0;
  std::thread t([&] { other = currentThreadId(); });  // a thread not made by _beginthread
  t.join();
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, mine);
}

namespace {
std::atomic<int> servedWhileWaiting{0};
std::atomic<bool> serviceWanted{false};
std::thread::id servingThread;
// Returning false for other threads sends them into the plain wait, so the counter rises only for
// the serving thread.
bool serveForTest() {
  if (!serviceWanted || std::this_thread::get_id() != servingThread) return false;
  ++servedWhileWaiting;
  return true;
}
}  // namespace

// The window system's main thread serves others while it waits; any other thread waits plainly.
TEST(WaitService, AServingThreadIsCalledBackWhileItWaitsForAThreadOrASemaphore) {
  // Set before the service is installed and a thread is started, since the id is a plain variable
  // that other threads read.
  servingThread = std::this_thread::get_id();
  serviceWanted = true;
  os::setWaitService(serveForTest);
  servedWhileWaiting = 0;
  TID tid = startThread([] { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
  EXPECT_EQ(waitThread(tid), NO_ERROR);
  EXPECT_GT(servedWhileWaiting.load(), 0);

  HEV ev;
  ASSERT_EQ(DosCreateEventSem(nullptr, &ev, 0, FALSE), NO_ERROR);
  servedWhileWaiting = 0;
  EXPECT_EQ(DosWaitEventSem(ev, 30), ERROR_TIMEOUT);  // the time-out still holds
  EXPECT_GT(servedWhileWaiting.load(), 0);
  // Another thread is not served, and its wait still ends when the semaphore is posted.
  int servedBefore = servedWhileWaiting;
  std::atomic<APIRET> rc{ERROR_TIMEOUT};
  TID waiter = startThread([&] { rc = DosWaitEventSem(ev, 5000); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Must come before the wait below: this thread is the serving one, and its own waiting would
  // raise the counter that is compared afterwards.
  serviceWanted = false;
  DosPostEventSem(ev);
  EXPECT_EQ(waitThread(waiter), NO_ERROR);
  EXPECT_EQ(rc.load(), NO_ERROR);
  EXPECT_EQ(servedWhileWaiting.load(), servedBefore);
  DosCloseEventSem(ev);
  os::setWaitService(nullptr);
}
