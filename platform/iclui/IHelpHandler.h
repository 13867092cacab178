// IHelpHandler: the help manager's notifications to a frame it serves: no panel for the item in
// focus (subitemNotFound), no extended help defined for the frame (helpUndefined), keys help
// asked for (keysHelpId) and an error of the help manager (helpError). Each reports the event not
// handled unless overridden, which leaves the help manager's own reaction.
#pragma once

#include "platform/iclui/IEvent.h"
#include "platform/iclui/IHandler.h"

class IHelpHandler : public IHandler {
 public:
  IHelpHandler();
  ~IHelpHandler() override;

  bool dispatchHandlerEvent(IEvent& event) override;

 protected:
  virtual bool subitemNotFound(IEvent& event);
  virtual bool helpUndefined(IEvent& event);
  virtual bool keysHelpId(IEvent& event);
  virtual bool helpError(IEvent& event);
};
