/*
 * Exercises the mutex and event semaphore calls through their return codes, with threads from
 * startThread as the second party. Results of a worker go into locals captured by reference, which
 * the test reads after waitThread has returned; that wait is what makes plain variables usable.
 * The mutex tests cover recursion, ownership and time-outs, the event tests cover post counts,
 * release of waiters and the counting of opens. Tests that need a thread to be blocked already use
 * untilSomeoneWaits, which leaves one more open to close.
 */
#include "platform/os/semaphores.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/os/tests/thread_helpers.h"

using testing_os::startThread;
using testing_os::waitThread;
using Clock = std::chrono::steady_clock;

namespace {

// The result is cut to whole milliseconds, so 99.9 ms counts as 99; the lower bounds in the tests
// lie 5 ms under the requested wait.
long msSince(Clock::time_point start) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Waits (at most 5 s) until some thread waits on the event, which a close then finds busy.
// On true the probe's own open is left for the caller to close.
bool untilSomeoneWaits(HEV hev) {
  for (int i = 0; i < 5000; ++i) {
    HEV probe = hev;
    // The extra open protects the creator's: when nobody waits yet, the close below succeeds and
    // takes back just this one. When it reports busy, nothing was closed and the probe's open
    // remains.
    if (DosOpenEventSem(nullptr, &probe) != NO_ERROR) return false;
    if (DosCloseEventSem(hev) == ERROR_SEM_BUSY) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Each round has closed its own open again, so the caller has nothing extra to close here.
  return false;
}

}  // namespace

TEST(MutexSem, ManyThreadsIncrementUnderTheMutex) {
  HMTX mtx = 0;
  ASSERT_EQ(DosCreateMutexSem(nullptr, &mtx, 0, FALSE), NO_ERROR);
  long counter = 0;  // guarded by mtx only
  constexpr int threads = 8, rounds = 5000;
  std::vector<TID> ids;
  for (int t = 0; t < threads; ++t) {
    ids.push_back(startThread([&] {
      for (int i = 0; i < rounds; ++i) {
        ASSERT_EQ(DosRequestMutexSem(mtx, SEM_INDEFINITE_WAIT), NO_ERROR);
        // The holder's second request must return at once and raise the count; a mutex without
        // recursion would block the thread on itself.
        ASSERT_EQ(DosRequestMutexSem(mtx, SEM_INDEFINITE_WAIT), NO_ERROR);  // recursive
        ++counter;
        ASSERT_EQ(DosReleaseMutexSem(mtx), NO_ERROR);
        ASSERT_EQ(DosReleaseMutexSem(mtx), NO_ERROR);
      }
    }));
    ASSERT_NE(ids.back(), 0u);
  }
  // The threads use mtx and counter by reference, so they must have ended before the total is read
  // and the mutex closed.
  for (TID tid : ids) EXPECT_EQ(waitThread(tid), NO_ERROR);
  // 8 threads of 5000 rounds give 40000; increments that overlapped would be lost and leave the
  // total lower.
  EXPECT_EQ(counter, long{threads} * rounds);
  EXPECT_EQ(DosCloseMutexSem(mtx), NO_ERROR);
}

TEST(MutexSem, HeldUntilReleasedAsOftenAsRequested) {
  HMTX mtx = 0;
  ASSERT_EQ(DosCreateMutexSem(nullptr, &mtx, 0, TRUE), NO_ERROR);  // created owned: count 1
  ASSERT_EQ(DosRequestMutexSem(mtx, SEM_INDEFINITE_WAIT), NO_ERROR);
  ASSERT_EQ(DosRequestMutexSem(mtx, SEM_IMMEDIATE_RETURN), NO_ERROR);
  TID owner = 0;
  ULONG count = 0;
  ASSERT_EQ(DosQueryMutexSem(mtx, nullptr, &owner, &count), NO_ERROR);
  EXPECT_EQ(owner, currentThreadId());
  EXPECT_EQ(count, 3u);

  // Tries the mutex from another thread, because a request by the holder would simply succeed and
  // raise the count. A successful try is released again, so the probe leaves the mutex as it found
  // it.
  auto otherTries = [&](ULONG timeout) {
    APIRET rc = 0;
    TID tid = startThread([&] {
      rc = DosRequestMutexSem(mtx, timeout);
      if (rc == NO_ERROR) DosReleaseMutexSem(mtx);
    });
    EXPECT_EQ(waitThread(tid), NO_ERROR);
    return rc;
  };
  // The other thread is refused at counts 3, 2 and 1; only the third release frees the mutex.
  for (int released = 1; released <= 3; ++released) {
    EXPECT_EQ(otherTries(SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT) << released;
    EXPECT_EQ(DosReleaseMutexSem(mtx), NO_ERROR);
  }
  EXPECT_EQ(DosReleaseMutexSem(mtx), ERROR_NOT_OWNER);  // a fourth release: not held any more
  EXPECT_EQ(otherTries(SEM_IMMEDIATE_RETURN), NO_ERROR);
  ASSERT_EQ(DosQueryMutexSem(mtx, nullptr, &owner, &count), NO_ERROR);
  EXPECT_EQ(owner, 0u);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(DosCloseMutexSem(mtx), NO_ERROR);
}

TEST(MutexSem, OnlyTheHolderReleasesAndOthersTimeOut) {
  HMTX mtx = 0;
  ASSERT_EQ(DosCreateMutexSem(nullptr, &mtx, 0, FALSE), NO_ERROR);
  EXPECT_EQ(DosReleaseMutexSem(mtx), ERROR_NOT_OWNER);  // nobody holds it
  ASSERT_EQ(DosRequestMutexSem(mtx, SEM_INDEFINITE_WAIT), NO_ERROR);

  APIRET releaseRc = 0, requestRc = 0;
  long waited = 0;
  TID tid = startThread([&] {
    // The refused release must leave the mutex held, otherwise the timed request after it would
    // succeed instead of timing out.
    releaseRc = DosReleaseMutexSem(mtx);
    Clock::time_point start = Clock::now();
    requestRc = DosRequestMutexSem(mtx, 100);
    waited = msSince(start);
  });
  ASSERT_EQ(waitThread(tid), NO_ERROR);
  EXPECT_EQ(releaseRc, ERROR_NOT_OWNER);
  EXPECT_EQ(requestRc, ERROR_TIMEOUT);
  EXPECT_GE(waited, 95);
  // A refused close leaves the mutex usable, so the release and the second close still work on the
  // same handle.
  EXPECT_EQ(DosCloseMutexSem(mtx), ERROR_SEM_BUSY);  // still held
  EXPECT_EQ(DosReleaseMutexSem(mtx), NO_ERROR);
  EXPECT_EQ(DosCloseMutexSem(mtx), NO_ERROR);
  EXPECT_EQ(DosRequestMutexSem(mtx, SEM_IMMEDIATE_RETURN), ERROR_INVALID_HANDLE);
}

TEST(MutexSem, AWaiterGetsTheMutexWhenTheHolderReleasesIt) {
  HMTX mtx = 0;
  ASSERT_EQ(DosCreateMutexSem(nullptr, &mtx, 0, TRUE), NO_ERROR);
  // Atomic because the main thread reads it while the waiter may be writing it.
  std::atomic<bool> got{false};
  TID tid = startThread([&] {
    if (DosRequestMutexSem(mtx, 10000) == NO_ERROR) {
      got = true;
      // Without this release the mutex would still be held at the end and the final close would
      // report busy.
      DosReleaseMutexSem(mtx);
    }
  });
  // Gives the thread time to block in its request. If it starts later than that, the checks still
  // hold, since it cannot get the mutex before the release.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(got);
  EXPECT_EQ(DosReleaseMutexSem(mtx), NO_ERROR);
  ASSERT_EQ(waitThread(tid), NO_ERROR);
  EXPECT_TRUE(got);
  EXPECT_EQ(DosCloseMutexSem(mtx), NO_ERROR);
}

TEST(Semaphores, CreationRefusesWhatThereIsNot) {
  HMTX mtx = 0;
  HEV hev = 0;
  // Names, shared semaphores and a missing place for the handle are each refused, for both kinds
  // alike.
  EXPECT_EQ(DosCreateMutexSem("\\SEM32\\KAPO", &mtx, 0, FALSE), ERROR_INVALID_NAME);
  EXPECT_EQ(DosCreateMutexSem(nullptr, &mtx, DC_SEM_SHARED, FALSE), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosCreateMutexSem(nullptr, nullptr, 0, FALSE), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosCreateEventSem("\\SEM32\\KAPO", &hev, 0, FALSE), ERROR_INVALID_NAME);
  EXPECT_EQ(DosCreateEventSem(nullptr, &hev, DC_SEM_SHARED, FALSE), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(DosCreateEventSem(nullptr, nullptr, 0, FALSE), ERROR_INVALID_PARAMETER);

  // A handle of one kind is no handle of the other.
  ASSERT_EQ(DosCreateMutexSem(nullptr, &mtx, 0, FALSE), NO_ERROR);
  ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
  EXPECT_NE(mtx, hev);
  EXPECT_EQ(DosPostEventSem(mtx), ERROR_INVALID_HANDLE);
  EXPECT_EQ(DosRequestMutexSem(hev, SEM_IMMEDIATE_RETURN), ERROR_INVALID_HANDLE);
  EXPECT_EQ(DosCloseMutexSem(mtx), NO_ERROR);
  EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

TEST(EventSem, PostAndResetCodes) {
  HEV hev = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
  // Posts add to the count even when the event is posted already, and a reset reports the count it
  // clears: three posts make the next reset report 3 and the one after it 0.
  struct Step {
    enum { post, reset } call;
    APIRET rc;
    ULONG countAfter;  // post count after the call (reset: the count it reports)
  } steps[] = {
      {Step::reset, ERROR_ALREADY_RESET, 0},
      {Step::post, NO_ERROR, 1},
      {Step::post, ERROR_ALREADY_POSTED, 2},
      {Step::post, ERROR_ALREADY_POSTED, 3},
      {Step::reset, NO_ERROR, 3},
      {Step::reset, ERROR_ALREADY_RESET, 0},
      {Step::post, NO_ERROR, 1},
  };
  int n = 0;
  for (const Step& s : steps) {
    ++n;
    // No step expects 99, so a call that leaves the count unwritten fails the check.
    ULONG count = 99;
    if (s.call == Step::post) {
      EXPECT_EQ(DosPostEventSem(hev), s.rc) << "step " << n;
      ASSERT_EQ(DosQueryEventSem(hev, &count), NO_ERROR);
    } else {
      EXPECT_EQ(DosResetEventSem(hev, &count), s.rc) << "step " << n;
    }
    EXPECT_EQ(count, s.countAfter) << "step " << n;
  }
  // The last step left the event posted, which is why this reset gives NO_ERROR and not
  // ERROR_ALREADY_RESET.
  EXPECT_EQ(DosResetEventSem(hev), NO_ERROR);  // the post count is optional
  EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

TEST(EventSem, StaysPostedUntilResetAndWaitsTimeOutOtherwise) {
  HEV hev = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, TRUE), NO_ERROR);  // created posted
  EXPECT_EQ(DosWaitEventSem(hev, SEM_IMMEDIATE_RETURN), NO_ERROR);
  EXPECT_EQ(DosWaitEventSem(hev, 1000), NO_ERROR);  // a wait consumes nothing
  ASSERT_EQ(DosResetEventSem(hev), NO_ERROR);

  EXPECT_EQ(DosWaitEventSem(hev, SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT);
  Clock::time_point start = Clock::now();
  EXPECT_EQ(DosWaitEventSem(hev, 80), ERROR_TIMEOUT);
  EXPECT_GE(msSince(start), 75);
  EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

TEST(EventSem, OnePostReleasesEveryWaiter) {
  HEV hev = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
  constexpr int waiters = 6;
  std::atomic<int> released{0};
  std::vector<TID> ids;
  for (int i = 0; i < waiters; ++i) {
    ids.push_back(startThread([&] {
      if (DosWaitEventSem(hev, 10000) == NO_ERROR) ++released;
    }));
  }
  // This proves one waiter, not six. Threads that reach their wait after the post still pass,
  // because the event stays posted until a reset.
  ASSERT_TRUE(untilSomeoneWaits(hev));
  EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);
  for (TID tid : ids) EXPECT_EQ(waitThread(tid), NO_ERROR);
  EXPECT_EQ(released, waiters);
  EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);  // the probe's open
  EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

TEST(EventSem, APostResetAtOnceStillReleasesTheWaiter) {
  HEV hev = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
  APIRET rc = 0;
  TID tid = startThread([&] { rc = DosWaitEventSem(hev, 10000); });
  // The thread must be waiting before the post: if it came after the reset, it would find the
  // event unposted and time out.
  ASSERT_TRUE(untilSomeoneWaits(hev));
  Clock::time_point start = Clock::now();
  EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);
  EXPECT_EQ(DosResetEventSem(hev), NO_ERROR);
  ASSERT_EQ(waitThread(tid), NO_ERROR);
  EXPECT_EQ(rc, NO_ERROR);
  // A waiter that missed the short post would sleep for its full 10 s, so the bound tells a
  // release from a time-out.
  EXPECT_LT(msSince(start), 5000);
  EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);  // the probe's open
  EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
}

TEST(EventSem, EachOpenIsClosedOnceAndTheLastCloseEndsIt) {
  HEV hev = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &hev, 0, FALSE), NO_ERROR);
  HEV opened = hev;
  // Opening by handle gives the same handle and raises the opens to two, so the event survives the
  // first close and ends with the second.
  EXPECT_EQ(DosOpenEventSem(nullptr, &opened), NO_ERROR);
  EXPECT_EQ(opened, hev);
  EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
  EXPECT_EQ(DosPostEventSem(hev), NO_ERROR);  // the creation's open still stands
  EXPECT_EQ(DosCloseEventSem(hev), NO_ERROR);
  EXPECT_EQ(DosPostEventSem(hev), ERROR_INVALID_HANDLE);
  EXPECT_EQ(DosCloseEventSem(hev), ERROR_INVALID_HANDLE);
  EXPECT_EQ(DosOpenEventSem(nullptr, &opened), ERROR_INVALID_HANDLE);
  HEV named = 0;
  EXPECT_EQ(DosOpenEventSem("\\SEM32\\NONE", &named), ERROR_SEM_NOT_FOUND);
}

