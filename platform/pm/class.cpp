// Window classes, the default window procedure and subclassing.
#include <QApplication>
#include <QPaintEvent>
#include <QResizeEvent>

#include <cstring>
#include <mutex>

#include "platform/pm/clientwidget.h"
#include "platform/pm/controls.h"
#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/paint.h"
#include "platform/pm/qtext.h"

using namespace pm::detail;

namespace pm {
namespace detail {

namespace {

std::mutex classesLock;
// The map is built on first use, so a class can be registered during static initialisation,
// whatever order the source files are initialised in.
std::map<std::string, ClassDef>& classes() {
  static std::map<std::string, ClassDef> c;
  return c;
}

}  // namespace

// The returned pointer is used after the lock is released. That works because map nodes stay put
// when other classes are added, and nothing here erases an entry.
const ClassDef* findClass(const std::string& name) {
  std::lock_guard lock(classesLock);
  auto it = classes().find(name);
  return it == classes().end() ? nullptr : &it->second;
}

void registerBuiltinClass(ClassDef def) {
  std::lock_guard lock(classesLock);
  // std::move is only a cast, so def.name is still intact when it serves as the key; the contents
  // move in the assignment. An existing entry of that name is replaced.
  classes()[def.name] = std::move(def);
}

MRESULT queryTextParams(PWNDPARAMS p, const std::string& text) {
  if (!p) return 0;
  if (p->fsStatus & WPM_CCHTEXT) p->cchText = static_cast<ULONG>(text.size());
  if ((p->fsStatus & WPM_TEXT) && p->pszText && p->cchText > 0)
    p->cchText = copyOut(text, p->pszText, p->cchText);
  return MRFROMLONG(TRUE);
}

void notifyOwner(HWND hwnd, USHORT code, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  if (!w || !w->owner || !findWindow(w->owner)) return;
  // The owner's procedure runs before this returns. A null mp2 is replaced by the control's own
  // handle, so a notification cannot deliver a zero mp2.
  callProc(w->owner, WM_CONTROL, MPFROM2SHORT(w->id, code), mp2 ? mp2 : MPFROMHWND(hwnd));
}

void commandToOwner(HWND hwnd, USHORT cmd, USHORT source, bool pointer) {
  WindowPtr w = findWindow(hwnd);
  if (!w || !w->owner) return;
  // Posted rather than called, unlike notifyOwner: the owner sees the command only after the
  // current handler has returned to the message loop.
  WinPostMsg(w->owner, WM_COMMAND, MPFROMSHORT(cmd), MPFROM2SHORT(source, pointer ? 1 : 0));
}

// --- the widget of program classes ---

ClientWidget::ClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
  // Without tracking, Qt reports mouse moves only while a button is held.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt would otherwise offer a mouse event this widget ignores to the parent widget, which belongs
  // to another window.
  setAttribute(Qt::WA_NoMousePropagation);
  setAutoFillBackground(false);
}

void ClientWidget::paintEvent(QPaintEvent* e) { paintWindow(hwnd_, this, e->rect()); }

void ClientWidget::resizeEvent(QResizeEvent* e) {
  WindowPtr w = findWindow(hwnd_);
  if (!w) return;
  // The record takes the new size before the children are placed and WM_SIZE is sent, so both work
  // from current values. Children are measured from the bottom edge: with y 10 and cy 20, a
  // child's Qt top moves from 70 to 120 when the parent grows from 100 to 150.
  w->cx = width();
  w->cy = height();
  placeChildren(hwnd_);
  callProc(hwnd_, WM_SIZE, MPFROM2SHORT(e->oldSize().width(), e->oldSize().height()),
           MPFROM2SHORT(width(), height()));
  if (w->classStyle & CS_SIZEREDRAW) update();
}

void ClientWidget::showEvent(QShowEvent*) {
  if (findWindow(hwnd_)) callProc(hwnd_, WM_SHOW, MPFROMLONG(TRUE), 0);
}

void ClientWidget::hideEvent(QHideEvent*) {
  // Qt can also hide a widget while it is being torn down; once the handle is gone from the
  // registry no message is sent.
  if (findWindow(hwnd_)) callProc(hwnd_, WM_SHOW, MPFROMLONG(FALSE), 0);
}

}  // namespace detail
}  // namespace pm

BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData) {
  if (!hab || !pszClassName || !*pszClassName || pszClassName[0] == '#') {
    setError(PMERR_INVALID_PARAMETERS);
    return FALSE;
  }
  ClassDef def;
  def.name = pszClassName;
  def.kind = Kind::Client;
  // A null procedure becomes the default one, so a registered class never lacks a procedure.
  def.proc = pfnWndProc ? pfnWndProc : WinDefWindowProc;
  def.style = flStyle;
  def.cbWords = cbWindowData;
  def.create = [](Window& w, QWidget* parent, PVOID) -> QWidget* {
    return new ClientWidget(w.hwnd, parent);
  };
  registerBuiltinClass(std::move(def));
  return TRUE;
}

BOOL WinQueryClassInfo(HAB, PCSZ pszClassName, PCLASSINFO pClassInfo) {
  const ClassDef* def = pszClassName ? findClass(pszClassName) : nullptr;
  if (!def || !pClassInfo) {
    setError(PMERR_CLASS_NOT_FOUND);
    return FALSE;
  }
  pClassInfo->flClassStyle = def->style;
  pClassInfo->pfnWindowProc = def->proc;
  pClassInfo->cbWindowData = def->cbWords;
  return TRUE;
}

LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch) {
  // The class never changes after creation: answered on any thread.
  WindowPtr w = findWindow(hwnd);
  if (!w || !pch || cchMax <= 0) {
    setError(PMERR_INVALID_HWND);
    return 0;
  }
  // One byte is kept for the terminator: "Button" with cchMax 5 gives "Butt" and returns 4.
  size_t n = std::min<size_t>(w->className.size(), static_cast<size_t>(cchMax - 1));
  std::memcpy(pch, w->className.data(), n);
  pch[n] = 0;
  return static_cast<LONG>(n);
}

PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
  // Reading the old procedure and storing the new one are two steps; running both on the main
  // thread keeps two subclassing calls from interleaving and losing a link of the chain.
  return callOnMain<PFNWP>(
      [&]() -> PFNWP {
        WindowPtr w = findWindow(hwnd);
        if (!w || !pfnwp) {
          setError(PMERR_INVALID_HWND);
          return nullptr;
        }
        PFNWP old = w->proc;
        w->proc = pfnwp;
        return old;
      },
      hwnd, nullptr);
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Set before anything else, even for an unknown handle: the input filter reads it to decide
  // whether the toolkit should still handle the event itself.
  reachedDefault = true;
  WindowPtr w = findWindow(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_CLOSE:
      // A window that nobody closes otherwise ends the application's loop.
      WinPostMsg(0, WM_QUIT, 0, 0);
      return 0;
    case WM_SYSCOMMAND: {
      HWND frame = frameOf(hwnd);
      // The test against hwnd stops a frame from sending the message to itself without end.
      if (frame && frame != hwnd) return WinSendMsg(frame, msg, mp1, mp2);
      return 0;
    }
    case WM_PAINT: {
      RECTL r;
      HPS hps = WinBeginPaint(hwnd, 0, &r);
      WinEndPaint(hps);
      return 0;
    }
    case WM_ERASEBACKGROUND:
      return MRFROMLONG(FALSE);
    case WM_SETWINDOWPARAMS: {
      auto* p = static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1));
      if (p && (p->fsStatus & WPM_TEXT)) {
        // WPM_TEXT with a null pointer clears the text.
        w->text = p->pszText ? std::string(p->pszText) : std::string();
        if (w->widget && w->widget->isWindow()) w->widget->setWindowTitle(frameTitle(w->text));
      }
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYWINDOWPARAMS:
      return queryTextParams(static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1)), w->text);
    default:
      return 0;
  }
}
