// IFrameEvent: an event of a frame window (a close request, the frame going away).
#pragma once

#include "platform/iclui/IEvent.h"

class IFrameEvent : public IEvent {
 public:
  explicit IFrameEvent(const IEvent& event) : IEvent(event) {}
};
