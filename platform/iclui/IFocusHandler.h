// IFocusHandler: a control of the window it is attached to (their owner) getting or losing the
// input focus.
#pragma once

#include "platform/iclui/IControlEvent.h"
#include "platform/iclui/IHandler.h"

class IFocusHandler : public IHandler {
 public:
  IFocusHandler();
  ~IFocusHandler() override;

  bool dispatchHandlerEvent(IEvent& event) override;

 protected:
  virtual bool gotFocus(IControlEvent& event);
  virtual bool lostFocus(IControlEvent& event);
};
