// IMouseEvent and IMouseClickEvent: the pointer moving over a window (WM_MOUSEMOVE) and a
// button going down, up, clicking or double-clicking on it. Positions are in the coordinates
// of the window under the pointer (origin at its bottom left).
#pragma once

#include "platform/iclui/IEvent.h"
#include "platform/iclui/IPoint.h"

class IMouseEvent : public IEvent {
 public:
  explicit IMouseEvent(const IEvent& event) : IEvent(event) {}

  IPoint mousePosition() const {
    return IPoint((SHORT)parameter1().number1(), (SHORT)parameter1().number2());
  }
  // The window the message was sent to, the one under the pointer; null for a control of a
  // dialog that no object handles.
  IWindow* windowUnderPointer() const { return dispatchingWindow(); }
};

class IMouseClickEvent : public IMouseEvent {
 public:
  enum MouseButton { button1, button2, button3, beginDrag, endDrag, unknownButton };
  enum MouseAction { down, up, click, doubleClick, unknownAction };

  explicit IMouseClickEvent(const IEvent& event) : IMouseEvent(event) {}

  MouseButton mouseButton() const;
  MouseAction mouseAction() const;
  // True for the messages a click event is made of.
  static bool isMouseClick(unsigned long eventId);
};
