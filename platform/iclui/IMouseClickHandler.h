// IMouseClickHandler: mouse button clicks and pointer moves, as IMouseHandler sees them
// (events of a frame's controls included).
#pragma once

#include "platform/iclui/IHandler.h"
#include "platform/iclui/IMouseEvent.h"

class IMouseClickHandler : public IHandler {
 public:
  IMouseClickHandler();
  ~IMouseClickHandler() override;

  bool dispatchHandlerEvent(IEvent& event) override;

 protected:
  virtual bool mouseClicked(IMouseClickEvent& event);
  virtual bool mouseMoved(IMouseEvent& event);
};
