/*
 * Creates a frame as a dialog template or a standard window, runs it modally or under the
 * program's message loop, and takes it through closing and destruction. A close request ends in
 * closeDefault: a modal frame is dismissed and destroyed once showModally has its result, any
 * other frame posts itself a private request and is destroyed when that arrives. The flags modal_,
 * closeRequested_, destroyPosted_ and destroying_ carry this state from one message to the next.
 * Commands left to the default handling go to the client window. When the last top-level frame
 * without an owner goes, a running application is told to quit.
 */
#include "platform/iclui/IFrameWindow.h"

#include "platform/iclui/ICurrentApplication.h"
#include "platform/iclui/IException.h"
#include "platform/pm/automationstate.h"

namespace {
// Posted by the default close processing; the frame destroys itself when it arrives, after
// everything posted to it before.
const ULONG kDestroyRequest = WM_USER + 0x0E01;

// Lets callers pass null windows: a missing parent becomes HWND_DESKTOP, a missing owner 0, which
// means none.
HWND handleOf(const IWindow* window, HWND otherwise) {
  return window ? window->handle() : otherwise;
}
}  // namespace

// The other constructors delegate here first. The object then counts as constructed, so when
// create throws, the destructor still runs and finds every member set.
IFrameWindow::IFrameWindow()
    : IWindow(), client_(0), dialog_(false), modal_(false), closeRequested_(false),
      closeNotified_(false), destroyPosted_(false), destroying_(false), icon_(0), above_(0),
      below_(0), inOwnLoop_(false), ownLoopDone_(false), ownLoopResult_(0),
      forwardingToClient_(false) {}

IFrameWindow::IFrameWindow(unsigned long resourceId, const Style& style) : IFrameWindow() {
  create(resourceId, nullptr, nullptr, style);
}

IFrameWindow::IFrameWindow(unsigned long resourceId, IWindow* owner, const Style& style)
    : IFrameWindow() {
  create(resourceId, nullptr, owner, style);
}

IFrameWindow::IFrameWindow(unsigned long resourceId, IWindow* parent, IWindow* owner,
                           const Style& style)
    : IFrameWindow() {
  create(resourceId, parent, owner, style);
}

IFrameWindow::~IFrameWindow() {
  // The window goes before the icon, since WM_SETICON gave the frame this same handle.
  destroyOwnWindow();
  if (icon_) WinDestroyPointer(icon_);
}

void IFrameWindow::create(unsigned long resourceId, IWindow* parent, IWindow* owner,
                          const Style& style) {
  // The first call makes the anchor block and message queue, which must exist before a window is
  // created.
  ICurrentApplication::current();
  // A dialog template with this id takes precedence; style is then not used.
  if (tryToLoadDialog(resourceId, parent, owner)) return;
  ULONG flags = style.frameFlags();
  HWND frame = WinCreateStdWindow(handleOf(parent, HWND_DESKTOP), style.windowStyle(), &flags,
                                  nullptr, "", 0, 0, resourceId, nullptr);
  if (!frame) ITHROW(IAccessError("The frame window could not be created"));
  if (resourceId) WinSetWindowUShort(frame, QWS_ID, (USHORT)resourceId);
  if (owner) WinSetOwner(frame, owner->handle());
  startHandlingEventsFor(frame);
  setAutoDestroyWindow(true);
}

// Returns false when no dialog could be loaded, which is no error: create then builds a standard
// frame with the same id.
bool IFrameWindow::tryToLoadDialog(unsigned long resourceId, IWindow* parent, IWindow* owner) {
  HWND dialog = WinLoadDlg(handleOf(parent, HWND_DESKTOP), handleOf(owner, 0), WinDefDlgProc, 0,
                           resourceId, nullptr);
  if (!dialog) return false;
  dialog_ = true;
  startHandlingEventsFor(dialog);
  routeMouseEventsOfChildren(dialog);
  setAutoDestroyWindow(true);
  return true;
}

namespace {
// Runs its action when the scope is left, by an exception too: a modal loop that a handler's
// exception ends leaves its frame and owner as a normal end does.
template <class F>
struct OnLeaving {
  F f;
  ~OnLeaving() { f(); }
};
template <class F>
OnLeaving<F> onLeaving(F f) {
  // The result has to be built directly in the caller's variable. A separate temporary would run
  // the action as it is destroyed, before the modal loop had begun.
  return OnLeaving<F>{f};
}
}  // namespace

unsigned long IFrameWindow::showModally() {
  closeRequested_ = false;
  modal_ = true;
  auto leave = onLeaving([this] { modal_ = false; });
  ULONG result = WinProcessDlg(handle());
  // Where the window system runs modal loops for template dialogs only, a standard frame gets a
  // loop of ours - but not under the test automation, whose answers only the window system's
  // modal loop takes: there the missing answer fails at once.
  if (result == DID_ERROR && !dialog_ && isValid() && !pm::detail::automationOn())
    result = runOwnModalLoop();
  modal_ = false;
  // Destruction waits until the modal loop has returned. WM_CLOSE gives DID_CANCEL and destroys
  // the window here; a plain dismiss(1) returns 1 and leaves the window in existence.
  if (closeRequested_ && isValid()) WinDestroyWindow(handle());
  return result;
}

