// The print job: the abort dialog on the main thread while the print thread spools the text.
#include <cstring>

#include "platform/os/semaphores.h"
#include "platform/os/threads.h"
#include "print/Printer.h"
#include "resources/dialogs_print.h"

namespace {

constexpr ULONG readyTimeout = 600000;
constexpr ULONG jobFailed = 0xFFFF;

// The print window's menu bar, off while a job runs so that nothing reopens the printer.
void enableMenu(HWND client, BOOL enable) {
  HWND menu = WinWindowFromID(WinQueryWindow(client, QW_PARENT), FID_MENU);
  if (menu) WinEnableWindow(menu, enable);
}

}  // namespace

void Printer::signalDialogReady() { DosPostEventSem(readyEvent); }

int Printer::print(const char* text_) {
  if (!text_) return 0;
  text = text_;
  int rc = 0;
  if (!selectedQueueRecord() && (rc = selectQueue(false))) return rc;
  if (formIndex < 0 && (rc = selectForm(false))) return rc;
  if (!fontRecord.attrs.szFacename[0] && (rc = selectFont(false))) return rc;
  const PRQINFO3* q = selectedQueueRecord();
  if (!q) return static_cast<int>(NERR_QNotFound);  // no queue at all: nothing can print
  // The job's own copies, taken here on the main thread.
  job = JobSettings{};
  job.queueName = q->pszName;
  job.driverName = q->pszDriverName ? q->pszDriverName : "";
  if (q->pDriverData) job.driverData = *q->pDriverData;
  job.driverData.cb = sizeof job.driverData;
  job.fontAttrs = fontRecord.attrs;
  job.pointSize = fontRecord.pointSize;
  job.margins = marginsRecord;
  job.form = layoutForm();
  // The job's paper is the form it is laid out for: its name in the job's driver data.
  std::strncpy(job.driverData.abGeneralData, job.form.szFormname,
               sizeof job.driverData.abGeneralData - 1);
  job.driverData.abGeneralData[sizeof job.driverData.abGeneralData - 1] = 0;
  job.text = text_;
  if (DosCreateEventSem(nullptr, &readyEvent, 0, FALSE)) return static_cast<int>(WinGetLastError(hab));
  keepPrinting = 1;
  jobResult = 0;
  int tid = _beginthread(printThread, nullptr, 32768, this);
  if (tid == -1) {
    DosCloseEventSem(readyEvent);
    readyEvent = 0;
    return static_cast<int>(ERROR_NOT_ENOUGH_MEMORY);
  }
  printThreadId = static_cast<TID>(tid);
  enableMenu(owner, FALSE);
  HWND dialog = WinLoadDlg(HWND_DESKTOP, owner, abortDlgProc, 0, DLG_PRINT_ABORT, this);
  if (!dialog) {
    enableMenu(owner, TRUE);
    return static_cast<int>(WinGetLastError(hab));
  }
  abortDialog = dialog;
  ULONG reply = WinProcessDlg(dialog);
  WinDestroyWindow(dialog);
  if (reply == DID_CANCEL) keepPrinting = 0;
  // The thread has ended the dialog and is ending itself (or stops at its next character after
  // a Cancel): waiting for it keeps one job at a time and nothing running at exit.
  TID t = printThreadId;
  DosWaitThread(&t, DCWW_WAIT);
  if (reply == DID_CANCEL) {
    DevEscape(hdc, DEVESC_ABORTDOC, 0, nullptr, nullptr, nullptr);
  } else if (reply == jobFailed) {
    // The job stopped after it was started: abort it and release what it left open.
    DevEscape(hdc, DEVESC_ABORTDOC, 0, nullptr, nullptr, nullptr);
    if (hps) GpiDestroyPS(hps);
    DevCloseDC(hdc);
    hps = 0;
  }
  hdc = 0;
  DosCloseEventSem(readyEvent);
  readyEvent = 0;
  printThreadId = 0;
  abortDialog = 0;
  enableMenu(owner, TRUE);
  return jobResult;
}

void printThread(void* argument) {
  auto* printer = static_cast<Printer*>(argument);
  printer->jobResult = 0;
  HAB threadHab = WinInitialize(0);
  if (!threadHab) return;
  HMQ queue = WinCreateMsgQueue(threadHab, 0);
  if (!queue) {
    WinTerminate(threadHab);
    return;
  }
  WinCancelShutdown(queue, TRUE);
  HEV ready = printer->readyEvent;
  DosOpenEventSem(nullptr, &ready);
  DosWaitEventSem(ready, readyTimeout);
  int result = printer->spoolText(printer->hab);
  printer->jobResult = result;
  DosResetEventSem(ready);
  DosCloseEventSem(ready);
  HWND dialog = printer->abortDialog.load();
  if (WinIsWindow(printer->hab, dialog)) WinDismissDlg(dialog, result ? jobFailed : DID_OK);
  WinDestroyMsgQueue(queue);
  WinTerminate(threadHab);
}

MRESULT EXPENTRY Printer::abortDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG: {
      auto* printer = static_cast<Printer*>(PVOIDFROMMP(mp2));
      WinSetWindowPtr(dialog, QWL_USER, printer);
      // The handle is in place before the print thread is let go.
      printer->abortDialog = dialog;
      printer->signalDialogReady();
      return MRFROMLONG(FALSE);
    }
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == DID_CANCEL) {
        WinDismissDlg(dialog, DID_CANCEL);
        return MRFROMLONG(TRUE);
      }
      return MRFROMLONG(FALSE);
    default:
      return WinDefDlgProc(dialog, msg, mp1, mp2);
  }
}
