/*
 * Starts threads and tracks whether they still run. start() packs the function reference, the
 * queue choice and a running flag into a heap block that threadMain takes over. The flag is shared
 * between the IThread and its thread, so either may go first. The hooks and defaults are atomics
 * shared by the whole program, and a new IThread copies the defaults into its state.
 */
#include "platform/iclui/IThread.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "platform/iclui/IException.h"
#include "platform/os/threads.h"

namespace {

std::atomic<IThread::MessageQueueHook> initializeQueue{nullptr};
std::atomic<IThread::MessageQueueHook> terminateQueue{nullptr};
std::atomic<unsigned long> defaultStack{32768};
std::atomic<bool> defaultPM{true};

// What the new thread owns: the reference that keeps its IThreadFn alive.
struct ThreadStart {
  IReference<IThreadFn> fn;
  bool autoInitPM;
  std::shared_ptr<std::atomic<bool>> running;
};

void threadMain(void* p) {
  // Ownership passes to the thread here; start() deletes the block only when no thread was made.
  std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(p));
  IThread::MessageQueueHook terminate = nullptr;
  if (start->autoInitPM) {
    if (IThread::MessageQueueHook initialize = initializeQueue.load()) initialize();
    // Fetched before run(), so replacing the hooks meanwhile does not affect this thread. It stays
    // null when no queue was asked for.
    terminate = terminateQueue.load();
  }
  start->fn->run();
  if (terminate) terminate();
  // Keeps the flag alive past the reset, so it can be cleared last: once isStarted() is false,
  // this thread has dropped its function reference.
  auto running = start->running;
  start.reset();  // the IThreadFn goes with the thread's last use of it
  running->store(false);
}

}  // namespace

struct IThread::State {
  unsigned long stackSize = defaultStack.load();
  bool autoInitPM = defaultPM.load();
  TID id = 0;
  std::shared_ptr<std::atomic<bool>> running = std::make_shared<std::atomic<bool>>(false);
};

void IThread::setMessageQueueHooks(MessageQueueHook initialize, MessageQueueHook terminate) {
  initializeQueue.store(initialize);
  terminateQueue.store(terminate);
}

IThread::IThread() : state_(new State) {}

// Delegating: when start throws, the destructor still runs and frees the state.
IThread::IThread(const IReference<IThreadFn>& fn, bool autoInitPM) : IThread() {
  // During construction this calls IThread's own start, not an override in a derived class.
  start(fn, autoInitPM);
}

IThread::~IThread() { delete state_; }

IThread& IThread::start(const IReference<IThreadFn>& fn, bool autoInitPM) {
  if (!fn.valid()) ITHROW(IInvalidParameter("IThread::start: no thread function"));
  if (isStarted()) ITHROW(IInvalidRequest("IThread::start: the thread is running"));
  state_->autoInitPM = autoInitPM;
  // Each start gets a new flag, already true before the thread exists, so a thread that ends at
  // once cannot have its false overwritten.
  auto running = std::make_shared<std::atomic<bool>>(true);
  auto* data = new ThreadStart{fn, autoInitPM, running};
  // Capped before narrowing: where long has 64 bits, 4,294,967,296 would otherwise become 0.
  const unsigned stack = static_cast<unsigned>(std::min<unsigned long>(state_->stackSize, 0xFFFFFFFFUL));
  int tid = _beginthread(threadMain, nullptr, stack, data);
  if (tid < 0) {
    delete data;
    ITHROW(IOutOfSystemResource("IThread::start: no thread could be started"));
  }
  // Set only after success, so a failed start keeps the previous id and flag.
  state_->id = static_cast<TID>(tid);
  state_->running = std::move(running);
  return *this;
}

TID IThread::id() const { return state_->id; }
bool IThread::isStarted() const { return state_->running->load(); }

unsigned long IThread::stackSize() const { return state_->stackSize; }
IThread& IThread::setStackSize(unsigned long bytes) {
  state_->stackSize = bytes;
  return *this;
}
bool IThread::autoInitPM() const { return state_->autoInitPM; }
IThread& IThread::setAutoInitPM(bool autoInitPM) {
  state_->autoInitPM = autoInitPM;
  return *this;
}

unsigned long IThread::defaultStackSize() { return defaultStack.load(); }
void IThread::setDefaultStackSize(unsigned long bytes) { defaultStack.store(bytes); }
bool IThread::defaultAutoInitPM() { return defaultPM.load(); }
void IThread::setDefaultAutoInitPM(bool autoInitPM) { defaultPM.store(autoInitPM); }

TID IThread::currentId() { return currentThreadId(); }
