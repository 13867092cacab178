// What both text windows share: no Close of their own, the pop-up menu at the mouse, commands
// they do not know going to the editor, Exit closing the whole program, Switch; the program's
// help on F1.
#include <filesystem>

#include "platform/iclui/IHelpWindow.h"
#include "platform/iclui/ISystemMenu.h"
#include "reader/MainWindow.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/tests/window_fixture.h"
#include "resources/commands.h"

namespace automation = pm::automation;

namespace {

// Copies by length instead of stopping at a zero byte, so bytes after an embedded zero take part
// in the comparisons too.
std::string bytes(const IString& text) { return std::string(text, text.length()); }

class TextWindowTest : public ProgramWindowTest {};

TEST_F(TextWindowTest, ATextWindowCannotBeClosedOnItsOwn) {
  buildProgram();
  // The casts give both elements one type, without which the loop could not deduce the type of the
  // braced list.
  for (TextWindow* window : {(TextWindow*)messageWindow, (TextWindow*)replyWindow}) {
    window->show();
    EXPECT_FALSE(ISystemMenu(window).isItemEnabled(SC_CLOSE));
    // A disabled menu item does not stop the command from arriving by another route, so it is also
    // sent straight to the window.
    window->sendEvent(WM_SYSCOMMAND, IEventParameter1((unsigned long)SC_CLOSE));
    pump(50);
    EXPECT_TRUE(window->isValid());
  }
}

TEST_F(TextWindowTest, ThePopUpMenuOpensOnTheEditorAndItsCommandsGoToTheWindow) {
  buildProgram();
  messageWindow->show();
  IMultiLineEdit& editor = messageWindow->editorWindow();
  editor.setText("some text");
  editor.sendEvent(WM_CONTEXTMENU, IEventParameter((unsigned short)10, (unsigned short)10), 0UL);
  ASSERT_TRUE(automation::chooseMenuItem(messageWindow->popUpMenuWindow().handle(), CMD_SELECT_ALL));
  // PM menus post their command, so the selection is waited for instead of being checked at once.
  ASSERT_TRUE(waitFor([&] { return editor.hasSelectedText(); }));
  EXPECT_EQ(bytes(editor.selectedText()), "some text");
}

TEST_F(TextWindowTest, AnUnknownCommandChangesNothingAndSwitchGoesToTheOtherWindow) {
  buildProgram();
  messageWindow->show();
  replyWindow->show();
  replyWindow->editorWindow().setText("reply");
  command(replyWindow, 550);  // First message: not a command of this window
  command(replyWindow, 9999);
  EXPECT_EQ(bytes(replyWindow->editorWindow().text()), "reply");
  command(replyWindow, CMD_SWITCH_WINDOW);
  EXPECT_TRUE(waitFor([] { return messageWindow->editorWindow().hasFocus(); }));
  // The way back uses the tool button's id, so the menu's id and the button's id for switching are
  // both covered.
  command(messageWindow, TOOL_SWITCH_WINDOW);
  EXPECT_TRUE(waitFor([] { return replyWindow->editorWindow().hasFocus(); }));
  // setText left the reply marked as changed. A changed reply makes closeReply ask whether to
  // save, and no answer to that box is queued here.
  replyWindow->editorWindow().resetChangedFlag();
}

TEST_F(TextWindowTest, ExitInATextWindowClosesTheProgramThroughTheMainWindow) {
  buildProgram();
  mainWindow->show();
  messageWindow->show();
  replyWindow->show();
  // F3 has to pass through the message window's accelerator table to become the exit command, so
  // this covers the key as well as the command.
  ASSERT_TRUE(automation::pressKey(messageWindow->handle(), VK_F3, KC_VIRTUALKEY));
  ASSERT_TRUE(waitFor([] { return !mainWindow->isValid() && !messageWindow->isValid() && !replyWindow->isValid(); }));
}

TEST_F(TextWindowTest, F1ShowsTheItemsOrTheWindowsPanelOfTheProgramsHelp) {
  buildProgram();
  mainWindow->show();
  ASSERT_TRUE(helpWindow);
  HWND help = helpWindow->handle();
  // The first item of each submenu of the menu bar, highlighted, then F1.
  const struct { USHORT submenu; ULONG panel; } items[] = {
      {512, PANEL_FILE_MENU}, {540, PANEL_OPTIONS_MENU}, {533, PANEL_HELP_MENU}};
  HWND bar = WinWindowFromID(mainWindow->handle(), FID_MENU);
  for (const auto& item : items) {
    SCOPED_TRACE(item.submenu);
    MENUITEM mi{};
    // FALSE limits the search to the menu bar's own items. The answer supplies the submenu's
    // window handle, which the pop-up call and the key presses need.
    ASSERT_TRUE(WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(item.submenu, FALSE), MPFROMP(&mi)));
    WinSendMsg(help, HM_DISMISS_WINDOW, 0, 0);
    ASSERT_TRUE(WinPopupMenu(mainWindow->handle(), mainWindow->handle(), mi.hwndSubMenu, 10, 10, 0, PU_KEYBOARD));
    ASSERT_TRUE(waitFor([&] { return WinIsWindowVisible(mi.hwndSubMenu) != 0; }));
    automation::pressKey(mi.hwndSubMenu, VK_DOWN, KC_VIRTUALKEY);
    automation::pressKey(mi.hwndSubMenu, VK_F1, KC_VIRTUALKEY);
    // For submenu 540 the highlighted item is 545, and the panel expected is the one the main
    // window's help subtable gives for that item.
    EXPECT_EQ(PmQueryHelpPanel(help), item.panel);
  }
  // The text windows have no help of their own: theirs is the main window's.
  for (TextWindow* window : {(TextWindow*)messageWindow, (TextWindow*)replyWindow}) {
    WinSendMsg(help, HM_DISMISS_WINDOW, 0, 0);
    window->show();
    window->editorWindow().setFocus();
    automation::pressKey(window->editorWindow().handle(), VK_F1, KC_VIRTUALKEY);
    EXPECT_EQ(PmQueryHelpPanel(help), (ULONG)PANEL_MAIN_WINDOW);
  }
}

}  // namespace
