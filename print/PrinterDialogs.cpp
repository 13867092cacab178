// The printer, form, margins and zoom dialogs of the printer settings.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "print/Printer.h"
#include "resources/dialogs_print.h"

namespace {

// Four modal dialogs share one message handler, which is given an initialiser and a function that
// stores the answer. WM_INITDLG brings the Printer pointer that runDialog passed to WinDlgBox, and
// it is kept in the dialog's window word so that later messages find the same object. The
// initialisers fill the controls from the Printer's fields. OK copies the controls back into those
// fields and then dismisses the dialog, while Cancel dismisses it and leaves the fields as they
// were.
Printer* printerOf(HWND dialog) { return static_cast<Printer*>(WinQueryWindowPtr(dialog, QWL_USER)); }

// The three messages every settings dialog handles; ok copies the controls' values.
MRESULT settingsDialog(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2,
                       void (Printer::*init)(HWND), void (*ok)(Printer&, HWND)) {
  switch (msg) {
    case WM_INITDLG: {
      auto* printer = static_cast<Printer*>(PVOIDFROMMP(mp2));
      WinSetWindowPtr(dialog, QWL_USER, printer);
      (printer->*init)(dialog);
      // FALSE tells PM that the focus was not moved here, so the dialog gives it to its default
      // control.
      return MRFROMLONG(FALSE);
    }
    case WM_COMMAND:
      if (SHORT1FROMMP(mp1) == DID_OK) {
        // The controls are read before the dismissal, while the dialog still holds the user's
        // entries.
        ok(*printerOf(dialog), dialog);
        WinDismissDlg(dialog, DID_OK);
        return MRFROMLONG(TRUE);
      }
      if (SHORT1FROMMP(mp1) == DID_CANCEL) {
        WinDismissDlg(dialog, DID_CANCEL);
        return MRFROMLONG(TRUE);
      }
      break;
    default:
      break;
  }
  return WinDefDlgProc(dialog, msg, mp1, mp2);
}

LONG listSelection(HWND dialog, ULONG id) {
  // The answer is an unsigned 16-bit half of the result. The cast to SHORT turns 0xFFFF into -1,
  // so that it equals LIT_NONE once widened to LONG.
  return static_cast<SHORT>(SHORT1FROMMR(
      WinSendDlgItemMsg(dialog, id, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0)));
}

void fillList(HWND dialog, ULONG id, const char* text) {
  WinSendDlgItemMsg(dialog, id, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text));
}

void selectItem(HWND dialog, ULONG id, LONG index) {
  // A negative index means that nothing has been chosen yet, and the list then opens without a
  // selection.
  if (index >= 0) WinSendDlgItemMsg(dialog, id, LM_SELECTITEM, MPFROMSHORT(index), MPFROMLONG(TRUE));
}

// The order left, right, top, bottom must match the value arrays in initMarginDlg and
// marginDlgProc, which are paired with it by index.
const ULONG marginFields[4] = {DID_MARGIN_LEFT, DID_MARGIN_RIGHT, DID_MARGIN_TOP, DID_MARGIN_BOTTOM};

}  // namespace

int Printer::runDialog(ULONG id, PFNWP proc) {
  return static_cast<int>(WinDlgBox(HWND_DESKTOP, owner, proc, 0, id, this));
}

// The dialog's centre over the preview's client window, in screen coordinates.
void Printer::centreOverOwner(HWND dialog) {
  SWP client, self;
  // If either position cannot be read, the dialog stays where it was created.
  if (!WinQueryWindowPos(owner, &client) || !WinQueryWindowPos(dialog, &self)) return;
  POINTL origin{0, 0};
  WinMapWindowPoints(owner, HWND_DESKTOP, &origin, 1);
  // origin is the client window's lower left corner on the desktop. With origin.x 100, a client
  // 600 wide and a dialog 200 wide, x is 100 + 300 - 100 = 300.
  LONG x = origin.x + client.cx / 2 - self.cx / 2;
  LONG y = origin.y + client.cy / 2 - self.cy / 2;
  WinSetWindowPos(dialog, 0, x, y, 0, 0, SWP_MOVE);
}

void Printer::initPrinterDlg(HWND dialog) {
  // Items are appended in array order, so a list position is also an index into queues;
  // printerDlgProc stores the position as queueIndex without translating it.
  for (int i = 0; i < queueCount; ++i) fillList(dialog, DID_PRINTER_LIST, queues[i].pszComment);
  selectItem(dialog, DID_PRINTER_LIST, queueIndex);
  centreOverOwner(dialog);
}

