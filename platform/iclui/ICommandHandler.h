// ICommandHandler: commands (WM_COMMAND) and system commands (WM_SYSCOMMAND) of the window it is
// attached to. Both functions report the event not handled unless overridden.
#pragma once

#include "platform/iclui/ICommandEvent.h"
#include "platform/iclui/IHandler.h"

class ICommandHandler : public IHandler {
 public:
  ICommandHandler();
  ~ICommandHandler() override;

  bool dispatchHandlerEvent(IEvent& event) override;

 protected:
  virtual bool command(ICommandEvent& event);
  virtual bool systemCommand(ICommandEvent& event);
};
