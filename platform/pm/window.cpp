// Creating and destroying windows, their words, relations, texts, state, position and focus.
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstring>

#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

// Without a primary screen the fallback of 768 keeps the coordinate flips below working with a
// plausible height instead of zero.
int screenHeight() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().height() : 768;
}

int screenWidth() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->geometry().width() : 1024;
}

// The height that a child's y is measured against. A parent that findWindow does not know counts
// as the screen, and a parent without a widget answers with its recorded cy.
int parentHeight(const Window& w) {
  WindowPtr p = findWindow(w.parent);
  if (!p) return screenHeight();
  return p->widget ? p->widget->height() : p->cy;
}

QWidget* parentWidgetFor(HWND parent) {
  WindowPtr p = findWindow(parent);
  return p ? p->widget.data() : nullptr;
}

// Turns the recorded position, counted from the parent's bottom edge up, into the toolkit's,
// counted from its top edge down. With a parent 600 high, y = 10 and cy = 100 the widget's top
// lands at 600 - 10 - 100 = 490. Windows marked managedByFrame are left alone here.
void applyGeometry(Window& w) {
  if (w.managedByFrame || !w.widget) return;
  int ph = parentHeight(w);
  QRect r(w.x, ph - w.y - w.cy, std::max<LONG>(w.cx, 0), std::max<LONG>(w.cy, 0));
  if (w.widget->isWindow()) {
    // A fixed size sets the widget's minimum and maximum, so it has to be renewed before
    // setGeometry, which would otherwise clamp the new size to the old one.
    if (!w.sizable) w.widget->setFixedSize(r.size());
    w.widget->setGeometry(r);
  } else {
    w.widget->setGeometry(r);
  }
}

// A child's top depends on its parent's height, so the children have to be placed anew when that
// height changes, even though their own x and y stay the same. Children that are top-level widgets
// are skipped.
void placeChildren(HWND parent) {
  for (HWND h : childrenOf(parent)) {
    WindowPtr c = findWindow(h);
    if (c && !c->managedByFrame && c->widget && !c->widget->isWindow()) applyGeometry(*c);
  }
}

// Climbs from an inner part of a control to the nearest widget that stands for a registered
// window. A handle that findWindow no longer knows is passed over and the climb goes on.
HWND hwndAtWidget(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    HWND h = hwndOfWidget(w);
    if (h && findWindow(h)) return h;
  }
  return 0;
}