void Printer::initFormDlg(HWND dialog) {
  for (int i = 0; i < formCount; ++i) fillList(dialog, DID_FORM_LIST, forms[i].szFormname);
  selectItem(dialog, DID_FORM_LIST, formIndex);
  centreOverOwner(dialog);
}

void Printer::initMarginDlg(HWND dialog) {
  const int32_t values[4] = {marginsRecord.left, marginsRecord.right, marginsRecord.top,
                             marginsRecord.bottom};
  for (int i = 0; i < 4; ++i) {
    // A stored margin longer than the field's 5 characters is shown whole.
    char text[24];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(values[i]));
    // The limit is set before the text so that a long value fits: 25 keeps the limit at 5, 1234567
    // raises it to 7.
    WinSendDlgItemMsg(dialog, marginFields[i], EM_SETTEXTLIMIT,
                      MPFROMSHORT(std::max<size_t>(5, std::strlen(text))), 0);
    WinSetDlgItemText(dialog, marginFields[i], text);
  }
  // The list offers 1.00 to 3.00 lines in quarter steps, so item n stands for n + 4 quarters. A
  // stored 6 selects item 2, "1.50"; a value outside 4 to 12 selects nothing.
  for (int i = 4; i <= 12; ++i) {
    char text[24];
    std::snprintf(text, sizeof text, "%1.2f", i * 0.25);
    fillList(dialog, DID_LINE_SPACING, text);
  }
  if (marginsRecord.lineSpacing >= 4 && marginsRecord.lineSpacing <= 12)
    selectItem(dialog, DID_LINE_SPACING, marginsRecord.lineSpacing - 4);
}

void Printer::initZoomDlg(HWND dialog) {
  // The upper limit comes first in this message. The limits are set before the value, which is a
  // whole percentage: a zoom of 0.75 shows as 75.
  WinSendDlgItemMsg(dialog, DID_ZOOM_SPIN, SPBM_SETLIMITS, MPFROMLONG(1000), MPFROMLONG(10));
  WinSendDlgItemMsg(dialog, DID_ZOOM_SPIN, SPBM_SETCURRENTVALUE,
                    MPFROMLONG(static_cast<LONG>(std::lround(zoom * 100))), 0);
}

MRESULT EXPENTRY Printer::printerDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return settingsDialog(dialog, msg, mp1, mp2, &Printer::initPrinterDlg, [](Printer& p, HWND d) {
    LONG selection = listSelection(d, DID_PRINTER_LIST);
    // With no selection the earlier queue stays chosen.
    if (selection != LIT_NONE) p.queueIndex = static_cast<int32_t>(selection);
  });
}

MRESULT EXPENTRY Printer::formDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return settingsDialog(dialog, msg, mp1, mp2, &Printer::initFormDlg, [](Printer& p, HWND d) {
    LONG selection = listSelection(d, DID_FORM_LIST);
    if (selection != LIT_NONE) p.formIndex = static_cast<int32_t>(selection);
  });
}

MRESULT EXPENTRY Printer::marginDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return settingsDialog(dialog, msg, mp1, mp2, &Printer::initMarginDlg, [](Printer& p, HWND d) {
    int32_t* values[4] = {&p.marginsRecord.left, &p.marginsRecord.right, &p.marginsRecord.top,
                          &p.marginsRecord.bottom};
    for (int i = 0; i < 4; ++i) {
      // Typing stops at 5 characters; a longer stored value shown whole is read whole.
      char text[24] = "";
      // A field that is empty or does not begin with a number is stored as 0.
      WinQueryDlgItemText(d, marginFields[i], sizeof text, text);
      *values[i] = std::atoi(text);
    }
    char spacing[32] = "";
    WinQueryDlgItemText(d, DID_LINE_SPACING, sizeof spacing, spacing);
    // Back to quarter lines: "1.50" gives 6. Quarters are exact in binary, so the truncation loses
    // nothing for the listed values.
    p.marginsRecord.lineSpacing = static_cast<int32_t>(std::atof(spacing) * 4);
  });
}

MRESULT EXPENTRY Printer::zoomDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return settingsDialog(dialog, msg, mp1, mp2, &Printer::initZoomDlg, [](Printer& p, HWND d) {
    LONG value = 0;
    // A text length of 0 asks for the number itself, written to the LONG, instead of a string.
    WinSendDlgItemMsg(d, DID_ZOOM_SPIN, SPBM_QUERYVALUE, MPFROMP(&value),
                      MPFROM2SHORT(0, SPBQ_UPDATEIFVALID));
    p.zoom = static_cast<float>(value) / 100.0f;
  });
}
