// IHandler: the base of every event handler. A handler is attached to one or more windows;
// a window offers each of its events to its handlers, the one attached last first, until one
// of them reports the event handled (dispatchHandlerEvent returns true). An event that no handler
// takes goes on to the window's own processing (and, for a frame, to the class library's default
// frame handling).
//
// A handler that is destroyed stops handling events for every window it was attached to.
#pragma once

#include <vector>

class IEvent;
class IWindow;

class IHandler {
 public:
  IHandler();
  virtual ~IHandler();

  virtual IHandler& handleEventsFor(IWindow* window);
  virtual IHandler& stopHandlingEventsFor(IWindow* window);

  IHandler& enable(bool enable = true);
  IHandler& disable() { return enable(false); }
  bool isEnabled() const { return enabled_; }

  // The event's processing; true when the handler consumed it.
  virtual bool dispatchHandlerEvent(IEvent& event) = 0;

 private:
  IHandler(const IHandler&) = delete;
  IHandler& operator=(const IHandler&) = delete;
  friend class IWindow;

  std::vector<IWindow*> windows_;  // guarded by the window registry's lock
  bool enabled_;
};