// Registers the window, builds its widget, lets the window procedure accept or refuse it through
// WM_CREATE, and then applies text, geometry, enabled state and visibility. Showing comes last, so
// the widget appears with its text and place already set. Returns 0 with the error set when the
// class or parent is unknown or WM_CREATE refuses.
HWND createWindow(HWND parent, const std::string& className, const char* text, ULONG style,
                  LONG x, LONG y, LONG cx, LONG cy, HWND owner, HWND, ULONG id, PVOID ctlData,
                  PVOID presParams) {
  const ClassDef* def = findClass(className);
  if (!def) {
    setError(PMERR_CLASS_NOT_FOUND);
    return 0;
  }
  // Zero is accepted as a parent and recorded as the desktop further down; other handles have to
  // belong to a live window.
  if (parent != HWND_DESKTOP && parent != HWND_OBJECT && parent != 0 && !findWindow(parent)) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  auto w = std::make_shared<Window>();
  w->kind = def->kind;
  w->className = className;
  w->proc = def->proc;
  // Both fields start with the class procedure; proc is the one that WinQueryWindowPtr reports for
  // QWP_PFNWP.
  w->classProc = def->proc;
  w->classStyle = def->style;
  w->cbWords = def->cbWords;
  w->style = style;
  // Ids are kept in 16 bits, so the upper half of the argument is dropped.
  w->id = static_cast<USHORT>(id);
  w->parent = parent == 0 ? HWND_DESKTOP : parent;
  w->owner = owner == HWND_DESKTOP ? 0 : owner;
  w->x = x;
  w->y = y;
  w->cx = cx;
  w->cy = cy;
  // The window needs its handle before anything is sent to it, because callProc and
  // applyPresParamList address it by that handle.
  HWND hwnd = addWindow(w);
  // A window under HWND_OBJECT gets no widget, so the code that follows has to cope with a null
  // one.
  if (def->create && w->parent != HWND_OBJECT) {
    QWidget* widget = def->create(*w, parentWidgetFor(w->parent), ctlData);
    if (widget) bindWidget(*w, widget);
  }
  if (presParams) applyPresParamList(hwnd, presParams);
  // The structure repeats the caller's own arguments, not the adjusted record: a parent given as 0
  // is 0 here too, while the window itself holds HWND_DESKTOP.
  CREATESTRUCT cs{};
  cs.pPresParams = presParams;
  cs.pCtlData = ctlData;
  cs.id = id;
  cs.hwndOwner = owner;
  cs.cx = cx;
  cs.cy = cy;
  cs.x = x;
  cs.y = y;
  cs.flStyle = style;
  cs.pszText = text;
  cs.pszClass = className.c_str();
  cs.hwndParent = parent;
  // A nonzero answer to WM_CREATE means refusal. The error is set after the destruction so that
  // nothing the destruction reports can replace it.
  if (LONGFROMMR(callProc(hwnd, WM_CREATE, ctlData, &cs))) {
    WinDestroyWindow(hwnd);
    setError(PMERR_INVALID_PARAMETERS);
    return 0;
  }
  // The text travels as a message rather than straight into the widget, so the window procedure
  // can take part in setting it. It follows WM_CREATE, by which time the procedure has had its
  // chance to set itself up.
  if (text) {
    WNDPARAMS p{};
    p.fsStatus = WPM_TEXT;
    p.cchText = static_cast<ULONG>(std::strlen(text));
    p.pszText = const_cast<PSZ>(text);
    callProc(hwnd, WM_SETWINDOWPARAMS, &p, 0);
  }
  applyGeometry(*w);
  if (style & WS_DISABLED && w->widget) w->widget->setEnabled(false);
  if (style & WS_VISIBLE) {
    w->visibleWanted = true;
    if (w->widget) w->widget->setVisible(true);
  } else if (w->widget) {
    w->widget->setVisible(false);
  }
  return hwnd;
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

namespace pm {
namespace detail {
void endModalOnDestroy(HWND hwnd);
void endDialogsOver(QWidget* dying);

// Makes top the active window at once, so that the focus can go into it now.
void activate(QWidget* top) {
  static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  if (!offscreen) {  // there is no stacking offscreen
    top->raise();
    raiseOwnedFrames(hwndOfWidget(top));
  }
  top->activateWindow();
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
  // Before Qt 6.5 this call switches the toolkit's own idea of the active window without waiting
  // for the window system to answer.
  QApplication::setActiveWindow(top);
#endif
}

namespace {
// Whether the modal window keeps input from the window: an application-modal one from all,
// a window-modal one from the windows it stands over (its owners up the chain).
bool blocks(QWidget* modal, QWindow* window) {
  if (modal->windowModality() == Qt::ApplicationModal) return true;
  for (QWindow* m = modal->windowHandle(); m; m = m->transientParent())
    if (m == window) return true;
  return false;
}
}  // namespace

// A window manager can give the focus back to the owner of a dialog that has just ended after
// the next modal window has taken it: the toolkit then sends the keys to a window that the
// modal one blocks, where they are lost, and the box in front takes no key. The focus goes on
// to the modal window, where the window system's modal loop keeps it.
void keepFocusOnModalWindows() {
  // With qApp as the context object the connection ends together with the application.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* now) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!now || !modal || !modal->isVisible() || modal->windowHandle() == now) return;
    if (!blocks(modal, now)) return;
    QPointer<QWidget> guard(modal);
    // The request waits for the next turn of the event loop, when the focus change now being
    // reported is over. By then the modal window may have closed or become active by itself, hence
    // the repeated tests.
    QTimer::singleShot(0, modal, [guard] {
      if (guard && guard->isVisible() && !guard->isActiveWindow()) guard->activateWindow();
    });
  });
}
}  // namespace detail
}  // namespace pm

