// What both text windows share: no Close of their own, the pop-up menu at the mouse, commands
// they do not know going to the editor, Exit closing the whole program, Switch; and the test
// whether a file exists that their saves ask before overwriting.
#include <sys/stat.h>

#include <filesystem>

#include "platform/iclui/ISystemMenu.h"
#include "reader/MainWindow.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/tests/window_fixture.h"
#include "resources/commands.h"

namespace automation = pm::automation;

namespace {

// Passing the length keeps whatever follows a zero byte; converting from a plain C string would
// stop there.
std::string bytes(const IString& text) { return std::string(text, text.length()); }

class TextWindowTest : public ProgramWindowTest {};

TEST_F(TextWindowTest, ATextWindowCannotBeClosedOnItsOwn) {
  buildProgram();
  // The casts give both pointers one type, which the braced list needs for its element type to be
  // deduced.
  for (TextWindow* window : {(TextWindow*)messageWindow, (TextWindow*)replyWindow}) {
    window->show();
    EXPECT_FALSE(ISystemMenu(window).isItemEnabled(SC_CLOSE));
    // A disabled menu item does not stop the message itself, so it is also sent directly; the pump
    // then gives a delayed close time to happen before the window is checked.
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
  // The event goes to the editor, while the menu chosen from belongs to the window around it. The
  // selection that follows therefore shows the whole path: editor, menu, window command, and back
  // to the editor.
  editor.sendEvent(WM_CONTEXTMENU, IEventParameter((unsigned short)10, (unsigned short)10), 0UL);
  ASSERT_TRUE(automation::chooseMenuItem(messageWindow->popUpMenuWindow().handle(), CMD_SELECT_ALL));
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
  // Switch is tried in both directions, once by its menu command and once by its tool button id,
  // so both ids have to be handled.
  command(replyWindow, CMD_SWITCH_WINDOW);
  EXPECT_TRUE(waitFor([] { return messageWindow->editorWindow().hasFocus(); }));
  command(messageWindow, TOOL_SWITCH_WINDOW);
  EXPECT_TRUE(waitFor([] { return replyWindow->editorWindow().hasFocus(); }));
  // setText() left the reply marked as changed; with the flag cleared, closing has no save
  // question to ask.
  replyWindow->editorWindow().resetChangedFlag();
}

TEST_F(TextWindowTest, ExitInATextWindowClosesTheProgramThroughTheMainWindow) {
  buildProgram();
  mainWindow->show();
  messageWindow->show();
  replyWindow->show();
  // The key goes through the message window's accelerator table, where F3 stands for CMD_EXIT, so
  // the table entry is tested along with the command.
  ASSERT_TRUE(automation::pressKey(messageWindow->handle(), VK_F3, KC_VIRTUALKEY));
  ASSERT_TRUE(waitFor([] { return !mainWindow->isValid() && !messageWindow->isValid() && !replyWindow->isValid(); }));
}

TEST_F(TextWindowTest, OnlyNormalFilesExistForTheSaveQuestions) {
  const std::string dir = scratch_.path().string();
  writeFile("plain.TXT", "x");
  writeFile(".hidden", "x");
  // Without write permission the file still counts as existing.
  chmod(writeFile("readonly.TXT", "x").c_str(), 0444);
  std::filesystem::create_directory(scratch_.path() / "folder");
  mkfifo((scratch_.path() / "pipe").c_str(), 0644);  // a system entry
  // A pattern counts when it matches at least one normal file: "pl?in.*" finds plain.TXT, but "f*"
  // matches only the folder and so gives false. Hidden files, folders and pipes count as missing
  // even when named exactly.
  const struct { std::string spec; bool exists; } cases[] = {
      {dir + "/plain.TXT", true},     {dir + "/readonly.TXT", true}, {dir + "/*.TXT", true},
      {dir + "/pl?in.*", true},       {dir + "/missing.TXT", false}, {dir + "/folder", false},
      {dir + "/.hidden", false},      {dir + "/pipe", false},        {dir + "/f*", false},
      {dir + "/nowhere/plain.TXT", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(fileExists(c.spec.c_str()), c.exists) << c.spec;
}

}  // namespace
