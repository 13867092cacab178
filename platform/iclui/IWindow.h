// IWindow: the class library's object for one window of the window system.
//
// An IWindow either creates its window (the control and frame classes do) or takes over a window
// that exists, such as a control of a dialog loaded from a template. Either way it subclasses
// the window: every message first goes to the handlers attached to the object (IHandler), the
// one attached last first; an event that no handler takes goes to the window's own processing.
// Mouse events of a control that its handlers leave alone are offered next to the handlers of the
// nearest frame among its parents. A pointer move goes on to the window's own processing even
// when a handler took it.
//
// Lifetime. By default deleting the object destroys a window that it created itself (automatic
// destruction of the window, setAutoDestroyWindow), and destroying the window leaves the object
// alone. An object marked with setAutoDeleteObject is deleted by the class library once its
// window has been destroyed; controls created with new on a window's children use that, so that
// they go with their window. Deleting an object whose window stays restores the window's own
// procedure, so no message reaches the deleted object.
//
// Threads: the windows live on the main thread and their handlers run there. The calls of this
// class may be made from any thread; a call from another thread is carried out on the main
// thread while the caller waits, as the window system does it.
#pragma once

#include <atomic>
#include <vector>

#include "platform/iclui/IColor.h"
#include "platform/iclui/IEvent.h"
#include "platform/iclui/IPoint.h"
#include "platform/iclui/IRectangle.h"
#include "platform/iclui/ISize.h"
#include "platform/iclui/pmcalls.h"
#include "platform/text/IString.h"

class IFont;
class IHandler;

class IWindow {
 public:
  // Holds the lock that guards the table of windows and the handler lists.
  class RegistryLock {
   public:
    RegistryLock();
    ~RegistryLock();
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
  };

  // Takes over an existing window (its destruction stays with its creator).
  explicit IWindow(HWND handle);
  virtual ~IWindow();

  HWND handle() const { return handle_; }
  unsigned long id() const;
  bool isValid() const;
  IWindow* parent() const;
  IWindow* owner() const;
  IWindow& setOwner(const IWindow* owner);

  // The object that handles a window's events; null when there is none.
  static IWindow* windowWithHandle(HWND handle);
  // The object of a parent's child window with that id; null when there is none.
  static IWindow* windowWithId(unsigned long id, const IWindow* parent);
  static IWindow* desktopWindow();

  virtual IWindow& show(bool show = true);
  IWindow& hide() { return show(false); }
  bool isVisible() const;
  virtual IWindow& enable(bool enable = true);
  IWindow& disable() { return enable(false); }
  bool isEnabled() const;
  virtual IWindow& setFocus();
  bool hasFocus() const;

  // Positions are relative to the parent's bottom-left corner.
  IWindow& moveTo(const IPoint& position);
  IWindow& sizeTo(const ISize& size);
  IWindow& moveSizeTo(const IRectangle& rectangle);
  IPoint position() const;
  ISize size() const;
  IRectangle rect() const;
  // Maps a point from one window's coordinates to another's (0 or the desktop: the screen).
  static IPoint mapPoint(const IPoint& point, HWND from, HWND to);

  // The window's text (a frame's title, a control's text), Shift-JIS.
  IString text() const;
  IWindow& setText(const IString& text);

  IWindow& refresh();

  IFont font() const;
  virtual IWindow& setFont(const IFont& font);
  IWindow& setForegroundColor(const IColor& color);
  IWindow& setBackgroundColor(const IColor& color);
  IColor foregroundColor() const;
  IColor backgroundColor() const;

  // Sends a message and returns its result once the window has handled it.
  IEventResult sendEvent(unsigned long eventId, const IEventParameter1& parameter1 = IEventParameter1(),
                         const IEventParameter2& parameter2 = IEventParameter2()) const;
  // Posts a message and returns at once. IAccessError when the post fails.
  const IWindow& postEvent(unsigned long eventId, const IEventParameter1& parameter1 = IEventParameter1(),
                           const IEventParameter2& parameter2 = IEventParameter2()) const;

  IWindow& setAutoDeleteObject(bool autoDelete = true);
  bool isAutoDeleteObject() const { return autoDeleteObject_; }
  IWindow& setAutoDestroyWindow(bool autoDestroy = true);
  bool isAutoDestroyWindow() const { return autoDestroyWindow_; }

  virtual bool isFrameWindow() const { return false; }

  // The window's own processing of an event, as if no handler had taken it: its procedure
  // before the subclassing, and for a frame the class library's default frame handling (a
  // command goes on to the client). A handler that wants that processing and still reports the
  // event handled calls it itself.
  virtual MRESULT defaultProcedure(IEvent& event);

 protected:
  // For the classes that create their window first.
  IWindow();
  // Subclasses the window and registers this object as its handler. IAccessError for 0.
  IWindow& startHandlingEventsFor(HWND handle);
  // Makes the mouse events of the children that no object handles reach this frame's handlers.
  static void routeMouseEventsOfChildren(HWND parent);
  // Holds the window's handle without handling its events (menus: several objects may stand for
  // one menu window). IAccessError for 0.
  IWindow& wrapWithoutHandling(HWND handle);

  // Destroys the window now when the object created it and automatic destruction is on; the
  // destructors of the derived classes call it, so that handlers still see the window's
  // destruction while the object is whole enough to answer it.
  void destroyOwnWindow();

  // Offers the event to the attached handlers; true when one of them took it.
  virtual bool dispatch(IEvent& event);

 private:
  IWindow(const IWindow&) = delete;
  IWindow& operator=(const IWindow&) = delete;
  friend class IHandler;
  friend class IFrameWindow;
  static MRESULT EXPENTRY procedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
  static MRESULT EXPENTRY routingProcedure(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
  static IWindow* frameHolding(HWND hwnd);
  static bool offerToFrame(HWND hwnd, IEvent& event);
  void addHandler(IHandler* handler);
  void removeHandler(IHandler* handler);
  // The window has gone: unregister, and delete the object when it is marked so.
  void windowDestroyed();
  void stopHandlingEvents();
  // True when a frame other than except stands at the top level without an owner.
  static bool hasTopLevelFrameWithoutOwner(const IWindow* except);
  static bool isTopLevelWithoutOwner(HWND handle);

  // Read on any thread (a worker's calls), cleared on the main thread when the window goes.
  std::atomic<HWND> handle_;
  PFNWP oldProcedure_;
  std::vector<IHandler*> handlers_;  // the one attached last at the end
  bool autoDeleteObject_;
  bool autoDestroyWindow_;
  int dispatchDepth_;     // main thread only
  bool deletePending_;    // main thread only
  bool inDestructor_;
  // Calls under way through the object on any thread; an object marked for automatic deletion
  // whose window goes meanwhile is deleted by the last of them, not under them.
  // Calls under way through the object, and kDeleteWhenFree once it is to be deleted: one word,
  // so that the last call and the deleting side never both touch the object after the other.
  mutable std::atomic<unsigned> callers_{0};
  static constexpr unsigned kDeleteWhenFree = 0x80000000u;
  friend class IWindowCall;
};
