// A disabled frame takes no input: no clicks, no keys, no accelerators; enabled again, it does.
#include <string>
#include <vector>

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IPushButton.h"
#include "platform/iclui/tests/window_fixture.h"

namespace {

// Checks that a disabled frame ignores a click on its button and its F5 accelerator, takes both
// once enabled, and still receives commands posted to it. The handler collects command ids in
// order of arrival and returns true, so a command counts as handled there.
class Commands : public ICommandHandler {
 public:
  std::vector<unsigned long> ids;
 protected:
  bool command(ICommandEvent& event) override {
    ids.push_back(event.commandId());
    return true;
  }
};

class DisabledFrameTest : public WindowTest {};

TEST_F(DisabledFrameTest, TakesNoInputUntilEnabledAgain) {
  // The accelerator style is what attaches the key table in which F5 stands for CMD_OPEN.
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle() | IFrameWindow::accelerator);
  IPushButton button(30, &frame, &frame, IRectangle(10, 10, 90, 40));
  Commands commands;
  commands.handleEventsFor(&frame);
  frame.sizeTo(ISize(200, 150));
  frame.show();
  frame.setFocus();
  pump();

  frame.disable();
  EXPECT_FALSE(frame.isEnabled());
  pm::automation::click(button.handle());
  pm::automation::pressKey(frame.handle(), VK_F5, KC_VIRTUALKEY);
  // Something that must not happen cannot be waited for, so the queue runs for a fixed time before
  // the check.
  pump(100);
  EXPECT_TRUE(commands.ids.empty());

  frame.enable();
  EXPECT_TRUE(frame.isEnabled());
  ASSERT_TRUE(pm::automation::click(button.handle()));
  ASSERT_TRUE(pm::automation::pressKey(frame.handle(), VK_F5, KC_VIRTUALKEY));
  ASSERT_TRUE(waitFor([&] { return commands.ids.size() == 2; }));
  EXPECT_EQ(commands.ids, (std::vector<unsigned long>{30, CMD_OPEN}));
}

TEST_F(DisabledFrameTest, PostedCommandsStillArriveWhileDisabled) {
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
  Commands commands;
  commands.handleEventsFor(&frame);
  frame.disable();
  // Posted, not sent: the command arrives only while waitFor runs the queue.
  frame.postEvent(WM_COMMAND, 706UL);
  ASSERT_TRUE(waitFor([&] { return commands.ids.size() == 1; }));
  EXPECT_EQ(commands.ids[0], 706u);
}

}  // namespace