namespace {

// Takes down a window and its descendants and collects their widgets for the caller to delete.
// WM_DESTROY goes out while the window and its children are still registered, so its handler can
// still query them. Children leave the registry before their parent does.
void destroyTree(HWND hwnd, std::vector<QPointer<QWidget>>& widgets) {
  WindowPtr w = findWindow(hwnd);
  if (!w || w->destroying) return;
  // Set before WM_DESTROY is sent, so that a handler which destroys the same window again returns
  // at the test above instead of recursing.
  w->destroying = true;
  callProc(hwnd, WM_DESTROY, 0, 0);
  // The modal loops that run in the window or over it end before it goes.
  endModalOnDestroy(hwnd);
  endDialogsOver(w->widget);
  for (HWND child : childrenOf(hwnd)) destroyTree(child, widgets);
  removeWindow(hwnd);
  dropCallsFor(hwnd);
  if (w->widget) {
    // The widget outlives its window for a while; without its handle property, hwndAtWidget no
    // longer takes it for a window.
    w->widget->setProperty("pmHwnd", QVariant());
    widgets.push_back(w->widget);
  }
}

}  // namespace

// A missing class name is refused on the calling thread; the rest runs through callOnMain, since
// widgets may be touched on the main thread only.
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams) {
  if (!pszClass) {
    setError(PMERR_INVALID_PARAMETERS);
    return 0;
  }
  std::string cls = pszClass;
  return callOnMain<HWND>(
      [&] {
        return createWindow(hwndParent, cls, pszName, flStyle, x, y, cx, cy, hwndOwner,
                            hwndInsertBehind, id, pCtlData, pPresParams);
      },
      0, 0);
}

// The handle is tested twice, because the window can be destroyed by other code between the first
// test and the moment the main thread runs the call.
BOOL WinDestroyWindow(HWND hwnd) {
  if (!findWindow(hwnd)) {
    setError(PMERR_INVALID_HWND);
    return FALSE;
  }
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        if (!findWindow(hwnd)) {
          setError(PMERR_INVALID_HWND);
          return FALSE;
        }
        std::vector<QPointer<QWidget>> widgets;
        destroyTree(hwnd, widgets);
        // Only the outermost widgets are deleted; the rest go with them.
        for (auto& widget : widgets) {
          // A widget may already have been deleted by a handler that ran during the teardown; its
          // QPointer is then null.
          if (!widget) continue;
          bool inside = false;
          // For a frame holding a button, the button is found inside the frame and skipped, and
          // deleting the frame deletes it too. isAncestorOf stops at window borders, so a nested
          // top-level widget counts as outermost and is deleted by its own entry.
          for (auto& other : widgets)
            if (other && other != widget && other->isAncestorOf(widget)) inside = true;
          if (!inside) {
            widget->hide();
            // Deletion is put off to the event loop, because the call may come from an event
            // handler of the very widget that is going.
            widget->deleteLater();
          }
        }
        return TRUE;
      },
      0, FALSE);
}

BOOL WinIsWindow(HAB, HWND hwnd) { return findWindow(hwnd) ? TRUE : FALSE; }

// --- window words ---

namespace {

// A word takes four bytes and has to fit whole: with cbWords = 8, index 4 is accepted (4 + 4 = 8)
// and index 5 is not. The sign is tested first, as a negative index would turn into a huge
// unsigned one in the cast.
bool wordIndexValid(const Window& w, LONG index) {
  // Every window has its user word; class windows have their declared words beside it.
  return index >= 0 && (index == QWL_USER || static_cast<ULONG>(index) + 4 <= w.cbWords);
}

}  // namespace

