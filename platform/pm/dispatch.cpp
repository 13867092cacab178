// How calls reach the main thread. Every widget lives there; a call from another thread is
// queued for it and the caller waits, posts and queued tasks return at once. One wake-up event
// drains everything that waits, in order: calls first (their callers are blocked), then tasks,
// then posted messages. Nested loops (a modal dialog) drain too, so nothing waits for the
// outer loop to come back.
#include <QCoreApplication>
#include <QEvent>

#include <condition_variable>
#include <deque>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

#include "platform/pm/core.h"
#include "platform/pm/queue.h"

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
};

std::mutex queueLock;
std::deque<std::shared_ptr<Call>> calls;
std::deque<std::function<void()>> tasks;
std::deque<QMSG> posts;
std::atomic<bool> wakePending{false};
std::atomic<int> servingCalls{0};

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
  if (wakePending.exchange(true)) return;
  auto* e = new QEvent(wakeEvent);
  handedOver(e);
  QCoreApplication::postEvent(dispatcher, e);
}

void finish(Call& c) {
  std::lock_guard lock(c.m);
  c.done = true;
  c.cv.notify_all();
}

}  // namespace

void createDispatcher() {
  if (!dispatcher) dispatcher = new Dispatcher;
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
  if (!haveApplication() || !dispatcher) {
    setError(PMERR_NOT_IN_A_PM_SESSION);
    return;
  }
  auto call = std::make_shared<Call>();
  call->fn = fn;
  call->target = target;
  {
    // Checked under the queue's lock: a window destroyed meanwhile has its calls dropped under
    // the same lock, so a call is either dropped by the destroy or never queued.
    std::lock_guard lock(queueLock);
    if (target && !findWindow(target)) {
      setError(PMERR_INVALID_HWND);
      return;
    }
    calls.push_back(call);
  }
  wake();
  std::unique_lock lock(call->m);
  call->cv.wait(lock, [&] { return call->done; });
  if (call->error.error) ownError.error = call->error.error;
}

void postToMain(std::function<void()> fn) {
  {
    std::lock_guard lock(queueLock);
    tasks.push_back(std::move(fn));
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
    std::lock_guard lock(queueLock);
    posts.push_back(q);
  }
  wake();
  return true;
}

void dropCallsFor(HWND hwnd) {
  std::vector<std::shared_ptr<Call>> dropped;
  {
    std::lock_guard lock(queueLock);
    for (auto it = calls.begin(); it != calls.end();) {
      if ((*it)->target == hwnd) {
        dropped.push_back(*it);
        it = calls.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = posts.begin(); it != posts.end();)
      it = it->hwnd == hwnd ? posts.erase(it) : it + 1;
  }
  for (auto& c : dropped) {
    c->error.error = MAKEERRORID(SEVERITY_ERROR, PMERR_INVALID_HWND);
    finish(*c);
  }
}

bool servingOtherThread() { return servingCalls > 0; }

void drainMain() {
  for (;;) {
    std::shared_ptr<Call> call;
    std::function<void()> task;
    QMSG msg{};
    int which = 0;
    {
      std::lock_guard lock(queueLock);
      if (!calls.empty()) {
        call = calls.front();
        calls.pop_front();
        which = 1;
      } else if (!tasks.empty()) {
        task = std::move(tasks.front());
        tasks.pop_front();
        which = 2;
      } else if (!posts.empty()) {
        msg = posts.front();
        posts.pop_front();
        which = 3;
      }
    }
    if (which == 0) break;
    if (which == 1) {
      ErrorSlot* saved = servingError;
      servingError = &call->error;
      ++servingCalls;
      call->fn();
      --servingCalls;
      servingError = saved;
      finish(*call);
    } else if (which == 2) {
      task();
    } else if (msg.hwnd == 0) {
      queueMainMessage(msg);
    } else if (findWindow(msg.hwnd)) {
      callProc(msg.hwnd, msg.msg, msg.mp1, msg.mp2);
    }
  }
}

MRESULT callProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  PFNWP proc = w ? w->proc.load() : nullptr;
  if (!proc) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  return proc(hwnd, msg, mp1, mp2);
}

}  // namespace detail
}  // namespace pm
