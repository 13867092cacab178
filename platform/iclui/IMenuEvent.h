// IMenuEvent: a pop-up menu request (WM_CONTEXTMENU): the pointer position in the coordinates
// of the window the request came to, and whether the mouse asked for it.
#pragma once

#include "platform/iclui/IEvent.h"
#include "platform/iclui/IPoint.h"

class IMenuEvent : public IEvent {
 public:
  explicit IMenuEvent(const IEvent& event) : IEvent(event) {}

  IPoint mousePosition() const {
    return IPoint((SHORT)parameter1().number1(), (SHORT)parameter1().number2());
  }
  bool isFromMouse() const { return parameter2().number2() != 0; }
};
