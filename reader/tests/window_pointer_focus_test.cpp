// Under a real X server (xvfb-run, with xdotool to click): a click on a tool button leaves the
// keyboard focus in the editor. The automation's clicks move no focus, so this needs real input.
#include <cstdlib>
#include <string>

#include "reader/MainWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/tests/window_fixture.h"
#include "resources/commands.h"

namespace {

class PointerFocusTest : public ProgramWindowTest {};

// A real click through the X server at a window's point (its own coordinates, bottom left).
void xClick(IWindow* window, long x, long y) {
  const IPoint screen = IWindow::mapPoint(IPoint(x, y), window->handle(), HWND_DESKTOP);
  const long height = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const std::string command = "xdotool mousemove " + std::to_string(screen.x()) + " " +
                              std::to_string(height - 1 - screen.y()) + " click 1";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

TEST_F(PointerFocusTest, AToolButtonClickedWithTheMouseLeavesTheFocusInTheEditor) {
  if (!std::getenv("DISPLAY") || std::string(std::getenv("QT_QPA_PLATFORM") ?: "") != "xcb")
    GTEST_SKIP() << "needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb";
  buildProgram();
  replyWindow->setText("abc");
  replyWindow->moveTo(IPoint(50, 50));
  replyWindow->show();
  replyWindow->setFocus();
  pump(300);
  ASSERT_TRUE(waitFor([] { return replyWindow->editorWindow().hasFocus(); }));
  IWindow* selectAll = IWindow::windowWithId(TOOL_SELECT_ALL, &replyWindow->toolBarWindow());
  ASSERT_NE(selectAll, nullptr);
  xClick(selectAll, 11, 11);
  ASSERT_TRUE(waitFor([] { return replyWindow->editorWindow().hasSelectedText(); }));
  EXPECT_TRUE(replyWindow->editorWindow().hasFocus());
  // The tool bar's free area takes no focus either.
  xClick(&replyWindow->toolBarWindow(), 500, 12);
  pump(300);
  EXPECT_TRUE(replyWindow->editorWindow().hasFocus());
}

}  // namespace
