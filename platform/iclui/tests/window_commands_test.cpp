// Commands from buttons, menus, accelerators and posts reach the right handler in the right order;
// a command that no handler consumes takes the default frame route; close requests, destruction
// and the controls that go with their window.
#include <memory>
#include <string>
#include <vector>

#include "platform/iclui/ICanvas.h"
#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IException.h"
#include "platform/iclui/IFrameHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IListBox.h"
#include "platform/iclui/IMenuBar.h"
#include "platform/iclui/IMouseClickHandler.h"
#include "platform/iclui/IMultiLineEdit.h"
#include "platform/iclui/IPushButton.h"
#include "platform/iclui/IResourceLibrary.h"
#include "platform/iclui/IStaticText.h"
#include "platform/iclui/tests/window_fixture.h"

namespace {

// Records every command it sees as "name:id"; consumes those in `consume`.
class Recorder : public ICommandHandler {
 public:
  // Recorders of one test share the log by reference, so its entries show the order across
  // handlers; the log must outlive them.
  Recorder(std::string name, std::vector<std::string>& log, std::vector<unsigned long> consume = {})
      : name_(std::move(name)), log_(log), consume_(std::move(consume)) {}
  // Holds this recorder's own commands only, so its indexes need not match those of the shared
  // log.
  std::vector<ICommandEvent::Source> sources;

 protected:
  bool command(ICommandEvent& event) override {
    // Logged before the decision to consume, so a consumed command shows up as well.
    log_.push_back(name_ + ":" + std::to_string(event.commandId()));
    sources.push_back(event.source());
    for (unsigned long id : consume_)
      if (id == event.commandId()) return true;
    return false;
  }

 private:
  std::string name_;
  std::vector<std::string>& log_;
  std::vector<unsigned long> consume_;
};

class CommandTest : public WindowTest {
 protected:
  std::vector<std::string> log;
};

TEST_F(CommandTest, LastAttachedHandlerSeesACommandFirstAndAConsumedOneGoesNoFurther) {
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
  Recorder first("first", log), second("second", log, {7});
  first.handleEventsFor(&frame);
  second.handleEventsFor(&frame);
  // sendEvent returns after the command has been handled, so the log can be checked without
  // waiting. second was attached last and takes 7; it lets 8 pass, which then reaches first.
  frame.sendEvent(WM_COMMAND, 7UL);
  frame.sendEvent(WM_COMMAND, 8UL);
  EXPECT_EQ(log, (std::vector<std::string>{"second:7", "second:8", "first:8"}));

  // A disabled handler stays attached but is passed over, so 7 now reaches first. After enabling,
  // the detaching is what keeps 9 away from second.
  second.disable();
  frame.sendEvent(WM_COMMAND, 7UL);
  second.enable();
  second.stopHandlingEventsFor(&frame);
  frame.sendEvent(WM_COMMAND, 9UL);
  EXPECT_EQ(log, (std::vector<std::string>{"second:7", "second:8", "first:8", "first:7", "first:9"}));
}

TEST_F(CommandTest, AnUnconsumedCommandGoesToTheClientOrIsDropped) {
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
  Recorder frameHandler("frame", log, {1});
  frameHandler.handleEventsFor(&frame);
  frame.sendEvent(WM_COMMAND, 3UL);  // no client yet: dropped
  IMultiLineEdit editor(262, &frame, &frame);
  Recorder clientHandler("client", log);
  clientHandler.handleEventsFor(&editor);
  // From here on the client gets what the frame's handlers leave alone: 1 is consumed by the frame
  // and stops there, 515 goes on to the editor.
  frame.setClient(&editor);
  EXPECT_EQ(frame.client(), &editor);
  frame.sendEvent(WM_COMMAND, 1UL);
  frame.sendEvent(WM_COMMAND, 515UL);
  EXPECT_EQ(log, (std::vector<std::string>{"frame:3", "frame:1", "frame:515", "client:515"}));
}

TEST_F(CommandTest, AHandlerCanRunTheDefaultFrameHandlingAndStillConsumeTheCommand) {
  // The main window's way: its own action, then the frame's default processing (on to the
  // client), and the command counts as handled - so a second handler part sees it no more.
  class Window : public IFrameWindow, public ICommandHandler {
   public:
    explicit Window(std::vector<std::string>& log)
        : IFrameWindow(RES_FRAME, IFrameWindow::defaultStyle()), titleList(261, this, this),
          earlier("earlier", log), client("client", log), log_(log) {
      // Attached before the window's own handler, so it is asked after it. As command() returns
      // true, this recorder must log nothing.
      earlier.handleEventsFor(this);
      client.handleEventsFor(&titleList);
      setClient(&titleList);
      handleEventsFor(this);
    }
    IListBox titleList;
    Recorder earlier, client;
   protected:
    bool command(ICommandEvent& event) override {
      log_.push_back("window:" + std::to_string(event.commandId()));
      event.setResult(0);
      // Called on the window itself, this skips the attached handlers and passes the command to
      // the client. Returning false instead would let the command go on to earlier.
      defaultProcedure(event);
      return true;
    }
   private:
    std::vector<std::string>& log_;
  } window(log);
  window.sendEvent(WM_COMMAND, 550UL);
  EXPECT_EQ(log, (std::vector<std::string>{"window:550", "client:550"}));
}

TEST_F(CommandTest, PostedCommandsArriveInOrder) {
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
  Recorder handler("h", log);
  handler.handleEventsFor(&frame);
  // Posting only queues the commands. The log stays empty until waitFor lets the queue run, which
  // the next check relies on.
  for (unsigned long id : {705ul, 706ul, 707ul}) frame.postEvent(WM_COMMAND, id, 0UL);
  EXPECT_TRUE(log.empty());
  ASSERT_TRUE(waitFor([&] { return log.size() == 3; }));
  EXPECT_EQ(log, (std::vector<std::string>{"h:705", "h:706", "h:707"}));
}

TEST_F(CommandTest, MenuAndAcceleratorCommandsReachTheFrameWithTheirSource) {
  // The accelerator style gives the frame its key table from the resources; without it the key
  // presses below would yield no commands.
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle() | IFrameWindow::accelerator);
  IMenuBar menuBar(RES_FRAME, &frame);
  Recorder handler("h", log, {CMD_OPEN, CMD_CHECKED, CMD_ALT_N});
  handler.handleEventsFor(&frame);
  frame.show();
  frame.setFocus();
  pump();

