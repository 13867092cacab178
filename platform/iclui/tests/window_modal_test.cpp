// Frames shown modally and frames that go away: a standard frame (no template) run modally, the
// close notification of notebook pages when their frame is destroyed, and the end of the message
// loop with the last frame without an owner.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IEntryField.h"
#include "platform/iclui/IFrameHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/INotebook.h"
#include "platform/iclui/tests/window_fixture.h"

namespace {

const ULONG kNoTemplate = 4160;  // a frame id with no dialog template

class ModalTest : public WindowTest {};

TEST_F(ModalTest, AStandardFrameRunsModallyAndACloseRequestEndsItWithTwo) {
  IFrameWindow owner(RES_FRAME, IFrameWindow::defaultStyle());
  owner.show();
  IFrameWindow frame(kNoTemplate, &owner);
  EXPECT_FALSE(frame.isDialog());
  EXPECT_EQ(frame.id(), kNoTemplate);
  pm::automation::answerDialog([](HWND hwnd) { WinPostMsg(hwnd, WM_CLOSE, 0, 0); });
  EXPECT_EQ(frame.showModally(), 2u);
  EXPECT_FALSE(frame.isValid());
  EXPECT_TRUE(owner.isEnabled());
}

// The owner takes no input while the frame runs modally over it; when the owner goes meanwhile,
// the loop ends as a close request would, and both objects stay sound.
TEST_F(ModalTest, TheOwnerIsDisabledWhileAFrameRunsModallyAndItsEndEndsTheLoop) {
  auto owner = std::make_unique<IFrameWindow>(RES_FRAME, IFrameWindow::defaultStyle());
  owner->show();
  IFrameWindow frame(kNoTemplate, owner.get());
  bool ownerEnabled = true;
  pm::automation::answerDialog([&](HWND) {
    ownerEnabled = owner->isEnabled();
    WinDestroyWindow(owner->handle());
  });
  EXPECT_EQ(frame.showModally(), 2u);
  EXPECT_FALSE(ownerEnabled);
  EXPECT_FALSE(owner->isValid());
  EXPECT_TRUE(frame.isValid());
  owner.reset();
}

// A settings page: stores its entry's text when it goes away.
class Page : public IFrameWindow, public IFrameHandler {
 public:
  Page(IWindow* book, IString& stored) : IFrameWindow(DLG_PAGE, book, book), stored_(stored) {
    entry = new IEntryField(ID_PAGE_ENTRY, this);
    entry->setAutoDeleteObject();
    handleEventsFor(this);
  }
  IEntryField* entry;

 protected:
  bool closed(IFrameEvent& event) override {
    stored_ = entry->text();
    return IFrameHandler::closed(event);
  }

 private:
  IString& stored_;
};

TEST_F(ModalTest, PagesStoreTheirControlsWhenTheirFrameIsDestroyed) {
  IString first, second;
  {
    IFrameWindow settings(kNoTemplate, IFrameWindow::defaultStyle());
    auto* book = new INotebook(4161, &settings, &settings);
    book->setAutoDeleteObject();
    auto* page1 = new Page(book, first);
    auto* page2 = new Page(book, second);
    page1->setAutoDeleteObject();
    page2->setAutoDeleteObject();
    book->addLastPage(INotebook::PageSettings().setTabText("整形"), page1);
    book->addLastPage(INotebook::PageSettings().setTabText("署名他"), page2);
    settings.setClient(book);
    page1->entry->setText("%M : %I : %T");
    page2->entry->setText("D:\\UP\\");
    page2->dismiss(2);  // a dismissed page is only hidden, and still stores
  }  // destroying the frame destroys the notebook and the pages
  EXPECT_EQ(first, "%M : %I : %T");
  EXPECT_EQ(second, "D:\\UP\\");
}

TEST_F(ModalTest, TheMessageLoopEndsWhenTheLastFrameWithoutOwnerIsDestroyed) {
  auto* mainFrame = new IFrameWindow(RES_FRAME, IFrameWindow::defaultStyle());
  auto* ownedFrame = new IFrameWindow(RES_FRAME, mainFrame);
  auto* splash = new IFrameWindow(RES_FRAME, IFrameWindow::defaultStyle());
  splash->close();     // goes first: the loop must go on
  mainFrame->close();  // then the last one without an owner
  std::atomic<bool> ended{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 500 && !ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!ended) WinPostMsg(0, WM_QUIT, 0, 0);  // keeps a failing loop from hanging the test
  });
  auto start = std::chrono::steady_clock::now();
  ICurrentApplication::current().run();
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ended = true;
  watchdog.join();
  EXPECT_LT(seconds, 4.0);
  EXPECT_FALSE(splash->isValid());
  EXPECT_FALSE(mainFrame->isValid());
  EXPECT_FALSE(ICurrentApplication::current().isRunning());
  delete ownedFrame;
  delete splash;
  delete mainFrame;
}

}  // namespace
