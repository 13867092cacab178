#include "reader/LogDocument.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cerrno>
#include <cstring>

#include "platform/iclui/IException.h"
#include "platform/iclui/IListBox.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/BBSSelectDialog.h"
#include "reader/MainWindow.h"
#include "reader/MessageWindow.h"
#include "reader/ProgressDialog.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/TitleLine.h"
#include "reader/ToolBar.h"
#include "resources/commands.h"

HMTX documentMutex = 0;
HEV loadDoneEvent = 0;
HEV splitDoneEvent = 0;

namespace {

enum : int { linesGrowBy = 1 << 20, messagesGrowBy = 4096 };
// How long deleting the document waits for its workers' ends, in milliseconds.
enum : int { workerEndWait = 10000 };
// One chunk as fgets reads it into a buffer of 1,024 bytes: up to and with the first LF, at
// most 1,023 bytes.
enum : size_t { chunkLimit = 1023 };
// The load reads the file in blocks of this size and cuts the chunks itself.
enum : size_t { readBlock = 1 << 20 };

const IMessageBox::Style errorStyle =
    IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::applicationModal |
    IMessageBox::moveable;
const IMessageBox::Style missingFileStyle =
    IMessageBox::yesNoButton | IMessageBox::queryIcon | IMessageBox::defButton2 |
    IMessageBox::applicationModal | IMessageBox::moveable;

// The disable requests of the running workers; the windows are enabled at the last enable.
std::mutex windowsLock;
int disableCount = 0;

void setWindowsEnabled(bool enable) {
  if (mainWindow) static_cast<IWindow*>(mainWindow)->enable(enable);
  if (messageWindow) enable ? messageWindow->enableWindow() : messageWindow->disableWindow();
  if (replyWindow) enable ? replyWindow->enableWindow() : replyWindow->disableWindow();
}

// Posts the dialog its close request (what IFrameWindow::close does) without a call through the
// object: once the request is posted, the main thread may destroy the window and the object at
// any moment, so the worker must not touch the object again, not even on its way out of a call.
void closeDialog(ProgressDialog* dialog) {
  const HWND window = dialog->handle();
  if (window) WinPostMsg(window, WM_CLOSE, 0, 0);
}

}  // namespace

// Memory of its own from the system, returned to it at once when the block goes: the blocks of
// a log's lines are large and go all together, and a heap would keep their pages after a load
// on one worker thread and fill others on the next.
class MappedBlock {
 public:
  explicit MappedBlock(size_t bytes)
      : size_(bytes),
        memory_(mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0)) {
    if (memory_ == MAP_FAILED) ITHROW(IOutOfMemory());
  }
  ~MappedBlock() { munmap(memory_, size_); }
  MappedBlock(const MappedBlock&) = delete;
  MappedBlock& operator=(const MappedBlock&) = delete;
  char* bytes() const { return static_cast<char*>(memory_); }
  size_t size() const { return size_; }

 private:
  size_t size_;
  void* memory_;
};

// The texts of the log's lines, kept in large blocks: each line's IString object stands in a
// block of line objects and its bytes in a block of texts (IString::inStorage), so that a log of
// two million lines costs a few dozen blocks rather than four million allocations. Clearing
// keeps the blocks for the next load, which fills them again without asking the system for
// fresh pages; the blocks that the new log leaves unused are given back after it (trim).
struct LogDocument::LineStore {
  enum : size_t { blockLines = 65536, textBlockBytes = 4u << 20 };
  std::vector<std::unique_ptr<MappedBlock>> lineBlocks, textBlocks;
  size_t lineBlock = 0, linesUsed = 0;  // the line block in use and its lines
  size_t textBlock = 0, textUsed = 0;   // the text block in use and its bytes

