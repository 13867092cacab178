// Frame windows: title bar, system menu, minimise and maximise, sizing border, menu bar,
// extensions above and below the client, and the client itself.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/help.h"
#include "platform/pm/pmhelp.h"
#include "platform/pm/pmmenu.h"
#include "platform/pm/qtext.h"
#include "platform/pm/resources.h"

namespace pm {
namespace detail {

// Pairs a frame window's record, found by handle, with a Qt widget. Qt's resize and move events
// are written into the record and passed on as messages, while messages to frameProc act on the
// widget. A standard window is built hidden: setUpFrame adds its menus, accelerators and icon on
// WM_CREATE, then the client is attached, and only then is it shown. layoutFrame stacks menu,
// extensions and client, and must run again when one of them changes. Records count y upwards from
// the bottom edge and widgets downwards from the top, so copying a position flips y.
void forgetAccelTable(HWND frame);

namespace {

// CustomizeWindowHint switches off the toolkit's default decorations, so a button appears only if
// its creation flag was given. With neither title bar nor any kind of border the window is
// frameless, whatever buttons were asked for.
Qt::WindowFlags windowFlagsFor(ULONG fcf) {
  Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint;
  if (fcf & FCF_TITLEBAR) f |= Qt::WindowTitleHint;
  if (fcf & FCF_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (fcf & FCF_MINBUTTON) f |= Qt::WindowMinimizeButtonHint;
  if (fcf & FCF_MAXBUTTON) f |= Qt::WindowMaximizeButtonHint;
  if (!(fcf & (FCF_TITLEBAR | FCF_SIZEBORDER | FCF_DLGBORDER | FCF_BORDER)))
    f |= Qt::FramelessWindowHint;
  return f;
}

// Number of the next frame placed by FCF_SHELLPOSITION. It only grows, so the place of a closed
// frame is not handed out again.
int shellSlot = 0;

void tellNoClose(const FrameWidget& frame);

}  // namespace

// With a parent the frame is a plain child widget and the creation flags set no window hints. They
// are kept in flags_ all the same, for tellNoClose.
FrameWidget::FrameWidget(HWND hwnd, ULONG createFlags, QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : windowFlagsFor(createFlags)),
      hwnd_(hwnd),
      flags_(createFlags) {
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  // Without this, a mouse event the frame leaves unhandled would go on to its parent widget.
  setAttribute(Qt::WA_NoMousePropagation);
  setWindowTitle(frameTitle(std::string()));
}

QString frameTitle(const std::string& text) {
  // The toolkit would put the executable's name in an empty title bar; the window system
  // leaves it empty.
  return text.empty() ? QStringLiteral(" ") : toQ(text);
}

// Null for an unknown handle, for a window of another kind and for a frame whose widget is not a
// FrameWidget, so callers test the result.
FrameWidget* frameWidget(HWND frame) {
  WindowPtr w = findWindow(frame);
  if (!w || w->kind != Kind::Frame) return nullptr;
  return dynamic_cast<FrameWidget*>(w->widget.data());
}

HWND frameClient(HWND frame) {
  // From the record, not the widget: other threads ask too (WinWindowFromID).
  WindowPtr w = findWindow(frame);
  HWND client = w ? w->frameClient.load() : 0;
  // The stored handle can outlive the client, so it is looked up again and a client that is gone
  // counts as none.
  return client && findWindow(client) ? client : 0;
}

// Uses the same size hint as layoutFrame, so that WinCalcFrameRect agrees with the real layout.
int FrameWidget::menuHeight() const {
  WindowPtr menu = findWindow(WinWindowFromID(hwnd_, FID_MENU));
  if (!menu || !menu->widget) return 0;
  return menu->widget->sizeHint().height();
}

// The menu and the extension above eat down from the top, the extension below up from the bottom,
// and the client gets the rest. In a frame 300 high with a menu of 20, 30 plus separator above and
// 25 without one below, the upper extension starts at 20, the client at 51 and the lower one at
// 275, which leaves the client 224.
void FrameWidget::layoutFrame() {
  int top = 0;
  int bottom = height();
  WindowPtr menu = findWindow(WinWindowFromID(hwnd_, FID_MENU));
  if (menu && menu->widget) {
    int h = menu->widget->sizeHint().height();
    menu->widget->setGeometry(0, 0, width(), h);
    top += h;
  }
  auto place = [&](Extension& e, bool isAbove) {
    WindowPtr w = findWindow(e.hwnd);
    // An extension without a window or with no positive size takes no room, and neither does its
    // separator.
    if (!w || !w->widget || e.size <= 0) return;
    int line = e.separator ? 1 : 0;
    if (isAbove) {
      w->widget->setGeometry(0, top, width(), e.size);
      top += e.size + line;
    } else {
      bottom -= e.size;
      w->widget->setGeometry(0, bottom, width(), e.size);
      bottom -= line;
    }
    w->x = 0;
    // Distance from the frame's bottom edge to the part's bottom edge. The upper extension of the
    // example has widget y 20 and height 30, so its record gets 300 - 50 = 250.
    w->y = height() - (w->widget->y() + e.size);
    w->cx = width();
    w->cy = e.size;
  };
  place(above, true);
  place(below, false);
  WindowPtr c = findWindow(client);
  if (c && c->widget) {
    // A frame too low for its menu and extensions gives the client height 0, not a negative one.
    int h = std::max(0, bottom - top);
    c->widget->setGeometry(0, top, width(), h);
    c->x = 0;
    c->y = height() - bottom;
    c->cx = width();
    c->cy = h;
  }
  // The separators are drawn by the frame itself at places derived from the extensions, so they
  // need repainting after a move.
  update();
}

void FrameWidget::resizeEvent(QResizeEvent* e) {
  WindowPtr w = findWindow(hwnd_);
  if (!w) return;
  // The order matters: the record gets the new size and the parts are placed before WM_SIZE goes
  // out, so a handler that asks for sizes finds the new ones.
  w->cx = width();
  w->cy = height();
  layoutFrame();
  placeChildren(hwnd_);
  callProc(hwnd_, WM_SIZE, MPFROM2SHORT(e->oldSize().width(), e->oldSize().height()),
           MPFROM2SHORT(width(), height()));
}

void FrameWidget::moveEvent(QMoveEvent* e) {
  WindowPtr w = findWindow(hwnd_);
  if (!w || !isWindow()) return;
  // While minimised or maximised the record keeps the last normal position.
  if (!isMinimized() && !isMaximized()) {
    w->x = geometry().x();
    // Flips y against the screen: on a screen 768 high, a frame at y 100 with height 200 gets 768
    // - 100 - 200 = 468.
    w->y = screenHeight() - geometry().y() - geometry().height();
  }
  // The frames it owns move along, unless they were made not to (FCF_NOMOVEWITHOWNER).
  const QPoint delta = e->pos() - e->oldPos();
  // Moves made while hidden, such as the first placement, carry nothing along. A visible owned
  // frame gets a move event of its own here and so carries the frames it owns in turn.
  if (isVisible() && !delta.isNull()) {
    for (HWND h : allWindows()) {
      WindowPtr owned = findWindow(h);
      if (owned && h != hwnd_ && owned->owner == hwnd_ && !(owned->style & FS_NOMOVEWITHOWNER) &&
          owned->widget && owned->widget->isWindow() && dynamic_cast<FrameWidget*>(owned->widget.data()))
        owned->widget->move(owned->widget->pos() + delta);
    }
  }
  callProc(hwnd_, WM_MOVE, 0, 0);
}

void FrameWidget::closeEvent(QCloseEvent* e) {
  // The window system decides: the window manager's close is the system menu's Close, and a
  // frame without one (or with Close disabled) cannot be closed by the user.
  e->ignore();
  // Posted, not sent, because closing may destroy the frame while this handler still runs on its
  // widget. A disabled frame ignores the request too.
  if (findWindow(hwnd_) && isEnabled() && systemCloseOffered(hwnd_))
    WinPostMsg(hwnd_, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, TRUE));
}

void FrameWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(palette().color(QPalette::Mid));
  auto line = [&](const Extension& e) {
    WindowPtr w = findWindow(e.hwnd);
    if (!w || !w->widget || !e.separator || e.size <= 0) return;
    // The line falls in the one pel layoutFrame left free: below the upper extension (y 20, size
    // 30: line at 50) or just over the lower one. The side is told by address, so the members
    // themselves must be passed, not copies.
    int y = (&e == &above) ? w->widget->geometry().bottom() + 1 : w->widget->geometry().top() - 1;
    p.drawLine(0, y, width(), y);
  };
  line(above);
  line(below);
}

void FrameWidget::showEvent(QShowEvent*) {
  if (!findWindow(hwnd_)) return;
  if (isWindow()) {
    // Before it is mapped, so that the window manager reads it with the window.
    if (!systemCloseOffered(hwnd_)) tellNoClose(*this);
    keepAboveOwner(hwnd_);
    // Once it is up (the toolkit rewrites the window's properties as it maps it): again for the
    // window manager, and the frames it owns go back above it.
    QTimer::singleShot(0, this, [hwnd = hwnd_] {
      // The timer is bound to the widget and does not fire once that is gone. The handle is
      // captured by value and looked up afresh.
      keepAboveOwner(hwnd);
      raiseOwnedFrames(hwnd);
    });
  }
  callProc(hwnd_, WM_SHOW, MPFROMLONG(TRUE), 0);
}

void FrameWidget::hideEvent(QHideEvent*) {
  if (findWindow(hwnd_)) callProc(hwnd_, WM_SHOW, MPFROMLONG(FALSE), 0);
}

// Not the opposite of systemCloseOffered: a frame without a system menu answers false to both. The
// user cannot close such a frame, but a program's own SC_CLOSE still does.
bool systemCloseDisabled(HWND frame) {
  HWND sysmenu = WinWindowFromID(frame, FID_SYSMENU);
  if (!sysmenu) return false;
  ULONG attr = LONGFROMMR(
      callProc(sysmenu, MM_QUERYITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE), MPFROMSHORT(MIA_DISABLED)));
  return attr & MIA_DISABLED;
}

