/*
 * Builds the reader's global objects for a test, runs the load and split workers to their end and
 * takes everything down again. SetUp puts a recorder in place of the failure boxes and enters a
 * scratch directory; buildProgram then makes the settings, the document and the profile, on
 * request with three frames whose messages are recorded. The functions that start workers first
 * set the two done events, on which waitForWorkers then polls. TearDown depends on its order:
 * workers end first, recorders leave before their frames, and the profile writes its name while
 * the scratch directory is still current.
 */
#include "reader/tests/document_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>

#include "platform/iclui/ICurrentApplication.h"
#include "platform/iclui/IEvent.h"
#include "platform/iclui/IWindow.h"
#include "platform/iclui/tests/list_view_check.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/LogDocument.h"
#include "reader/References.h"
#include "resources/commands.h"
#include "resources/dialogs_document.h"
#include "resources/programResources.h"

namespace {

// Held for every access to boxes, so that a box recorded on one thread can be read on another.
std::mutex boxesLock;
std::vector<std::string> boxes;

// Takes the place of the real box, so nothing waits for a user. An entry reads "title|text".
void recordBox(IWindow*, const FailureBox& box) {
  std::lock_guard<std::mutex> lock(boxesLock);
  boxes.push_back(stringOf(box.title) + "|" + stringOf(box.text));
}

bool isDocumentCommand(unsigned long command) {
  return command == CMD_LOG_OPENED || command == CMD_LOG_SPLIT || command == CMD_CURRENT_MESSAGE;
}

// Window ids of the frames that stand for the program's windows (no resources of their own).
enum : unsigned long { firstWindowId = 0x7100, titleListId = 0x7180 };

// A worker that is not started this time counts as ended.
void markDone(HEV event) {
  // The event is posted when its count is 0 and otherwise left alone; waitForWorkers asks for no
  // more than a count above 0.
  ULONG posts = 0;
  DosQueryEventSem(event, &posts);
  if (posts == 0) DosPostEventSem(event);
}

}  // namespace

std::string stringOf(const IString& text) { return std::string(text, text.length()); }

// --- WindowRecorder ---

WindowRecorder::WindowRecorder(IWindow* window) : window_(window) { handleEventsFor(window); }

// The window must still exist here, so recorders are destroyed before the frames they listen to.
WindowRecorder::~WindowRecorder() {
  if (window_) stopHandlingEventsFor(window_);
}

// Notes a WM_ENABLE and lets it pass on, since the frame still has to act on it. The document's
// commands are noted and end here; everything else passes unrecorded.
bool WindowRecorder::dispatchHandlerEvent(IEvent& event) {
  if (event.eventId() == WM_ENABLE) {
    // Command 0 marks a change of the enabled state, with the new state as the parameter.
    // commands() and enableChanges() tell the entries apart by it.
    entries_.push_back({0, event.parameter1().asUnsignedLong()});
    return false;
  }
  if (event.eventId() == WM_COMMAND && isDocumentCommand(event.parameter1().number1())) {
    entries_.push_back({event.parameter1().number1(), event.parameter2().asUnsignedLong()});
    return true;
  }
  return false;
}

std::vector<WindowRecorder::Entry> WindowRecorder::entries() const { return entries_; }

std::vector<unsigned long> WindowRecorder::commands() const {
  std::vector<unsigned long> out;
  for (const Entry& e : entries_)
    if (e.command) out.push_back(e.command);
  return out;
}

std::vector<bool> WindowRecorder::enableChanges() const {
  std::vector<bool> out;
  for (const Entry& e : entries_)
    if (!e.command) out.push_back(e.parameter != 0);
  return out;
}

void WindowRecorder::clear() { entries_.clear(); }

// --- DocumentTest ---

DocumentTest::DocumentTest() : resources_(0, &programResources()) {}

void DocumentTest::SetUpTestSuite() {
  setenv("CUPS_SERVER", "/nonexistent/kapo-no-cups.sock", 1);  // the PDF queue is the default
  ICurrentApplication::current();
}

void DocumentTest::SetUp() {
  // Queued answers and shown windows outlive a single test, so what an earlier test left is
  // dropped first.
  pm::automation::clearAnswers();
  pm::automation::clearShownModals();
  {
    std::lock_guard<std::mutex> lock(boxesLock);
    boxes.clear();
  }
  setFailureBoxPresenter(recordBox);
  // A modal window that no answer was queued for fails the test, which goes on to its end.
  pm::automation::setFailureHandler(
      [](const std::string& message) { ADD_FAILURE() << "automation: " << message; });
  ASSERT_TRUE(scratch_.enter("kapo-document"));
}

void DocumentTest::TearDown() {
  EXPECT_TRUE(waitForWorkers()) << "a worker is still running";
  // Has to come before deleteProgram, which destroys the frames.
  recorders_.clear();
  pump(30);
  deleteProgram();
  // An answer still queued means that a dialog the test expected did not appear.
  EXPECT_EQ(pm::automation::pendingAnswers(), 0u) << "an answer was queued for nothing";
  pm::automation::clearAnswers();
  pump();
  // Reset after the program is gone, so a box shown during its deletion is still recorded and not
  // put on the screen.
  setFailureBoxPresenter(nullptr);
  pm::automation::setFailureHandler(nullptr);
  scratch_.leave();
}