  // A new line of the text's bytes up to the first NUL; IOutOfMemory when there is no room.
  IString* add(const char* text, size_t length) {
    if (lineBlocks.empty() || linesUsed == blockLines) {
      if (!lineBlocks.empty()) ++lineBlock, linesUsed = 0;
      if (lineBlock == lineBlocks.size())
        lineBlocks.push_back(std::make_unique<MappedBlock>(sizeof(IString) * blockLines));
    }
    const size_t bytes = IString::storageSize(unsigned(length));
    if (textBlocks.empty() || textBlocks[textBlock]->size() - textUsed < bytes) {
      if (!textBlocks.empty()) ++textBlock, textUsed = 0;
      // A chunk is at most 1,023 bytes, far below a block.
      if (textBlock == textBlocks.size())
        textBlocks.push_back(std::make_unique<MappedBlock>(size_t(textBlockBytes)));
    }
    IString* line = new (lineAt(lineBlock, linesUsed)) IString(IString::inStorage(
        textBlocks[textBlock]->bytes() + textUsed, text, unsigned(length)));
    textUsed += bytes;
    ++linesUsed;
    return line;
  }
  // Drops the line added last (when the array could not take it).
  void dropLast() { --linesUsed; }
  // The lines go; the blocks stay for the next load. A line's text is kept in a text block (or
  // is empty), so its IString has nothing to free and is not destroyed one by one.
  void clear() { lineBlock = linesUsed = textBlock = textUsed = 0; }
  // Gives back the blocks past those in use.
  void trim() {
    lineBlocks.resize(lineBlocks.empty() ? 0 : std::min(lineBlocks.size(), lineBlock + 1));
    textBlocks.resize(textBlocks.empty() ? 0 : std::min(textBlocks.size(), textBlock + 1));
    if (linesUsed == 0 && lineBlock == 0) lineBlocks.clear();
    if (textUsed == 0 && textBlock == 0) textBlocks.clear();
  }
 private:
  IString* lineAt(size_t block, size_t index) const {
    return reinterpret_cast<IString*>(lineBlocks[block]->bytes()) + index;
  }
};

LogDocument::LogDocument()
    : lines(linesGrowBy, 0),
      messages(messagesGrowBy, 0),
      current_(0),
      titleList(nullptr),
      messageBox(nullptr),
      store(new LineStore),
      pendingLoads(0),
      runningWorkers(std::make_shared<std::atomic<int>>(0)) {
  clearLines();
  clearMessages();
  if (DosCreateMutexSem(nullptr, &documentMutex, 0, FALSE) != NO_ERROR) {
    showError(nullptr, "Mutexセマフォーが作成できません");
    throw -1;
  }
  if (DosCreateEventSem(nullptr, &loadDoneEvent, 0, FALSE) != NO_ERROR ||
      DosCreateEventSem(nullptr, &splitDoneEvent, 0, FALSE) != NO_ERROR) {
    showError(nullptr, "Eventセマフォーが作成できません");
    throw -1;
  }
}

