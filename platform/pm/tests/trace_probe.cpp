// A short run of the window system for the trace test: a dialog loaded, a message sent and one
// posted, a worker's send served on the main thread, the dialog run modally and dismissed, and a
// message box. What KAPO_TRACE prints of it is the test's to read (stderr).
#include <cstdlib>
#include <thread>

#include "platform/pm/automation.h"
#include "platform/pm/pm.h"
#include "platform/pm/resourceregistry.h"
#include "platform/pm/tests/testresources.h"

int main() {
  HAB hab = WinInitialize(0);
  WinCreateMsgQueue(hab, 0);
  registerResourceSet(testModule, &testResources());
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, testModule, DLG_SMALL, nullptr);
  if (!dlg) return 2;
  WinSendMsg(dlg, WM_USER, MPFROMLONG(1), 0);
  WinPostMsg(dlg, WM_USER + 1, MPFROMLONG(2), 0);
  bool sent = false;
  std::thread worker([&] {
    HAB h = WinInitialize(0);
    WinCreateMsgQueue(h, 0);
    WinSendMsg(dlg, WM_USER + 2, 0, 0);
    sent = true;
  });
  bool served = pm::automation::waitUntil([&] { return sent; }, 5000);
  worker.join();
  if (!served) return 3;
  pm::automation::answerDialog([](HWND d) { WinPostMsg(d, WM_CLOSE, 0, 0); });
  if (WinProcessDlg(dlg) != DID_CANCEL) return 4;
  pm::automation::answerMessageBox(MBID_OK);
  WinMessageBox(HWND_DESKTOP, dlg, "本文", "題名", 1, MB_OK);
  WinDestroyWindow(dlg);
  return 0;
}