namespace {

xcb_connection_t* xConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;  // none off X (offscreen tests)
}

// The toolkit offers the window manager every function of a window that has neither minimise,
// maximise nor close button (the Motif hints' "all"): without a close, the functions are named
// one by one, close left out.
void tellNoClose(const FrameWidget& frame) {
  xcb_connection_t* c = xConnection();
  QWindow* window = frame.windowHandle();
  // Before the native window exists there is nothing to write the property on.
  if (!c || !window) return;
  enum : uint32_t { hintFunctions = 1, funcAll = 1, funcResize = 2, funcMove = 4, funcMinimize = 8,
                    funcMaximize = 16, funcClose = 32 };
  // Asking for the atom waits for the X server's reply, so it is done once and the result kept.
  static xcb_atom_t motifHints = [c] {
    const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
    xcb_atom_t atom = r ? r->atom : XCB_ATOM_NONE;
    free(r);
    return atom;
  }();
  if (motifHints == XCB_ATOM_NONE) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  uint32_t hints[5] = {};  // flags, functions, decorations, input mode, status
  // The current hints are read first because the whole property is replaced below, and the
  // toolkit's decorations and input mode must survive. A missing or short property leaves the
  // remaining items 0.
  if (xcb_get_property_reply_t* r = xcb_get_property_reply(
          c, xcb_get_property(c, 0, id, motifHints, motifHints, 0, 5), nullptr)) {
    // The length comes in bytes, four to an item. The cap of 5 keeps the copy inside hints.
    const int n = std::min(xcb_get_property_value_length(r) / 4, 5);
    std::memcpy(hints, xcb_get_property_value(r), static_cast<size_t>(n) * 4);
    free(r);
  }
  const ULONG fcf = frame.createFlags();
  // Built up from the creation flags: a sizing border and a minimise button give 4 + 2 + 8 = 14.
  uint32_t functions = funcMove;
  if (fcf & FCF_SIZEBORDER) functions |= funcResize;
  if (fcf & FCF_MINBUTTON) functions |= funcMinimize;
  if (fcf & FCF_MAXBUTTON) functions |= funcMaximize;
  // With the "all" bit set, the other bits name functions taken away instead of offered, so a set
  // "all" never counts as already done, and the new value leaves that bit out.
  if ((hints[0] & hintFunctions) && !(hints[1] & (funcAll | funcClose))) return;  // already so
  hints[0] |= hintFunctions;
  hints[1] = functions;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motifHints, motifHints, 32, 5, hints);
  xcb_flush(c);
}

}  // namespace

