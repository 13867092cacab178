// IMenuHandler: a request for a pop-up menu on the window it is attached to (the right mouse
// button or the keyboard's menu key: WM_CONTEXTMENU).
#pragma once

#include "platform/iclui/IHandler.h"
#include "platform/iclui/IMenuEvent.h"

class IMenuHandler : public IHandler {
 public:
  IMenuHandler();
  ~IMenuHandler() override;

  bool dispatchHandlerEvent(IEvent& event) override;

 protected:
  virtual bool showPopUpMenu(IMenuEvent& event);
};
