// The tool bar's shape as the windows build it: a canvas with graphic push buttons above the
// client and a static text below it, each telling the frame about itself on mouse moves with a
// sent command; pop-up menus on the client; buttons that leave the focus where it was.
#include <string>
#include <vector>

#include "platform/iclui/ICanvas.h"
#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IGraphicPushButton.h"
#include "platform/iclui/IMenuHandler.h"
#include "platform/iclui/IMouseHandler.h"
#include "platform/iclui/IMultiLineEdit.h"
#include "platform/iclui/IPopUpMenu.h"
#include "platform/iclui/IStaticText.h"
#include "platform/iclui/ISystemMenu.h"
#include "platform/iclui/tests/window_fixture.h"

namespace {

const unsigned long kShowInfoText = 737;

// On every pointer move over its window: sends the parent command 737 with a description.
class Describer : public IHandler {
 public:
  // Keeps a reference to the window and registers itself on it, so the window has to outlive this
  // object.
  Describer(IWindow& window, const char* description) : window_(window), description_(description) {
    handleEventsFor(&window);
  }
  bool dispatchHandlerEvent(IEvent& event) override {
    // The command carries a bare pointer to description_. Sending makes the receiver read it
    // before the call returns. For a button the parent is the tool bar canvas, so the text reaches
    // the frame only if the canvas passes the command on.
    if (event.eventId() == WM_MOUSEMOVE)
      window_.parent()->sendEvent(WM_COMMAND, kShowInfoText, (const char*)description_);
    // The move is not consumed, so the window's other handling of it still takes place.
    return false;
  }
 private:
  IWindow& window_;
  IString description_;
};

// A frame that is its own command, menu and mouse handler. Hover descriptions and editor
// statistics end up in infoArea, while other commands are collected in commands for the tests to
// inspect.
class Frame : public IFrameWindow, public ICommandHandler, public IMenuHandler, public IMouseHandler {
 public:
  Frame()
      : IFrameWindow(RES_FRAME, IFrameWindow::defaultStyle()),
        editor(262, this, this),
        popUp(MENU_POPUP, this),
        toolBar(259, this, this),
        infoArea(260, this, this) {
    // The wrapper is a temporary, but the disabled state belongs to the window's menu and outlasts
    // it.
    ISystemMenu(this).disableItem(SC_CLOSE);
    addExtension(&infoArea, belowClient, 24);
    addExtension(&toolBar, aboveClient, 24);
    setClient(&editor);
    // All three handler bases have a handleEventsFor, hence the qualified calls. Commands are
    // taken at the frame, menu requests and pointer moves at the editor.
    ICommandHandler::handleEventsFor(this);
    IMenuHandler::handleEventsFor(&editor);
    IMouseHandler::handleEventsFor(&editor);
    for (int k = 0; k < 2; ++k) {
      // Button 0 has id 389 and spans x 0 to 23; button 1 has id 390 and spans x 24 to 47.
      auto* button = new IGraphicPushButton(389 + k, &toolBar, &toolBar, IMG_BITMAP,
                                            IRectangle(IPoint(24 * k, 0), IPoint(24 * k + 23, 23)));
      // The object is deleted together with its window, so the pointers in buttons own nothing and
      // must not be used once the tool bar is gone.
      button->setAutoDeleteObject();
      button->enableNoPointerFocus();
      buttons.push_back(button);
    }
    update();
  }
  IMultiLineEdit editor;
  IPopUpMenu popUp;
  ICanvas toolBar;
  IStaticText infoArea;
  std::vector<IGraphicPushButton*> buttons;
  std::vector<unsigned long> commands;