bool systemCloseOffered(HWND frame) {
  HWND sysmenu = WinWindowFromID(frame, FID_SYSMENU);
  return sysmenu &&
         LONGFROMMR(callProc(sysmenu, MM_ISITEMVALID, MPFROM2SHORT(SC_CLOSE, TRUE), 0)) != 0;
}

void updateCloseButton(HWND frame) {
  FrameWidget* f = frameWidget(frame);
  if (!f || !f->isWindow()) return;
  const bool offered = systemCloseOffered(frame);
  Qt::WindowFlags flags = f->windowFlags();
  // Nothing to do when the flag already matches, which spares the window manager a needless
  // rewrite.
  if (flags.testFlag(Qt::WindowCloseButtonHint) == offered) return;
  flags.setFlag(Qt::WindowCloseButtonHint, offered);
  // setWindowFlags would hide a shown frame; the window manager is told in place.
  f->overrideWindowFlags(flags);
  if (QWindow* window = f->windowHandle()) {
    // overrideWindowFlags changes only what the widget remembers; this call passes the flags to
    // the window system. tellNoClose follows it because the toolkit writes its own hints here.
    window->setFlags(flags);
    if (!offered) tellNoClose(*f);
  }
}

namespace {

// The top-level frame that w's owner lies in, when w is a frame of the desktop with an owner.
HWND ownerFrameOf(const Window& w) {
  if (w.kind != Kind::Frame || !w.widget || !w.widget->isWindow() || !w.owner) return 0;
  WindowPtr owner = findWindow(frameOf(w.owner));
  if (!owner || !owner->widget) return 0;
  // The owner may be a control or client deep inside a frame, or lie in a frame nested in another,
  // so the search goes on up to the top-level widget.
  const HWND top = hwndOfWidget(owner->widget->window());
  // An owner inside the frame itself counts as none, otherwise the frame would be kept above
  // itself.
  return top != w.hwnd ? top : 0;
}

// The toolkit names a transient parent to an X window manager only for dialog types, and the
// frames are normal windows (their minimise and maximise buttons stay): the property is written
// here, through the X connection the toolkit already holds.
void tellTransientFor(QWindow* window, QWindow* owner) {
  xcb_connection_t* c = xConnection();
  if (!c) return;
  const xcb_window_t ownerId = static_cast<xcb_window_t>(owner->winId());
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
  xcb_flush(c);
}

}  // namespace

