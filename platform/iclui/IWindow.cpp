#include "platform/iclui/IWindow.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/iclui/ICurrentApplication.h"
#include "platform/iclui/IException.h"
#include "platform/iclui/IFont.h"
#include "platform/iclui/IHandler.h"
#include "platform/iclui/IMouseEvent.h"

namespace {

// Never destroyed, like the window system's own tables: a worker may still call while the
// program ends.
std::recursive_mutex& registryMutex() {
  static auto* mutex = new std::recursive_mutex;
  return *mutex;
}

// Window handle -> the object that handles its events.
std::unordered_map<HWND, IWindow*>& registry() {
  static auto* windows = new std::unordered_map<HWND, IWindow*>;
  return *windows;
}

bool isMouseMessage(ULONG msg) {
  return msg == WM_MOUSEMOVE || IMouseClickEvent::isMouseClick(msg);
}

HAB anchor() { return WinQueryAnchorBlock(HWND_DESKTOP); }

}  // namespace

IWindow::RegistryLock::RegistryLock() { registryMutex().lock(); }
IWindow::RegistryLock::~RegistryLock() { registryMutex().unlock(); }

IWindow::IWindow()
    : handle_(0), oldProcedure_(nullptr), autoDeleteObject_(false), autoDestroyWindow_(false),
      dispatchDepth_(0), deletePending_(false), inDestructor_(false) {}

IWindow::IWindow(HWND handle) : IWindow() { startHandlingEventsFor(handle); }

IWindow::~IWindow() {
  destroyOwnWindow();
  stopHandlingEvents();
}

void IWindow::destroyOwnWindow() {
  inDestructor_ = true;
  if (handle_ && autoDestroyWindow_ && WinIsWindow(anchor(), handle_)) WinDestroyWindow(handle_);
}

IWindow& IWindow::startHandlingEventsFor(HWND handle) {
  ICurrentApplication::current();
  if (!handle || !WinIsWindow(anchor(), handle))
    ITHROW(IAccessError("The window does not exist"));
  // The window's own procedure is known before the object is registered, so that a message
  // that arrives on the main thread while another thread subclasses the window finds it.
  oldProcedure_ = reinterpret_cast<PFNWP>(WinQueryWindowPtr(handle, QWP_PFNWP));
  {
    RegistryLock lock;
    if (registry().count(handle)) ITHROW(IAccessError("The window is handled by another object"));
    handle_ = handle;
    registry()[handle] = this;
  }
  WinSubclassWindow(handle, &IWindow::procedure);
  return *this;
}

IWindow& IWindow::wrapWithoutHandling(HWND handle) {
  if (!handle) ITHROW(IAccessError("The window does not exist"));
  handle_ = handle;
  return *this;
}

void IWindow::stopHandlingEvents() {
  std::vector<IHandler*> handlers;
  HWND handle = 0;
  {
    RegistryLock lock;
    handlers.swap(handlers_);
    for (IHandler* handler : handlers) {
      auto& windows = handler->windows_;
      windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    }
    if (handle_) {
      auto it = registry().find(handle_);
      if (it != registry().end() && it->second == this) registry().erase(it);
      handle = handle_;
      handle_ = 0;
    }
  }
  // Gives the window its own procedure back when it outlives the object.
  if (handle && oldProcedure_ && WinIsWindow(anchor(), handle)) WinSubclassWindow(handle, oldProcedure_);
}

// One call through an object, on any thread: the object stays whole until the call is over.
class IWindowCall {
 public:
  explicit IWindowCall(const IWindow& window) : window_(const_cast<IWindow&>(window)) {
    ++window_.callers_;
  }
  ~IWindowCall() {
    // Nothing of the object is read after the decrement unless this call is the one to delete it.
    if (window_.callers_.fetch_sub(1) == (IWindow::kDeleteWhenFree | 1)) delete &window_;
  }
  IWindowCall(const IWindowCall&) = delete;
  IWindowCall& operator=(const IWindowCall&) = delete;

  // Deletes the object now, or lets the last call under way do it: marking and counting share
  // one word, so exactly one side sees itself last.
  static void deleteWhenFree(IWindow& window) {
    if (window.callers_.fetch_or(IWindow::kDeleteWhenFree) == 0) delete &window;
  }

