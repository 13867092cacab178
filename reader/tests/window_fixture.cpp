/*
 * Builds the whole program inside a scratch directory for each test, drives it through queued
 * dialog answers and sent commands, and takes it down again. The program's objects are globals, so
 * a test calls buildProgram before any helper that uses the windows, while settings must be stored
 * before that call. Dialogs run inside the command that opens them, which is why their answers are
 * queued first. Relative profile names resolve to the scratch directory, so it is entered first
 * and left last.
 */
#include "reader/tests/window_fixture.h"

#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/iclui/tests/list_view_check.h"
#include "print/ProfileFile.h"
#include "print/records.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/MainWindow.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "resources/commands.h"
#include "resources/dialogs_document.h"
#include "reader/LogDocument.h"
#include "reader/Program.h"

void ProgramWindowTest::SetUp() {
  pm::automation::clearAnswers();
  pm::automation::clearShownModals();
  // An unexpected window also names the text it showed, which tells which question it was.
  pm::automation::setFailureHandler([](const std::string& message) {
    // The newest entry is the window that caused the failure. Aborting ends the test run at once,
    // where an unanswered modal window would leave it waiting.
    const auto shown = pm::automation::shownModals();
    std::fprintf(stderr, "window system automation: %s\n", message.c_str());
    if (!shown.empty()) std::fprintf(stderr, "  its text: %s\n", shown.back().text.c_str());
    std::abort();
  });
  // A failure here is fatal and keeps the test body from running, so no profile is written outside
  // the scratch directory.
  ASSERT_TRUE(scratch_.enter("kapo-window"));
  setenv("KAPO_PDF_DIR", scratch_.path().c_str(), 1);
}

void ProgramWindowTest::TearDown() {
  // Closing the program may still use up an answer, so the check for leftovers comes after it. The
  // failure handler stays through the last pump to catch late windows, and the directory is left
  // only when nothing more will be written.
  tearDownProgram();
  EXPECT_EQ(pm::automation::pendingAnswers(), 0u) << "an answer was queued for nothing";
  pm::automation::clearAnswers();
  pump();
  pm::automation::setFailureHandler(nullptr);
  scratch_.leave();
}

void ProgramWindowTest::buildProgram() {
  installFailureBoxes();
  // A font file that the test has already put there is kept.
  if (!std::filesystem::exists("ZUMBARO.INI")) storePrinterFont();
  appSettings = new AppSettings;
  logDocument = new LogDocument;
  bbsProfile = new BBSProfile;
  mainWindow = new MainWindow;
  connectDocument();
}

void ProgramWindowTest::tearDownProgram() {
  // A reply left changed by a test is dropped without the save question.
  if (replyWindow && replyWindow->isValid()) replyWindow->editorWindow().resetChangedFlag();
  if (mainWindow && mainWindow->isValid()) mainWindow->close();
  // Lets messages posted by the closing be handled while the objects they concern still exist.
  pump(50);
  deleteProgramObjects();
}

std::string ProgramWindowTest::writeFile(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = scratch_.path() / name;
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before the path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

std::string ProgramWindowTest::readFile(const std::string& name) const {
  std::ifstream in(scratch_.path() / name, std::ios::binary);
  std::stringstream bytes;
  // A missing file yields an empty string, the same as an empty file.
  bytes << in.rdbuf();
  return bytes.str();
}

std::string ProgramWindowTest::samplePath(const std::string& sample) {
  return (std::filesystem::path(KAPO_SAMPLES_DIR) / sample).string();
}

void ProgramWindowTest::chooseService(const char* service) {
  // Copied because the answer runs later, when the dialog appears, and the caller's pointer may be
  // gone by then.
  const std::string name(service);
  pm::automation::answerDialog([name](HWND dialog) {
    const LONG index = LONGFROMMR(WinSendDlgItemMsg(dialog, ID_BBS_LIST, LM_SEARCHSTRING,
                                                    MPFROM2SHORT(LSS_CASESENSITIVE, LIT_FIRST),
                                                    MPFROMP(name.c_str())));
    WinSendDlgItemMsg(dialog, ID_BBS_LIST, LM_SELECTITEM, MPFROMLONG(index), MPFROMLONG(TRUE));
    EXPECT_TRUE(viewShowsSelection(WinWindowFromID(dialog, ID_BBS_LIST), name.c_str()));
    pm::automation::click(WinWindowFromID(dialog, DID_OK));
  });
}

void ProgramWindowTest::command(IWindow* window, unsigned long id) {
  window->sendEvent(WM_COMMAND, IEventParameter1(id), IEventParameter2(0UL));
}

bool ProgramWindowTest::openSample(const std::string& sample, const char* service) {
  // Both answers are queued before the command, in the order in which the dialogs ask.
  pm::automation::answerFileDialog(samplePath(sample).c_str());
  chooseService(service);
  command(mainWindow, CMD_OPEN);
  return waitFor([] {
    // The document is read only once its workers have let go of it.
    return !logDocument->workersRunning() && logDocument->messageCount() > 0 &&
           mainWindow->IWindow::isEnabled() &&
           messageWindow->editorWindow().textLength() > 0 && logDocument->current() == 1;
  }, 10000);
}

void ProgramWindowTest::storeSettings(const std::function<void(AppSettings&)>& change) {
  // A separate object, so the global settings stay untouched. Loading first keeps the values that
  // the change does not mention.
  AppSettings settings;
  settings.load();
  change(settings);
  settings.save();
}

std::string ProgramWindowTest::lastBoxText() {
  const auto shown = pm::automation::shownModals();
  // Goes from newest to oldest past other kinds of window: after a message box and then a file
  // dialog, it still returns the box's text.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (it->kind == pm::automation::ModalKind::MessageBox) return it->text;
  return "";
}

void storePrinterFont() {
  FontRecord font;
  std::strcpy(font.attrs.szFacename, "IPAGothic");
  std::strcpy(font.familyName, "IPAGothic");
  font.attrs.usCodePage = 932;
  font.attrs.fsFontUse = FATTR_FONTUSE_OUTLINE;
  // A fixed-point 10.0, with the whole points in the upper 16 bits.
  font.pointSize = MAKEFIXED(10, 0);
  font.foreColor = CLR_BLACK;
  const auto bytes = packFont(font);
  ProfileFile profile(ICurrentApplication::current().anchorBlock(), "ZUMBARO.INI", "KAPO");
  // A failure leaves only this function; the caller goes on, with the test marked as failed.
  ASSERT_TRUE(profile.writeData("SPOOL_FONT", bytes.data(), fontRecordSize));
}