// The print job's hand-shake: the main thread creates the event, the worker opens it, waits
// for it, resets and closes its open; the creator's handle stays good.
TEST(EventSem, WorkerWaitsForTheCreatorsPost) {
  HEV ready = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &ready, 0, FALSE), NO_ERROR);
  int stage = 0;  // written before the post, read by the worker after its wait
  // The codes start as 1, not NO_ERROR, so a call the worker never reached cannot pass as a
  // success.
  APIRET openRc = 1, waitRc = 1, resetRc = 1, closeRc = 1;
  int seenStage = 0;
  TID tid = startThread([&] {
    HEV mine = ready;
    openRc = DosOpenEventSem(nullptr, &mine);
    waitRc = DosWaitEventSem(mine, 600000);
    seenStage = stage;
    resetRc = DosResetEventSem(mine);
    closeRc = DosCloseEventSem(mine);
  });
  // Lets the worker reach its wait first. If it is slower, the event stays posted and the outcome
  // is the same.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  stage = 1;
  EXPECT_EQ(DosPostEventSem(ready), NO_ERROR);
  ASSERT_EQ(waitThread(tid), NO_ERROR);
  EXPECT_EQ(openRc, NO_ERROR);
  EXPECT_EQ(waitRc, NO_ERROR);
  EXPECT_EQ(seenStage, 1);
  EXPECT_EQ(resetRc, NO_ERROR);
  EXPECT_EQ(closeRc, NO_ERROR);
  // The worker's reset went through its own open but acts on the shared event, so the creator
  // finds it unposted.
  EXPECT_EQ(DosWaitEventSem(ready, SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT);
  EXPECT_EQ(DosCloseEventSem(ready), NO_ERROR);
}
