// How calls reach the main thread. Every widget lives there; a call from another thread is
// queued for it and the caller waits, posts and queued tasks return at once. One wake-up event
// drains everything that waits, in order: calls first (their callers are blocked), then tasks,
// then posted messages. Nested loops (a modal dialog) drain too, so nothing waits for the
// outer loop to come back.
#include <QCoreApplication>
#include <QEvent>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <thread>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

#include "platform/pm/core.h"
#include "platform/pm/queue.h"
#include "platform/pm/trace.h"

namespace pm {
namespace detail {

thread_local bool reachedDefault = false;

namespace {

struct ErrorSlot {
  ERRORID error = 0;
};
thread_local ErrorSlot ownError;
thread_local ErrorSlot* servingError = nullptr;  // the caller's slot while serving its call

ErrorSlot& errorSlot() { return servingError ? *servingError : ownError; }

struct Call {
  std::function<void()> fn;
  HWND target = 0;
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  ErrorSlot error;
  std::exception_ptr failure;  // thrown while served: raised again on the calling thread
  long caller = 0;             // the calling thread, for the trace
};

// Never destroyed: a detached worker may still post or call while the program's static objects
// go, and must find the queues whole (and the window system ending, see beginEnding).
struct MainQueues {
  std::mutex lock;
  std::deque<std::shared_ptr<Call>> calls;
  std::deque<std::function<void()>> tasks;
  std::deque<QMSG> posts;
};
MainQueues& queues() {
  static auto* q = new MainQueues;
  return *q;
}
std::atomic<bool> wakePending{false};
std::atomic<int> servingCalls{0};
std::atomic<bool> ending{false};  // the program is ending: no call or post is taken any more
std::atomic<int> waking{0};       // threads inside wake(), which touches Qt

// One turn of serving does at most this much, so that input, painting and the other windows'
// work go on however fast a worker posts.
constexpr int batchItems = 256;
constexpr auto batchTime = std::chrono::milliseconds(8);

const QEvent::Type wakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x504d);

// The wake-up event is made on the posting thread and read on the main thread; Qt hands it
// over under a lock of its own that ThreadSanitizer cannot see, so the hand-over is told.
void handedOver(QEvent* e) {
#if defined(__SANITIZE_THREAD__)
  __tsan_release(e);
#else
  (void)e;
#endif
}

void takenOver(QEvent* e) {
#if defined(__SANITIZE_THREAD__)
  __tsan_acquire(e);
#else
  (void)e;
#endif
}

class Dispatcher : public QObject {
 public:
  bool event(QEvent* e) override {
    takenOver(e);
    if (e->type() == wakeEvent) {
      wakePending = false;
      drainMain();
      return true;
    }
    return QObject::event(e);
  }
};

Dispatcher* dispatcher = nullptr;

void wake() {
  if (!dispatcher) return;
  // Counted before ending is read: beginEnding waits for the threads already past the check.
  ++waking;
  if (!ending && !wakePending.exchange(true)) {
    auto* e = new QEvent(wakeEvent);
    handedOver(e);
    QCoreApplication::postEvent(dispatcher, e);
  }
  --waking;
}

bool anythingQueued() {
  MainQueues& q = queues();
  std::lock_guard lock(q.lock);
  return !q.calls.empty() || !q.tasks.empty() || !q.posts.empty();
}

// Whatever ends a turn of serving (its bound, or an exception out of a task or a message)
// leaves a wake-up behind for what is still queued.
struct WakeForTheRest {
  ~WakeForTheRest() {
    if (anythingQueued()) wake();
  }
};

const ERRORID endingError = MAKEERRORID(SEVERITY_ERROR, PMERR_NOT_IN_A_PM_SESSION);

void finish(Call& c) {
  std::lock_guard lock(c.m);
  c.done = true;
  c.cv.notify_all();
}

void serve(Call& call) {
  const bool traced = trace::on(trace::Call);
  std::chrono::steady_clock::time_point start;
  if (traced) {
    start = std::chrono::steady_clock::now();
    trace::print(trace::Call, "serving thread %ld's call for window %#lx", call.caller, call.target);
  }
  ErrorSlot* saved = servingError;
  servingError = &call.error;
  ++servingCalls;
  try {
    call.fn();
  } catch (...) {
    call.failure = std::current_exception();
  }
  --servingCalls;
  servingError = saved;
  if (traced)
    trace::print(trace::Call, "served thread %ld's call in %.3f ms%s", call.caller,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count(),
                 call.failure ? ", with an exception" : "");
  finish(call);
}

// Ends the main thread's part in the window system, at the start of the program's exit: the
// waiting calls are answered with an error, and nothing is taken afterwards.
void beginEnding() {
  std::vector<std::shared_ptr<Call>> waiting;
  {
    MainQueues& q = queues();
    std::lock_guard lock(q.lock);
    ending = true;
    waiting.assign(q.calls.begin(), q.calls.end());
    q.calls.clear();
    q.tasks.clear();
    q.posts.clear();
  }
  for (auto& c : waiting) {
    c->error.error = endingError;
    finish(*c);
  }
  while (waking > 0) std::this_thread::yield();
}

// Destroyed with the main thread's thread-local objects, which the exit sequence ends before
// any static object or exit handler.
struct EndsWithMainThread {
  ~EndsWithMainThread() { beginEnding(); }
};

}  // namespace

void createDispatcher() {
  if (dispatcher) return;
  dispatcher = new Dispatcher;
  static thread_local EndsWithMainThread endsWithMainThread;
  (void)endsWithMainThread;
}

void setError(USHORT code) { errorSlot().error = MAKEERRORID(SEVERITY_ERROR, code); }
void clearError() { errorSlot().error = 0; }

ERRORID takeLastError() {
  ERRORID e = errorSlot().error;
  errorSlot().error = 0;
  return e;
}

void runOnMain(const std::function<void()>& fn, HWND target) {
  if (isMainThread()) {
    fn();
    return;
  }
  if (!haveApplication() || !dispatcher || ending) {
    setError(PMERR_NOT_IN_A_PM_SESSION);
    return;
  }
  auto call = std::make_shared<Call>();
  call->fn = fn;
  call->target = target;
  if (trace::on(trace::Call)) call->caller = trace::threadId();
  {
    // Checked under the queue's lock: a window destroyed meanwhile has its calls dropped under
    // the same lock, so a call is either dropped by the destroy or never queued.
    MainQueues& q = queues();
    std::lock_guard lock(q.lock);
    if (ending) {
      setError(PMERR_NOT_IN_A_PM_SESSION);
      return;
    }
    if (target && !findWindow(target)) {
      setError(PMERR_INVALID_HWND);
      return;
    }
    q.calls.push_back(call);
  }
  wake();
  {
    std::unique_lock lock(call->m);
    call->cv.wait(lock, [&] { return call->done; });
  }
  if (call->error.error) ownError.error = call->error.error;
  if (call->failure) std::rethrow_exception(call->failure);
}

void postToMain(std::function<void()> fn) {
  {
    MainQueues& q = queues();
    std::lock_guard lock(q.lock);
    if (ending) return;
    q.tasks.push_back(std::move(fn));
  }
  wake();
}

bool postMain(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  QMSG q{};
  q.hwnd = hwnd;
  q.msg = msg;
  q.mp1 = mp1;
  q.mp2 = mp2;
  {
    MainQueues& mq = queues();
    std::lock_guard lock(mq.lock);
    if (ending) {
      setError(PMERR_NOT_IN_A_PM_SESSION);
      return false;
    }
    mq.posts.push_back(q);
  }
  PM_TRACE(Post, "%s to %#lx mp1 %p mp2 %p", trace::messageName(msg), hwnd, mp1, mp2);
  wake();
  return true;
}

void dropCallsFor(HWND hwnd) {
  std::vector<std::shared_ptr<Call>> dropped;
  {
    MainQueues& q = queues();
    std::lock_guard lock(q.lock);
    for (auto it = q.calls.begin(); it != q.calls.end();) {
      if ((*it)->target == hwnd) {
        dropped.push_back(*it);
        it = q.calls.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = q.posts.begin(); it != q.posts.end();)
      it = it->hwnd == hwnd ? q.posts.erase(it) : it + 1;
  }
  for (auto& c : dropped) {
    c->error.error = MAKEERRORID(SEVERITY_ERROR, PMERR_INVALID_HWND);
    finish(*c);
  }
}

bool servingOtherThread() { return servingCalls > 0; }

void drainMain() {
  WakeForTheRest rest;
  MainQueues& q = queues();
  const auto until = std::chrono::steady_clock::now() + batchTime;
  for (int served = 0; served < batchItems; ++served) {
    if (served > 0 && std::chrono::steady_clock::now() >= until) break;
    std::shared_ptr<Call> call;
    std::function<void()> task;
    QMSG msg{};
    int which = 0;
    bool more = false;
    {
      std::lock_guard lock(q.lock);
      if (!q.calls.empty()) {
        call = q.calls.front();
        q.calls.pop_front();
        which = 1;
      } else if (!q.tasks.empty()) {
        task = std::move(q.tasks.front());
        q.tasks.pop_front();
        which = 2;
      } else if (!q.posts.empty()) {
        msg = q.posts.front();
        q.posts.pop_front();
        which = 3;
      }
      more = !q.calls.empty() || !q.tasks.empty() || !q.posts.empty();
    }
    if (which == 0) break;
    // What is still queued gets a wake-up of its own before this item runs: an item may run a
    // modal loop (a worker's dialog, a message box from a command), which then serves the
    // rest instead of leaving it behind until the item is done.
    if (more) wake();
    if (which == 1) {
      serve(*call);
    } else if (which == 2) {
      task();
    } else if (msg.hwnd == 0) {
      queueMainMessage(msg);
    } else if (findWindow(msg.hwnd)) {
      callProc(msg.hwnd, msg.msg, msg.mp1, msg.mp2);
    }
  }
}

bool drainCalls() {
  if (!dispatcher || !isMainThread()) return false;
  WakeForTheRest rest;
  MainQueues& q = queues();
  for (int served = 0; served < batchItems; ++served) {
    std::shared_ptr<Call> call;
    bool more = false;
    {
      std::lock_guard lock(q.lock);
      if (q.calls.empty()) break;
      call = q.calls.front();
      q.calls.pop_front();
      more = !q.calls.empty() || !q.tasks.empty() || !q.posts.empty();
    }
    if (more) wake();  // as in drainMain: a call that runs a modal loop serves the rest there
    serve(*call);
  }
  return true;
}

MRESULT callProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  PFNWP proc = w ? w->proc.load() : nullptr;
  if (!proc) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  PM_TRACE(Msg, "%s to %#lx mp1 %p mp2 %p", trace::messageName(msg), hwnd, mp1, mp2);
  return proc(hwnd, msg, mp1, mp2);
}

}  // namespace detail
}  // namespace pm
