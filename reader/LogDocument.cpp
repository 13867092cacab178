#include "reader/LogDocument.h"

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <thread>

#include "platform/iclui/IException.h"
#include "platform/os/filefind.h"
#include "platform/os/release.h"
#include "platform/iclui/IListBox.h"
#include "platform/iclui/IWindow.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/BBSSelectDialog.h"
#include "reader/ProgressDialog.h"
#include "reader/References.h"
#include "reader/TitleLine.h"
#include "resources/commands.h"

HMTX documentMutex = 0;
HEV loadDoneEvent = 0;
HEV splitDoneEvent = 0;

namespace {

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

// Posts the dialog its close request (what IFrameWindow::close does) without a call through the
// object: once the request is posted, the main thread may destroy the window and the object at
// any moment, so the worker must not touch the object again, not even on its way out of a call.
void closeDialog(ProgressDialog* dialog) {
  const HWND window = dialog->handle();
  if (window) WinPostMsg(window, WM_CLOSE, 0, 0);
}

}  // namespace

namespace {

// The records of a split and the arena of their header fields, destroyed together on the
// release thread, the records first.
struct ReleasedRecords {
  std::unique_ptr<os::Released> records;
  std::unique_ptr<TextArena> fields;
  ~ReleasedRecords() {
    const bool any = records || fields;
    records.reset();
    fields.reset();
    // Their blocks lay in the heap of the split that made them, and the next split may fill
    // another: give the freed pages back, so that one log after another keeps one log's memory.
    if (any) malloc_trim(0);
  }
};

// The title lines of a split on their way to the list: appended a batch at a time, so that the
// list takes its lock once for many lines.
class TitleBatch {
 public:
  enum : size_t { batchLines = 256 };
  explicit TitleBatch(IListBox* list) : list_(list) { ends_.reserve(batchLines); }
  void add(const std::string& line) {
    if (!list_) return;
    bytes_.append(line.data(), line.size() + 1);  // with its NUL
    ends_.push_back(bytes_.size());
    if (ends_.size() == batchLines) flush();
  }
  void flush() {
    if (ends_.empty()) return;
    texts_.clear();
    size_t begin = 0;
    for (size_t end : ends_) {
      texts_.push_back(bytes_.data() + begin);
      begin = end;
    }
    list_->addAllAsLast(texts_.data(), texts_.size());
    bytes_.clear();
    ends_.clear();
  }

 private:
  IListBox* list_;
  std::string bytes_;
  std::vector<size_t> ends_;
  std::vector<const char*> texts_;
};

}  // namespace

LogDocument::LogDocument()
    : current_(0),
      titleList(nullptr),
      messageBox(nullptr),
      disableCount(0),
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
  // The run is ending: what goes now is freed here, and what went before is waited for.
  ReleasedRecords records{messages.take(), std::move(fields)};
  lines.clear();
  os::waitForReleases();
}

void LogDocument::clearLines() { os::releaseLater(lines.take()); }

void LogDocument::clearMessages() {
  if (messages.count() == 0 && !fields) return;
  std::unique_ptr<ReleasedRecords> records;
  try {
    records.reset(new ReleasedRecords{messages.take(), std::move(fields)});
  } catch (...) {
    // No memory even for the hand-over: the records go here.
    ReleasedRecords here{messages.take(), std::move(fields)};
    return;
  }
  os::releaseLater(std::move(records));
}

void LogDocument::empty() {
  fileName_ = IString();
  clearLines();
  clearMessages();
  current_ = 0;
}

// --- starting the workers (main thread) ---

