// The print window.
#include "print/PrintPreviewWindow.h"

#include <cstring>

#include "print/Printer.h"
#include "resources/commands.h"

namespace {

// The class is registered with 8 bytes of window words, so a 4-byte pointer at offset 4 fills the
// last of them; a higher offset needs a larger count in WinRegisterClass.
constexpr LONG objectWord = 4;  // the window word that holds the PrintPreviewWindow

// Null stays null, so print() can tell no text from an empty one. The caller owns the copy and
// frees it with delete[].
char* copyOf(const char* text) {
  if (!text) return nullptr;
  char* copy = new char[std::strlen(text) + 1];
  std::strcpy(copy, text);
  return copy;
}

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(HWND hwnd, const char* title, const char* text_)
    : text(copyOf(text_)) {
  hab = WinQueryAnchorBlock(hwnd);
  if (!WinRegisterClass(hab, "Client", previewWndProc, CS_SIZEREDRAW, 8)) {
    // A constructor that throws gets no destructor call, so the copy made in the initializer list
    // is freed by hand, here and below.
    delete[] text;
    throw 1;
  }
  ULONG flags = FCF_TITLEBAR | FCF_MENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                FCF_SHELLPOSITION | FCF_TASKLIST;
  frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Client", title, 0, 0, RES_PRINT_WINDOW,
                             &client);
  if (!frame) {
    delete[] text;
    throw 1;
  }
  // Messages sent while the frame was being created found a null pointer here. From now on
  // previewWndProc reaches this object, though printer stays null until the next line finishes.
  WinSetWindowPtr(client, objectWord, this);
  printer = new Printer(client);
}

PrintPreviewWindow::~PrintPreviewWindow() {
  // The window goes first: messages sent during its destruction can still reach this object, which
  // paints with printer and text.
  WinDestroyWindow(frame);
  delete printer;
  delete[] text;
}

HWND PrintPreviewWindow::frameHandle() { return frame; }
HWND PrintPreviewWindow::clientHandle() { return client; }

void PrintPreviewWindow::sizeTo(const ISize& size) {
  WinSetWindowPos(frame, 0, 0, 0, size.width(), size.height(), SWP_SIZE);
}

void PrintPreviewWindow::moveTo(const IPoint& position) {
  WinSetWindowPos(frame, 0, position.x(), position.y(), 0, 0, SWP_MOVE);
}

IRectangle PrintPreviewWindow::rect() {
  SWP swp{};
  WinQueryWindowPos(frame, &swp);
  return IRectangle(IPoint(swp.x, swp.y), ISize(swp.cx, swp.cy));
}

int PrintPreviewWindow::show(const char* text_) {
  // The running job prints its own copy, so the kept text may change meanwhile.
  delete[] text;
  // The old buffer is already freed here, so text_ must not point into it.
  text = copyOf(text_);
  WinInvalidateRect(client, nullptr, TRUE);
  WinShowWindow(frame, TRUE);
  setFocus();
  return 1;
}

void PrintPreviewWindow::setFocus() { WinSetFocus(HWND_DESKTOP, client); }

int PrintPreviewWindow::print(const char* text_) {
  if (text_) return printer->print(text_);
  if (text) return printer->print(text);
  return 0;
}

void PrintPreviewWindow::paint() {
  RECTL update{};
  HPS hps = WinBeginPaint(client, 0, &update);
  GpiSetColor(hps, CLR_WHITE);
  // GpiBox fills from the current position, the origin in a fresh presentation space, so one
  // corner is enough; clipping holds the fill to the update region.
  POINTL corner{update.xRight, update.yTop};
  GpiBox(hps, DRO_FILL, &corner, 0, 0);
  GpiSetColor(hps, CLR_BLACK);
  GpiSetBackColor(hps, CLR_WHITE);
  if (printer) printer->preview(hab, client, hps, text, &update);
  WinEndPaint(hps);
}

void PrintPreviewWindow::command(USHORT id) {
  if (printer->jobRunning()) return;  // the menu is off during a job; posted commands wait
  switch (id) {
    case CMD_PRINT: print(nullptr); break;
    // Exit hides the window and keeps its text and settings for the next show().
    case CMD_EXIT: WinShowWindow(frame, FALSE); break;
    case CMD_PRINT_MARGINS: printer->chooseMargins(); break;
    case CMD_PRINT_FORM: printer->chooseForm(); break;
    case CMD_PRINT_PRINTER: printer->choosePrinter(); break;
    case CMD_PRINT_FONT: printer->chooseFont(); break;
    case CMD_PRINT_ZOOM: printer->chooseZoom(); break;
    default: break;
  }
}

MRESULT EXPENTRY PrintPreviewWindow::previewWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  auto* self = static_cast<PrintPreviewWindow*>(WinQueryWindowPtr(hwnd, objectWord));
  switch (msg) {
    case WM_PAINT:
      if (self) self->paint();
      break;
    case WM_ERASEBACKGROUND:
      return MRFROMLONG(TRUE);
    case WM_COMMAND:
      if (self) self->command(SHORT1FROMMP(mp1));
      break;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
