// IMouseHandler: the pointer moving over a window and its button clicks. Mouse events of a control
// that its own handlers leave alone are offered next to the handlers of the frame that holds it, so
// a handler attached to a frame also sees the clicks and moves on the frame's controls
// (windowUnderPointer says where they happened).
#pragma once

#include "platform/iclui/IHandler.h"
#include "platform/iclui/IMouseEvent.h"

class IMouseHandler : public IHandler {
 public:
  IMouseHandler();
  ~IMouseHandler() override;

  bool dispatchHandlerEvent(IEvent& event) override;

 protected:
  virtual bool mouseClicked(IMouseClickEvent& event);
  virtual bool mouseMoved(IMouseEvent& event);
};
