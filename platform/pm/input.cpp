// Input as messages: the toolkit's mouse, key and focus events of every window go through the
// window's procedure first. When the message reaches the window system's default handling the
// toolkit handles the event as well; when a procedure keeps it for itself, the toolkit never
// sees it (so a subclass can take a click away from a control, as on the original system).
#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/pm/core.h"
#include "platform/pm/keys.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

namespace {

bool takesText(Kind k) {
  return k == Kind::EntryField || k == Kind::Mle || k == Kind::ComboBox || k == Kind::SpinButton;
}

int buttonIndex(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 0;
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    default: return -1;
  }
}

class InputFilter : public QObject {
 public:
  InputFilter(HWND hwnd, QWidget* main) : QObject(main), hwnd_(hwnd), main_(main) {}

  bool eventFilter(QObject* obj, QEvent* e) override {
    WindowPtr w = findWindow(hwnd_);
    if (!w || !main_) return false;
    auto* source = qobject_cast<QWidget*>(obj);
    // A disabled window (or one inside a disabled frame) takes no input at all.
    switch (e->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::ContextMenu:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::InputMethod:
        if (!main_->isEnabled()) return e->type() == QEvent::ContextMenu;
        break;
      default:
        break;
    }
    switch (e->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
        return mouse(*w, source, static_cast<QMouseEvent*>(e));
      case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(e);
        QPoint p = source == main_ ? ce->pos() : source->mapTo(main_, ce->pos());
        callProc(hwnd_, WM_CONTEXTMENU, MPFROM2SHORT(p.x(), flipY(p.y(), main_->height())),
                 MPFROMLONG(ce->reason() == QContextMenuEvent::Keyboard));
        return true;  // the controls have no menus of their own here
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(e);
        // A key that goes on to the toolkit's parent widget of the same window was seen.
        static thread_local const QEvent* lastKey = nullptr;
        static thread_local HWND lastKeyWindow = 0;
        if (e == lastKey && lastKeyWindow == hwnd_) return false;
        lastKey = e;
        lastKeyWindow = hwnd_;
        if (e->type() == QEvent::KeyPress && takesText(w->kind) && !ke->text().isEmpty() &&
            ke->text().at(0).isPrint()) {
          std::string sjis;
          if (!fromQ(ke->text(), sjis)) {
            refuseText(main_, ke->text());
            return true;
          }
        }
        MPARAM mp1, mp2;
        charMessage(*ke, e->type() == QEvent::KeyRelease, mp1, mp2);
        reachedDefault = false;
        callProc(hwnd_, WM_CHAR, mp1, mp2);
        return !reachedDefault;
      }
      case QEvent::InputMethod: {
        auto* ie = static_cast<QInputMethodEvent*>(e);
        std::string sjis;
        if (takesText(w->kind) && !ie->commitString().isEmpty() &&
            !fromQ(ie->commitString(), sjis)) {
          refuseText(main_, ie->commitString());
          QInputMethodEvent stripped(ie->preeditString(), ie->attributes());
          QCoreApplication::sendEvent(obj, &stripped);
          return true;
        }
        return false;
      }
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        if (source == main_ || main_->focusProxy() == source)
          callProc(hwnd_, WM_SETFOCUS, 0, MPFROMLONG(e->type() == QEvent::FocusIn));
        return false;
      default:
        return false;
    }
  }

 private:
  bool mouse(Window& w, QWidget* source, QMouseEvent* me) {
    QPoint p = me->position().toPoint();
    if (source && source != main_) p = source->mapTo(main_, p);
    MPARAM mp1 = MPFROM2SHORT(p.x(), flipY(p.y(), main_->height()));
    MPARAM mp2 = MPFROM2SHORT(0, shiftFlags(me->modifiers()));
    ULONG msg = 0;
    int b = buttonIndex(me->button());
    switch (me->type()) {
      case QEvent::MouseMove: msg = WM_MOUSEMOVE; break;
      case QEvent::MouseButtonPress: if (b >= 0) msg = WM_BUTTON1DOWN + 3 * b; break;
      case QEvent::MouseButtonRelease: if (b >= 0) msg = WM_BUTTON1UP + 3 * b; break;
      case QEvent::MouseButtonDblClick: if (b >= 0) msg = WM_BUTTON1DBLCLK + 3 * b; break;
      default: break;
    }
    if (!msg) return false;
    HWND hwnd = w.hwnd;
    reachedDefault = false;
    callProc(hwnd, msg, mp1, mp2);
    bool keep = !reachedDefault;
    if (me->type() == QEvent::MouseButtonRelease && findWindow(hwnd) &&
        main_->rect().contains(p))
      callProc(hwnd, WM_BUTTON1CLICK + b, mp1, mp2);
    return keep;
  }

  HWND hwnd_;
  QPointer<QWidget> main_;
};

}  // namespace

void bindWidget(Window& w, QWidget* widget) {
  w.widget = widget;
  widget->setProperty("pmHwnd", static_cast<qulonglong>(w.hwnd));
  widget->setMouseTracking(true);
  widget->setAttribute(Qt::WA_NoMousePropagation);
  widget->installEventFilter(new InputFilter(w.hwnd, widget));
  // The parts of a composite widget (viewport, inner line edit, buttons) report for it.
  for (QWidget* inner : widget->findChildren<QWidget*>()) addInputWidget(w.hwnd, inner);
}

void addInputWidget(HWND hwnd, QWidget* inner) {
  WindowPtr w = findWindow(hwnd);
  if (!w || !w->widget || !inner) return;
  inner->setMouseTracking(true);
  inner->setAttribute(Qt::WA_NoMousePropagation);
  inner->installEventFilter(new InputFilter(hwnd, w->widget));
}

}  // namespace detail
}  // namespace pm