 private:
  IWindow& window_;
};

void IWindow::windowDestroyed() {
  stopHandlingEvents();
  if (autoDeleteObject_ && !inDestructor_) {
    if (dispatchDepth_ > 0) {
      deletePending_ = true;
    } else {
      IWindowCall::deleteWhenFree(*this);
    }
  }
}

// The frame that holds a window: the nearest frame among its parents that has an object.
IWindow* IWindow::frameHolding(HWND hwnd) {
  for (HWND h = WinQueryWindow(hwnd, QW_PARENT); h && h != HWND_DESKTOP; h = WinQueryWindow(h, QW_PARENT)) {
    IWindow* frame = windowWithHandle(h);
    if (frame && frame->isFrameWindow()) return frame;
  }
  return nullptr;
}

bool IWindow::offerToFrame(HWND hwnd, IEvent& event) {
  IWindow* frame = frameHolding(hwnd);
  if (!frame) return false;
  IWindow* previous = event.window();
  ++frame->dispatchDepth_;
  event.setWindow(frame);
  bool handled = frame->dispatch(event);
  event.setWindow(previous);
  if (--frame->dispatchDepth_ == 0 && frame->deletePending_) IWindowCall::deleteWhenFree(*frame);
  return handled;
}

MRESULT EXPENTRY IWindow::procedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  IWindow* window = windowWithHandle(hwnd);
  if (!window) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  PFNWP oldProcedure = window->oldProcedure_;
  ++window->dispatchDepth_;
  IEvent event(window, hwnd, msg, mp1, mp2);
  bool handled = window->dispatch(event);
  // A control's mouse event goes on to the handlers of the frame that holds it.
  if (!handled && isMouseMessage(msg) && !window->isFrameWindow()) handled = offerToFrame(hwnd, event);
  MRESULT result;
  // A pointer move always reaches the window too: it keeps its pointer shape and its selection
  // with the mouse whatever the handlers did with the move.
  if (handled && msg != WM_MOUSEMOVE)
    result = MRESULT(MPARAM(event.result()));
  else if (window->handle_ == hwnd)
    result = window->defaultProcedure(event);
  else
    result = oldProcedure ? oldProcedure(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (msg == WM_DESTROY && window->handle_ == hwnd) window->windowDestroyed();
  if (--window->dispatchDepth_ == 0 && window->deletePending_) IWindowCall::deleteWhenFree(*window);
  return result;
}

namespace {
// The children of dialogs that no object handles, with their own procedures.
std::unordered_map<HWND, PFNWP>& routedWindows() {
  static std::unordered_map<HWND, PFNWP> windows;
  return windows;
}
}  // namespace

// The procedure of a dialog's child that no object handles: its mouse events still reach the
// handlers of its frame, so that a mouse handler of a dialog sees clicks on any of its controls.
MRESULT EXPENTRY IWindow::routingProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  PFNWP own = nullptr;
  {
    RegistryLock lock;
    auto it = routedWindows().find(hwnd);
    if (it != routedWindows().end()) own = it->second;
  }
  // Once an object handles the window, this is only its old procedure: no second offer.
  if (isMouseMessage(msg) && !windowWithHandle(hwnd)) {
    IEvent event(nullptr, hwnd, msg, mp1, mp2);
    if (offerToFrame(hwnd, event) && msg != WM_MOUSEMOVE) return MRESULT(MPARAM(event.result()));
  }
  MRESULT result = own ? own(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (msg == WM_DESTROY) {
    RegistryLock lock;
    routedWindows().erase(hwnd);
  }
  return result;
}

void IWindow::routeMouseEventsOfChildren(HWND parent) {
  for (HWND child = WinQueryWindow(parent, QW_TOP); child; child = WinQueryWindow(child, QW_NEXT)) {
    {
      RegistryLock lock;
      if (registry().count(child) || routedWindows().count(child)) continue;
      routedWindows()[child] = reinterpret_cast<PFNWP>(WinQueryWindowPtr(child, QWP_PFNWP));
    }
    WinSubclassWindow(child, &IWindow::routingProcedure);
  }
}