// Three kinds of index meet here: the id is stored directly, the style goes to the main thread
// because it acts on the widget, and other indexes are window words guarded by wordsLock.
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
  WindowPtr w = findWindow(hwnd);
  if (!w) {
    setError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (index == QWS_ID) {
    w->id = static_cast<USHORT>(ul);
    return TRUE;
  }
  if (index == QWL_STYLE) {
    return callOnMain<BOOL>(
        [&]() -> BOOL {
          // The exclusive or leaves just the bits that differ, so rewriting an unchanged style
          // touches neither visibility nor enabling.
          ULONG changed = w->style ^ ul;
          w->style = ul;
          if (w->widget && (changed & WS_VISIBLE)) w->widget->setVisible(ul & WS_VISIBLE);
          if (w->widget && (changed & WS_DISABLED)) w->widget->setEnabled(!(ul & WS_DISABLED));
          const ClassDef* def = findClass(w->className);
          // A class restyles its widget when one of the low 16 bits has changed, but it is handed
          // the whole set of changed bits.
          if (def && def->restyle && w->widget && (changed & 0xffff)) def->restyle(*w, changed);
          return TRUE;
        },
        hwnd, FALSE);
  }
  // Words are answered on the calling thread: a caller may hold a lock of its own meanwhile.
  if (!wordIndexValid(*w, index)) {
    setError(PMERR_PARAMETER_OUT_OF_RANGE);
    return FALSE;
  }
  std::lock_guard lock(w->wordsLock);
  w->words[index] = ul;
  return TRUE;
}

// Reads what WinSetWindowULong stores, except that the state bits of the style are taken from the
// live widget where there is one.
ULONG WinQueryWindowULong(HWND hwnd, LONG index) {
  WindowPtr w = findWindow(hwnd);
  if (!w) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  switch (index) {
    case QWS_ID:
      return w->id;
    case QWL_HMQ:
      return 0;
    case QWL_STYLE:
      return callOnMain<ULONG>(
          [&]() -> ULONG {
            // The recorded state bits are cleared first, since the user or the window manager can
            // minimize, restore or maximize the window without the record being told.
            ULONG s = w->style & ~(WS_VISIBLE | WS_DISABLED | WS_MINIMIZED | WS_MAXIMIZED);
            if (w->widget) {
              // The window's own bits, whatever its parent's state, so that a style change
              // under a hidden or disabled parent does not hide or disable it for good.
              bool shown = w->widget->isWindow() ? w->widget->isVisible()
                                                 : w->widget->isVisibleTo(w->widget->parentWidget());
              if (shown) s |= WS_VISIBLE;
              if (w->widget->testAttribute(Qt::WA_ForceDisabled)) s |= WS_DISABLED;
              if (w->widget->isWindow() && w->widget->isMinimized()) s |= WS_MINIMIZED;
              if (w->widget->isWindow() && w->widget->isMaximized()) s |= WS_MAXIMIZED;
            } else {
              s |= w->style & (WS_VISIBLE | WS_DISABLED);
            }
            return s;
          },
          hwnd, 0);
    default:
      break;
  }
  if (!wordIndexValid(*w, index)) {
    setError(PMERR_PARAMETER_OUT_OF_RANGE);
    return 0;
  }
  std::lock_guard lock(w->wordsLock);
  auto it = w->words.find(index);
  // A word that is in range but was never written reads as 0, without an error.
  return it == w->words.end() ? 0 : it->second;
}

BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
  return WinSetWindowULong(hwnd, index, us);
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
  return static_cast<USHORT>(WinQueryWindowULong(hwnd, index));
}

// The window procedure is replaced by subclassing, and success means that the former procedure
// came back non-null. Other pointers are stored as plain words.
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
  if (index == QWP_PFNWP) return WinSubclassWindow(hwnd, reinterpret_cast<PFNWP>(p)) != nullptr;
  return WinSetWindowULong(hwnd, index, reinterpret_cast<ULONG>(p));
}

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
  if (index == QWP_PFNWP) {
    WindowPtr w = findWindow(hwnd);
    if (!w) {
      setError(PMERR_INVALID_HWND);
      return nullptr;
    }
    return reinterpret_cast<PVOID>(w->proc.load());
  }
  return reinterpret_cast<PVOID>(WinQueryWindowULong(hwnd, index));
}

