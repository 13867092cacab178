/*
 * Checks how references count the users of a thread function and how a thread object starts that
 * function, keeps it alive and releases it. Event semaphores hold a worker inside run() and report
 * its destruction, so the tests look at it at known points. Values written by a worker are read
 * after a semaphore or DosWaitThread has shown that the write is done.
 */
#include "platform/iclui/IThread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <string>

#include "platform/iclui/IException.h"
#include "platform/os/semaphores.h"
#include "platform/os/threads.h"

namespace {

// A thread function that reports what happens to it through event semaphores.
class ProbeFn : public IThreadFn {
 public:
  ProbeFn(HEV started, HEV go, HEV destroyed) : started_(started), go_(go), destroyed_(destroyed) {}
  // Posting from the destructor lets a test observe the deletion without touching the deleted
  // object.
  ~ProbeFn() override { DosPostEventSem(destroyed_); }
  void run() override {
    // Stored before the post, so a test that has seen started_ may read it.
    ranOn = IThread::currentId();
    DosPostEventSem(started_);
    // The time limit lets the worker end even when a failed test never posts go_.
    DosWaitEventSem(go_, 10000);
    usesWhileRunning = useCount();
    pthread_attr_t self;
    // Asks for the real stack of the running thread; if that fails, stack stays 0 and the
    // comparison with the system default fails.
    if (pthread_getattr_np(pthread_self(), &self) == 0) {
      pthread_attr_getstacksize(&self, &stack);
      pthread_attr_destroy(&self);
    }
  }
  TID ranOn = 0;
  unsigned long usesWhileRunning = 0;
  size_t stack = 0;

 private:
  HEV started_, go_, destroyed_;
};

// The handles close with this object, so a test waits for its worker before leaving the scope.
class Events {
 public:
  Events() {
    for (HEV& e : all_) EXPECT_EQ(DosCreateEventSem(nullptr, &e, 0, FALSE), NO_ERROR);
  }
  ~Events() {
    for (HEV e : all_) DosCloseEventSem(e);
  }
  HEV started() const { return all_[0]; }
  HEV go() const { return all_[1]; }
  HEV destroyed() const { return all_[2]; }

 private:
  HEV all_[3] = {};
};

// The queue hooks record the order of their calls and on which thread they ran.
std::string hookLog;  // written by the worker, read after DosWaitThread
TID hookThread = 0;
void initQueue() {
  hookLog += "init ";
  hookThread = IThread::currentId();
}
void termQueue() { hookLog += "term "; }

class LoggingFn : public IThreadFn {
 public:
  void run() override { hookLog += "run "; }
};

}  // namespace

TEST(IReference, CountsUsesAndTheLastOneDeletes) {
  HEV destroyed = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &destroyed, 0, FALSE), NO_ERROR);
  {
    // run() is not called here, so one semaphore can serve for all three; only the destructor
    // posts it.
    IReference<IThreadFn> a(new ProbeFn(destroyed, destroyed, destroyed));
    EXPECT_EQ(a->useCount(), 1u);
    {
      IReference<IThreadFn> b = a;
      IReference<IThreadFn> c;
      EXPECT_FALSE(c.valid());
      EXPECT_TRUE(!c);
      c = b;
      EXPECT_EQ(a->useCount(), 3u);
      c = nullptr;
      EXPECT_EQ(a->useCount(), 2u);
      // The count stays 2 because the move empties b: a and moved are the holders now.
      IReference<IThreadFn> moved(std::move(b));
      EXPECT_EQ(a->useCount(), 2u);
      a = moved;  // assignment to itself by another name keeps the object
      EXPECT_EQ(a->useCount(), 2u);
    }
    EXPECT_EQ(a->useCount(), 1u);
    // A wait that returns at once with a timeout proves that the object still exists while a holds
    // it.
    EXPECT_EQ(DosWaitEventSem(destroyed, SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT);
  }
  EXPECT_EQ(DosWaitEventSem(destroyed, SEM_IMMEDIATE_RETURN), NO_ERROR);
  DosCloseEventSem(destroyed);
}