bool IWindow::dispatch(IEvent& event) {
  std::vector<IHandler*> handlers;
  {
    RegistryLock lock;
    handlers.assign(handlers_.rbegin(), handlers_.rend());
  }
  for (IHandler* handler : handlers) {
    {
      // A handler may have been detached (or destroyed) by the one before it.
      RegistryLock lock;
      if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) continue;
    }
    if (handler->isEnabled() && handler->dispatchHandlerEvent(event)) return true;
  }
  return false;
}

MRESULT IWindow::defaultProcedure(IEvent& event) {
  MPARAM mp1 = event.parameter1(), mp2 = event.parameter2();
  if (oldProcedure_) return oldProcedure_(event.handle(), event.eventId(), mp1, mp2);
  return WinDefWindowProc(event.handle(), event.eventId(), mp1, mp2);
}

void IWindow::addHandler(IHandler* handler) { handlers_.push_back(handler); }

void IWindow::removeHandler(IHandler* handler) {
  handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
}

IWindow* IWindow::windowWithHandle(HWND handle) {
  RegistryLock lock;
  auto it = registry().find(handle);
  return it == registry().end() ? nullptr : it->second;
}

IWindow* IWindow::windowWithId(unsigned long id, const IWindow* parent) {
  if (!parent) return nullptr;
  HWND child = WinWindowFromID(parent->handle(), id);
  return child ? windowWithHandle(child) : nullptr;
}

namespace {
// The desktop: a plain object that handles nothing of its own.
class DesktopWindow : public IWindow {
 public:
  DesktopWindow() : IWindow() {}
};
}  // namespace

IWindow* IWindow::desktopWindow() {
  static DesktopWindow desktop;
  desktop.handle_ = HWND_DESKTOP;
  return &desktop;
}

unsigned long IWindow::id() const { return WinQueryWindowUShort(handle_, QWS_ID); }

bool IWindow::isValid() const { return handle_ && WinIsWindow(anchor(), handle_); }

IWindow* IWindow::parent() const {
  HWND h = WinQueryWindow(handle_, QW_PARENT);
  if (h == HWND_DESKTOP) return desktopWindow();
  return windowWithHandle(h);
}

IWindow* IWindow::owner() const {
  HWND h = WinQueryWindow(handle_, QW_OWNER);
  if (h == HWND_DESKTOP) return desktopWindow();
  return windowWithHandle(h);
}

IWindow& IWindow::setOwner(const IWindow* owner) {
  WinSetOwner(handle_, owner ? owner->handle() : 0);
  return *this;
}

IWindow& IWindow::show(bool show) {
  WinShowWindow(handle_, show);
  return *this;
}

bool IWindow::isVisible() const { return WinIsWindowVisible(handle_); }

IWindow& IWindow::enable(bool enable) {
  WinEnableWindow(handle_, enable);
  return *this;
}

bool IWindow::isEnabled() const { return WinIsWindowEnabled(handle_); }

IWindow& IWindow::setFocus() {
  WinSetFocus(HWND_DESKTOP, handle_);
  return *this;
}

bool IWindow::hasFocus() const { return handle_ && WinQueryFocus(HWND_DESKTOP) == handle_; }

IWindow& IWindow::moveTo(const IPoint& position) {
  WinSetWindowPos(handle_, 0, position.x(), position.y(), 0, 0, SWP_MOVE);
  return *this;
}

IWindow& IWindow::sizeTo(const ISize& size) {
  WinSetWindowPos(handle_, 0, 0, 0, size.width(), size.height(), SWP_SIZE);
  return *this;
}

IWindow& IWindow::moveSizeTo(const IRectangle& r) {
  WinSetWindowPos(handle_, 0, r.minX(), r.minY(), r.width(), r.height(), SWP_MOVE | SWP_SIZE);
  return *this;
}

IPoint IWindow::position() const {
  SWP swp = {};
  WinQueryWindowPos(handle_, &swp);
  return IPoint(swp.x, swp.y);
}

ISize IWindow::size() const {
  SWP swp = {};
  WinQueryWindowPos(handle_, &swp);
  return ISize(swp.cx, swp.cy);
}

IRectangle IWindow::rect() const {
  SWP swp = {};
  WinQueryWindowPos(handle_, &swp);
  return IRectangle(IPoint(swp.x, swp.y), ISize(swp.cx, swp.cy));
}