  // The test waits after each input before it sends the next, so the order in the log is that of
  // the inputs: 5304 from the menu, then 5302 and 5305 from keys.
  ASSERT_TRUE(pm::automation::chooseMenuItem(menuBar.handle(), CMD_CHECKED));
  ASSERT_TRUE(waitFor([&] { return log.size() == 1; }));
  ASSERT_TRUE(pm::automation::pressKey(frame.handle(), VK_F5, KC_VIRTUALKEY));
  ASSERT_TRUE(waitFor([&] { return log.size() == 2; }));
  ASSERT_TRUE(pm::automation::pressKey(frame.handle(), 'n', KC_CHAR | KC_ALT));
  ASSERT_TRUE(waitFor([&] { return log.size() == 3; }));
  EXPECT_EQ(log, (std::vector<std::string>{"h:5304", "h:5302", "h:5305"}));
  EXPECT_EQ(handler.sources, (std::vector<ICommandEvent::Source>{
                                 ICommandEvent::menu, ICommandEvent::accelerator,
                                 ICommandEvent::accelerator}));

  // Choosing the item above sent its command but did not check it; the mark changes through the
  // explicit calls.
  EXPECT_FALSE(menuBar.isItemChecked(CMD_CHECKED));
  menuBar.checkItem(CMD_CHECKED);
  EXPECT_TRUE(menuBar.isItemChecked(CMD_CHECKED));
  menuBar.uncheckItem(CMD_CHECKED);
  EXPECT_FALSE(menuBar.isItemChecked(CMD_CHECKED));
  menuBar.disableItem(CMD_EXIT);
  EXPECT_FALSE(menuBar.isItemEnabled(CMD_EXIT));
  // The text comes back as stored, with the tilde that marks the mnemonic and the tab before the
  // key name.
  EXPECT_EQ(menuBar.itemText(CMD_OPEN), "開く(~O)\tF5");
}

TEST_F(CommandTest, TheResourceLibraryLoadsAcceleratorTablesForAFrame) {
  IResourceLibrary library;
  // Needs the window layer's accelerator loader to be installed; with none set, the library raises
  // IInvalidRequest.
  IAccelTblHandle table = library.loadAccelTable(RES_FRAME);
  ASSERT_TRUE(table.isValid());
  EXPECT_THROW(library.loadAccelTable(4711), IAccessError);

  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());  // no table of its own
  // The frame was created without the accelerator style, so the table is attached by hand. The key
  // press below can give a command only through this call.
  ASSERT_TRUE(WinSetAccelTable(WinQueryAnchorBlock(HWND_DESKTOP), table, frame.handle()));
  Recorder handler("h", log, {CMD_OPEN});
  handler.handleEventsFor(&frame);
  frame.show();
  frame.setFocus();
  pump();
  ASSERT_TRUE(pm::automation::pressKey(frame.handle(), VK_F5, KC_VIRTUALKEY));
  ASSERT_TRUE(waitFor([&] { return log.size() == 1; }));
  EXPECT_EQ(log[0], "h:5302");
}

