// The dispatch of the event handlers the class library offers: each turns the messages of its
// kind into its event class and calls its virtual functions.
#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFocusHandler.h"
#include "platform/iclui/IFrameHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IMenuHandler.h"
#include "platform/iclui/IMouseClickHandler.h"
#include "platform/iclui/IMouseHandler.h"
#include "platform/iclui/ISelectHandler.h"

namespace {
// Runs one handler function on a copy of the event of its class and hands its result back.
template <class E, class F>
bool call(IEvent& event, F function) {
  // The handler works on its own copy, so a result it sets reaches the caller's event only when it
  // also returns true. A handler that sets a result and returns false leaves the original event as
  // it was for the next one.
  E specific(event);
  bool handled = function(specific);
  if (handled) event.setResult(specific.result());
  return handled;
}

IString controlClass(HWND control) {
  // The zeroed buffer makes a null control, or a failed query, give an empty string instead of
  // leftover stack bytes.
  char name[32] = {};
  if (control) WinQueryClassName(control, sizeof name, name);
  return IString(name);
}
}  // namespace

// --- ICommandHandler ---

ICommandHandler::ICommandHandler() {}
ICommandHandler::~ICommandHandler() {}

// Menu, button and accelerator commands arrive as WM_COMMAND, system menu ones as WM_SYSCOMMAND.
// Both become the same event class and differ only in the virtual function called.
bool ICommandHandler::dispatchHandlerEvent(IEvent& event) {
  switch (event.eventId()) {
    case WM_COMMAND:
      return call<ICommandEvent>(event, [this](ICommandEvent& e) { return command(e); });
    case WM_SYSCOMMAND:
      return call<ICommandEvent>(event, [this](ICommandEvent& e) { return systemCommand(e); });
    default:
      return false;
  }
}

bool ICommandHandler::command(ICommandEvent&) { return false; }
bool ICommandHandler::systemCommand(ICommandEvent&) { return false; }

ICommandEvent::Source ICommandEvent::source() const {
  switch (parameter2().number1()) {
    case CMDSRC_PUSHBUTTON: return pushButton;
    case CMDSRC_MENU: return menu;
    case CMDSRC_ACCELERATOR: return accelerator;
    case CMDSRC_OTHER: return unknown;
    default: return other;
  }
}

// --- IFrameHandler ---

IFrameHandler::IFrameHandler() {}
IFrameHandler::~IFrameHandler() {}

// Frame state is touched only after isFrameWindow confirms the static_cast; on another kind of
// window the handler still calls its virtual functions, but without the once-only close mark.
bool IFrameHandler::dispatchHandlerEvent(IEvent& event) {
  IWindow* window = event.window();
  IFrameWindow* frame =
      window && window->isFrameWindow() ? static_cast<IFrameWindow*>(window) : nullptr;
  switch (event.eventId()) {
    case WM_CLOSE:
      // The mark's result is ignored here: every close request reaches closed, even after an
      // override has refused an earlier one. Its use is to keep WM_DESTROY from notifying again.
      // For a request followed by destruction, markClosed returns true here and false there, so
      // closed runs once.
      if (frame) frame->markClosed();
      return call<IFrameEvent>(event, [this](IFrameEvent& e) { return closed(e); });
    case WM_DESTROY:
      // A frame destroyed without a close request still gets its close notification, once.
      if (frame && frame->markClosed()) {
        // Built directly rather than through call because both the result and the return value of
        // closed are dropped: destruction can no longer be refused. The mark belongs to the frame,
        // not to the handler, so of several frame handlers only the first to see an unannounced
        // WM_DESTROY is told.
        IFrameEvent e(event);
        closed(e);
      }
      return false;  // the frame's own destruction goes on
    case WM_COMMAND:
      return call<ICommandEvent>(event, [this](ICommandEvent& e) { return command(e); });
    default:
      return false;
  }
}

// Starts the library's close processing and consumes the event, so handlers attached earlier are
// not offered it. closeDefault is private to the frame, so an override that wants the normal close
// calls this base function; one that returns true without doing so keeps the frame open. On a
// window that is not a frame the request is consumed with result 0 and nothing is closed.
bool IFrameHandler::closed(IFrameEvent& event) {
  IWindow* window = event.window();
  if (window && window->isFrameWindow()) static_cast<IFrameWindow*>(window)->closeDefault();
  event.setResult(0);
  return true;
}

bool IFrameHandler::command(ICommandEvent&) { return false; }

// --- mouse handlers ---

