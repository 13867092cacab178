// Under a real X server (xvfb-run, with xdotool to click): a click on a tool button leaves the
// keyboard focus in the editor, and a click on a control that takes the focus gives it the focus.
// The automation's clicks move no focus, so this needs real input.
#include <cstdlib>
#include <vector>
#include <string>

#include "reader/MainWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/tests/window_fixture.h"
#include "resources/commands.h"
#include "resources/dialogs_print.h"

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

// A real click through the X server into a control, at the middle of its rectangle in its
// parent, or near the top for a combination box (its rectangle holds the dropped list too).
void xClickInto(HWND control, bool nearTop = false) {
  SWP swp{};
  ASSERT_TRUE(WinQueryWindowPos(control, &swp));
  POINTL p{swp.x + swp.cx / 2, nearTop ? swp.y + swp.cy - 8 : swp.y + swp.cy / 2};
  ASSERT_TRUE(WinMapWindowPoints(WinQueryWindow(control, QW_PARENT), HWND_DESKTOP, &p, 1));
  const long height = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const std::string command = "xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(height - 1 - p.y) +
                              " click 1";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

bool onX() { return std::getenv("DISPLAY") && std::string(std::getenv("QT_QPA_PLATFORM") ?: "") == "xcb"; }

// The window that holds the keyboard focus, or its control when the focus is in a part of one.
bool focusIn(HWND control) {
  for (HWND f = WinQueryFocus(HWND_DESKTOP); f; f = WinQueryWindow(f, QW_PARENT))
    if (f == control) return true;
  return false;
}

TEST_F(PointerFocusTest, AClickIntoAFieldOfTheMarginsDialogGivesItTheFocus) {
  if (!onX()) GTEST_SKIP() << "needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb";
  buildProgram();
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, WinDefDlgProc, 0, DLG_PRINT_MARGINS, nullptr);
  ASSERT_NE(dlg, 0u);
  WinSetWindowPos(dlg, HWND_TOP, 100, 300, 0, 0, SWP_MOVE | SWP_SHOW | SWP_ACTIVATE);
  pump(300);
  for (ULONG id : std::initializer_list<ULONG>{DID_MARGIN_BOTTOM, DID_MARGIN_RIGHT, DID_MARGIN_TOP, DID_MARGIN_LEFT, DID_LINE_SPACING}) {
    SCOPED_TRACE(id);
    HWND control = WinWindowFromID(dlg, id);
    xClickInto(control, id == DID_LINE_SPACING);
    if (id == DID_LINE_SPACING) {
      pump(200);
      ASSERT_EQ(std::system("xdotool key Escape"), 0);  // the click opened its list
    }
    EXPECT_TRUE(waitFor([&] { return focusIn(control); }, 1000));
  }
  WinDestroyWindow(dlg);
}

TEST_F(PointerFocusTest, AClickGivesEachKindOfControlTheFocusThroughAGroupBoxAroundIt) {
  if (!onX()) GTEST_SKIP() << "needs an X server: run under xvfb-run with QT_QPA_PLATFORM=xcb";
  buildProgram();
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
  HWND client = 0;
  HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, WC_STATIC, "", SS_BKGNDRECT, 0, 0, &client);
  ASSERT_NE(frame, 0u);
  WinSetWindowPos(frame, HWND_TOP, 100, 200, 420, 360, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
  const struct { PCSZ cls; ULONG style; LONG x, y, cx, cy; bool nearTop; } kinds[] = {
      {WC_ENTRYFIELD, ES_MARGIN, 20, 270, 120, 20, false},
      {WC_MLE, MLS_BORDER, 20, 160, 160, 90, false},
      {WC_LISTBOX, 0, 200, 160, 160, 90, false},
      {WC_COMBOBOX, CBS_DROPDOWNLIST, 200, 60, 120, 90, true},
      {WC_SPINBUTTON, SPBS_MASTER, 20, 110, 80, 24, false},
      {WC_BUTTON, BS_PUSHBUTTON, 20, 60, 80, 26, false},
  };
  std::vector<HWND> controls;
  USHORT id = 10;
  for (const auto& k : kinds)
    controls.push_back(WinCreateWindow(client, k.cls, "", WS_VISIBLE | WS_TABSTOP | k.style, k.x, k.y, k.cx, k.cy,
                                       client, HWND_TOP, id++, nullptr, nullptr));
  // Made last, as a dialog template makes it: the group box lies over them all.
  WinCreateWindow(client, WC_STATIC, "枠", WS_VISIBLE | SS_GROUPBOX, 10, 20, 390, 290, client, HWND_TOP, 99,
                  nullptr, nullptr);
  WinSetFocus(HWND_DESKTOP, controls.back());
  pump(300);
  for (size_t i = 0; i < controls.size(); ++i) {
    SCOPED_TRACE(i);
    HWND control = controls[i];
    ASSERT_NE(control, 0u);
    xClickInto(control, kinds[i].nearTop);
    if (kinds[i].cls == WC_COMBOBOX) {
      pump(200);
      ASSERT_EQ(std::system("xdotool key Escape"), 0);  // the click opened its list
    }
    EXPECT_TRUE(waitFor([&] { return focusIn(control); }, 1000));
  }
  WinDestroyWindow(frame);
}

}  // namespace
