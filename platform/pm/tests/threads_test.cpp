// Window calls from other threads: served on the main thread while the caller waits, posts in
// order, modal windows for a worker, no deadlock with a modal loop, cheap calls that do not
// cross.
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "platform/pm/tests/pmtest.h"

namespace {

// Sends and posts messages from worker threads to a window of the main thread and checks where
// each call runs, when it returns and in what order its effects show. The fixture creates a frame
// whose client uses workerTargetProc, which leaves what it sees in the globals for the tests to
// read. A call that crosses needs the main thread to run a loop, through wait, WinGetMsg or a
// modal dialog; where a test leaves that out, it shows that the worker got on without it.
std::atomic<int> userSeen{0};
// Null leaves WM_USER + 1 unrecorded; otherwise it points at a vector local to the running test.
std::vector<USHORT>* order = nullptr;
// Not atomic: it is read after the worker was joined, so the write comes first whichever thread
// made it.
std::thread::id procThread;
std::atomic<bool> inSend{false};

MRESULT EXPENTRY workerTargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) {
    procThread = std::this_thread::get_id();
    inSend = WinInSendMsg(WinQueryAnchorBlock(hwnd));
    ++userSeen;
    // Doubling shows that the result really travels back to the sender: 21 must come home as 42.
    return MRFROMLONG(LONGFROMMP(mp1) * 2);
  }
  if (msg == WM_USER + 1) {
    if (order) order->push_back(SHORT1FROMMP(mp1));
    return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// A worker as the program's workers set themselves up.
template <typename F>
std::thread worker(F body) {
  // The body is copied into the thread, but what it captured by reference stays with the test, so
  // the test must join before those locals go.
  return std::thread([body] {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    // The worker reads no messages from its queue, so a shutdown must not wait for it to take a
    // WM_QUIT.
    WinCancelShutdown(hmq, TRUE);
    body(hab);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
  });
}

class ThreadTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    // The counter outlives a test, and some tests compare it with an exact value such as 0.
    userSeen = 0;
    ASSERT_TRUE(WinRegisterClass(hab, "WorkerTarget", workerTargetProc, 0, 0));
    ULONG flags = FCF_TITLEBAR;
    frame = keep(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "WorkerTarget", "t", 0,
                                    testModule, 0, &client));
    ASSERT_NE(client, 0u);
  }
  HWND frame = 0, client = 0;
};

TEST_F(ThreadTest, ASendFromAWorkerRunsOnTheMainThreadWhileTheWorkerWaits) {
  std::atomic<ULONG> result{0};
  std::atomic<bool> done{false};
  auto t = worker([&](HAB) {
    result = LONGFROMMR(WinSendMsg(client, WM_USER, MPFROMLONG(21), 0));
    done = true;
  });
  // Joining at once would deadlock: std::thread::join serves no messages, while the worker waits
  // for its send to be served.
  EXPECT_TRUE(wait([&] { return done.load(); }));
  t.join();
  EXPECT_EQ(result.load(), 42u);
  EXPECT_EQ(procThread, std::this_thread::get_id());
  EXPECT_TRUE(inSend.load());
}

TEST_F(ThreadTest, PostsFromAWorkerArriveInOrderAndReturnAtOnce) {
  std::vector<USHORT> seen;
  order = &seen;
  auto t = worker([&](HAB) {
    for (USHORT i = 1; i <= 500; ++i) WinPostMsg(client, WM_USER + 1, MPFROMSHORT(i), 0);
  });
  t.join();  // every post returned without the main thread running
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(wait([&] { return seen.size() == 500; }));
  for (USHORT i = 0; i < 500; ++i) ASSERT_EQ(seen[i], i + 1);
  order = nullptr;
}

TEST_F(ThreadTest, TheMessageLoopDispatchesAWorkersPostsBeforeItsQuit) {
  std::vector<USHORT> seen;
  order = &seen;
  auto t = worker([&](HAB) {
    for (USHORT i = 1; i <= 20; ++i) WinPostMsg(client, WM_USER + 1, MPFROMSHORT(i), 0);
    // With no window given, the quit ends the main thread's loop below, although the worker has a
    // queue of its own.
    WinPostMsg(0, WM_QUIT, 0, 0);
  });
  QMSG q;
  int loops = 0;
  while (WinGetMsg(hab, &q, 0, 0, 0)) {
    WinDispatchMsg(hab, &q);
    // Bounds the loop, so that a lost quit fails the test while other messages keep coming.
    ASSERT_LT(++loops, 1000);
  }
  t.join();
  EXPECT_EQ(q.msg, static_cast<ULONG>(WM_QUIT));
  // The quit was posted last, so all 20 must have been dispatched before WinGetMsg returned FALSE.
  ASSERT_EQ(seen.size(), 20u);
  EXPECT_EQ(seen.back(), 20);
  order = nullptr;
}

