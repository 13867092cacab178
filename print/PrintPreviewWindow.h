// The print window: a top-level frame whose client shows the kept text as preview pages and
// whose menu prints it and opens the print settings dialogs.
#pragma once

#include "platform/iclui/IPoint.h"
#include "platform/iclui/IRectangle.h"
#include "platform/iclui/ISize.h"
#include "platform/pm/pm.h"

class Printer;

class PrintPreviewWindow {
 public:
  // hwnd: any window of the creating thread, for its anchor block. Throws the integer 1 when
  // the window cannot be made.
  PrintPreviewWindow(HWND hwnd, const char* title, const char* text);
  virtual ~PrintPreviewWindow();
  PrintPreviewWindow(const PrintPreviewWindow&) = delete;
  PrintPreviewWindow& operator=(const PrintPreviewWindow&) = delete;

  virtual HWND frameHandle();
  virtual HWND clientHandle();
  virtual void sizeTo(const ISize& size);
  virtual void moveTo(const IPoint& position);
  virtual IRectangle rect();
  virtual int show(const char* text);
  virtual void setFocus();
  virtual int print(const char* text);

  Printer* printerObject() { return printer; }
  const char* keptText() const { return text; }

  static MRESULT EXPENTRY previewWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

 private:
  void paint();
  void command(USHORT id);

  HAB hab = 0;
  HWND frame = 0;
  HWND client = 0;
  Printer* printer = nullptr;
  char* text = nullptr;
};