// For a standard frame where the window system runs modal loops for dialogs only: the owner is
// disabled and the main thread's loop runs until the frame is dismissed.
unsigned long IFrameWindow::runOwnModalLoop() {
  ICurrentApplication& application = ICurrentApplication::current();
  if (!application.isMainThread())
    ITHROW(IInvalidRequest("A standard frame runs modally on the main thread only"));
  // Stays the result when the loop ends without dismiss, by WM_QUIT or because the window was
  // destroyed.
  ownLoopResult_ = DID_ERROR;
  ownLoopDone_ = false;
  inOwnLoop_ = true;
  HWND owner = WinQueryWindow(handle(), QW_OWNER);
  // An owner that was already disabled, perhaps by an outer modal frame, must not be enabled on
  // leaving.
  bool ownerWasEnabled = owner && owner != HWND_DESKTOP && WinIsWindowEnabled(owner);
  if (ownerWasEnabled) WinEnableWindow(owner, FALSE);
  auto leave = onLeaving([this, owner, ownerWasEnabled] {
    inOwnLoop_ = false;
    if (ownerWasEnabled) WinEnableWindow(owner, TRUE);
  });
  show();
  setFocus();
  QMSG message;
  bool quit = false;
  // Handlers run inside WinDispatchMsg and may dismiss or destroy the frame, so both conditions
  // are tested before each wait.
  while (!ownLoopDone_ && isValid()) {
    if (!WinGetMsg(application.anchorBlock(), &message, 0, 0, 0)) {
      quit = true;
      break;
    }
    WinDispatchMsg(application.anchorBlock(), &message);
  }
  if (isValid()) hide();
  if (quit) WinPostMsg(0, WM_QUIT, 0, 0);  // the outer loop still has to end
  return ownLoopResult_;
}

// Only asks the modal loop to end; showModally returns the result after the current handler has
// returned to that loop.
IFrameWindow& IFrameWindow::dismiss(unsigned long result) {
  if (inOwnLoop_) {
    ownLoopResult_ = result;
    ownLoopDone_ = true;
    WinPostMsg(0, WM_NULL, 0, 0);  // wakes the loop
    return *this;
  }
  WinDismissDlg(handle(), result);
  return *this;
}

IFrameWindow& IFrameWindow::setFocus() {
  WinSetActiveWindow(HWND_DESKTOP, handle());
  WinSetFocus(HWND_DESKTOP, handle());
  return *this;
}

IFrameWindow& IFrameWindow::close() {
  postEvent(WM_CLOSE);
  return *this;
}

void IFrameWindow::closeDefault() {
  // dispatch sets destroying_ before handlers see WM_DESTROY, so a closed handler that runs during
  // destruction starts no second one.
  if (destroying_ || !handle()) return;
  if (modal_) {
    closeRequested_ = true;
    dismiss(DID_CANCEL);
  } else if (!destroyPosted_.exchange(true)) {
    // The exchange lets only the first request through: two WM_CLOSE messages post one
    // kDestroyRequest.
    WinPostMsg(handle(), kDestroyRequest, 0, 0);
  }
}

// Null removes the client, after which unhandled commands are dropped. Only the handle is kept;
// client() looks the object up anew at each call.
IFrameWindow& IFrameWindow::setClient(IWindow* client) {
  client_ = client ? client->handle() : 0;
  PmSetFrameClient(handle(), client_);
  return *this;
}

IWindow* IFrameWindow::client() const { return client_ ? windowWithHandle(client_) : nullptr; }

IFrameWindow& IFrameWindow::addExtension(IWindow* extension, Location location,
                                         unsigned long height, SeparatorType separator) {
  if (!extension) ITHROW(IInvalidParameter("No extension window"));
  ULONG side = location == aboveClient ? PMEXT_ABOVE : PMEXT_BELOW;
  // The handle is recorded only after this call succeeds, so an exception leaves above_ and below_
  // as they were.
  if (!PmSetFrameExtension(handle(), extension->handle(), side, (LONG)height, separator == thinLine))
    ITHROW(IAccessError("The frame extension could not be added"));
  (location == aboveClient ? above_ : below_) = extension->handle();
  return *this;
}

// Acts only on the extension last recorded for a side. If A and then B were added above, removing
// A does nothing.
IFrameWindow& IFrameWindow::removeExtension(IWindow* extension) {
  if (!extension) return *this;
  if (above_ == extension->handle()) {
    PmSetFrameExtension(handle(), 0, PMEXT_ABOVE, 0, FALSE);
    above_ = 0;
  }
  if (below_ == extension->handle()) {
    PmSetFrameExtension(handle(), 0, PMEXT_BELOW, 0, FALSE);
    below_ = 0;
  }
  return *this;
}

