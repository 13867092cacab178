// The automation: message boxes answered from the queue, a modal window with no queued answer
// failing at once, answers of the wrong kind.
#include <chrono>
#include <cstring>

#include "platform/pm/tests/pmtest.h"

namespace {

using Clock = std::chrono::steady_clock;

// Exercises message boxes, dialogs, file dialogs and font dialogs with pm::automation in the
// user's place. Answers are queued before the window opens, since the opening call returns only
// once the window is done. The tests then compare the result with the queued answer, the windows
// recorded by shownModals() and the fixture's list of failures.
class AutomationTest : public PmTest {};

TEST_F(AutomationTest, AMessageBoxTakesTheQueuedAnswer) {
  pm::automation::answerMessageBox(MBID_NO);
  ULONG r = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "ファイルが存在します．上書きしますか？", "DIrovoro－v－", 0,
                          MB_YESNOCANCEL | MB_WARNING | MB_DEFBUTTON3);
  EXPECT_EQ(r, static_cast<ULONG>(MBID_NO));
  auto shown = pm::automation::shownModals();
  // An ASSERT, because the lines below index the first entry.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, pm::automation::ModalKind::MessageBox);
  EXPECT_EQ(shown[0].title, "DIrovoro－v－");
  // The mask drops the icon and default button bits, leaving the button set.
  EXPECT_EQ(shown[0].style & MB_BUTTONMASK, static_cast<ULONG>(MB_YESNOCANCEL));
  EXPECT_TRUE(failures.empty());
}

TEST_F(AutomationTest, AModalWindowWithoutAnAnswerFailsAtOnce) {
  // The three windows below share one limit of two seconds, which shows that none of them waits
  // for a user.
  auto start = Clock::now();
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "?", "t", 0, MB_OK), static_cast<ULONG>(MBID_ERROR));
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, 0, nullptr, testModule, DLG_SMALL, nullptr), static_cast<ULONG>(DID_ERROR));
  FILEDLG fd{};
  fd.cbSize = sizeof fd;
  fd.fl = FDS_OPEN_DIALOG;
  std::strcpy(fd.szFullFile, "*.DOC");
  WinFileDlg(HWND_DESKTOP, 0, &fd);
  EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_ERROR));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  // One failure for each window: message box, dialog and file dialog.
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_NE(failures[0].find("no answer"), std::string::npos);
}

TEST_F(AutomationTest, AnAnswerForAnotherKindOrButtonFails) {
  // A dialog answer doesn't fit a message box, though both stand for OK.
  pm::automation::answerDialog(DID_OK);
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "?", "t", 0, MB_OK), static_cast<ULONG>(MBID_ERROR));
  pm::automation::answerMessageBox(MBID_YES);  // the box has only OK
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "?", "t", 0, MB_OK), static_cast<ULONG>(MBID_ERROR));
  EXPECT_EQ(failures.size(), 2u);
}

TEST_F(AutomationTest, AScriptedDialogThatIsNeverDismissedFailsAfterTheLimit) {
  // A short limit of 200 ms keeps the test quick; the last line sets 5000 for what runs after it.
  pm::automation::setModalTimeout(200);
  // The script runs but does not dismiss the dialog, so only the limit can end it.
  pm::automation::answerDialog([](HWND) {});
  auto start = Clock::now();
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, 0, nullptr, testModule, DLG_SMALL, nullptr), static_cast<ULONG>(DID_ERROR));
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(failures.size(), 1u);
  pm::automation::setModalTimeout(5000);
}

TEST_F(AutomationTest, FileAndFontDialogsTakeTheirAnswers) {
  pm::automation::answerFileDialog("logs/今日.DOC");
  FILEDLG fd{};
  fd.cbSize = sizeof fd;
  fd.fl = FDS_SAVEAS_DIALOG;
  fd.pszTitle = const_cast<PSZ>("ファイルへ保存");
  fd.pszOKButton = const_cast<PSZ>("保  存");
  std::strcpy(fd.szFullFile, "logs/*.TXT");
  EXPECT_NE(WinFileDlg(HWND_DESKTOP, 0, &fd), 0u);
  EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
  EXPECT_STREQ(fd.szFullFile, "logs/今日.DOC");
  // The same structure is used again, so DID_CANCEL has to replace the DID_OK left in lReturn by
  // the first call.
  pm::automation::cancelFileDialog();
  WinFileDlg(HWND_DESKTOP, 0, &fd);
  EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, "ファイルへ保存");
  // The record holds the pattern the dialog was opened with, not the name it returned.
  EXPECT_EQ(shown[0].text, "logs/*.TXT");

  pm::automation::answerFontDialog("IPAGothic", 12, FATTR_SEL_BOLD);
  char family[32] = "";
  FONTDLG fnt{};
  fnt.cbSize = sizeof fnt;
  fnt.pszFamilyname = family;
  fnt.usFamilyBufLen = sizeof family;
  // Starts at 10 points, so the 12 found below can only have come from the answer.
  fnt.fxPointSize = MAKEFIXED(10, 0);
  EXPECT_NE(WinFontDlg(HWND_DESKTOP, 0, &fnt), 0u);
  EXPECT_EQ(fnt.lReturn, static_cast<LONG>(DID_OK));
  EXPECT_STREQ(fnt.fAttrs.szFacename, "IPAGothic");
  EXPECT_EQ(FIXEDINT(fnt.fxPointSize), 12);
  EXPECT_TRUE(fnt.fAttrs.fsSelection & FATTR_SEL_BOLD);
  // The family name comes back twice, in fAttrs and in the caller's own buffer.
  EXPECT_STREQ(family, "IPAGothic");
  // Cancelling is an answer too and counts as no failure.
  EXPECT_TRUE(failures.empty());
}

}  // namespace
