// The help instance through the class library: libraries, panels, the extended help of a frame,
// and the help handler's notification for a frame without extended help.
#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/iclui/IException.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IHelpHandler.h"
#include "platform/iclui/IHelpWindow.h"
#include "platform/iclui/tests/window_fixture.h"

namespace {

// Writes a small help library with two panels for each test and removes it afterwards. The tests
// attach a help instance to a frame, load the library, and ask for panels by number or for the
// active frame's general help. That help depends on the frame's row in the help table; a frame
// without a row is reported to its help handler instead.
class HelpTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // CTest runs each case in a process of its own, side by side: one file per process.
    library_ = "window_test_" + std::to_string(::getpid()) + ".hlp";
    // Points into library_, which must not change from here on, since TearDown removes the file by
    // this pointer.
    kLibrary = library_.c_str();
    std::FILE* f = std::fopen(kLibrary, "w");
    ASSERT_TRUE(f);
    std::fputs("KAPOHELP 1\n:panel 100 メイン\n表題リストの窓です。\n:panel 1100 ファイル\n開く\n", f);
    std::fclose(f);
  }
  void TearDown() override {
    std::remove(kLibrary);
    WindowTest::TearDown();
  }
  std::string library_;
  const char* kLibrary = nullptr;
};

TEST_F(HelpTest, ALibraryThatCannotBeReadIsAnException) {
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
  IHelpWindow help(HELP_TABLE, &frame);
  EXPECT_THROW(help.addLibraries("NOSUCH.HLP"), IAccessError);
  EXPECT_NO_THROW(help.addLibraries(kLibrary));
}

TEST_F(HelpTest, ShowsPanelsAndTheExtendedHelpOfTheActiveFrame) {
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
  IHelpWindow help(HELP_TABLE, &frame);
  help.addLibraries(kLibrary);
  help.setTitle("KAPO ヘルプ");
  help.show(PANEL_OPEN);
  EXPECT_EQ(PmQueryHelpPanel(help.handle()), (ULONG)PANEL_OPEN);
  frame.show();
  frame.setFocus();
  pump();
  // Tells the help instance which frame is active; the general help is then looked up by that
  // frame's id.
  WinSendMsg(help.handle(), HM_SET_ACTIVE_WINDOW, MPFROMHWND(frame.handle()), MPFROMHWND(frame.handle()));
  help.show(IHelpWindow::general);
  EXPECT_EQ(PmQueryHelpPanel(help.handle()), (ULONG)PANEL_FRAME);
  help.hide();
  // Panel 0 means that none is shown.
  EXPECT_EQ(PmQueryHelpPanel(help.handle()), 0u);
}

TEST_F(HelpTest, AFrameWithoutExtendedHelpHearsOfIt) {
  // The help table has a row for RES_FRAME alone, so general help for this frame finds no panel.
  IFrameWindow frame(NO_HELP_FRAME, IFrameWindow::defaultStyle());
  struct Undefined : IHelpHandler {
    int heard = 0;
    bool helpUndefined(IEvent&) override { ++heard; return false; }
  } handler;
  handler.handleEventsFor(&frame);
  IHelpWindow help(HELP_TABLE, &frame);
  help.addLibraries(kLibrary);
  WinSendMsg(help.handle(), HM_SET_ACTIVE_WINDOW, MPFROMHWND(frame.handle()), MPFROMHWND(frame.handle()));
  help.show(IHelpWindow::general);
  EXPECT_EQ(handler.heard, 1);
}

}  // namespace