TEST_F(CommandTest, ACanvasPassesItsButtonsCommandsToTheFrame) {
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
  ICanvas toolBar(259, &frame, &frame);
  frame.addExtension(&toolBar, IFrameWindow::aboveClient, 24);
  // Created with new and never deleted here: the mark on the next line makes the class library
  // delete it once its window is destroyed.
  auto* button = new IPushButton(389, &toolBar, &toolBar, IRectangle(0, 0, 23, 23));
  button->setAutoDeleteObject();
  Recorder canvasHandler("canvas", log), frameHandler("frame", log, {389});
  canvasHandler.handleEventsFor(&toolBar);
  frameHandler.handleEventsFor(&frame);
  frame.update();
  frame.show();
  pump();
  ASSERT_TRUE(pm::automation::click(button->handle()));
  ASSERT_TRUE(waitFor([&] { return log.size() == 2; }));
  // The click reaches the canvas, the button's owner, first. Its recorder consumes nothing, so the
  // command goes on to the frame, which takes it.
  EXPECT_EQ(log, (std::vector<std::string>{"canvas:389", "frame:389"}));
  // Passing through the canvas must not change the source: the frame still sees a push button.
  EXPECT_EQ(frameHandler.sources, std::vector<ICommandEvent::Source>{ICommandEvent::pushButton});
}

TEST_F(CommandTest, ACanvasAsClientGetsEachCommandOnce) {
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
  // The frame is the owner of this canvas and later has it as client, so each would pass an
  // unconsumed command to the other. A second "canvas:42" in the log would show such a loop.
  ICanvas canvas(300, &frame, &frame);
  Recorder onCanvas("canvas", log);
  onCanvas.handleEventsFor(&canvas);
  frame.setClient(&canvas);
  frame.sendEvent(WM_COMMAND, 42UL);  // frame -> client -> back to its owner: dropped there
  EXPECT_EQ(log, std::vector<std::string>{"canvas:42"});
}

TEST_F(CommandTest, ADialogIsNotEndedByACommandItsHandlerLeavesAlone) {
  IFrameWindow dialog(DLG_ALL);
  class OkOnly : public ICommandHandler {
   public:
    explicit OkOnly(IFrameWindow& d) : dialog(d) {}
    IFrameWindow& dialog;
    int seen = 0;
   protected:
    // Counts every command but ends the dialog for id 1 alone. Returning false for the others
    // leaves them to the default handling, which must not end the dialog.
    bool command(ICommandEvent& event) override {
      ++seen;
      if (event.commandId() != 1) return false;
      dialog.dismiss(1);
      return true;
    }
  } handler(dialog);
  handler.handleEventsFor(&dialog);
  // Set up before showModally, since that call does not return until the dialog has ended; the
  // clicks are made while it is showing.
  pm::automation::answerDialog([&](HWND hwnd) {
    pm::automation::click(WinWindowFromID(hwnd, ID_OTHER));  // nobody consumes it
    pm::automation::click(WinWindowFromID(hwnd, 2));         // nor the cancel button's
    // Lets the first two clicks be handled before the third, so a dialog that one of them ended
    // would show as a wrong result or count.
    pm::automation::processEvents(50);
    pm::automation::click(WinWindowFromID(hwnd, 1));
  });
  // The result is the value given to dismiss(), and the three clicks give three calls of the
  // handler.
  EXPECT_EQ(dialog.showModally(), 1u);
  EXPECT_EQ(handler.seen, 3);
  EXPECT_TRUE(dialog.isValid());  // dismissed, not destroyed
}

// Counts close notifications; consumes the close request only when told to.
class CloseCounter : public IFrameHandler {
 public:
  int closes = 0;
  bool keepOpen = false;
 protected:
  // Returning true consumes the request and keeps the window. Otherwise the base class decides,
  // and the closing goes on.
  bool closed(IFrameEvent& event) override {
    ++closes;
    if (keepOpen) return true;
    return IFrameHandler::closed(event);
  }
};

