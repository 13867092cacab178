// IControlEvent: a control's notification to its owner (WM_CONTROL): the control's id and the
// notification code in the first parameter, the control's own data in the second.
#pragma once

#include "platform/iclui/IEvent.h"

class IControlEvent : public IEvent {
 public:
  explicit IControlEvent(const IEvent& event) : IEvent(event) {}

  unsigned long controlId() const { return parameter1().number1(); }
  unsigned long notificationId() const { return parameter1().number2(); }
  // The control's window; null when the class library holds no object for it.
  IWindow* controlWindow() const;
  HWND controlHandle() const;
};
