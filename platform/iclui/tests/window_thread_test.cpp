// A worker thread drives windows of the main thread through the class library: a modal dialog and
// a message box run for it while the main thread stays responsive, it enables and disables a
// frame, fills a list and moves a progress indicator.
#include <atomic>
#include <functional>

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IListBox.h"
#include "platform/iclui/IMessageBox.h"
#include "platform/iclui/IMouseClickHandler.h"
#include "platform/iclui/IProgressIndicator.h"
#include "platform/iclui/IThread.h"
#include "platform/iclui/tests/list_view_check.h"
#include "platform/iclui/tests/window_fixture.h"
#include "platform/os/threads.h"

namespace {

// Runs a function on a class-library thread with a message queue of its own, as the program's
// workers do, and waits for its end (bounded: the caller's wait ran before).
class Worker : public IThreadFn {
 public:
  explicit Worker(std::function<void()> work) : work_(std::move(work)) {}
  void run() override { work_(); }
 private:
  std::function<void()> work_;
};

TID startWorker(std::function<void()> work) {
  IThread thread(IReference<IThreadFn>(new Worker(std::move(work))), true);
  return thread.id();
}

void joinWorker(TID tid) { DosWaitThread(&tid, DCWW_WAIT); }

// The service selection's shape: a list, OK ends the dialog with 1.
class ChoiceDialog : public IFrameWindow, public ICommandHandler {
 public:
  explicit ChoiceDialog(IWindow* owner) : IFrameWindow(DLG_ALL, owner), list(ID_LIST, this) {
    handleEventsFor(this);
  }
  IListBox list;
 protected:
  bool command(ICommandEvent& event) override {
    if (event.commandId() != 1) return false;
    dismiss(1);
    return true;
  }
};

class WorkerTest : public WindowTest {};

TEST_F(WorkerTest, AModalDialogAndAMessageBoxRunForAWorkerWhileTheMainThreadServes) {
  IFrameWindow mainFrame(RES_FRAME, IFrameWindow::defaultStyle());
  mainFrame.show();
  pm::automation::answerDialog([](HWND dialog) {
    WinSendDlgItemMsg(dialog, ID_LIST, LM_SELECTITEM, MPFROMLONG(2), MPFROMLONG(TRUE));
    EXPECT_TRUE(viewShowsSelection(WinWindowFromID(dialog, ID_LIST), "GENIE"));
    pm::automation::click(WinWindowFromID(dialog, 1));
  });
  pm::automation::answerMessageBox(MBID_NO);

  std::atomic<bool> done{false};
  unsigned long result = 0;
  long selected = -2;
  IString chosen;
  IMessageBox::Response answer = IMessageBox::unknown;
  TID worker = startWorker([&] {
    {
      ChoiceDialog dialog(&mainFrame);
      for (const char* name : {"NIFTY", "PCVAN", "GENIE", "PEOPLE"}) dialog.list.addAsLast(name);
      result = dialog.showModally();
      selected = dialog.list.selection();
      if (selected >= 0) chosen = dialog.list.itemText(selected);
    }
    IMessageBox box(&mainFrame);
    box.setTitle("DIrovoro－v－");
    answer = box.show("ファイルが存在しません．新規作成しますか？",
                      IMessageBox::yesNoButton | IMessageBox::queryIcon | IMessageBox::defButton2);
    done = true;
  });

  // The main thread keeps serving its own windows while the worker waits.
  struct Counter : ICommandHandler {
    std::atomic<int> n{0};
    bool command(ICommandEvent&) override { ++n; return true; }
  } counter;
  counter.handleEventsFor(&mainFrame);
  int posted = 0;
  bool finished = waitFor([&] {
    if (posted < 50) { mainFrame.postEvent(WM_COMMAND, 900UL); ++posted; }
    return done.load();
  }, 10000);
  joinWorker(worker);
  ASSERT_TRUE(finished);
  EXPECT_EQ(result, 1u);
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(chosen, "GENIE");
  EXPECT_EQ(answer, IMessageBox::no);
  EXPECT_TRUE(waitFor([&] { return counter.n.load() == posted; }));
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, "DIrovoro－v－");
}

TEST_F(WorkerTest, AWorkerEnablesDisablesFillsAndMovesTheMainThreadsWindows) {
  IFrameWindow dialog(DLG_ALL);
  IListBox list(ID_LIST, &dialog);
  IProgressIndicator indicator(ID_SLIDER, &dialog);
  dialog.show();
  std::atomic<bool> done{false};
  bool wasDisabled = false;
  TID worker = startWorker([&] {
    dialog.disable();
    wasDisabled = !dialog.isEnabled();
    for (int i = 0; i < 500; ++i) {
      list.addAsLast(IString("題名 ") + IString(i));
      indicator.moveArmToTick((unsigned long)(i * 100 / 500));
    }
    dialog.enable();
    done = true;
  });
  bool finished = waitFor([&] { return done.load(); }, 10000);
  joinWorker(worker);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(wasDisabled);
  EXPECT_TRUE(dialog.isEnabled());
  ASSERT_EQ(list.count(), 500u);
  EXPECT_EQ(list.itemText(499), "題名 499");
  EXPECT_EQ(indicator.armTickOffset(), 99u);
}

TEST_F(WorkerTest, ADialogClosedWhileAWorkerFillsAndMovesItsControlsEndsTheirCallsCleanly) {
  auto* dialog = new IFrameWindow(DLG_ALL);
  IListBox list(ID_LIST, dialog);
  IProgressIndicator indicator(ID_SLIDER, dialog);
  dialog->show();
  std::atomic<int> calls{0};
  std::atomic<bool> stop{false};
  unsigned long afterClose = 1;
  TID worker = startWorker([&] {
    for (unsigned long i = 0; !stop; ++i) {
      list.addAsLast(IString("題名 ") + IString((long)i));
      // Inserts and unchanged moves do not cross, so they run while the main thread closes
      // the dialog; a move to a new tick now and then does.
      indicator.moveArmToTick(i / 4096 % 100);
      ++calls;
    }
    // The window has gone: the calls fail without reaching it.
    afterClose = list.addAsLast(IString("遅れて"));
    indicator.moveArmToTick(5);
  });
  ASSERT_TRUE(waitFor([&] { return calls > 50; }, 10000));
  HWND handle = dialog->handle();
  delete dialog;  // destroys the window and its controls
  EXPECT_FALSE(WinIsWindow(0, handle));
  int before = calls;
  EXPECT_TRUE(waitFor([&] { return calls > before + 50; }, 10000));
  stop = true;
  joinWorker(worker);
  EXPECT_EQ(list.handle(), 0u);
  EXPECT_EQ(indicator.handle(), 0u);
  EXPECT_EQ(afterClose, 0u);
}

}  // namespace