TEST_F(CommandTest, ACloseRequestEndsAModalDialogWithTwo) {
  IFrameWindow dialog(DLG_ALL);
  CloseCounter counter;
  counter.handleEventsFor(&dialog);
  // Posted rather than sent, so the request goes through the queue while the dialog is showing.
  pm::automation::answerDialog([](HWND hwnd) { WinPostMsg(hwnd, WM_CLOSE, 0, 0); });
  // No handler calls dismiss() here; the 2 comes from the default handling of the close request.
  EXPECT_EQ(dialog.showModally(), 2u);
  EXPECT_EQ(counter.closes, 1);
  EXPECT_FALSE(dialog.isValid());  // the window has gone, the object stays
}

TEST_F(CommandTest, ClosingAFrameDestroysItsWindowAfterWhatWasPostedBefore) {
  // Held by pointer so that the test can delete the object after its window has gone.
  auto frame = std::make_unique<IFrameWindow>(RES_FRAME, IFrameWindow::defaultStyle());
  CloseCounter counter;
  counter.handleEventsFor(frame.get());
  Recorder handler("h", log);
  handler.handleEventsFor(frame.get());

  // First round: the handler consumes the request, so the window must survive and the count is 1.
  counter.keepOpen = true;
  frame->close();
  pump(50);
  EXPECT_EQ(counter.closes, 1);
  EXPECT_TRUE(frame->isValid());  // a consumed close request keeps the frame

  counter.keepOpen = false;
  frame->close();
  // Posted before the close request is handled: the destruction waits for it.
  frame->postEvent(WM_COMMAND, 706UL);
  ASSERT_TRUE(waitFor([&] { return !frame->isValid(); }));
  EXPECT_EQ(log, std::vector<std::string>{"h:706"});
  // One refused request and one accepted request make 2. If the destruction notified the handler
  // again, this would be 3.
  EXPECT_EQ(counter.closes, 2);  // no second notification at the destruction
  // The object outlives its window, but a post through it must raise an error instead of being
  // lost silently.
  EXPECT_THROW(frame->postEvent(WM_COMMAND, 707UL), IAccessError);  // the window has gone
  frame.reset();                 // deleting the object destroys nothing more
}

TEST_F(CommandTest, AFrameDestroyedWithoutACloseRequestIsNotifiedOnce) {
  // Declared outside the block so that it outlives the frame: the notification arrives while the
  // frame's destructor runs.
  CloseCounter counter;
  {
    IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
    counter.handleEventsFor(&frame);
  }  // the object's deletion destroys its window
  EXPECT_EQ(counter.closes, 1);
}

// A control that says when its object goes.
class TrackedText : public IStaticText {
 public:
  TrackedText(unsigned long id, IWindow* parent, bool& deleted)
      : IStaticText(id, parent, parent), deleted_(deleted) {}
  ~TrackedText() override { deleted_ = true; }
 private:
  bool& deleted_;
};

TEST_F(CommandTest, MarkedControlsGoWithTheirWindowOthersStay) {
  bool markedDeleted = false, unmarkedDeleted = false;
  auto frame = std::make_unique<IFrameWindow>(RES_FRAME, IFrameWindow::defaultStyle());
  // The pointer must not be used after the window has been closed, because the object is deleted
  // then; the test reads the flag instead.
  auto* marked = new TrackedText(10, frame.get(), markedDeleted);
  marked->setAutoDeleteObject();
  // An object on the stack must not be marked for automatic deletion, since the class library
  // would delete memory that did not come from new.
  TrackedText unmarked(11, frame.get(), unmarkedDeleted);
  frame->close();
  ASSERT_TRUE(waitFor([&] { return !frame->isValid(); }));
  EXPECT_TRUE(markedDeleted);
  EXPECT_FALSE(unmarkedDeleted);
  // Its window went with the parent's, but the object stays and reports that it has none.
  EXPECT_FALSE(unmarked.isValid());
}

TEST_F(CommandTest, AFrameTakesItsIconAndStateFromTheClassLibrary) {
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
  EXPECT_NO_THROW(frame.setIcon(IMG_ICON));
  // No icon has this id; a missing resource must raise an error rather than leave the frame
  // without notice.
  EXPECT_THROW(frame.setIcon(4711), IAccessError);
  frame.moveSizeTo(IRectangle(IPoint(20, 30), ISize(300, 200)));
  frame.show();
  pump();
  EXPECT_EQ(frame.rect(), IRectangle(IPoint(20, 30), ISize(300, 200)));
  EXPECT_FALSE(frame.isMinimized());
  frame.minimize();
  // The state is polled while events are processed, so the test does not depend on the change
  // being complete when minimize() returns.
  EXPECT_TRUE(waitFor([&] { return frame.isMinimized(); }));
  frame.restore();
  EXPECT_TRUE(waitFor([&] { return !frame.isMinimized() && !frame.isMaximized(); }));
  frame.maximize();
  EXPECT_TRUE(waitFor([&] { return frame.isMaximized(); }));
  frame.restore();
  // The client area and the frame rectangle around it.
  IRectangle client(IPoint(50, 60), ISize(200, 100));
  // The frame rectangle must enclose the client area, and converting it back must give exactly the
  // same client rectangle, so the two calculations have to stay inverse to each other.
  IRectangle outer = frame.frameRectFor(client);
  EXPECT_LE(outer.minX(), client.minX());
  EXPECT_GE(outer.maxY(), client.maxY());
  EXPECT_EQ(frame.clientRectFor(outer), client);
}