 protected:
  bool command(ICommandEvent& event) override {
    // Hover commands are taken out before the recording below; otherwise pointer moves would upset
    // the tests that wait for exactly one command.
    if (event.commandId() == kShowInfoText) {
      infoArea.setText(event.parameter2().asCharString());
      return true;
    }
    commands.push_back(event.commandId());
    return true;
  }
  bool showPopUpMenu(IMenuEvent& event) override {
    popUp.show(event.mousePosition(), &editor);
    return true;
  }
  bool mouseMoved(IMouseEvent&) override {
    // For the text "abc" this gives one line and three bytes, the string the pointer test expects.
    infoArea.setText(IString(editor.numberOfLines()) + "行／" + IString(editor.textLength()) + "バイト");
    return true;
  }
};

class ToolBarTest : public WindowTest {};

TEST_F(ToolBarTest, TheInformationAreaFollowsThePointer) {
  Frame frame;
  // The describers are declared after the frame and so are destroyed before the windows they refer
  // to.
  Describer bar(frame.toolBar, "「ツールバー」って呼んでね");
  Describer button(*frame.buttons[1], "表題リスト，メッセージまたはアップロードファイルを印刷します");
  Describer area(frame.infoArea, "「情報表示エリア」なんです");
  frame.sizeTo(ISize(400, 300));
  frame.show();
  frame.editor.setText("abc");
  pump();

  struct Move { HWND where; LONG x, y; const char* shown; };
  // Each row expects a different text from the row before, so a leftover text cannot satisfy the
  // wait. The tool bar point at x 200 lies to the right of both buttons and hits the bare canvas.
  const Move moves[] = {
      {frame.editor.handle(), 20, 20, "1行／3バイト"},
      {frame.buttons[1]->handle(), 5, 5, "表題リスト，メッセージまたはアップロードファイルを印刷します"},
      {frame.toolBar.handle(), 200, 5, "「ツールバー」って呼んでね"},
      {frame.infoArea.handle(), 50, 5, "「情報表示エリア」なんです"},
      {frame.editor.handle(), 30, 30, "1行／3バイト"},
  };
  for (const Move& m : moves) {
    ASSERT_TRUE(pm::automation::mouseMove(m.where, m.x, m.y));
    EXPECT_TRUE(waitFor([&] { return frame.infoArea.text() == m.shown; })) << m.shown;
  }
}

TEST_F(ToolBarTest, AButtonClickSendsItsCommandAndLeavesTheFocusInTheEditor) {
  Frame frame;
  frame.show();
  frame.editor.setFocus();
  pump();
  // Confirms the starting state; without it the last check could not tell a kept focus from one
  // that was never set.
  ASSERT_TRUE(frame.editor.hasFocus());
  ASSERT_TRUE(pm::automation::click(frame.buttons[0]->handle()));
  ASSERT_TRUE(waitFor([&] { return frame.commands.size() == 1; }));
  EXPECT_EQ(frame.commands[0], 389u);
  EXPECT_TRUE(frame.editor.hasFocus());
}

TEST_F(ToolBarTest, APopUpRequestOnTheEditorShowsTheMenuWhoseCommandsGoToTheFrame) {
  Frame frame;
  frame.show();
  pump();
  // The position is packed as two 16-bit halves. The event is sent, not posted, so showPopUpMenu
  // has run before the next line asks for the menu's handle.
  frame.editor.sendEvent(WM_CONTEXTMENU, IEventParameter((unsigned short)10, (unsigned short)10), 0UL);
  ASSERT_TRUE(pm::automation::chooseMenuItem(frame.popUp.handle(), CMD_POPUP));
  ASSERT_TRUE(waitFor([&] { return frame.commands.size() == 1; }));
  EXPECT_EQ(frame.commands[0], (unsigned long)CMD_POPUP);
}

TEST_F(ToolBarTest, AClosedSystemMenuItemKeepsTheFrameOpen) {
  Frame frame;
  frame.show();
  EXPECT_FALSE(ISystemMenu(&frame).isItemEnabled(SC_CLOSE));
  // Sends the close request straight to the frame, bypassing the menu, so the disabled item has to
  // hold there too. The pump gives a delayed close time to show.
  frame.sendEvent(WM_SYSCOMMAND, (unsigned long)SC_CLOSE);
  pump(50);
  EXPECT_TRUE(frame.isValid());
}

}  // namespace