// --- relations ---

HWND WinQueryWindow(HWND hwnd, LONG cmd) {
  WindowPtr w = findWindow(hwnd);
  if (!w) {
    if (hwnd != HWND_DESKTOP) setError(PMERR_INVALID_HWND);
    return 0;
  }
  switch (cmd) {
    case QW_PARENT:
      return w->parent;
    case QW_OWNER:
      return w->owner;
    // Differs from QW_OWNER in looking the owner up: a handle whose window is gone yields 0 here,
    // while QW_OWNER returns it as recorded.
    case QW_FRAMEOWNER: {
      WindowPtr o = findWindow(w->owner);
      return o ? o->hwnd : 0;
    }
    case QW_TOP:
    // childrenOf lists the children from the top of the stacking down, so front is the topmost and
    // QW_NEXT means the one beneath.
    case QW_BOTTOM: {
      auto kids = childrenOf(hwnd);
      if (kids.empty()) return 0;
      return cmd == QW_TOP ? kids.front() : kids.back();
    }
    case QW_NEXT:
    case QW_PREV: {
      auto kids = childrenOf(w->parent);
      for (size_t i = 0; i < kids.size(); ++i) {
        if (kids[i] != hwnd) continue;
        if (cmd == QW_NEXT) return i + 1 < kids.size() ? kids[i + 1] : 0;
        return i > 0 ? kids[i - 1] : 0;
      }
      return 0;
    }
    default:
      setError(PMERR_INVALID_PARAMETERS);
      return 0;
  }
}

// Moves the window in the record first, then its widget, whose geometry has to be worked out
// again. With y = 0 and cy = 20 the top is 80 in a parent 100 high, but 280 in one 300 high.
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL) {
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        WindowPtr w = findWindow(hwnd);
        if (!w || (hwndNewParent != HWND_DESKTOP && hwndNewParent != HWND_OBJECT &&
                   !findWindow(hwndNewParent))) {
          setError(PMERR_INVALID_HWND);
          return FALSE;
        }
        w->parent = hwndNewParent;
        if (w->widget) {
          // Visibility is read before setParent, because Qt hides a widget when it changes parent;
          // it is put back below.
          bool visible = w->widget->isVisibleTo(w->widget->parentWidget()) || w->visibleWanted;
          w->widget->setParent(parentWidgetFor(hwndNewParent));
          applyGeometry(*w);
          // An object window has no picture: its widget stays hidden until it has a parent.
          w->widget->setVisible(visible && hwndNewParent != HWND_OBJECT);
        }
        return TRUE;
      },
      hwnd, FALSE);
}

// The desktop is recorded as no owner, the same rule createWindow follows.
BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
  WindowPtr w = findWindow(hwnd);
  if (!w) {
    setError(PMERR_INVALID_HWND);
    return FALSE;
  }
  w->owner = hwndNewOwner == HWND_DESKTOP ? 0 : hwndNewOwner;
  return TRUE;
}

// Follows the parents upward, so indirect descendants count, while a window is not its own child.
// The recorded handle is compared before it is looked up, which lets HWND_DESKTOP work as the
// ancestor.
BOOL WinIsChild(HWND hwnd, HWND hwndParent) {
  for (WindowPtr w = findWindow(hwnd); w; w = findWindow(w->parent)) {
    if (w->parent == hwndParent) return TRUE;
  }
  return FALSE;
}

// Searches direct children only, and the first match in stacking order wins when ids repeat. For a
// frame, FID_CLIENT first asks for its client window, whatever id that window carries, and falls
// back to the search.
HWND WinWindowFromID(HWND hwndParent, ULONG id) {
  WindowPtr parent = findWindow(hwndParent);
  if (!parent) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  if (parent->kind == Kind::Frame && id == FID_CLIENT) {
    HWND client = frameClient(hwndParent);
    if (client) return client;
  }
  for (HWND h : childrenOf(hwndParent)) {
    WindowPtr c = findWindow(h);
    if (c && c->id == id) return h;
  }
  return 0;
}