void keepAboveOwner(HWND frame) {
  WindowPtr w = findWindow(frame);
  HWND owner = w ? ownerFrameOf(*w) : 0;
  WindowPtr o = findWindow(owner);
  if (!o || !o->widget) return;
  // Asking for the id forces the native window into being; a frame not yet shown may have no
  // windowHandle without it.
  w->widget->winId();
  o->widget->winId();
  QWindow* window = w->widget->windowHandle();
  QWindow* ownerWindow = o->widget->windowHandle();
  if (!window || !ownerWindow) return;
  if (window->transientParent() != ownerWindow) window->setTransientParent(ownerWindow);
  // Written even when the transient parent is unchanged, since the property may have been
  // rewritten when the window was mapped.
  tellTransientFor(window, ownerWindow);
}

void raiseOwnedFrames(HWND frame) {
  // Owners form no cycle in a sound program; the depth bounds one anyway.
  std::function<void(HWND, int)> raise = [&raise](HWND owner, int depth) {
    // Each frame is raised before those it owns: if A owns B and B owns C, B goes up first and C
    // ends on top.
    if (depth > 16) return;
    for (HWND h : allWindows()) {
      WindowPtr w = findWindow(h);
      // A match with a nonzero owner implies that w has a widget. The starting handle must
      // therefore not be 0, which is also the answer for windows without an owner frame.
      if (!w || ownerFrameOf(*w) != owner || !w->widget->isVisible()) continue;
      w->widget->raise();
      raise(h, depth + 1);
    }
  };
  raise(frame, 0);
}