TEST_F(ThreadTest, AWorkersModalDialogAndMessageBoxRunWhileTheMainThreadServesOthers) {
  std::thread::id scriptThread;
  std::atomic<bool> servedDuringDialog{false};
  // Both answers are set before the worker starts, since its modal windows may come up as soon as
  // the main thread runs.
  pm::automation::answerDialog([&](HWND dlg) {
    scriptThread = std::this_thread::get_id();
    // The main thread still serves other windows while the worker's dialog is up.
    int before = userSeen;
    // Posted, not sent: a send from the window's own thread would call the procedure directly and
    // prove nothing about the loop.
    WinPostMsg(client, WM_USER, MPFROMLONG(1), 0);
    servedDuringDialog = pm::automation::waitUntil([&] { return userSeen > before; }, 2000);
    WinDismissDlg(dlg, 7);
  });
  pm::automation::answerMessageBox(MBID_YES);
  std::atomic<ULONG> dialogResult{0}, boxResult{0};
  std::atomic<bool> done{false};
  auto t = worker([&](HAB) {
    dialogResult = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, nullptr, testModule, DLG_SMALL, nullptr);
    boxResult = WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "続けますか", "質問", 0, MB_YESNO | MB_ICONQUESTION);
    done = true;
  });
  // The limit is above the 2000 ms that the script itself may spend waiting.
  EXPECT_TRUE(wait([&] { return done.load(); }, 5000));
  t.join();
  EXPECT_EQ(dialogResult.load(), 7u);
  EXPECT_EQ(boxResult.load(), static_cast<ULONG>(MBID_YES));
  EXPECT_EQ(scriptThread, std::this_thread::get_id());
  EXPECT_TRUE(servedDuringDialog.load());
  // The dialog is entry 0 and the message box entry 1, in the order the worker opened them.
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].title, "質問");
  EXPECT_EQ(shown[1].text, "続けますか");
}

// A worker fills a list and posts, then runs its dialog, all before the main thread serves
// anything: the list shows the worker's items in the dialog's first picture, and the dialog's
// own loop serves the post that was queued before it.
TEST_F(ThreadTest, AWorkersModalDialogShowsWhatTheWorkerQueuedBeforeIt) {
  HWND dlg = keep(WinLoadDlg(HWND_DESKTOP, 0, nullptr, testModule, DLG_ALL, nullptr));
  HWND list = WinWindowFromID(dlg, ID_LIST);
  WinShowWindow(dlg, TRUE);
  pm::automation::processEvents(20);
  ULONG rowsPainted = 0;
  std::string lastRow;
  int darkPixels = 0;
  std::atomic<bool> postServed{false};
  std::thread watcher;
  pm::automation::answerDialog([&](HWND d) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(pm::automation::grabPixels(list, pixels, width, height));
    for (uint32_t p : pixels)
      if (((p >> 16) & 0xff) < 0x80 && ((p >> 8) & 0xff) < 0x80 && (p & 0xff) < 0x80) ++darkPixels;
    rowsPainted = pm::automation::listViewRows(list);
    lastRow = pm::automation::listViewText(list, 2);
    // Only the dialog's loop runs meanwhile; nothing else wakes it.
    watcher = std::thread([&, d] {
      for (int i = 0; i < 100 && userSeen == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      postServed = userSeen > 0;
      WinDismissDlg(d, 1);
    });
  });
  std::atomic<bool> queued{false};
  std::atomic<ULONG> result{0};
  auto t = worker([&](HAB) {
    for (const char* name : {"NIFTY", "PCVAN", "GENIE"})
      WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), const_cast<char*>(name));
    WinPostMsg(client, WM_USER, MPFROMLONG(1), 0);
    queued = true;
    result = WinProcessDlg(dlg);
  });
  // Not served yet: the worker's call lies in the queue behind its insert refresh and its post.
  while (!queued) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Served as the message loop serves: the toolkit's events first, the wake-up among them.
  QMSG q;
  for (int i = 0; i < 5000 && result == 0; ++i) {
    WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  t.join();
  if (watcher.joinable()) watcher.join();
  EXPECT_EQ(result.load(), 1u);
  EXPECT_TRUE(postServed.load());
  EXPECT_EQ(rowsPainted, 3u);
  EXPECT_EQ(lastRow, "GENIE");
  EXPECT_GT(darkPixels, 20);
}