// --- texts ---

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
  if (!findWindow(hwnd)) {
    setError(PMERR_INVALID_HWND);
    return FALSE;
  }
  WNDPARAMS p{};
  p.fsStatus = WPM_TEXT;
  // A null text is sent as an empty one, so the length below can be taken from the message's own
  // pointer.
  p.pszText = const_cast<PSZ>(pszText ? pszText : "");
  p.cchText = static_cast<ULONG>(std::strlen(p.pszText));
  return LONGFROMMR(WinSendMsg(hwnd, WM_SETWINDOWPARAMS, &p, 0)) ? TRUE : FALSE;
}

// cchText carries the buffer size to the window procedure and brings the text length back. The
// buffer starts out as an empty string, so it is terminated even if the procedure writes nothing.
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer) {
  if (!findWindow(hwnd) || !pchBuffer || cchBufferMax <= 0) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  WNDPARAMS p{};
  p.fsStatus = WPM_TEXT;
  p.cchText = static_cast<ULONG>(cchBufferMax);
  p.pszText = pchBuffer;
  pchBuffer[0] = 0;
  WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, &p, 0);
  return static_cast<LONG>(p.cchText);
}

// WPM_CCHTEXT asks for the length alone, so no buffer is needed. The structure starts at zero,
// which is the answer if the procedure leaves it untouched.
LONG WinQueryWindowTextLength(HWND hwnd) {
  if (!findWindow(hwnd)) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  WNDPARAMS p{};
  p.fsStatus = WPM_CCHTEXT;
  WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, &p, 0);
  return static_cast<LONG>(p.cchText);
}

// --- state ---

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
  // The wish is kept in three places with different readers: visibleWanted for WinSetParent, the
  // style bit for windows without a widget, and the widget for the screen.
  return onWindow<BOOL>(hwnd, FALSE, [&](Window& w) -> BOOL {
    w.visibleWanted = fShow != FALSE;
    if (fShow) w.style |= WS_VISIBLE;
    else w.style &= ~WS_VISIBLE;
    if (w.widget) w.widget->setVisible(fShow != FALSE);
    return TRUE;
  });
}

BOOL WinIsWindowVisible(HWND hwnd) {
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        WindowPtr w = findWindow(hwnd);
        if (!w) return FALSE;
        // isVisible also needs every parent up to the window to be shown, so a shown child of a
        // hidden frame gives FALSE here while its WS_VISIBLE bit is still reported.
        return w->widget ? (w->widget->isVisible() ? TRUE : FALSE)
                         : ((w->style & WS_VISIBLE) ? TRUE : FALSE);
      },
      hwnd, FALSE);
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
  return onWindow<BOOL>(hwnd, FALSE, [&](Window& w) -> BOOL {
    // The former state has to be read before the style changes. WM_ENABLE is sent only on a real
    // change, so enabling an enabled window again stays silent.
    bool was = !(w.style & WS_DISABLED);
    if (fEnable) w.style &= ~WS_DISABLED;
    else w.style |= WS_DISABLED;
    if (w.widget) w.widget->setEnabled(fEnable != FALSE);
    if (was != (fEnable != FALSE)) callProc(hwnd, WM_ENABLE, MPFROMLONG(fEnable), 0);
    return TRUE;
  });
}

BOOL WinIsWindowEnabled(HWND hwnd) {
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        WindowPtr w = findWindow(hwnd);
        if (!w) return FALSE;
        // A widget under a disabled parent counts as disabled, even if its own WS_DISABLED bit is
        // clear.
        return w->widget ? (w->widget->isEnabled() ? TRUE : FALSE)
                         : ((w->style & WS_DISABLED) ? FALSE : TRUE);
      },
      hwnd, FALSE);
}

// --- position and size ---