// Fills a grid row by row from the top left, then cascades. On 1024 x 768 a frame asking for 0 x 0
// becomes 480 x 320, in 2 columns and 2 rows: slot 0 is at (32, 416), slot 1 at (528, 416), slot 2
// at (32, 48). Slot 4 no longer fits and starts the cascade at (56, 392).
ShellPlace shellPlace(LONG screenCx, LONG screenCy, LONG cx, LONG cy, int slot) {
  const LONG margin = 32, gapX = 16, gapY = 48;  // the gaps leave room for the window manager's frame
  // A frame that asked for less gets the first size, smaller where two would not fit side by
  // side or one above the other.
  if (cx < 480) cx = std::max<LONG>(std::max<LONG>(cx, 320), std::min<LONG>(480, (screenCx - margin) / 2 - gapX));
  if (cy < 360) cy = std::max<LONG>(std::max<LONG>(cy, 240), std::min<LONG>(360, (screenCy - margin) / 2 - gapY));
  // At least one column and row, even for a frame larger than the screen, since the slot is
  // divided by cols.
  const LONG cols = std::max<LONG>(1, (screenCx - margin) / (cx + gapX));
  const LONG rows = std::max<LONG>(1, (screenCy - margin) / (cy + gapY));
  if (slot < cols * rows)
    return {margin + (slot % cols) * (cx + gapX),
            screenCy - margin - (slot / cols) * (cy + gapY) - cy, cx, cy};
  // Steps run from 24 to 192 and begin again after eight frames.
  const LONG step = 24 * ((slot - cols * rows) % 8 + 1);
  return {margin + step, screenCy - margin - step - cy, cx, cy};
}

