// IFrameHandler: the events of a frame window.
//
// closed runs when the frame gets a close request (WM_CLOSE), and once more only if the frame is
// destroyed without having had one: the frame is marked closed before closed runs, so the
// notification comes once per frame. The base closed carries out the class library's default
// close processing: a frame shown modally ends its modal loop with result 2 and its window is
// destroyed when showModally returns; any other frame is destroyed once the messages posted to it
// before have been handled. It reports the event handled.
//
// command sees the frame's commands (WM_COMMAND) with the same signature as
// ICommandHandler::command, so that one function of a window class can answer both. Its base
// reports the command not handled; the default frame handling then passes the command to the
// frame's client window, or drops it when the frame has none.
#pragma once

#include "platform/iclui/ICommandEvent.h"
#include "platform/iclui/IFrameEvent.h"
#include "platform/iclui/IHandler.h"

class IFrameHandler : public IHandler {
 public:
  IFrameHandler();
  ~IFrameHandler() override;

  bool dispatchHandlerEvent(IEvent& event) override;

 protected:
  virtual bool closed(IFrameEvent& event);
  virtual bool command(ICommandEvent& event);
};
