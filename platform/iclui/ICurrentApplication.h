// ICurrentApplication: the program's connection to the window system on the main thread (its
// anchor block and message queue, made when the application is first asked for) and the message
// loop that runs the program's windows.
#pragma once

#include <atomic>
#include <thread>

#include "platform/iclui/pmcalls.h"

class ICurrentApplication {
 public:
  // Made on first use, which must be on the main thread.
  static ICurrentApplication& current();

  // Runs the message loop until the quit message (WM_QUIT) arrives: the class library posts it
  // when the last frame window without an owner has been destroyed.
  ICurrentApplication& run();
  bool isRunning() const { return running_; }
  // Asks a running message loop to end.
  ICurrentApplication& exit();

  HAB anchorBlock() const { return anchorBlock_; }
  bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
  HMQ messageQueue() const { return messageQueue_; }

 private:
  ICurrentApplication();
  ICurrentApplication(const ICurrentApplication&) = delete;
  ICurrentApplication& operator=(const ICurrentApplication&) = delete;

  HAB anchorBlock_;
  HMQ messageQueue_;
  std::atomic<bool> running_;
  std::thread::id mainThread_;
};