IMouseHandler::IMouseHandler() {}
IMouseHandler::~IMouseHandler() {}
// Movement and clicks go to separate functions because they carry different event classes; any
// other message is left to the next handler.
bool IMouseHandler::dispatchHandlerEvent(IEvent& event) {
  if (event.eventId() == WM_MOUSEMOVE)
    return call<IMouseEvent>(event, [this](IMouseEvent& e) { return mouseMoved(e); });
  if (IMouseClickEvent::isMouseClick(event.eventId()))
    return call<IMouseClickEvent>(event, [this](IMouseClickEvent& e) { return mouseClicked(e); });
  return false;
}
bool IMouseHandler::mouseClicked(IMouseClickEvent&) { return false; }
bool IMouseHandler::mouseMoved(IMouseEvent&) { return false; }

IMouseClickHandler::IMouseClickHandler() {}
IMouseClickHandler::~IMouseClickHandler() {}
// Takes the same messages as IMouseHandler and passes them to this class's own virtual functions.
bool IMouseClickHandler::dispatchHandlerEvent(IEvent& event) {
  if (event.eventId() == WM_MOUSEMOVE)
    return call<IMouseEvent>(event, [this](IMouseEvent& e) { return mouseMoved(e); });
  if (IMouseClickEvent::isMouseClick(event.eventId()))
    return call<IMouseClickEvent>(event, [this](IMouseClickEvent& e) { return mouseClicked(e); });
  return false;
}
bool IMouseClickHandler::mouseClicked(IMouseClickEvent&) { return false; }
bool IMouseClickHandler::mouseMoved(IMouseEvent&) { return false; }

// Gates what the mouse handlers turn into an IMouseClickEvent. A message id added here also needs
// a case in mouseButton and mouseAction, or those answer unknownButton and unknownAction for it.
bool IMouseClickEvent::isMouseClick(unsigned long id) {
  switch (id) {
    case WM_BUTTON1DOWN: case WM_BUTTON1UP: case WM_BUTTON1CLICK: case WM_BUTTON1DBLCLK:
    case WM_BUTTON2DOWN: case WM_BUTTON2UP: case WM_BUTTON2CLICK: case WM_BUTTON2DBLCLK:
    case WM_BUTTON3DOWN: case WM_BUTTON3UP: case WM_BUTTON3CLICK: case WM_BUTTON3DBLCLK:
      return true;
    default:
      return false;
  }
}

// The button and the action are both read from the message id alone: WM_BUTTON2DBLCLK gives
// button2 here and doubleClick in mouseAction. The unknown values come out only for an event built
// from a message that isMouseClick rejects.
IMouseClickEvent::MouseButton IMouseClickEvent::mouseButton() const {
  switch (eventId()) {
    case WM_BUTTON1DOWN: case WM_BUTTON1UP: case WM_BUTTON1CLICK: case WM_BUTTON1DBLCLK:
      return button1;
    case WM_BUTTON2DOWN: case WM_BUTTON2UP: case WM_BUTTON2CLICK: case WM_BUTTON2DBLCLK:
      return button2;
    case WM_BUTTON3DOWN: case WM_BUTTON3UP: case WM_BUTTON3CLICK: case WM_BUTTON3DBLCLK:
      return button3;
    default:
      return unknownButton;
  }
}

IMouseClickEvent::MouseAction IMouseClickEvent::mouseAction() const {
  switch (eventId()) {
    case WM_BUTTON1DOWN: case WM_BUTTON2DOWN: case WM_BUTTON3DOWN: return down;
    case WM_BUTTON1UP: case WM_BUTTON2UP: case WM_BUTTON3UP: return up;
    case WM_BUTTON1CLICK: case WM_BUTTON2CLICK: case WM_BUTTON3CLICK: return click;
    case WM_BUTTON1DBLCLK: case WM_BUTTON2DBLCLK: case WM_BUTTON3DBLCLK: return doubleClick;
    default: return unknownAction;
  }
}

// --- IMenuHandler ---

IMenuHandler::IMenuHandler() {}
IMenuHandler::~IMenuHandler() {}

bool IMenuHandler::dispatchHandlerEvent(IEvent& event) {
  // WM_CONTEXTMENU comes from the mouse and from the keyboard alike, so one function serves both
  // and the event tells them apart.
  if (event.eventId() != WM_CONTEXTMENU) return false;
  return call<IMenuEvent>(event, [this](IMenuEvent& e) { return showPopUpMenu(e); });
}

bool IMenuHandler::showPopUpMenu(IMenuEvent&) { return false; }

// --- ISelectHandler ---

ISelectHandler::ISelectHandler() {}
ISelectHandler::~ISelectHandler() {}

