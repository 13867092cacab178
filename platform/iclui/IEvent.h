// IEvent: one window message as the class library's handlers see it: the window it was
// dispatched to, the message id, its two parameters and the result that goes back to the sender.
#pragma once

#include "platform/iclui/pmcalls.h"

class IWindow;

// A message parameter with the views the handlers take of it.
class IEventParameter {
 public:
  IEventParameter(MPARAM value = 0) : value_(value) {}
  IEventParameter(unsigned long value) : value_(MPARAM(value)) {}
  IEventParameter(long value) : value_(MPARAM(value)) {}
  IEventParameter(int value) : value_(MPARAM((long)value)) {}
  IEventParameter(unsigned int value) : value_(MPARAM((unsigned long)value)) {}
  IEventParameter(const void* pointer) : value_(MPARAM(pointer)) {}
  IEventParameter(unsigned short low, unsigned short high)
      : value_(MPARAM((unsigned long)low | (unsigned long)high << 16)) {}

  unsigned long asUnsignedLong() const { return (unsigned long)value_; }
  long asLong() const { return (long)value_; }
  // Low and high 16 bits.
  unsigned short number1() const { return (unsigned short)(asUnsignedLong() & 0xFFFF); }
  unsigned short number2() const { return (unsigned short)((asUnsignedLong() >> 16) & 0xFFFF); }
  void* asPointer() const { return (void*)value_; }
  const char* asCharString() const { return (const char*)value_; }
  operator MPARAM() const { return value_; }

 private:
  MPARAM value_;
};

typedef IEventParameter IEventParameter1;
typedef IEventParameter IEventParameter2;
typedef IEventParameter IEventResult;

class IEvent {
 public:
  IEvent(IWindow* window, HWND handle, unsigned long eventId, MPARAM parameter1, MPARAM parameter2);
  IEvent(const IEvent& other) = default;
  virtual ~IEvent();

  // The window whose handlers see the event (for an event routed on from a control, the frame
  // or owner that handles it).
  IWindow* window() const { return window_; }
  // The window the message was sent to.
  IWindow* dispatchingWindow() const { return dispatchingWindow_; }
  HWND handle() const { return handle_; }
  unsigned long eventId() const { return eventId_; }
  IEventParameter1 parameter1() const { return parameter1_; }
  IEventParameter2 parameter2() const { return parameter2_; }

  IEventResult result() const { return result_; }
  IEvent& setResult(const IEventResult& result) { result_ = result; return *this; }

  // Used by the dispatcher when it routes an event on to an owner's handlers.
  IEvent& setWindow(IWindow* window) { window_ = window; return *this; }

 private:
  IWindow* window_;
  IWindow* dispatchingWindow_;
  HWND handle_;
  unsigned long eventId_;
  MPARAM parameter1_;
  MPARAM parameter2_;
  IEventResult result_;
};
