// Threads of the class library: IThreadFn, the work a thread runs, and IThread, which starts
// it. The thread holds a reference to its IThreadFn until run() has returned, so the object
// that starts a thread may drop its own reference (and the IThread) at once.
#pragma once

#include "platform/iclui/IReference.h"
#include "platform/os/types.h"

class IThreadFn : public IRefCounted {
 public:
  virtual void run() = 0;
};

class IThread {
 public:
  // The message queue of a thread that asks for one (autoInitPM): the window part of the
  // class library installs these; initialize runs on the new thread before run(), terminate
  // after it. Until they are installed the flag has no effect.
  using MessageQueueHook = void (*)();
  static void setMessageQueueHooks(MessageQueueHook initialize, MessageQueueHook terminate);

  // A thread object that has not started a thread yet.
  IThread();
  // Starts fn on a new thread (see start).
  explicit IThread(const IReference<IThreadFn>& fn, bool autoInitPM = defaultAutoInitPM());
  // The thread goes on running; nothing waits for it.
  virtual ~IThread();
  IThread(const IThread&) = delete;
  IThread& operator=(const IThread&) = delete;

  // Starts fn->run() on a new thread with this object's stack size. Throws IInvalidParameter
  // for a null fn, IInvalidRequest while the thread this object started still runs, and
  // IOutOfSystemResource when the system makes no thread.
  virtual IThread& start(const IReference<IThreadFn>& fn, bool autoInitPM = defaultAutoInitPM());

  // The id of the thread last started (0 before the first start), for DosWaitThread.
  TID id() const;
  // True while that thread runs.
  bool isStarted() const;

  // Stack sizes in bytes. The system never gives a thread less than its own default.
  unsigned long stackSize() const;
  IThread& setStackSize(unsigned long bytes);
  bool autoInitPM() const;
  IThread& setAutoInitPM(bool autoInitPM);

  // Defaults of new IThread objects: 32,768 bytes and a message queue.
  static unsigned long defaultStackSize();
  static void setDefaultStackSize(unsigned long bytes);
  static bool defaultAutoInitPM();
  static void setDefaultAutoInitPM(bool autoInitPM);

  static TID currentId();

 private:
  struct State;
  State* state_;
};
