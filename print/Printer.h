// The printer settings (queue, form, font, margins, line spacing, zoom) with their dialogs,
// the page layout of the preview and the job, and the print job with its thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/pm/pm.h"
#include "print/layout.h"
#include "print/records.h"

class Printer {
 public:
  explicit Printer(HWND owner);
  virtual ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  virtual int chooseFont();
  virtual int choosePrinter();
  virtual int chooseForm();
  virtual int chooseMargins();
  virtual int chooseZoom();
  virtual const char* faceName();
  virtual const char* queueDescription();
  virtual HCINFO* currentForm();
  virtual int print(const char* text);
  virtual MarginRecord effectiveMargins();
  virtual int preview(HAB hab, HWND hwnd, HPS hps, const char* text, PRECTL updateRect);

  int selectQueue(bool showDialog);
  int selectForm(bool showDialog);
  int selectFont(bool showDialog);
  int selectMargins(bool showDialog);
  int selectZoom(bool showDialog);

  // --- what the dialogs and tests read ---
  const MarginRecord& margins() const { return marginsRecord; }
  const FontRecord& font() const { return fontRecord; }
  float zoomFactor() const { return zoom; }
  int32_t selectedQueue() const { return queueIndex; }
  int16_t numberOfQueues() const { return queueCount; }
  const PRQINFO3* queue(int i) const { return &queues[i]; }
  int32_t selectedForm() const { return formIndex; }
  int32_t numberOfForms() const { return formCount; }
  const HCINFO& form(int i) const { return forms[i]; }
  HWND ownerWindow() const { return owner; }
  HWND abortDialogWindow() const { return abortDialog.load(); }
  bool jobRunning() const { return printThreadId != 0; }

  // Dialog procedures and their initialisers.
  static MRESULT EXPENTRY printerDlgProc(HWND, ULONG, MPARAM, MPARAM);
  static MRESULT EXPENTRY formDlgProc(HWND, ULONG, MPARAM, MPARAM);
  static MRESULT EXPENTRY marginDlgProc(HWND, ULONG, MPARAM, MPARAM);
  static MRESULT EXPENTRY zoomDlgProc(HWND, ULONG, MPARAM, MPARAM);
  static MRESULT EXPENTRY abortDlgProc(HWND, ULONG, MPARAM, MPARAM);
  void initPrinterDlg(HWND dialog);
  void initFormDlg(HWND dialog);
  void initMarginDlg(HWND dialog);
  void initZoomDlg(HWND dialog);
  void signalDialogReady();

 private:
  friend void printThread(void* printer);

  // What a running job reads: taken on the main thread before the job starts, so that nothing
  // the main thread does meanwhile reaches the job.
  struct JobSettings {
    std::string queueName, driverName;
    DRIVDATA driverData{};  // the queue's, naming the job's form
    FATTRS fontAttrs{};
    FIXED pointSize = 0;
    MarginRecord margins;
    HCINFO form{};
    std::string text;
  };

  int spoolText(HAB hab);
  int runDialog(ULONG id, PFNWP proc);
  void centreOverOwner(HWND dialog);
  HDC openQueueDC(LONG type, const PRQINFO3& q);
  const PRQINFO3* selectedQueueRecord() const;
  // The form the layout uses: the selected one, else the current, the first, or A4.
  HCINFO layoutForm() const;
  void storeFont();
  std::string wantedQueueName();

  // Fields 1-5 and 6-10: the margins and font records.
  MarginRecord marginsRecord;
  FontRecord fontRecord;
  PRQINFO3* queues = nullptr;
  char* queueBuffer = nullptr;  // the enumeration's buffer, which the records point into
  int32_t queueIndex = -1;
  int16_t queueCount = 0;
  int32_t formCount = 0;
  int32_t formIndex = -1;
  HCINFO forms[10] = {};
  HWND owner = 0;
  std::atomic<HWND> abortDialog{0};
  HAB hab = 0;
  HDC hdc = 0;
  HPS hps = 0;
  TID printThreadId = 0;
  HEV readyEvent = 0;
  std::atomic<int32_t> keepPrinting{0};
  std::atomic<int32_t> jobResult{0};
  const char* text = nullptr;
  float zoom = 0;
  JobSettings job;
  // The selected queue's resolution, asked for once per queue selection: opening a context
  // on a CUPS queue asks the scheduler for the queue and its forms.
  std::string resolutionQueue;
  LONG queueH = 0, queueV = 0;
  bool fontDialogPosted = false;
  bool painting = false;  // inside preview()
};

void printThread(void* printer);
