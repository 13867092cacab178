// Timers: WM_TIMER posted to the window each time a timer runs out.
#include <QTimer>

#include <map>

#include "platform/pm/core.h"

using namespace pm::detail;

namespace {

// Runs each window timer as a QTimer that posts WM_TIMER at every timeout until it is stopped.
// Starting and stopping both go through callOnMain, which keeps the shared map on one thread. A
// timer is a child of the window's widget, so it dies with it and then removes its own entry.
std::map<std::pair<HWND, ULONG>, QTimer*>& timers() {
  static std::map<std::pair<HWND, ULONG>, QTimer*> t;
  return t;
}

}  // namespace

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
  return callOnMain<ULONG>(
      [&]() -> ULONG {
        WindowPtr w = findWindow(hwnd);
        if (!w || !w->widget) {
          setError(PMERR_INVALID_HWND);
          return 0;
        }
        auto key = std::make_pair(hwnd, idTimer);
        // A new key gives a null entry, filled below; a known one is restarted with the new
        // interval.
        QTimer*& t = timers()[key];
        if (!t) {
          t = new QTimer(w->widget);
          QObject::connect(t, &QTimer::timeout, [hwnd, idTimer] {
            if (findWindow(hwnd)) WinPostMsg(hwnd, WM_TIMER, MPFROMLONG(idTimer), 0);
          });
          QObject::connect(t, &QObject::destroyed, [key] { timers().erase(key); });
        }
        t->start(static_cast<int>(dtTimeout));
        return idTimer;
      },
      hwnd, 0);
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        auto it = timers().find(std::make_pair(hwnd, idTimer));
        if (it == timers().end()) return FALSE;
        // The entry stays, so a later start reuses this timer.
        it->second->stop();
        return TRUE;
      },
      hwnd, FALSE);
}
