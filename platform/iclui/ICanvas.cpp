/*
 * Provides a window class that fills itself with one background colour, and the canvas objects
 * made from it. canvasProcedure does the painting and asks the window for its colour at each
 * WM_PAINT, so the object holds none. defaultProcedure passes commands on to the owner. The class
 * has to be registered before create() can use its name.
 */
#include "platform/iclui/ICanvas.h"

#include "platform/iclui/ICurrentApplication.h"

namespace {
const char kCanvasClass[] = "ICanvas";

MRESULT EXPENTRY canvasProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PAINT) {
    RECTL update = {};
    HPS hps = WinBeginPaint(hwnd, 0, &update);
    // This grey stays in use when the window has no background colour set.
    ULONG rgb = 0xCCCCCC, found = 0;
    WinQueryPresParam(hwnd, PP_BACKGROUNDCOLOR, 0, &found, sizeof rgb, &rgb, 0);
    // The fill takes colour indexes up to 0xFF and RGB values above; the darkest blues are
    // nudged out of the index range, black is named.
    LONG color = rgb > 0xFF ? (LONG)rgb : rgb == 0 ? (LONG)CLR_BLACK : (LONG)(rgb | 0x100);
    // A dark blue of 0x000080 arrives here as 0x000180: one step of green keeps it from being read
    // as a colour index.
    WinFillRect(hps, &update, color);
    WinEndPaint(hps);
    return MRESULT(0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The static local makes registration run once, at the first canvas; later calls do nothing.
void registerCanvasClass() {
  static bool registered = WinRegisterClass(ICurrentApplication::current().anchorBlock(),
                                            kCanvasClass, canvasProcedure, CS_SIZEREDRAW, 0);
  (void)registered;
}
}  // namespace

ICanvas::ICanvas(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rectangle,
                 ULONG style) {
  registerCanvasClass();
  create(id, parent, owner, kCanvasClass, rectangle, style);
}

ICanvas::~ICanvas() {}

ICanvas& ICanvas::setColor(ColorArea, const IColor& color) {
  setBackgroundColor(color);
  refresh();
  return *this;
}

IColor ICanvas::color(ColorArea) const { return backgroundColor(); }

MRESULT ICanvas::defaultProcedure(IEvent& event) {
  if (event.eventId() == WM_COMMAND) {
    HWND owner = WinQueryWindow(handle(), QW_OWNER);
    if (owner && owner != HWND_DESKTOP)
      return WinSendMsg(owner, WM_COMMAND, event.parameter1(), event.parameter2());
    // Without an owner, or with the desktop as owner, the command ends here with result 0.
    return MRESULT(0);
  }
  return IControl::defaultProcedure(event);
}