void setUpFrame(HWND frame, ULONG fcf, HMODULE hmod, ULONG idResources) {
  WindowPtr w = findWindow(frame);
  if (!w) return;
  w->sizable = (fcf & FCF_SIZEBORDER) != 0;
  // Kept in the style because the owner's moveEvent reads it from there.
  if (fcf & FCF_NOMOVEWITHOWNER) w->style |= FS_NOMOVEWITHOWNER;
  if (fcf & FCF_SYSMENU) {
    // The desktop draws the real system menu; this one holds its items and their states.
    HWND sys = createWindow(frame, WC_MENU, nullptr, 0, 0, 0, 0, 0, frame, HWND_TOP, FID_SYSMENU,
                            nullptr, nullptr);
    struct Item {
      USHORT id;
      const char* text;
      bool wanted;
    } items[] = {{SC_RESTORE, "元のサイズに戻す(~R)", true},
                 {SC_MOVE, "移動(~M)", true},
                 {SC_SIZE, "サイズ変更(~S)", (fcf & FCF_SIZEBORDER) != 0},
                 {SC_MINIMIZE, "最小化(~N)", (fcf & FCF_MINBUTTON) != 0},
                 {SC_MAXIMIZE, "最大化(~X)", (fcf & FCF_MAXBUTTON) != 0},
                 {SC_CLOSE, "クローズ(~C)", true}};
    for (const Item& item : items) {
      // An item the flags do not ask for is left out, not disabled. Close is put in for each
      // system menu.
      if (!item.wanted) continue;
      MENUITEM mi{};
      mi.iPosition = MIT_END;
      mi.afStyle = static_cast<USHORT>(MIS_TEXT | MIS_SYSCOMMAND);
      mi.id = item.id;
      callProc(sys, MM_INSERTITEM, &mi, const_cast<char*>(item.text));
    }
  }
  if (fcf & FCF_MENU) {
    // A missing menu does not stop the setup; WinCreateStdWindow notices the gap afterwards and
    // destroys the frame.
    if (!WinLoadMenu(frame, hmod, idResources)) setError(PMERR_RESOURCE_NOT_FOUND);
  }
  if (fcf & FCF_ACCELTABLE) {
    HACCEL a = WinLoadAccelTable(mainAnchorBlock(), hmod, idResources);
    if (a) WinSetAccelTable(mainAnchorBlock(), a, frame);
  }
  if (fcf & FCF_ICON) {
    HPOINTER icon = WinLoadPointer(HWND_DESKTOP, hmod, idResources);
    if (icon) callProc(frame, WM_SETICON, MPFROMLONG(icon), 0);
  }
  if ((fcf & FCF_SHELLPOSITION) && w->parent == HWND_DESKTOP) {
    // The record's size goes in as the wish, so a frame created with size 0 gets the default one.
    // A slot is used up only by frames on the desktop.
    const ShellPlace p = shellPlace(screenWidth(), screenHeight(), w->cx, w->cy, shellSlot++);
    w->x = p.x;
    w->y = p.y;
    w->cx = p.cx;
    w->cy = p.cy;
    applyGeometry(*w);
  }
}