void DocumentTest::buildProgram(bool windows) {
  appSettings = new AppSettings;
  appSettings->load(nullptr);
  logDocument = new LogDocument;
  bbsProfile = new BBSProfile;
  if (!windows) return;
  std::vector<IWindow*> handed;
  // Frames 0x7100 to 0x7102, each with its own recorder, so a test can see what every window was
  // told.
  for (unsigned long k = 0; k < 3; ++k) {
    windows_.push_back(std::make_unique<IFrameWindow>(firstWindowId + k));
    handed.push_back(windows_.back().get());
    recorders_.push_back(std::make_unique<WindowRecorder>(windows_.back().get()));
  }
  titleList_ = std::make_unique<IListBox>(titleListId, windows_[0].get(), windows_[0].get());
  windows_[0]->setClient(titleList_.get());
  logDocument->setWindows({handed, handed, windows_[0].get()});
}

void DocumentTest::deleteProgram() {
  // The workers use the document and the windows, so both have to stay until the workers have
  // ended.
  waitFor([] { return !logDocument || !logDocument->workersRunning(); });
  // The document lets go of the frames before they are destroyed.
  if (logDocument) logDocument->setWindows({});
  // The list is a child of the first frame and goes before it.
  titleList_.reset();
  windows_.clear();
  delete bbsProfile;  // writes the service name back
  // The globals are set to null, so a test may call this itself and TearDown can call it again
  // without harm.
  bbsProfile = nullptr;
  delete logDocument;
  logDocument = nullptr;
  delete appSettings;
  appSettings = nullptr;
}

bool DocumentTest::waitForWorkers(int milliseconds) {
  if (!logDocument || !workersStarted_) return true;
  return waitFor(
      [this] {
        ULONG loads = 0, splits = 0;
        DosQueryEventSem(loadDoneEvent, &loads);
        DosQueryEventSem(splitDoneEvent, &splits);
        // Posted events alone are not enough: the workers must have ended and the first frame must
        // be enabled again.
        return loads > 0 && splits > 0 && !logDocument->workersRunning() &&
               (windows_.empty() || windows_[0]->isEnabled());
      },
      milliseconds);
}

bool DocumentTest::openAndSplit(const std::string& path) {
  // A count left from an earlier run would satisfy the wait at once, so both events are reset
  // before a worker can start.
  DosResetEventSem(loadDoneEvent);
  DosResetEventSem(splitDoneEvent);
  workersStarted_ = true;
  if (logDocument->open(IString(path.c_str())) != 0) return false;
  if (logDocument->split(&titleList()) != 0) return false;
  return waitForWorkers();
}

bool DocumentTest::openOnly(const std::string& path) {
  DosResetEventSem(loadDoneEvent);
  // No split follows, so nothing would post this event and the wait would run into its time limit.
  markDone(splitDoneEvent);
  workersStarted_ = true;
  if (logDocument->open(IString(path.c_str())) != 0) return false;
  return waitForWorkers();
}

HWND DocumentTest::findProgressDialog(const char* text) const {
  // Top-level windows cannot be listed from the desktop here; window handles are handed out in
  // increasing order, so the dialogs made after the frames are found above the first's handle.
  const HWND first = window(0).handle();
  for (HWND window = first; window < first + 20000; ++window) {
    // The resource id finds the progress dialogs; the text line then picks the wanted one among
    // them.
    if (!WinIsWindow(0, window) || WinQueryWindowUShort(window, QWS_ID) != DLG_PROGRESS) continue;
    char line[64] = {};
    WinQueryDlgItemText(window, ID_PROGRESS_TEXT, sizeof line, line);
    if (std::string(line) == text) return window;
  }
  return 0;
}

void DocumentTest::pressCancel(HWND dialog) {
  // Sent and not posted, so the dialog has handled the press when this returns. The id 2 is that
  // of its Cancel button.
  WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(2), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
}

bool DocumentTest::splitAgain() {
  workersStarted_ = true;
  // The reverse of openOnly: no load runs this time, so its event is marked and the split's alone
  // is awaited.
  markDone(loadDoneEvent);
  DosResetEventSem(splitDoneEvent);
  if (logDocument->split(&titleList()) != 0) return false;
  return waitForWorkers();
}

std::string DocumentTest::writeFile(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = scratch_.path() / name;
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before its path is handed out.
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

std::string DocumentTest::samplePath(const std::string& name) {
  return (std::filesystem::path(KAPO_SAMPLES_DIR) / name).string();
}

void DocumentTest::chooseService(int index) {
  // Queues the answer and returns; the script runs once the dialog is up, so index is captured by
  // value. A negative index clears the selection.
  pm::automation::answerDialog([index](HWND dialog) {
    WinSendDlgItemMsg(dialog, ID_BBS_LIST, LM_SELECTITEM, MPFROMLONG(index < 0 ? static_cast<LONG>(LIT_NONE) : index),
                      MPFROMLONG(index < 0 ? FALSE : TRUE));
    EXPECT_TRUE(viewShowsSelection(WinWindowFromID(dialog, ID_BBS_LIST)));
    pm::automation::click(WinWindowFromID(dialog, DID_OK));
  });
}

std::vector<std::string> DocumentTest::titles() const {
  std::vector<std::string> out;
  IListBox& list = titleList();
  for (unsigned long i = 0; i < list.count(); ++i) out.push_back(stringOf(list.itemText(i)));
  return out;
}

void DocumentTest::expectSameCommandsEverywhere() const {
  // Every recorder is held against the first. Without windows the loop does not run, and
  // recorders_[0] is not touched.
  for (const auto& recorder : recorders_) {
    EXPECT_EQ(recorder->commands(), recorders_[0]->commands());
  }
}

std::vector<std::string> DocumentTest::failureBoxes() {
  // The copy that is returned is made while the lock is held.
  std::lock_guard<std::mutex> lock(boxesLock);
  return boxes;
}
