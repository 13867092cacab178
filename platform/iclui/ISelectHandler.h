// ISelectHandler: selections in the controls of the window it is attached to (their owner):
// an item of a list box or combination box selected (by the user or by the program), a radio
// button or check box clicked (selected), and Enter or a double click on a list item (enter).
#pragma once

#include "platform/iclui/IControlEvent.h"
#include "platform/iclui/IHandler.h"

class ISelectHandler : public IHandler {
 public:
  ISelectHandler();
  ~ISelectHandler() override;

  bool dispatchHandlerEvent(IEvent& event) override;

 protected:
  virtual bool selected(IControlEvent& event);
  virtual bool enter(IControlEvent& event);
};