TEST_F(ThreadTest, AWorkerReachesADialogWhileTheMainThreadIsInItsModalLoop) {
  HWND dlg = keep(WinLoadDlg(HWND_DESKTOP, client, nullptr, testModule, DLG_SMALL, nullptr));
  ASSERT_NE(dlg, 0u);
  std::thread t;
  // The script starts the worker and returns without joining it. Waiting here would hold up the
  // modal loop that has to serve the worker's call.
  pm::automation::answerDialog([&](HWND d) {
    // The handle is captured by value because the worker runs on after the script and its
    // parameter are gone.
    t = worker([d](HAB hab) {
      WinSetDlgItemText(d, ID_ENTRY, "3");  // sent across, served by the modal loop
      if (WinIsWindow(hab, d)) WinDismissDlg(d, 1);
    });
  });
  EXPECT_EQ(WinProcessDlg(dlg), 1u);
  t.join();
  char text[8];
  // A dismissal ends the loop but does not destroy a dialog loaded with WinLoadDlg, so its text
  // can still be read.
  WinQueryDlgItemText(dlg, ID_ENTRY, sizeof text, text);
  EXPECT_STREQ(text, "3");
}

TEST_F(ThreadTest, DestroyingAWindowReleasesAWorkerWaitingForIt) {
  std::atomic<bool> done{false};
  std::atomic<ULONG> error{0};
  auto t = worker([&](HAB hab) {
    WinSendMsg(client, WM_USER, MPFROMLONG(1), 0);
    // Read on the worker with its own anchor block, as the error belongs to the thread whose call
    // failed.
    error = WinGetLastError(hab);
    done = true;
  });
  // The main thread does not run its loop: the send waits in the queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done.load());
  // The client goes with its frame, so the waiting send ends with an invalid handle instead of a
  // result.
  WinDestroyWindow(frame);
  t.join();  // returns without the main thread serving anything
  // Zero shows that the send was given up, not delivered late.
  EXPECT_EQ(userSeen.load(), 0);
  EXPECT_EQ(ERRORIDERROR(error.load()), PMERR_INVALID_HWND);
}

TEST_F(ThreadTest, ListInsertsAndUnchangedSliderMovesDoNotCross) {
  HWND dlg = keep(WinLoadDlg(HWND_DESKTOP, 0, nullptr, testModule, DLG_ALL, nullptr));
  HWND list = WinWindowFromID(dlg, ID_LIST);
  HWND slider = WinWindowFromID(dlg, ID_SLIDER);
  WinShowWindow(dlg, TRUE);
  // The main thread does not run its loop while the worker works.
  auto t = worker([&](HAB) {
    char text[16];
    for (int i = 0; i < 1000; ++i) {
      std::snprintf(text, sizeof text, "件名%04d", i);
      // Each insert returns the zero-based index of the new item, so the worker has the right
      // answer before the main thread has done anything.
      EXPECT_EQ(static_cast<int>(LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), text))), i);
    }
    for (int i = 0; i < 1000; ++i)  // the arm stands on tick 0 already
      WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), 0);
  });
  // std::thread has no join with a time limit, so a helper does the join and the future limits the
  // wait to 5 seconds.
  auto finished = std::async(std::launch::async, [&] { t.join(); });
  EXPECT_EQ(finished.wait_for(std::chrono::seconds(5)), std::future_status::ready);
  // The count must be right before the main thread has run its loop; the rows in the view may
  // follow during the wait below.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)), 1000u);
  EXPECT_TRUE(wait([&] { return pm::automation::listViewRows(list) == 1000; }));
  char last[16];
  WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(999, sizeof last), last);
  EXPECT_STREQ(last, "件名0999");
  // A move that changes the arm does cross, and completes once the main thread serves it.
  std::atomic<bool> moved{false};
  auto m = worker([&](HAB) {
    WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPFROMLONG(5));
    moved = true;
  });
  EXPECT_TRUE(wait([&] { return moved.load(); }));
  m.join();
  EXPECT_EQ(LONGFROMMR(WinSendMsg(slider, SLM_QUERYSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), 0)), 5u);
}

}  // namespace
