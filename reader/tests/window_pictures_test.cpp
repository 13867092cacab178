// Pictures of the three windows with a split sample log, for a person to look at: written as
// PNG files into the folder that KAPO_PICTURES names (the test's own folder otherwise).
#include <cstdlib>
#include <string>

#include "reader/MainWindow.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/tests/window_fixture.h"
#include "resources/commands.h"

namespace {

class WindowPicturesTest : public ProgramWindowTest {};

TEST_F(WindowPicturesTest, TheThreeWindowsWithASplitLog) {
  const char* folder = std::getenv("KAPO_PICTURES");
  const std::string out = folder ? folder : scratch_.previous().string();
  buildProgram();
  mainWindow->sizeTo(ISize(640, 360));
  messageWindow->sizeTo(ISize(640, 420));
  replyWindow->sizeTo(ISize(640, 360));
  mainWindow->show();
  messageWindow->show();
  replyWindow->show();
  ASSERT_TRUE(openSample("nifty-forum.log", "NIFTY"));
  messageWindow->editorWindow().selectRange(0, 200);
  pm::automation::answerDialog(2);           // no header template
  pm::automation::answerMessageBox(MBID_NO);  // keep the reply window as it is
  command(messageWindow, CMD_NEW_REPLY);
  pump(300);
  struct Picture { IWindow* window; const char* name; };
  for (const Picture& p : {Picture{mainWindow, "main.png"}, Picture{messageWindow, "message.png"},
                           Picture{replyWindow, "reply.png"}})
    EXPECT_TRUE(pm::automation::grabToPng(p.window->handle(), (out + "/" + p.name).c_str())) << p.name;
}

}  // namespace