IFrameWindow& IFrameWindow::update() {
  sendEvent(WM_UPDATEFRAME);
  return *this;
}

IRectangle IFrameWindow::frameRectFor(const IRectangle& clientRect) const {
  RECTL r = {clientRect.minX(), clientRect.minY(), clientRect.maxX(), clientRect.maxY()};
  // FALSE turns a client rectangle into the frame's; clientRectFor passes TRUE for the reverse.
  WinCalcFrameRect(handle(), &r, FALSE);
  return IRectangle(r.xLeft, r.yBottom, r.xRight, r.yTop);
}

IRectangle IFrameWindow::clientRectFor(const IRectangle& frameRect) const {
  RECTL r = {frameRect.minX(), frameRect.minY(), frameRect.maxX(), frameRect.maxY()};
  WinCalcFrameRect(handle(), &r, TRUE);
  return IRectangle(r.xLeft, r.yBottom, r.xRight, r.yTop);
}

bool IFrameWindow::isMinimized() const {
  // Zeroed so that a failing query reads as not minimized.
  SWP swp = {};
  WinQueryWindowPos(handle(), &swp);
  return (swp.fl & SWP_MINIMIZE) != 0;
}

bool IFrameWindow::isMaximized() const {
  SWP swp = {};
  WinQueryWindowPos(handle(), &swp);
  return (swp.fl & SWP_MAXIMIZE) != 0;
}

IFrameWindow& IFrameWindow::minimize() {
  // The zeros are not used, as no SWP_MOVE, SWP_SIZE or SWP_ZORDER is given.
  WinSetWindowPos(handle(), 0, 0, 0, 0, 0, SWP_MINIMIZE);
  return *this;
}

IFrameWindow& IFrameWindow::maximize() {
  WinSetWindowPos(handle(), 0, 0, 0, 0, 0, SWP_MAXIMIZE);
  return *this;
}

IFrameWindow& IFrameWindow::restore() {
  WinSetWindowPos(handle(), 0, 0, 0, 0, 0, SWP_RESTORE);
  return *this;
}

IFrameWindow& IFrameWindow::setIcon(unsigned long pointerId) {
  HPOINTER icon = WinLoadPointer(HWND_DESKTOP, 0, pointerId);
  if (!icon) ITHROW(IAccessError("The icon resource could not be loaded"));
  // The frame gets the new icon before the old one is destroyed, so it never holds a dead handle.
  // A failed load has thrown by now and leaves the old icon in place.
  sendEvent(WM_SETICON, MPARAM(icon));
  if (icon_) WinDestroyPointer(icon_);
  icon_ = icon;
  return *this;
}

bool IFrameWindow::dispatch(IEvent& event) {
  switch (event.eventId()) {
    case WM_DESTROY:
      destroying_ = true;
      break;
    case kDestroyRequest:
      return false;  // the class library's own request: no handler sees it
    default:
      break;
  }
  return IWindow::dispatch(event);
}

MRESULT IFrameWindow::defaultProcedure(IEvent& event) {
  switch (event.eventId()) {
    case WM_COMMAND: {
      // Never to the dialog procedure, which would end the dialog with it. A client that hands
      // commands back to its owner (a canvas) gets each one once.
      if (!client_ || forwardingToClient_ || !WinIsWindow(WinQueryAnchorBlock(HWND_DESKTOP), client_))
        return MRESULT(0);
      // When a canvas client sends the command back to this frame, the nested call finds the flag
      // set and returns 0 instead of forwarding it endlessly.
      forwardingToClient_ = true;
      MRESULT result = WinSendMsg(client_, WM_COMMAND, event.parameter1(), event.parameter2());
      forwardingToClient_ = false;
      return result;
    }
    case WM_CLOSE:
      closeDefault();
      return MRESULT(0);
    case kDestroyRequest:
      if (isValid()) WinDestroyWindow(handle());
      return MRESULT(0);
    case WM_DESTROY: {
      MRESULT result = IWindow::defaultProcedure(event);
      postQuitIfLastFrame();
      return result;
    }
    default:
      return IWindow::defaultProcedure(event);
  }
}

void IFrameWindow::postQuitIfLastFrame() {
  // Outside run() no quit is posted; one left in the queue would end the next run() at once.
  if (!ICurrentApplication::current().isRunning()) return;
  if (!isTopLevelWithoutOwner(handle())) return;
  // This frame is left out of the search. With two ownerless frames, destroying the first posts
  // nothing and destroying the second posts WM_QUIT.
  if (hasTopLevelFrameWithoutOwner(this)) return;
  WinPostMsg(0, WM_QUIT, 0, 0);
}