MRESULT EXPENTRY frameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  if (!w) return 0;
  // Null when the window's widget is not a FrameWidget, so the cases below test it before use.
  FrameWidget* f = dynamic_cast<FrameWidget*>(w->widget.data());
  switch (msg) {
    case WM_CREATE: {
      auto* fcd = static_cast<PFRAMECDATA>(PVOIDFROMMP(mp1));
      if (fcd) setUpFrame(hwnd, fcd->flCreateFlags, fcd->hmodResources, fcd->idResources);
      return 0;
    }
    case WM_SETWINDOWPARAMS: {
      auto* p = static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1));
      // Only the text is taken from the parameters; a null text empties the title.
      if (p && (p->fsStatus & WPM_TEXT)) {
        w->text = p->pszText ? p->pszText : "";
        if (f) f->setWindowTitle(frameTitle(w->text));
      }
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYWINDOWPARAMS:
      return queryTextParams(static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1)), w->text);
    case WM_COMMAND:
    case WM_HELP: {
      // A frame hands its menu's and accelerators' commands to its client.
      HWND client = frameClient(hwnd);
      return client ? WinSendMsg(client, msg, mp1, mp2) : 0;
    }
    case WM_CLOSE: {
      HWND client = frameClient(hwnd);
      // The client decides whether to close. The default handling is reached here only by a frame
      // without one.
      if (client) return WinSendMsg(client, WM_CLOSE, mp1, mp2);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    case WM_SYSCOMMAND:
      if (!f) return 0;
      switch (SHORT1FROMMP(mp1)) {
        case SC_CLOSE:
          // Tested again here, since the command may come from elsewhere than closeEvent, or Close
          // may have been disabled while the message was queued.
          if (!systemCloseDisabled(hwnd)) WinSendMsg(hwnd, WM_CLOSE, 0, 0);
          return 0;
        case SC_MINIMIZE:
          f->showMinimized();
          return 0;
        case SC_MAXIMIZE:
          f->showMaximized();
          return 0;
        case SC_RESTORE:
          f->showNormal();
          activate(f);
          return 0;
        case SC_HIDE:
          f->hide();
          return 0;
        case SC_HELPEXTENDED:
        case SC_HELPINDEX:
        case SC_HELPKEYS:
          // The help manager's own items, for a frame that has a help instance.
          if (HWND help = helpInstanceOf(hwnd)) {
            ULONG request = SHORT1FROMMP(mp1) == SC_HELPEXTENDED ? HM_EXT_HELP
                            : SHORT1FROMMP(mp1) == SC_HELPINDEX  ? HM_HELP_INDEX
                                                                 : HM_KEYS_HELP;
            // Sent before the request, so the help instance knows which frame it is to serve.
            WinSendMsg(help, HM_SET_ACTIVE_WINDOW, MPFROMHWND(hwnd), MPFROMHWND(hwnd));
            WinSendMsg(help, request, 0, 0);
          }
          return 0;
        default:
          return 0;
      }
    case WM_SETICON:
      if (f) f->setWindowIcon(iconOfPointer(LONGFROMMP(mp1)));
      return MRFROMLONG(TRUE);
    case WM_UPDATEFRAME:
      if (f) f->layoutFrame();
      return MRFROMLONG(TRUE);
    case WM_DESTROY:
      forgetAccelTable(hwnd);
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

void registerFrameClass() {
  ClassDef def;
  def.name = WC_FRAME;
  def.kind = Kind::Frame;
  def.proc = frameProc;
  def.create = [](Window& w, QWidget* parent, PVOID ctl) -> QWidget* {
    auto* fcd = static_cast<PFRAMECDATA>(ctl);
    // Without creation data the flags are 0, which makes a top-level frame frameless.
    return new FrameWidget(w.hwnd, fcd ? fcd->flCreateFlags : 0, parent);
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags,
                        PCSZ pszClientClass, PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod,
                        ULONG idResources, PHWND phwndClient) {
  ULONG fcf = pflCreateFlags ? *pflCreateFlags : 0;
  std::string clientClass = pszClientClass ? pszClientClass : "";
  // Cleared first, so that every failure leaves the caller with 0 and not a stale handle.
  if (phwndClient) *phwndClient = 0;
  return callOnMain<HWND>(
      [&]() -> HWND {
        // Checked before anything is created, so an unknown class leaves no frame to undo.
        if (!clientClass.empty() && !findClass(clientClass)) {
          setError(PMERR_CLASS_NOT_FOUND);
          return 0;
        }
        FRAMECDATA fcd{};
        fcd.cb = sizeof fcd;
        fcd.flCreateFlags = fcf;
        fcd.hmodResources = hmod;
        fcd.idResources = static_cast<USHORT>(idResources);
        // WS_VISIBLE is held back until the client is attached and laid out, so the user does not
        // see a half-built frame.
        HWND frame = createWindow(hwndParent, WC_FRAME, pszTitle, flStyle & ~WS_VISIBLE, 0, 0, 0,
                                  0, 0, HWND_TOP, idResources, &fcd, nullptr);
        if (!frame) return 0;
        if ((fcf & FCF_MENU) && !WinWindowFromID(frame, FID_MENU)) {
          WinDestroyWindow(frame);
          // Set after the destruction, so that this is the error the caller finds.
          setError(PMERR_RESOURCE_NOT_FOUND);
          return 0;
        }
        if (!clientClass.empty()) {
          // Created with size 0; PmSetFrameClient gives it its real place through layoutFrame.
          HWND client = createWindow(frame, clientClass, nullptr, flClientStyle | WS_VISIBLE, 0,
                                     0, 0, 0, frame, HWND_TOP, FID_CLIENT, nullptr, nullptr);
          if (!client) {
            WinDestroyWindow(frame);
            return 0;
          }
          PmSetFrameClient(frame, client);
          if (phwndClient) *phwndClient = client;
        }
        if (flStyle & WS_VISIBLE) WinShowWindow(frame, TRUE);
        return frame;
      },
      0, 0);
}

// Converts a frame rectangle to its client's when fClient is set, otherwise the other way. With
// menu 20, 30 plus separator above and 25 below, y from 0 to 300 becomes 25 to 249, the same 224
// layoutFrame gives. Left and right stay, as the parts span the full width.
BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient) {
  if (!prcl) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        FrameWidget* f = frameWidget(hwndFrame);
        if (!f) {
          setError(PMERR_INVALID_HWND);
          return FALSE;
        }
        LONG topPart = f->menuHeight();
        if (f->above.hwnd && f->above.size > 0) topPart += f->above.size + (f->above.separator ? 1 : 0);
        LONG bottomPart = 0;
        if (f->below.hwnd && f->below.size > 0) bottomPart += f->below.size + (f->below.separator ? 1 : 0);
        if (fClient) {
          prcl->yTop -= topPart;
          prcl->yBottom += bottomPart;
        } else {
          prcl->yTop += topPart;
          prcl->yBottom -= bottomPart;
        }
        return TRUE;
      },
      hwndFrame, FALSE);
}

