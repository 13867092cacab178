// A program that ends while its workers still post to the main queue and call a dialog that is
// still open, as a program ends with a detached load or split worker running. Run many times by
// exit_loop.cmake: every run must end normally.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/pm/pm.h"
#include "platform/pm/tests/testresources.h"
#include "platform/pm/resourceregistry.h"

int main() {
  HAB hab = WinInitialize(0);
  WinCreateMsgQueue(hab, 0);
  registerResourceSet(testModule, &testResources());
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, testModule, DLG_ALL, nullptr);
  if (!dlg) return 2;
  WinShowWindow(dlg, TRUE);
  HWND list = WinWindowFromID(dlg, ID_LIST);
  HWND slider = WinWindowFromID(dlg, ID_SLIDER);
  std::atomic<int> started{0};
  auto detachedWorker = [&](auto body) {
    std::thread([&started, body] {
      HAB h = WinInitialize(0);
      WinCreateMsgQueue(h, 0);
      ++started;
      // A short pause now and then, so that the main thread keeps up and the program really
      // reaches its end with the workers inside their calls.
      for (unsigned long i = 0;; ++i) {
        body(i);
        if (i % 64 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    }).detach();
  };
  detachedWorker([](unsigned long i) { WinPostMsg(0, WM_USER, MPFROMLONG(i), 0); });
  detachedWorker([dlg](unsigned long i) { WinPostMsg(dlg, WM_USER, MPFROMLONG(i), 0); });
  detachedWorker([dlg, list](unsigned long i) {
    WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0);
    if (i % 16 == 0) WinSetWindowText(dlg, "busy");
  });
  detachedWorker([list, slider](unsigned long i) {
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("item"));
    WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE),
               MPFROMLONG(i % 100));
  });
  // Serve them for a moment, then end with everything still running.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
  QMSG msg;
  while (std::chrono::steady_clock::now() < until) {
    if (WinPeekMsg(hab, &msg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &msg);
  }
  return started == 4 ? 0 : 4;
}