IPoint IWindow::mapPoint(const IPoint& point, HWND from, HWND to) {
  POINTL p = {point.x(), point.y()};
  WinMapWindowPoints(from ? from : HWND_DESKTOP, to ? to : HWND_DESKTOP, &p, 1);
  return IPoint(p.x, p.y);
}

IString IWindow::text() const {
  LONG length = WinQueryWindowTextLength(handle_);
  if (length <= 0) return IString();
  std::vector<char> buffer(length + 1);
  WinQueryWindowText(handle_, length + 1, buffer.data());
  return IString(buffer.data(), unsigned(length));
}

IWindow& IWindow::setText(const IString& text) {
  WinSetWindowText(handle_, text);
  return *this;
}

IWindow& IWindow::refresh() {
  WinInvalidateRect(handle_, nullptr, TRUE);
  return *this;
}

IFont IWindow::font() const { return IFont(this); }

IWindow& IWindow::setFont(const IFont& font) {
  IString name = font.presParamName();
  WinSetPresParam(handle_, PP_FONTNAMESIZE, name.length() + 1, (PVOID)(const char*)name);
  return *this;
}

namespace {
void setColorParam(HWND hwnd, ULONG id, const IColor& color) {
  ULONG rgb = color.asRGBLong();
  WinSetPresParam(hwnd, id, sizeof rgb, &rgb);
}
IColor queryColorParam(HWND hwnd, ULONG id, const IColor& otherwise) {
  ULONG rgb = 0, found = 0;
  if (WinQueryPresParam(hwnd, id, 0, &found, sizeof rgb, &rgb, 0) == sizeof rgb)
    return IColor::fromRGBLong(rgb);
  return otherwise;
}
}  // namespace

IWindow& IWindow::setForegroundColor(const IColor& color) {
  setColorParam(handle_, PP_FOREGROUNDCOLOR, color);
  return *this;
}

IWindow& IWindow::setBackgroundColor(const IColor& color) {
  setColorParam(handle_, PP_BACKGROUNDCOLOR, color);
  return *this;
}

IColor IWindow::foregroundColor() const {
  return queryColorParam(handle_, PP_FOREGROUNDCOLOR, IColor(IColor::black));
}

IColor IWindow::backgroundColor() const {
  return queryColorParam(handle_, PP_BACKGROUNDCOLOR, IColor(IColor::white));
}

IEventResult IWindow::sendEvent(unsigned long eventId, const IEventParameter1& parameter1,
                                const IEventParameter2& parameter2) const {
  IWindowCall call(*this);
  HWND handle = handle_;  // once: the window may go on the main thread meanwhile
  if (!handle) return IEventResult();
  return IEventResult(MPARAM(WinSendMsg(handle, eventId, parameter1, parameter2)));
}

const IWindow& IWindow::postEvent(unsigned long eventId, const IEventParameter1& parameter1,
                                  const IEventParameter2& parameter2) const {
  // Handle 0 would name the main thread's queue: a window that has gone takes no post.
  IWindowCall call(*this);
  HWND handle = handle_;
  if (!handle || !WinPostMsg(handle, eventId, parameter1, parameter2))
    ITHROW(IAccessError("The event could not be posted"));
  return *this;
}

IWindow& IWindow::setAutoDeleteObject(bool autoDelete) {
  autoDeleteObject_ = autoDelete;
  return *this;
}

IWindow& IWindow::setAutoDestroyWindow(bool autoDestroy) {
  autoDestroyWindow_ = autoDestroy;
  return *this;
}

bool IWindow::isTopLevelWithoutOwner(HWND handle) {
  HWND parent = WinQueryWindow(handle, QW_PARENT);
  HWND owner = WinQueryWindow(handle, QW_OWNER);
  return (parent == HWND_DESKTOP || parent == 0) && (owner == 0 || owner == HWND_DESKTOP);
}

bool IWindow::hasTopLevelFrameWithoutOwner(const IWindow* except) {
  RegistryLock lock;
  for (const auto& entry : registry()) {
    IWindow* window = entry.second;
    if (window == except || !window->isFrameWindow()) continue;
    if (isTopLevelWithoutOwner(entry.first)) return true;
  }
  return false;
}
