// Painting: WM_PAINT with WinBeginPaint and WinEndPaint, erasing, invalidating.
#include <QWidget>

#include <map>
#include <mutex>

#include "platform/pm/core.h"
#include "platform/pm/paint.h"

namespace pm {
namespace detail {

namespace {

// Keeps a table of presentation spaces by handle and lends a QPainter to a window procedure for
// the length of one paint. paintWindow registers a space, notes it as the window's current one and
// calls the procedure; WinBeginPaint then looks that handle up, and WinFillRect draws through its
// painter. Invalidation only asks Qt for a repaint. Rectangles are flipped between y up and Qt's y
// down on the way. The lock covers the table and the handle counter, not the use of a space that
// findPS returned.
std::mutex psLock;
std::map<HPS, std::unique_ptr<PresentationSpace>>& spaces() {
  static std::map<HPS, std::unique_ptr<PresentationSpace>> s;
  return s;
}
HPS nextPs = 0x20000;

// The space of the paint in progress for each window (WM_PAINT nests rarely, but may).
std::map<HWND, HPS>& paintingNow() {
  static std::map<HWND, HPS> p;
  return p;
}

}  // namespace

// The pointer stays owned by the table and is good only until removePS is called for the handle;
// an unknown handle gives null.
PresentationSpace* findPS(HPS hps) {
  std::lock_guard lock(psLock);
  auto it = spaces().find(hps);
  return it == spaces().end() ? nullptr : it->second.get();
}

HPS addPS(std::unique_ptr<PresentationSpace> ps) {
  std::lock_guard lock(psLock);
  HPS h = nextPs++;
  ps->hps = h;
  spaces()[h] = std::move(ps);
  return h;
}

void removePS(HPS hps) {
  std::lock_guard lock(psLock);
  spaces().erase(hps);
}

// With h 100, yBottom 10 and yTop 30 become a Qt top of 70 and a height of 20.
QRect toQtRect(const RECTL& r, int h) {
  return QRect(r.xLeft, h - r.yTop, r.xRight - r.xLeft, r.yTop - r.yBottom);
}

// Adds the height to the top because QRect::bottom() is one less than the edge: top 70, height 20
// and h 100 give yBottom 10 and yTop 30.
RECTL toPmRect(const QRect& r, int h) {
  return RECTL{r.left(), h - (r.top() + r.height()), r.left() + r.width(), h - r.top()};
}

// The background flag matters only for the default, neutral and unlisted colours, which become
// white behind and black in front. 0x336699 gives red 51, green 102, blue 153.
QColor colorOf(LONG color, bool background) {
  switch (color) {
    case CLR_WHITE: return Qt::white;
    case CLR_BLACK: return Qt::black;
    case CLR_DEFAULT:
    case CLR_BACKGROUND: return background ? QColor(Qt::white) : QColor(Qt::black);
    case CLR_BLUE: return QColor(0, 0, 255);
    case CLR_RED: return QColor(255, 0, 0);
    case CLR_PINK: return QColor(255, 0, 255);
    case CLR_GREEN: return QColor(0, 255, 0);
    case CLR_CYAN: return QColor(0, 255, 255);
    case CLR_YELLOW: return QColor(255, 255, 0);
    case CLR_NEUTRAL: return background ? QColor(Qt::white) : QColor(Qt::black);
    case CLR_DARKGRAY: return QColor(128, 128, 128);
    case CLR_DARKBLUE: return QColor(0, 0, 128);
    case CLR_DARKRED: return QColor(128, 0, 0);
    case CLR_DARKPINK: return QColor(128, 0, 128);
    case CLR_DARKGREEN: return QColor(0, 128, 0);
    case CLR_DARKCYAN: return QColor(0, 128, 128);
    case CLR_BROWN: return QColor(128, 128, 0);
    case CLR_PALEGRAY: return QColor(204, 204, 204);
    default:
      // Colours beyond the table are RGB values (0xRRGGBB).
      if (color > 0xff) return QColor((color >> 16) & 0xff, (color >> 8) & 0xff, color & 0xff);
      return background ? QColor(Qt::white) : QColor(Qt::black);
  }
}

void paintWindow(HWND hwnd, QWidget* widget, const QRect& rect) {
  WindowPtr w = findWindow(hwnd);
  if (!w) return;
  QPainter painter(widget);
  auto ps = std::make_unique<PresentationSpace>();
  ps->hwnd = hwnd;
  ps->widget = widget;
  ps->painter = &painter;
  ps->height = widget->height();
  ps->update = toPmRect(rect, widget->height());
  ps->fromBeginPaint = true;
  HPS hps = addPS(std::move(ps));
  // A nested paint of the same window replaces the outer handle, so it is kept here and put back
  // after WM_PAINT.
  HPS saved = paintingNow().count(hwnd) ? paintingNow()[hwnd] : 0;
  paintingNow()[hwnd] = hps;
  RECTL update = toPmRect(rect, widget->height());
  // The frame's client is asked whether the frame shall erase behind it.
  WindowPtr parent = findWindow(w->parent);
  if (parent && parent->kind == Kind::Frame && w->managedByFrame) {
    // A nonzero answer asks for the white fill, which must come before WM_PAINT so that the
    // window's drawing lands on top.
    if (LONGFROMMR(callProc(hwnd, WM_ERASEBACKGROUND, MPFROMLONG(hps), MPFROMP(&update))))
      painter.fillRect(rect, Qt::white);
  }
  callProc(hwnd, WM_PAINT, 0, 0);
  if (saved) paintingNow()[hwnd] = saved;
  else paintingNow().erase(hwnd);
  // The space points at the painter on this stack frame, so its handle must be gone before the
  // function returns.
  removePS(hps);
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

HPS WinBeginPaint(HWND hwnd, HPS, PRECTL prclPaint) {
  return onWindow<HPS>(hwnd, 0, [&](Window& w) -> HPS {
    auto it = paintingNow().find(hwnd);
    // Repeated calls during one paint get the same handle.
    if (it != paintingNow().end()) {
      PresentationSpace* ps = findPS(it->second);
      if (prclPaint && ps) *prclPaint = ps->update;
      return it->second;
    }
    // Outside WM_PAINT there is nothing to draw on; the window is repainted instead.
    auto ps = std::make_unique<PresentationSpace>();
    // The painter stays null, which makes fills do nothing and tells WinEndPaint to remove this
    // space.
    ps->hwnd = hwnd;
    ps->height = w.cy;
    ps->update = RECTL{0, 0, w.cx, w.cy};
    if (prclPaint) *prclPaint = ps->update;
    if (w.widget) w.widget->update();
    return addPS(std::move(ps));
  });
}

BOOL WinEndPaint(HPS hps) {
  PresentationSpace* ps = findPS(hps);
  if (!ps) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  if (!ps->painter) removePS(hps);  // the paint's own space goes with its WM_PAINT
  return TRUE;
}

BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor) {
  PresentationSpace* ps = findPS(hps);
  if (!ps || !prcl) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  // Without a painter the fill is skipped yet still reports success.
  if (ps->painter) ps->painter->fillRect(toQtRect(*prcl, ps->height), colorOf(lColor, true));
  return TRUE;
}

BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL) {
  if (hwnd == HWND_DESKTOP) return TRUE;
  return onWindow<BOOL>(hwnd, FALSE, [&](Window& w) -> BOOL {
    if (!w.widget) return TRUE;
    // No space is involved here, so the flip uses the widget's present height. update() queues the
    // repaint and Qt may merge several into one.
    if (prcl) w.widget->update(toQtRect(*prcl, w.widget->height()));
    else w.widget->update();
    return TRUE;
  });
}

BOOL WinUpdateWindow(HWND hwnd) {
  return onWindow<BOOL>(hwnd, FALSE, [&](Window& w) -> BOOL {
    // Unlike update(), repaint() paints before it returns.
    if (w.widget) w.widget->repaint();
    return TRUE;
  });
}
