// Anchor blocks, message queues, the message loop, sending and posting.
#include <QApplication>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <map>
#include <thread>

#include "platform/pm/core.h"
#include "platform/pm/queue.h"
#include "platform/pm/trace.h"

using namespace pm::detail;

namespace {

std::atomic<HAB> nextHab{1};
thread_local HAB threadHab = 0;

// A worker's queue keeps its messages here, guarded by m. For the main thread's queue this is only
// a record with main set: its messages go through postMain and mainMessages.
struct Queue {
  HAB hab = 0;
  bool main = false;
  bool cancelShutdown = false;
  std::mutex m;
  std::condition_variable cv;
  std::deque<QMSG> messages;
};

// The queues are never destroyed: a detached worker may post while the program ends.
struct Queues {
  // Guards byHandle and nextHmq; mainMessages has its own lock below.
  std::mutex lock;
  std::map<HMQ, std::shared_ptr<Queue>> byHandle;
  // Messages for the main queue itself (hwnd 0), WM_QUIT among them.
  std::mutex mainLock;
  std::deque<QMSG> mainMessages;
};
Queues& all() {
  static auto* q = new Queues;
  return *q;
}
HMQ nextHmq = 0x100;
thread_local HMQ threadHmq = 0;

// The caller gets shared ownership, so a queue that its thread destroys meanwhile stays valid
// until the caller is done with it.
std::shared_ptr<Queue> findQueue(HMQ hmq) {
  std::lock_guard lock(all().lock);
  auto it = all().byHandle.find(hmq);
  return it == all().byHandle.end() ? nullptr : it->second;
}

bool takeMainMessage(QMSG& out, bool remove) {
  std::lock_guard lock(all().mainLock);
  if (all().mainMessages.empty()) return false;
  out = all().mainMessages.front();
  if (remove) all().mainMessages.pop_front();
  return true;
}

// Lets deleted widgets go when no procedure is running (deleteLater waits for the loop).
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

}  // namespace

namespace pm {
namespace detail {
void queueMainMessage(const QMSG& msg) {
  {
    std::lock_guard lock(all().mainLock);
    all().mainMessages.push_back(msg);
  }
}
}  // namespace detail
}  // namespace pm

HAB WinInitialize(ULONG) {
  // A repeated call on the same thread returns the handle it already has.
  if (threadHab) return threadHab;
  bool first = !haveApplication();
  if (first) ensureApplication();
  threadHab = nextHab++;
  if (first || isMainThread()) setMainAnchorBlock(threadHab);
  return threadHab;
}

BOOL WinTerminate(HAB hab) {
  if (hab == 0 || hab != threadHab) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  // The Qt application stays for the process: a second WinInitialize must find it.
  threadHab = 0;
  return TRUE;
}

HMQ WinCreateMsgQueue(HAB hab, LONG) {
  if (hab == 0 || hab != threadHab) {
    setError(PMERR_INVALID_PARAMETERS);
    return 0;
  }
  // One queue per thread: a second request fails and leaves the first queue in place.
  if (threadHmq) {
    setError(PMERR_MSG_QUEUE_ALREADY_EXISTS);
    return 0;
  }
  auto q = std::make_shared<Queue>();
  q->hab = hab;
  q->main = isMainThread();
  std::lock_guard lock(all().lock);
  threadHmq = nextHmq++;
  all().byHandle[threadHmq] = q;
  return threadHmq;
}

BOOL WinDestroyMsgQueue(HMQ hmq) {
  std::lock_guard lock(all().lock);
  // Only the thread that created a queue can destroy it.
  if (!all().byHandle.count(hmq) || hmq != threadHmq) {
    setError(PMERR_INVALID_HMQ);
    return FALSE;
  }
  all().byHandle.erase(hmq);
  threadHmq = 0;
  return TRUE;
}

BOOL WinCancelShutdown(HMQ hmq, BOOL fCancelAlways) {
  auto q = findQueue(hmq);
  if (!q) {
    setError(PMERR_INVALID_HMQ);
    return FALSE;
  }
  q->cancelShutdown = fCancelAlways != FALSE;
  return TRUE;
}