// The way the workers are started: the IThread and the starter's reference are gone at once,
// the thread keeps the function alive until run() returns and then releases it.
TEST(IThread, TheThreadKeepsItsFunctionUntilRunReturns) {
  Events ev;
  // This plain pointer holds no reference, so it may be used only until go is posted; after that
  // the worker may delete the function.
  auto* fn = new ProbeFn(ev.started(), ev.go(), ev.destroyed());
  TID tid = 0;
  {
    IReference<IThreadFn> ref(fn);
    IThread thread(ref, true);
    tid = thread.id();
    EXPECT_NE(tid, 0u);
  }
  ASSERT_EQ(DosWaitEventSem(ev.started(), 10000), NO_ERROR);
  EXPECT_EQ(fn->ranOn, tid);
  EXPECT_EQ(DosWaitEventSem(ev.destroyed(), SEM_IMMEDIATE_RETURN), ERROR_TIMEOUT);
  EXPECT_EQ(DosPostEventSem(ev.go()), NO_ERROR);
  EXPECT_EQ(DosWaitEventSem(ev.destroyed(), 10000), NO_ERROR);
  EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
}

TEST(IThread, RunsWithTheOnlyReferenceHeldByTheThreadAndAtLeastTheSystemStack) {
  Events ev;
  // This reference outlives the thread, so the values that run() stored can still be read after
  // the thread has ended.
  IReference<ProbeFn> keep(new ProbeFn(ev.started(), ev.go(), ev.destroyed()));
  TID tid = 0;
  {
    IThread thread;
    EXPECT_FALSE(thread.isStarted());
    // The size the object reports is separate from the real stack, which is compared with the
    // system default at the end.
    EXPECT_EQ(thread.stackSize(), 32768u);
    thread.start(IReference<IThreadFn>(keep), false);
    EXPECT_TRUE(thread.isStarted());
    EXPECT_FALSE(thread.autoInitPM());
    tid = thread.id();
    ASSERT_EQ(DosWaitEventSem(ev.started(), 10000), NO_ERROR);
    // The worker still waits for go, so the second start meets a running thread and must be
    // refused.
    EXPECT_THROW(thread.start(IReference<IThreadFn>(keep), false), IInvalidRequest);
    DosPostEventSem(ev.go());
    ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_FALSE(thread.isStarted());
  }
  EXPECT_EQ(keep->usesWhileRunning, 2u);  // ours and the thread's
  EXPECT_EQ(keep->useCount(), 1u);
  pthread_attr_t attr;
  size_t systemDefault = 0;
  pthread_attr_init(&attr);
  pthread_attr_getstacksize(&attr, &systemDefault);
  pthread_attr_destroy(&attr);
  EXPECT_GE(keep->stack, systemDefault);
}

TEST(IThread, AutoInitPMWrapsRunInTheQueueHooksOnTheNewThread) {
  // The hooks are shared by all threads, so the test clears them at its end.
  IThread::setMessageQueueHooks(initQueue, termQueue);
  struct Case {
    bool autoInitPM;
    const char* log;
  } cases[] = {{true, "init run term "}, {false, "run "}};
  for (const Case& c : cases) {
    hookLog.clear();
    // 0 stands for "no hook ran", the expected value when autoInitPM is false.
    hookThread = 0;
    IThread thread(IReference<IThreadFn>(new LoggingFn), c.autoInitPM);
    TID tid = thread.id();
    ASSERT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
    EXPECT_EQ(hookLog, c.log);
    EXPECT_EQ(hookThread, c.autoInitPM ? thread.id() : 0u);
  }
  IThread::setMessageQueueHooks(nullptr, nullptr);
}

TEST(IThread, ANullFunctionIsRefused) {
  IThread thread;
  // The refusal must come before any thread is created: afterwards the object is not started and
  // its id is 0.
  EXPECT_THROW(thread.start(IReference<IThreadFn>()), IInvalidParameter);
  EXPECT_THROW(IThread(IReference<IThreadFn>(), true), IInvalidParameter);
  EXPECT_FALSE(thread.isStarted());
  EXPECT_EQ(thread.id(), 0u);
}