// Reduces the notifications of three control classes to two functions: selected for a single
// choice, enter for a double click or the Enter key in a list. The class has to be known before
// the code means anything, so it is looked up first; notifications of other classes are left
// unhandled.
bool ISelectHandler::dispatchHandlerEvent(IEvent& event) {
  if (event.eventId() != WM_CONTROL) return false;
  IControlEvent control(event);
  // Notification codes belong to the control's class: 1 is LN_SELECT of a list box,
  // BN_CLICKED of a button and CBN_EFCHANGE of a combination box.
  IString kind = controlClass(control.controlHandle());
  unsigned long code = control.notificationId();
  bool isSelect = false, isEnter = false;
  if (kind == (const char*)WC_LISTBOX) {
    isSelect = code == LN_SELECT;
    isEnter = code == LN_ENTER;
  } else if (kind == (const char*)WC_BUTTON) {
    isSelect = code == BN_CLICKED;
    isEnter = code == BN_DBLCLICKED;
  } else if (kind == (const char*)WC_COMBOBOX) {
    // Code 1 from a combination box is a change of its entry field, so it matches neither test and
    // the event goes on; the same number from a list box or a button counts as a selection.
    isSelect = code == CBN_LBSELECT;
    isEnter = code == CBN_ENTER;
  }
  if (isSelect) return call<IControlEvent>(event, [this](IControlEvent& e) { return selected(e); });
  if (isEnter) return call<IControlEvent>(event, [this](IControlEvent& e) { return enter(e); });
  return false;
}

bool ISelectHandler::selected(IControlEvent&) { return false; }
bool ISelectHandler::enter(IControlEvent&) { return false; }

// --- IFocusHandler ---

IFocusHandler::IFocusHandler() {}
IFocusHandler::~IFocusHandler() {}

// Works like ISelectHandler, with a table of its own: each class numbers its focus codes
// differently, so a new control class needs its own branch here. Buttons and combination boxes
// have none, and their notifications are passed on unhandled.
bool IFocusHandler::dispatchHandlerEvent(IEvent& event) {
  if (event.eventId() != WM_CONTROL) return false;
  IControlEvent control(event);
  IString kind = controlClass(control.controlHandle());
  unsigned long code = control.notificationId();
  bool got = false, lost = false;
  if (kind == (const char*)WC_ENTRYFIELD) {
    got = code == EN_SETFOCUS; lost = code == EN_KILLFOCUS;
  } else if (kind == (const char*)WC_LISTBOX) {
    got = code == LN_SETFOCUS; lost = code == LN_KILLFOCUS;
  } else if (kind == (const char*)WC_MLE) {
    got = code == MLN_SETFOCUS; lost = code == MLN_KILLFOCUS;
  } else if (kind == (const char*)WC_SPINBUTTON) {
    got = code == SPBN_SETFOCUS; lost = code == SPBN_KILLFOCUS;
  } else if (kind == (const char*)WC_SLIDER) {
    got = code == SLN_SETFOCUS; lost = code == SLN_KILLFOCUS;
  }
  // At most one of the two flags is set, as a single code is compared with two different
  // constants, so the order of these tests does not matter.
  if (got) return call<IControlEvent>(event, [this](IControlEvent& e) { return gotFocus(e); });
  if (lost) return call<IControlEvent>(event, [this](IControlEvent& e) { return lostFocus(e); });
  return false;
}

bool IFocusHandler::gotFocus(IControlEvent&) { return false; }
bool IFocusHandler::lostFocus(IControlEvent&) { return false; }

// --- IControlEvent ---

HWND IControlEvent::controlHandle() const {
  // The notification names the control by id among the children of the window it reached.
  // Most controls pass their window in the second parameter; otherwise it is the child of
  // that id of the window the notification reached.
  HWND fromParameter = HWNDFROMMP(MPARAM(parameter2()));
  // Some notifications carry other data in the second parameter, so its value counts as the
  // control only if it is a live window and its id equals the one in the notification. The live
  // check comes first because the id is read from the window itself.
  if (fromParameter && WinIsWindow(WinQueryAnchorBlock(HWND_DESKTOP), fromParameter) &&
      WinQueryWindowUShort(fromParameter, QWS_ID) == controlId())
    return fromParameter;
  // Searches the children of the window that received the notification; the result is null when
  // none has that id.
  return WinWindowFromID(handle(), controlId());
}

// Gives the library's object for the handle, as far as windowWithHandle finds one.
IWindow* IControlEvent::controlWindow() const { return IWindow::windowWithHandle(controlHandle()); }