ProgressDialog* LogDocument::newProgressDialog(unsigned long textId) {
  ProgressDialog* dialog = new ProgressDialog(windows_.dialogOwner);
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
  clearMessages();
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
  // The previous log's lines go; their memory takes the new ones.
  lines.clear();

  // The chunks are cut from a block as fgets would read them from the stream: a block always
  // holds a whole chunk unless the file ends first.
  std::vector<char> buffer(readBlock + chunkLimit);
  size_t begin = 0, end = 0;
  size_t nul = 0;          // the first NUL at or after begin, or end when there is none
  long long position = 0;  // the stream position after the last chunk
  // The progress changes when the position reaches nextPercent: the percentage is worked out
  // only there rather than after every chunk.
  unsigned long shown = ~0UL;
  long long nextPercent = 0;
  bool atEnd = false;
  // The chunks read before a failure are still taken; the calls that show their progress may
  // change errno, so the read's own error is kept for the box that names it.
  int readError = 0;
  for (;;) {
    if (end - begin < chunkLimit && !atEnd) {
      std::memmove(buffer.data(), buffer.data() + begin, end - begin);
      end -= begin;
      nul -= begin;
      begin = 0;
      const size_t got = std::fread(buffer.data() + end, 1, readBlock, file);
      if (nul == end) {
        const void* found = std::memchr(buffer.data() + end, '\0', got);
        nul = found ? size_t(static_cast<const char*>(found) - buffer.data()) : end + got;
      }
      end += got;
      if (got < readBlock) atEnd = true;
      if (got < readBlock && std::ferror(file)) readError = errno;
    }
    if (begin == end) break;
    const char* chunk = buffer.data() + begin;
    const size_t limit = std::min(end - begin, size_t(chunkLimit));
    const void* lf = std::memchr(chunk, '\n', limit);
    const size_t length = lf ? size_t(static_cast<const char*>(lf) - chunk) + 1 : limit;
    // A NUL ends the text; the bytes after it up to the chunk's end are lost.
    size_t text = length;
    if (nul < begin + length) {
      text = nul - begin;
      const void* found = std::memchr(chunk + length, '\0', end - begin - length);
      nul = found ? size_t(static_cast<const char*>(found) - buffer.data()) : end;
    }
    begin += length;
    position += (long long)length;
    if (dialog->cancelled.load(std::memory_order_relaxed)) break;  // that chunk is dropped
    if (!lines.add(chunk, text)) {
      messageBox.show("メモリーが足りません", errorStyle);
      return;
    }
    // A file whose size cannot be taken (a device, a pipe) shows no progress.
    if (position >= nextPercent) {
      const unsigned long percent = size > 0 ? (unsigned long)(position * 100 / size) : 0;
      if (percent != shown) {
        dialog->setProgress(percent);
        shown = percent;
      }
      // The first position whose percentage is above this one.
      nextPercent = size > 0 ? ((long long)percent + 1) * size / 100 : LLONG_MAX;
      while (size > 0 && nextPercent * 100 / size <= (long long)percent) ++nextPercent;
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
  else os::releaseLater(lines.trim());  // what a larger log before it left unused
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
  {
    std::unique_lock<std::mutex> lock(handoffLock);
    handoff.wait(lock, [this] { return pendingLoads == 0; });
  }
  DosRequestMutexSem(documentMutex, SEM_INDEFINITE_WAIT);
  DosResetEventSem(splitDoneEvent);

  bool chosen = false;
  if (!fileName_.isEmpty()) {
    BBSSelectDialog select(windows_.dialogOwner);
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
  const TitleFormat listFormat(appSettings->listText());
  const int n = lines.count();
  if (!fields) fields.reset(new TextArena);
  bbsProfile->beginWalk(fields.get());
  TitleBatch titles(titleList);
  std::string line;  // the title line of a record, its storage kept from one to the next
  int i = 1;
  MessageInfo* record = nullptr;
  bool recordClear = false;
  bool failed = false;
  unsigned long shown = ~0UL;
  dialog->show();
  while (i < n && !dialog->cancelled.load(std::memory_order_relaxed)) {
    if (!record) {
      try {
        record = messages.newRecord();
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
    if (!recordClear) record->clear();
    const int headerAt = bbsProfile->findHeader(lines, i, n, service, *record);
    const bool header = headerAt < n;
    i = header ? headerAt + 1 : n;
    recordClear = !header;
    if (header) {
      const int footerAt = bbsProfile->findFooter(lines, i, n, service, *record);
      const bool footer = footerAt < n;
      i = footer ? footerAt + 1 : n;
      --i;  // the line that ended this message may begin the next
      if (!footer) record->footerLine = n + 1;
      listFormat.format(*record, line);
      if (messages.add(record) < 0) {
        messageBox.show("メモリーが足りません", errorStyle);
        failed = true;
        break;
      }
      record = nullptr;
      titles.add(line);
    }
    const unsigned long percent = (unsigned long)((long long)i * 100 / n);
    if (percent != shown) {
      titles.flush();
      dialog->setProgress(percent);
      shown = percent;
    }
  }

  bbsProfile->endWalk();
  // A record left over (it found no header, or the list could not take it) is one of the
  // list's records, which go before the arena its fields may lie in.
  const bool cancelled = failed || dialog->cancelled.load();
  if (!cancelled) titles.flush();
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
}

// --- the windows ---

void LogDocument::notifyWindows(unsigned long command, unsigned long parameter) {
  try {
    for (IWindow* window : windows_.listeners)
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
  for (int k = first; k < end; ++k) out += lines.at(k)->text();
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

// The disable requests of the running workers; the windows are enabled at the last enable.
void LogDocument::disableWindows() {
  std::lock_guard<std::mutex> lock(windowsLock);
  if (disableCount++ == 0) setWindowsEnabled(false);
}

void LogDocument::enableWindows() {
  std::lock_guard<std::mutex> lock(windowsLock);
  if (disableCount > 0 && --disableCount == 0) setWindowsEnabled(true);
}

void LogDocument::setWindowsEnabled(bool enable) {
  for (IWindow* window : windows_.disabled)
    if (window) window->enable(enable);
}
