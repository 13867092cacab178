// Inside the window system: presentation spaces. A window's space paints on its widget during
// WM_PAINT, a printer's on its job's pages; the graphics calls (gpi.cpp, gpifont.cpp) draw with
// either.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

#include <memory>

#include "platform/pm/pmwin.h"

class QWidget;

namespace pm {
namespace detail {

struct FontState;  // the graphics calls' fonts (gpifont.cpp)

struct PresentationSpace {
  HPS hps = 0;
  HWND hwnd = 0;
  QWidget* widget = nullptr;
  QPainter* painter = nullptr;  // null when there is nothing to draw on
  int height = 0;               // of the surface, for turning y upwards
  RECTL update{};
  bool fromBeginPaint = false;
  // State of the graphics calls.
  LONG color = CLR_DEFAULT;
  LONG backColor = CLR_DEFAULT;
  POINTL position{0, 0};
  // A space made by GpiCreatePS draws on its device context's page (hdc 0: released).
  bool onDevice = false;
  HDC hdc = 0;
  int resolution = 96;  // pels per inch of the device, for the default font's size
  std::shared_ptr<FontState> font;
};

PresentationSpace* findPS(HPS hps);
HPS addPS(std::unique_ptr<PresentationSpace> ps);
void removePS(HPS hps);

// Runs WM_ERASEBACKGROUND and WM_PAINT for the window on painter-ready widget.
void paintWindow(HWND hwnd, QWidget* widget, const QRect& rect);
QColor colorOf(LONG color, bool background);
// Window rectangle (bottom left, y up) to Qt's, for a surface of height h.
QRect toQtRect(const RECTL& r, int h);
RECTL toPmRect(const QRect& r, int h);

}  // namespace detail
}  // namespace pm
