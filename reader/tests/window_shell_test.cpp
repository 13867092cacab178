// The program's three windows as the main window's constructor builds them.
#include "reader/MainWindow.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/tests/window_fixture.h"
#include "resources/commands.h"

namespace {

class WindowShellTest : public ProgramWindowTest {};

// Covers the state right after construction, before any log is opened or any window shown.
TEST_F(WindowShellTest, TheMainWindowBuildsTheTextWindowsHiddenWithTheirTitles) {
  buildProgram();
  // ASSERT ends the test at a null pointer, before the calls below go through it.
  ASSERT_NE(messageWindow, nullptr);
  ASSERT_NE(replyWindow, nullptr);
  EXPECT_FALSE(mainWindow->isVisible());
  EXPECT_FALSE(messageWindow->isVisible());
  EXPECT_FALSE(replyWindow->isVisible());
  EXPECT_EQ(mainWindow->text(), "KAPO");
  EXPECT_EQ(messageWindow->text(), "KAPO : Message");
  EXPECT_EQ(replyWindow->text(), "KAPO : Reply");
  // Comparing addresses shows that the list itself is the client, with no other window in between.
  EXPECT_EQ(mainWindow->client(), &mainWindow->titleListWindow());
  EXPECT_EQ(messageWindow->client(), &messageWindow->editorWindow());
  // The number tells the two text windows apart: 1 for messages, 2 for the reply.
  EXPECT_EQ(messageWindow->kind(), 1);
  EXPECT_EQ(replyWindow->kind(), 2);
  EXPECT_EQ(replyWindow->owner(), mainWindow);
  // A fresh reply has to count as unchanged, because saving goes by this flag.
  EXPECT_FALSE(replyWindow->editorWindow().isChanged());
}

}  // namespace