namespace {

// Brings the record up to date with a top-level window that the user may have moved or sized,
// undoing the flip of applyGeometry. On a screen 1080 high, a window at top 100 and 200 high gets
// y = 1080 - 100 - 200 = 780. Child windows keep their recorded values.
void syncFromWidget(Window& w) {
  if (!w.widget || w.managedByFrame) return;
  if (w.widget->isWindow()) {
    QRect g = w.widget->isMinimized() || w.widget->isMaximized() ? w.widget->geometry()
                                                                  : w.widget->geometry();
    w.x = g.x();
    w.y = screenHeight() - g.y() - g.height();
    w.cx = g.width();
    w.cy = g.height();
  }
}

}  // namespace

// Carries out the flags in a fixed order: restore, move and size, stacking, show or hide, minimize
// or maximize, activate.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy,
                     ULONG fl) {
  return onWindow<BOOL>(hwnd, FALSE, [&](Window& w) -> BOOL {
    QWidget* widget = w.widget;
    // Restoring precedes the sync, so that the normal geometry and not the minimized or maximized
    // one is asked for.
    if (fl & SWP_RESTORE && widget && widget->isWindow()) widget->showNormal();
    // applyGeometry sets position and size together. If the user has widened a window from 300 to
    // 400 and a call only moves it, the old 300 would come back without this.
    syncFromWidget(w);
    if (fl & SWP_MOVE) {
      w.x = x;
      w.y = y;
    }
    if (fl & SWP_SIZE) {
      w.cx = std::max<LONG>(cx, 0);
      w.cy = std::max<LONG>(cy, 0);
    }
    if (fl & (SWP_MOVE | SWP_SIZE)) applyGeometry(w);
    if (widget && (fl & SWP_ZORDER)) {
      // HWND_BOTTOM lowers the widget and any other handle raises it. Raising a top-level window
      // brings its owned frames along, so they are not left behind it.
      if (hwndInsertBehind == HWND_BOTTOM) widget->lower();
      else {
        widget->raise();
        if (widget->isWindow()) raiseOwnedFrames(hwnd);
      }
    }
    if (fl & SWP_SHOW) WinShowWindow(hwnd, TRUE);
    if (fl & SWP_HIDE) WinShowWindow(hwnd, FALSE);
    if (widget && widget->isWindow()) {
      if (fl & SWP_MINIMIZE) widget->showMinimized();
      if (fl & SWP_MAXIMIZE) widget->showMaximized();
    }
    // Activation acts on the enclosing top-level widget, because a child cannot be active by
    // itself.
    if (widget && (fl & SWP_ACTIVATE)) activate(widget->window());
    return TRUE;
  });
}

// The desktop has no record and is answered from the system values, at position 0, 0. For other
// windows the record is synced first, so a top-level window reports where it stands now.
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp) {
  if (!pswp) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  if (hwnd == HWND_DESKTOP) {
    *pswp = SWP{};
    pswp->cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    pswp->cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    pswp->hwnd = HWND_DESKTOP;
    pswp->fl = SWP_SHOW;
    return TRUE;
  }
  return onWindow<BOOL>(hwnd, FALSE, [&](Window& w) -> BOOL {
    syncFromWidget(w);
    *pswp = SWP{};
    pswp->x = w.x;
    pswp->y = w.y;
    pswp->cx = w.cx;
    pswp->cy = w.cy;
    pswp->hwnd = hwnd;
    if (w.widget) {
      if (!w.widget->isVisible()) pswp->fl |= SWP_HIDE;
      else pswp->fl |= SWP_SHOW;
      if (w.widget->isWindow() && w.widget->isMinimized()) pswp->fl |= SWP_MINIMIZE;
      if (w.widget->isWindow() && w.widget->isMaximized()) pswp->fl |= SWP_MAXIMIZE;
    }
    return TRUE;
  });
}

// The rectangle is in the window's own coordinates, so it starts at 0, 0 and only the size is
// taken from the position query.
BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest) {
  if (!prclDest) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  if (hwnd == HWND_DESKTOP) {
    *prclDest = RECTL{0, 0, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
                      WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN)};
    return TRUE;
  }
  SWP swp;
  if (!WinQueryWindowPos(hwnd, &swp)) return FALSE;
  *prclDest = RECTL{0, 0, swp.cx, swp.cy};
  return TRUE;
}