HAB WinQueryAnchorBlock(HWND hwnd) {
  if (hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) return mainAnchorBlock();
  // The lookup only rejects unknown handles; every known window gives the same anchor block.
  if (!findWindow(hwnd)) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  return mainAnchorBlock();
}

BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto q = findQueue(hmq);
  if (!q) {
    setError(PMERR_INVALID_HMQ);
    return FALSE;
  }
  QMSG m{};
  m.msg = msg;
  m.mp1 = mp1;
  m.mp2 = mp2;
  if (q->main) return postMain(0, msg, mp1, mp2);
  PM_TRACE(Post, "%s to queue %#lx mp1 %p mp2 %p", pm::trace::messageName(msg), hmq, mp1, mp2);
  std::lock_guard lock(q->m);
  q->messages.push_back(m);
  q->cv.notify_all();
  return TRUE;
}

// The window and message range filters are ignored. WM_QUIT is still copied to pqmsg, but the
// result is FALSE, which ends the usual loop.
BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND, ULONG, ULONG) {
  if (!pqmsg || hab == 0) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  if (isMainThread()) {
    for (;;) {
      drainMain();
      if (takeMainMessage(*pqmsg, true)) return pqmsg->msg != WM_QUIT;
      // Reached only when no message is waiting. processEvents does not carry out deferred deletes
      // by itself, so they are done here before the thread sleeps until Qt has something new.
      flushDeletes();
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
  }
  auto q = findQueue(threadHmq);
  if (!q) {
    setError(PMERR_NO_MSG_QUEUE);
    return FALSE;
  }
  std::unique_lock lock(q->m);
  // The condition is tested under the lock, so a message posted before the wait is not missed and
  // a wake without a message goes back to sleep.
  q->cv.wait(lock, [&] { return !q->messages.empty(); });
  *pqmsg = q->messages.front();
  q->messages.pop_front();
  return pqmsg->msg != WM_QUIT;
}

// Like WinGetMsg but without waiting, and with a different meaning of the result: TRUE says that a
// message was there, WM_QUIT included. Without PM_REMOVE the message stays at the front and the
// next call sees it again.
BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND, ULONG, ULONG, ULONG fl) {
  if (!pqmsg || hab == 0) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  bool remove = (fl & PM_REMOVE) != 0;
  if (isMainThread()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    drainMain();
    return takeMainMessage(*pqmsg, remove) ? TRUE : FALSE;
  }
  auto q = findQueue(threadHmq);
  if (!q) return FALSE;
  std::lock_guard lock(q->m);
  if (q->messages.empty()) return FALSE;
  *pqmsg = q->messages.front();
  if (remove) q->messages.pop_front();
  return TRUE;
}

MRESULT WinDispatchMsg(HAB, PQMSG pqmsg) {
  // A message for the queue itself has no window to receive it.
  if (!pqmsg || pqmsg->hwnd == 0) return 0;
  return WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  if (!w) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  // Before the subclass chain on every thread, so that an insert does the same from any thread.
  MRESULT cheap = 0;
  if (tryCheapSend(*w, msg, mp1, mp2, cheap)) {
    PM_TRACE(Msg, "%s to %#lx mp1 %p mp2 %p, answered on this thread", pm::trace::messageName(msg),
             hwnd, mp1, mp2);
    return cheap;
  }
  if (isMainThread()) return callProc(hwnd, msg, mp1, mp2);
  w.reset();
  MRESULT result = 0;
  runOnMain([&] { result = callProc(hwnd, msg, mp1, mp2); }, hwnd);
  return result;
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Window 0 means the main queue, even when a worker with its own queue calls; WinPostQueueMsg is
  // the way to reach a worker.
  if (hwnd == 0) return postMain(0, msg, mp1, mp2);
  if (!findWindow(hwnd)) {
    setError(PMERR_INVALID_HWND);
    return FALSE;
  }
  return postMain(hwnd, msg, mp1, mp2);
}

BOOL WinInSendMsg(HAB) { return isMainThread() && servingOtherThread(); }

ERRORID WinGetLastError(HAB) { return takeLastError(); }