TEST_F(CommandTest, SwitchedOffAutomaticDestructionKeepsTheWindow) {
  HWND hwnd;
  {
    IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
    frame.setAutoDestroyWindow(false);
    // Copied while the object exists, because the checks below need the handle after the object
    // has gone.
    hwnd = frame.handle();
  }
  EXPECT_TRUE(WinIsWindow(WinQueryAnchorBlock(HWND_DESKTOP), hwnd));
  // The deleted object must be out of the table of windows, or later messages would be led to it.
  EXPECT_EQ(IWindow::windowWithHandle(hwnd), nullptr);
  WinSendMsg(hwnd, WM_COMMAND, MPFROMLONG(1), 0);  // reaches no deleted object
  // With automatic destruction off, nothing else destroys this window, so the test does it.
  WinDestroyWindow(hwnd);
}

TEST_F(CommandTest, MouseClicksOnAControlReachTheFramesHandler) {
  IFrameWindow frame(RES_FRAME, IFrameWindow::defaultStyle());
  IListBox list(261, &frame, &frame);
  frame.setClient(&list);
  list.addAsLast("1 : 題名");
  struct Clicks : IMouseClickHandler {
    std::vector<std::string> seen;
    IWindow* list = nullptr;
    bool mouseClicked(IMouseClickEvent& e) override {
      // Other mouse actions arrive here too; the filter keeps the single clicks that belong to a
      // double click out of the list.
      if (e.mouseAction() == IMouseClickEvent::doubleClick)
        seen.push_back(std::string(e.windowUnderPointer() == list ? "list" : "other") + ":" +
                       std::to_string(int(e.mouseButton())));
      return false;
    }
  } clicks;
  clicks.list = &list;
  // Attached to the frame, not to the list: the clicks get here because the list has no handler
  // that takes them.
  clicks.handleEventsFor(&frame);
  frame.sizeTo(ISize(300, 200));
  frame.show();
  pump();
  // Heights count from the bottom edge, so height - 8 is a point near the top of the list, where
  // its first line stands. Buttons 1 and 2 are logged as the enum values 0 and 1.
  ASSERT_TRUE(pm::automation::doubleClick(list.handle(), 10, list.size().height() - 8, 1));
  ASSERT_TRUE(pm::automation::doubleClick(list.handle(), 10, list.size().height() - 8, 2));
  ASSERT_TRUE(waitFor([&] { return clicks.seen.size() == 2; }));
  EXPECT_EQ(clicks.seen, (std::vector<std::string>{"list:0", "list:1"}));
}

TEST_F(CommandTest, ClicksOnADialogsControlsReachItsHandlerWhetherOrNotAnObjectHandlesThem) {
  IFrameWindow dialog(DLG_ALL);
  // Takes over the list box that the dialog template has already created; the label with ID_TEXT
  // deliberately gets no object.
  IListBox list(ID_LIST, &dialog);
  struct Clicks : IMouseClickHandler {
    std::vector<IWindow*> under;
    bool mouseClicked(IMouseClickEvent& e) override {
      // Stores the object under the pointer, which may be null, so the test can tell a control
      // with an object from one without.
      if (e.mouseAction() == IMouseClickEvent::doubleClick) under.push_back(e.windowUnderPointer());
      return false;
    }
  } clicks;
  clicks.handleEventsFor(&dialog);
  dialog.show();
  pump();
  HWND label = WinWindowFromID(dialog.handle(), ID_TEXT);
  // This click reaches the dialog's handler although no object handles the label, because the
  // frame also receives the mouse events of such children.
  ASSERT_TRUE(pm::automation::doubleClick(label, 3, 3, 1));
  ASSERT_TRUE(pm::automation::doubleClick(list.handle(), 5, 5, 1));
  ASSERT_TRUE(waitFor([&] { return clicks.under.size() == 2; }));
  EXPECT_EQ(clicks.under[0], nullptr);  // the label has no object
  EXPECT_EQ(clicks.under[1], &list);
}

}  // namespace