// Each point goes through the toolkit's global coordinates, which count down from the top. From a
// window 100 high whose top is at 500 on a screen 1080 high, y = 0 becomes global 500 + 99 = 599,
// and for the desktop 1080 - 1 - 599 = 480.
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt) {
  if (!prgptl || cwpt < 0) {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        // A null widget has two meanings, the desktop or a failure, and ok tells them apart.
        auto widgetOf = [](HWND h, bool& ok) -> QWidget* {
          ok = true;
          if (h == HWND_DESKTOP || h == 0) return nullptr;
          WindowPtr w = findWindow(h);
          if (!w || !w->widget) ok = false;
          return w ? w->widget.data() : nullptr;
        };
        bool okFrom, okTo;
        QWidget* from = widgetOf(hwndFrom, okFrom);
        QWidget* to = widgetOf(hwndTo, okTo);
        // Both handles are settled before the loop, so a failed call leaves the caller's points
        // untouched.
        if (!okFrom || !okTo) {
          setError(PMERR_INVALID_HWND);
          return FALSE;
        }
        // Points name pixel rows, hence the - 1 in these flips: row 0 from the bottom is row
        // height - 1 from the top. applyGeometry works with edges and needs none.
        int sh = screenHeight();
        for (LONG i = 0; i < cwpt; ++i) {
          QPoint global;
          if (from) global = from->mapToGlobal(QPoint(prgptl[i].x, from->height() - 1 - prgptl[i].y));
          else global = QPoint(prgptl[i].x, sh - 1 - prgptl[i].y);
          if (to) {
            QPoint local = to->mapFromGlobal(global);
            prgptl[i].x = local.x();
            prgptl[i].y = to->height() - 1 - local.y();
          } else {
            prgptl[i].x = global.x();
            prgptl[i].y = sh - 1 - global.y();
          }
        }
        return TRUE;
      },
      0, FALSE);
}

BOOL WinQueryPointerPos(HWND, PPOINTL pptl) {
  if (!pptl) return FALSE;
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        QPoint p = QCursor::pos();
        pptl->x = p.x();
        pptl->y = screenHeight() - 1 - p.y();
        return TRUE;
      },
      0, FALSE);
}

// --- focus and activation ---

BOOL WinSetFocus(HWND, HWND hwndNewFocus) {
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        WindowPtr w = findWindow(hwndNewFocus);
        if (!w || !w->widget) {
          setError(PMERR_CANNOT_SET_FOCUS);
          return FALSE;
        }
        QWidget* top = w->widget->window();
        // The top-level window comes first: in an inactive window setFocus only notes which widget
        // is to get the focus once the window becomes active.
        if (!top->isActiveWindow()) activate(top);
        // A compound control can name an inner widget as its focus proxy, and the tests below have
        // to look at the one that really receives the keys.
        QWidget* target = w->widget->focusProxy() ? w->widget->focusProxy() : w->widget.data();
        if (target->focusPolicy() == Qt::NoFocus && target->isWindow()) {
          // A frame passes the focus on to the window inside it that had it last.
          if (QWidget* inner = target->focusWidget()) inner->setFocus(Qt::OtherFocusReason);
          return TRUE;
        }
        target->setFocus(Qt::OtherFocusReason);
        return TRUE;
      },
      hwndNewFocus, FALSE);
}

// The focus is often in an inner part of a control, so the answer is the window around it, or 0 if
// no widget of the program has the focus.
HWND WinQueryFocus(HWND) {
  return callOnMain<HWND>([]() -> HWND { return hwndAtWidget(QApplication::focusWidget()); }, 0,
                          0);
}

// Without SWP_MOVE and SWP_SIZE the zeros for position and size are ignored; the window is just
// raised and activated.
BOOL WinSetActiveWindow(HWND, HWND hwnd) {
  return WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_ACTIVATE | SWP_ZORDER);
}

HWND WinQueryActiveWindow(HWND) {
  return callOnMain<HWND>([]() -> HWND { return hwndAtWidget(QApplication::activeWindow()); },
                          0, 0);
}