LogDocument::~LogDocument() {
  // A worker enables the windows before its last steps, so the run may end while one is still
  // finishing: its thread must have let go of it before the lines and records go.
  for (int waited = 0; workersRunning() && waited < workerEndWait; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  clearMessages();
  clearLines();
  deleteRetiredMessages();
}

void LogDocument::deleteRetiredMessages() {
  std::vector<MessageInfo*> retired;
  {
    std::lock_guard<std::mutex> lock(handoffLock);
    retired.swap(retiredMessages);
  }
  for (MessageInfo* record : retired) delete record;
  // Their texts lay in the heap of the split that made them, and the next split may fill
  // another: give the freed pages back, so that one log after another keeps one log's memory.
  if (!retired.empty()) malloc_trim(0);
}

void LogDocument::clearLines() {
  lines.clear();
  store->clear();
}

void LogDocument::clearMessages() {
  for (int i = 1; i <= messages.count(); ++i) delete messages.at(i);
  messages.clear();
}

void LogDocument::empty() {
  fileName_ = IString();
  clearLines();
  clearMessages();
  current_ = 0;
}

// --- starting the workers (main thread) ---

ProgressDialog* LogDocument::newProgressDialog(unsigned long textId) {
  ProgressDialog* dialog = new ProgressDialog(mainWindow);
  try {
    dialog->setTitle(resourceLibrary.loadText(IDS_PROGRESS_TITLE));
    dialog->setText(resourceLibrary.loadText(textId));
  } catch (...) {
    delete dialog;
    throw;
  }
  return dialog;
}

void LogDocument::startWorker(ProgressDialog* dialog, IThreadFn* fn) {
  IReference<IThreadFn> reference(fn);
  try {
    IThread thread(reference, true);
  } catch (...) {
    delete dialog;
    throw;
  }
}

int LogDocument::open(const IString& name) {
  fileName_ = name;
  ProgressDialog* dialog = newProgressDialog(IDS_LOADING);
  {
    std::lock_guard<std::mutex> lock(handoffLock);
    ++pendingLoads;
  }
  try {
    startWorker(dialog, new LoadThreadFn(*this, dialog));
  } catch (...) {
    std::lock_guard<std::mutex> lock(handoffLock);
    --pendingLoads;
    handoff.notify_all();
    throw;
  }
  return 0;
}

int LogDocument::split(IListBox* list) {
  titleList = list;
  // The records go at once; deleting them is left to the split worker, which does it while it
  // waits for the load, rather than here, where it would hold up the load's start.
  {
    std::lock_guard<std::mutex> lock(handoffLock);
    for (int i = 1; i <= messages.count(); ++i) retiredMessages.push_back(messages.at(i));
  }
  messages.clear();
  emptyTitleList();
  ProgressDialog* dialog = newProgressDialog(IDS_SPLITTING);
  startWorker(dialog, new SplitThreadFn(*this, dialog));
  return 0;
}

void LogDocument::emptyTitleList() {
  if (titleList) titleList->removeAll();
}

// --- the load worker ---

void LogDocument::readLines(std::FILE* file, ProgressDialog* dialog) {
  long long size = 0;
  if (fseeko(file, 0, SEEK_END) == 0) size = ftello(file);
  fseeko(file, 0, SEEK_SET);
  clearLines();

  // The chunks are cut from a block as fgets would read them from the stream: a block always
  // holds a whole chunk unless the file ends first.
  std::vector<char> buffer(readBlock + chunkLimit);
  size_t begin = 0, end = 0;
  long long position = 0;  // the stream position after the last chunk
  unsigned long shown = ~0UL;
  bool atEnd = false;
  // The chunks read before a failure are still taken; the calls that show their progress may
  // change errno, so the read's own error is kept for the box that names it.
  int readError = 0;
  for (;;) {
    if (end - begin < chunkLimit && !atEnd) {
      std::memmove(buffer.data(), buffer.data() + begin, end - begin);
      end -= begin;
      begin = 0;
      const size_t got = std::fread(buffer.data() + end, 1, readBlock, file);
      end += got;
      if (got < readBlock) atEnd = true;
      if (got < readBlock && std::ferror(file)) readError = errno;
    }
    if (begin == end) break;
    const char* chunk = buffer.data() + begin;
    const size_t limit = std::min(end - begin, size_t(chunkLimit));
    const void* lf = std::memchr(chunk, '\n', limit);
    const size_t length = lf ? size_t(static_cast<const char*>(lf) - chunk) + 1 : limit;
    begin += length;
    position += (long long)length;
    if (dialog->cancelled.load(std::memory_order_relaxed)) break;  // that chunk is dropped
    try {
      IString* line = store->add(chunk, length);
      if (lines.add(line) < 0) {
        store->dropLast();
        ITHROW(IOutOfMemory());
      }
    } catch (IException&) {
      messageBox.show("メモリーが足りません", errorStyle);
      return;
    }
    // A file whose size cannot be taken (a device, a pipe) shows no progress.
    const unsigned long percent = size > 0 ? (unsigned long)(position * 100 / size) : 0;
    if (percent != shown) {
      dialog->setProgress(percent);
      shown = percent;
    }
  }
  if (readError) errno = readError;
}

void LogDocument::readLog(ProgressDialog* dialog) {
  disableWindows();
  DosRequestMutexSem(documentMutex, SEM_INDEFINITE_WAIT);
  {
    std::lock_guard<std::mutex> lock(handoffLock);
    --pendingLoads;
  }
  handoff.notify_all();
  DosResetEventSem(loadDoneEvent);
  dialog->show();

  // A file that is missing (and not to be made) or cannot be opened ends the load like a
  // cancelled one: nothing of the previous log stays under the new name.
  bool abandoned = false;
  if (fileExists(fileName_)) {
    if (std::FILE* file = openFile(fileName_, "rb")) {
      readLines(file, dialog);
      if (std::ferror(file)) messageBox.show(_strerror(fileName_), errorStyle);
      std::fclose(file);
    } else {
      messageBox.show(_strerror(fileName_), errorStyle);
      abandoned = true;
    }
  } else if (struct stat status; statFile(fileName_, &status) == 0) {
    // A FIFO, a device or a directory: there, but no log to read (a FIFO would hold the load).
    messageBox.show(fileName_ + ": 通常のファイルではありません\n", errorStyle);
    abandoned = true;
  } else if (messageBox.show("ファイルが存在しません．新規作成しますか？", missingFileStyle) ==
             IMessageBox::yes) {
    clearLines();
    clearMessages();
    current_ = 0;
  } else {
    abandoned = true;
  }

  const bool ended = abandoned || dialog->cancelled.load();
  if (ended) empty();
  store->trim();
  if (!ended) {
    notifyWindows(CMD_LOG_OPENED, 0);
    BBS_FileOpen(fileName_);
  }
  closeDialog(dialog);
  DosPostEventSem(loadDoneEvent);
  DosReleaseMutexSem(documentMutex);
  enableWindows();
}

// --- the split worker ---

void LogDocument::splitLog(ProgressDialog* dialog) {
  disableWindows();
  deleteRetiredMessages();
  {
    std::unique_lock<std::mutex> lock(handoffLock);
    handoff.wait(lock, [this] { return pendingLoads == 0; });
  }
  DosRequestMutexSem(documentMutex, SEM_INDEFINITE_WAIT);
  DosResetEventSem(splitDoneEvent);

  bool chosen = false;
  if (!fileName_.isEmpty()) {
    BBSSelectDialog select(mainWindow);
    const IString currentName = IString(bbsProfile->name()).upperCase();
    for (int i = 0; i < bbsProfile->count(); ++i) {
      const IString name(bbsProfile->nameAt(i));
      select.addName(name, name == currentName);
    }
    if (select.showModally() == DID_OK) {
      IString name;
      select.selectedName(name);
      bbsProfile->setName(name);
      chosen = true;
    }
  }
  if (!chosen) {
    closeDialog(dialog);
    DosPostEventSem(splitDoneEvent);
    DosReleaseMutexSem(documentMutex);
    enableWindows();
    return;
  }

  const IString service = bbsProfile->name();
  const IString listTemplate = appSettings->listText();
  const int n = lines.count();
  bbsProfile->beginWalk();
  int i = 1;
  MessageInfo* record = nullptr;
  bool recordClear = false;
  bool failed = false;
  unsigned long shown = ~0UL;
  dialog->show();
  while (i < n && !dialog->cancelled.load(std::memory_order_relaxed)) {
    if (!record) {
      try {
        record = new MessageInfo;
        recordClear = true;  // a new record is empty
      } catch (IException& exception) {
        // Without a record nothing can be tested: the split ends like a cancelled one.
        showException(exception);
        failed = true;
        break;
      }
    }
    // A header check changes the record only when it matches, so a record cleared once stays
    // clear through the checks that fail.
    bool header = false;
    if (!recordClear) record->clear();
    recordClear = true;
    while (!header && i < n) {
      const int k = i++;
      header = bbsProfile->checkHeader(lines, k, service, *record);
    }
    recordClear = !header;
    if (header) {
      bool footer = false;
      while (!footer && i < n) {
        const int k = i++;
        footer = bbsProfile->checkFooter(lines, k, service, *record);
      }
      --i;  // the line that ended this message may begin the next
      if (!footer) record->footerLine = n + 1;
      const IString line = titleLine(listTemplate, *record);
      messages.add(record);
      record = nullptr;
      if (titleList) titleList->addAsLast(line);
    }
    const unsigned long percent = (unsigned long)((long long)i * 100 / n);
    if (percent != shown) {
      dialog->setProgress(percent);
      shown = percent;
    }
  }

  bbsProfile->endWalk();
  const bool cancelled = failed || dialog->cancelled.load();
  closeDialog(dialog);
  if (cancelled) {
    clearMessages();
    emptyTitleList();
  } else {
    notifyWindows(CMD_LOG_SPLIT, 0);
    BBS_BBSSelect(service);
  }
  DosPostEventSem(splitDoneEvent);
  DosReleaseMutexSem(documentMutex);
  enableWindows();
  delete record;
}

// --- the windows ---

void LogDocument::notifyWindows(unsigned long command, unsigned long parameter) {
  try {
    for (IWindow* window : {static_cast<IWindow*>(mainWindow), static_cast<IWindow*>(messageWindow),
                            static_cast<IWindow*>(replyWindow)})
      if (window) window->postEvent(WM_COMMAND, command, parameter);
  } catch (IException& exception) {
    showException(exception);
  }
}

bool LogDocument::messageText(unsigned long n, IString& out) const {
  if (n == 0 || n > messageCount()) return false;
  const MessageInfo& info = *messages.at(int(n));
  const int first = std::max(info.headerLine, 1);
  const int end = std::min(info.footerLine, lines.count() + 1);
  out = IString();
  for (int k = first; k < end; ++k) out += *lines.at(k);
  return true;
}

bool LogDocument::setCurrent(unsigned long n) {
  if (n == 0 || n > messageCount()) return false;
  current_ = int32_t(n);
  notifyWindows(CMD_CURRENT_MESSAGE, n);
  return true;
}

const MessageInfo& LogDocument::currentMessage() const {
  if (current_ >= 1 && (unsigned long)current_ <= messageCount()) return *messages.at(current_);
  return emptyMessageInfo;
}

unsigned long LogDocument::messageCount() const { return (unsigned long)messages.count(); }

void disableWindows() {
  std::lock_guard<std::mutex> lock(windowsLock);
  if (disableCount++ == 0) setWindowsEnabled(false);
}

void enableWindows() {
  std::lock_guard<std::mutex> lock(windowsLock);
  if (disableCount > 0 && --disableCount == 0) setWindowsEnabled(true);
}
