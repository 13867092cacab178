#include "platform/iclui/ICurrentApplication.h"

#include "platform/iclui/IResourceLibrary.h"
#include "platform/iclui/IThread.h"

namespace {
// The window half of IResourceLibrary::loadAccelTable.
unsigned long loadAccelTable(unsigned long module, unsigned long tableId) {
  return WinLoadAccelTable(WinQueryAnchorBlock(HWND_DESKTOP), module, tableId);
}

// Installed as the program starts, so that the program's resource library can load its tables
// whenever it is asked to.
const bool accelTableLoaderInstalled = (IResourceLibrary::setAccelTableLoader(&loadAccelTable), true);

// The message queue of a class-library thread started with autoInitPM.
thread_local HAB threadAnchorBlock = 0;
thread_local HMQ threadMessageQueue = 0;

void initializeThreadQueue() {
  threadAnchorBlock = WinInitialize(0);
  threadMessageQueue = WinCreateMsgQueue(threadAnchorBlock, 0);
  WinCancelShutdown(threadMessageQueue, TRUE);
}

void terminateThreadQueue() {
  if (threadMessageQueue) WinDestroyMsgQueue(threadMessageQueue);
  if (threadAnchorBlock) WinTerminate(threadAnchorBlock);
  threadMessageQueue = 0;
  threadAnchorBlock = 0;
}

const bool threadHooksInstalled =
    (IThread::setMessageQueueHooks(&initializeThreadQueue, &terminateThreadQueue), true);
}  // namespace

ICurrentApplication::ICurrentApplication()
    : anchorBlock_(0), messageQueue_(0), running_(false), mainThread_(std::this_thread::get_id()) {
  anchorBlock_ = WinInitialize(0);
  messageQueue_ = WinCreateMsgQueue(anchorBlock_, 0);
  (void)accelTableLoaderInstalled;
  (void)threadHooksInstalled;
}

ICurrentApplication& ICurrentApplication::current() {
  static ICurrentApplication application;
  return application;
}

ICurrentApplication& ICurrentApplication::run() {
  running_ = true;
  QMSG message;
  while (WinGetMsg(anchorBlock_, &message, 0, 0, 0)) WinDispatchMsg(anchorBlock_, &message);
  running_ = false;
  return *this;
}

ICurrentApplication& ICurrentApplication::exit() {
  WinPostMsg(0, WM_QUIT, 0, 0);
  return *this;
}
