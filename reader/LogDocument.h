// LogDocument: the open log in memory: its file name, its lines as read, the messages the last
// split found in them and the current message. A load worker reads the file behind a progress
// dialog; a split worker asks for the service and turns the lines into messages and title-list
// lines. The document tells its listeners of its changes by posting window commands to them;
// which windows those are, which ones a worker disables and which one owns its dialogs, the
// program hands it (DocumentWindows).
//
// Threads: the main thread never takes the document's mutex. Each worker disables the
// program's windows, then holds the mutex for its whole run; the main thread changes the document only
// while no worker runs. The windows stay disabled from the start of an Open's load to the end
// of the split that follows it, and that split takes the mutex only after the load has.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/iclui/IMessageBox.h"
#include "platform/iclui/IThread.h"
#include "platform/os/os.h"
#include "platform/text/IString.h"
#include "reader/LineStore.h"
#include "reader/MessageInfo.h"
#include "reader/MessageList.h"
#include "reader/TextArena.h"

class IListBox;
class IWindow;
class ProgressDialog;

// The program's windows as the document sees them; none of them is owned.
struct DocumentWindows {
  // Told of each change (CMD_LOG_OPENED, CMD_LOG_SPLIT, CMD_CURRENT_MESSAGE) by a posted
  // WM_COMMAND, in this order.
  std::vector<IWindow*> listeners;
  // Disabled while a worker runs, and enabled again, in this order.
  std::vector<IWindow*> disabled;
  // The owner of the progress, service selection and header selection dialogs (none: null).
  IWindow* dialogOwner = nullptr;
};

// The document's lock and the marks of a running load and split; created by the constructor,
// never closed.
extern HMTX documentMutex;
extern HEV loadDoneEvent;
extern HEV splitDoneEvent;

class LogDocument {
 public:
  // Creates the semaphores; when one cannot be made, its error box is shown and the integer -1
  // is thrown.
  LogDocument();
  ~LogDocument();
  LogDocument(const LogDocument&) = delete;
  LogDocument& operator=(const LogDocument&) = delete;

  // Main thread, while no worker runs: the windows to tell, to disable and to own the dialogs.
  void setWindows(const DocumentWindows& windows) { windows_ = windows; }
  IWindow* dialogOwner() const { return windows_.dialogOwner; }

  // Main thread. Takes the name and starts the load worker; 0 when it runs.
  int open(const IString& name);
  // Load worker: reads fileName into lines behind dialog.
  void readLog(ProgressDialog* dialog);
  // Main thread. Empties the messages and the title list and starts the split worker; 0 when
  // it runs.
  int split(IListBox* titleList);
  // Split worker: the service question, the walk and the title lines.
  void splitLog(ProgressDialog* dialog);

  // Posts WM_COMMAND (command, parameter) to the listeners, in their order; a class-library
  // exception from a post is shown, and the listeners after it get nothing.
  void notifyWindows(unsigned long command, unsigned long parameter);

  // Main thread. The lines of message n (1-based) as they stand in the log; false for a number
  // outside 1..messageCount, out then unchanged.
  bool messageText(unsigned long n, IString& out) const;
  // Makes message n current and tells the windows; false (nothing posted) outside
  // 1..messageCount.
  bool setCurrent(unsigned long n);
  // The current message, or emptyMessageInfo when there is none.
  const MessageInfo& currentMessage() const;
  unsigned long messageCount() const;
  const IString& fileName() const { return fileName_; }
  // True until every worker started has ended and released its thread's message queue (for an
  // orderly end of the run and for tests). Deleting the document waits for that.
  bool workersRunning() const { return runningWorkers->load() > 0; }
  int32_t current() const { return current_; }

  // The log's lines, 1-based, each one chunk of at most 1,023 bytes with its own line end.
  // Read on the split worker by BBSProfile's checks.
  LineStore lines;
  // The messages of the last split, in file order; the document deletes them.
  MessageList messages;

 private:
  // The lines and the records go to the release thread, so that neither the main thread nor a
  // Cancel waits for their memory.
  void clearLines();
  void clearMessages();
  // Empties the document: no file name, lines or messages, current 0.
  void empty();
  // Starts a worker with a progress dialog built here (title and text from the string table).
  void startWorker(ProgressDialog* dialog, IThreadFn* fn);
  ProgressDialog* newProgressDialog(unsigned long textId);
  // Reads the open file into lines until its end, a Cancel or a failure; a failed read leaves
  // the stream's error set and errno naming it.
  void readLines(std::FILE* file, ProgressDialog* dialog);
  void emptyTitleList();
  // Workers only: disable, or enable, the windows. Requests are counted: the windows are
  // enabled again when every disable has been matched by an enable.
  void disableWindows();
  void enableWindows();
  void setWindowsEnabled(bool enable);

  IString fileName_;
  int32_t current_;
  IListBox* titleList;
  IMessageBox messageBox;
  DocumentWindows windows_;
  std::mutex windowsLock;
  int disableCount;
  // The header fields of the records in messages (the records go before it).
  std::unique_ptr<TextArena> fields;

  // Loads started by open that have not taken the mutex yet: a split waits for them, so that
  // it walks the lines of the Open that started it.
  std::mutex handoffLock;
  std::condition_variable handoff;
  int pendingLoads;
  template <void (LogDocument::*)(ProgressDialog*)>
  friend class DocumentThreadFn;
  // Shared with the thread functions, which let go of it after the document may be gone.
  std::shared_ptr<std::atomic<int>> runningWorkers;
};

// The thread functions of the two workers, each running one of the document's worker
// operations with the worker's progress dialog; the thread holds the last reference.
template <void (LogDocument::*work)(ProgressDialog*)>
class DocumentThreadFn : public IThreadFn {
 public:
  DocumentThreadFn(LogDocument& document, ProgressDialog* dialog)
      : document(document), dialog(dialog), running(document.runningWorkers) {
    ++*running;
  }
  // The thread lets go of it after its message queue has gone.
  ~DocumentThreadFn() override { --*running; }
  void run() override { (document.*work)(dialog); }

 private:
  LogDocument& document;
  ProgressDialog* dialog;
  std::shared_ptr<std::atomic<int>> running;
};
using LoadThreadFn = DocumentThreadFn<&LogDocument::readLog>;
using SplitThreadFn = DocumentThreadFn<&LogDocument::splitLog>;