namespace {

// Puts a part under the frame's layout or lets it go. Letting go only clears the mark: the part
// keeps its parent and stays as visible as it was.
void manage(HWND frame, HWND part, bool on) {
  WindowPtr w = findWindow(part);
  if (!w) return;
  w->managedByFrame = on;
  FrameWidget* f = frameWidget(frame);
  if (on && w->widget && f && w->widget->parentWidget() != f) {
    w->widget->setParent(f);
    w->parent = frame;
  }
  // Needed after setParent, which hides a widget, and done whatever the part's own style says.
  if (on && w->widget) w->widget->setVisible(true);
}

}  // namespace

BOOL PmSetFrameClient(HWND hwndFrame, HWND hwndClient) {
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        FrameWidget* f = frameWidget(hwndFrame);
        if (!f || (hwndClient && !findWindow(hwndClient))) {
          setError(PMERR_INVALID_HWND);
          return FALSE;
        }
        if (f->client && f->client != hwndClient) manage(hwndFrame, f->client, false);
        f->client = hwndClient;
        // The widget's client and the record's copy must change together: layoutFrame uses the
        // first, frameClient the second.
        if (WindowPtr w = findWindow(hwndFrame)) w->frameClient = hwndClient;
        if (hwndClient) manage(hwndFrame, hwndClient, true);
        f->layoutFrame();
        return TRUE;
      },
      hwndFrame, FALSE);
}

BOOL PmSetFrameExtension(HWND hwndFrame, HWND hwndExtension, ULONG side, LONG size,
                         BOOL fSeparator) {
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        FrameWidget* f = frameWidget(hwndFrame);
        // A zero extension handle is valid and empties the side; a nonzero one must name an
        // existing window.
        if (!f || (hwndExtension && !findWindow(hwndExtension)) ||
            (side != PMEXT_ABOVE && side != PMEXT_BELOW)) {
          setError(PMERR_INVALID_PARAMETERS);
          return FALSE;
        }
        FrameWidget::Extension& e = side == PMEXT_ABOVE ? f->above : f->below;
        // Each side holds one extension, so a different one already there is released first.
        if (e.hwnd && e.hwnd != hwndExtension) manage(hwndFrame, e.hwnd, false);
        e.hwnd = size > 0 ? hwndExtension : 0;
        e.size = size;
        e.separator = fSeparator != FALSE;
        if (e.hwnd) manage(hwndFrame, e.hwnd, true);
        f->layoutFrame();
        return TRUE;
      },
      hwndFrame, FALSE);
}
