// The window system under the hard cases of threads: dismissals before the modal loop runs,
// exceptions out of procedures (while serving a worker, inside a modal loop), a worker posting
// without pause, the main thread waiting for a worker that calls it, and the calls that a
// worker answers itself. A case that would hang ends the process through a watchdog instead.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

#include "platform/os/semaphores.h"
#include "platform/os/threads.h"
#include "platform/pm/tests/pmtest.h"

namespace {

using namespace std::chrono_literals;

// Ends the test process when a case hangs, so that a hang fails at once instead of waiting
// for the test driver's limit.
class Watchdog {
 public:
  explicit Watchdog(const char* what, std::chrono::seconds limit = 10s) {
    std::thread([state = state_, what, limit] {
      auto until = std::chrono::steady_clock::now() + limit;
      while (std::chrono::steady_clock::now() < until) {
        if (state->load()) return;
        std::this_thread::sleep_for(10ms);
      }
      std::fprintf(stderr, "hung: %s\n", what);
      std::_Exit(3);
    }).detach();
  }
  ~Watchdog() { *state_ = true; }

 private:
  std::shared_ptr<std::atomic<bool>> state_ = std::make_shared<std::atomic<bool>>(false);
};

template <typename F>
std::thread worker(F body) {
  return std::thread([body] {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    body(hab);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
  });
}

constexpr ULONG WM_THROW = WM_USER + 5;
constexpr ULONG WM_DOUBLE = WM_USER + 6;
constexpr ULONG WM_FLOOD = WM_USER + 7;

std::atomic<int> flooded{0};
std::atomic<bool> flooding{false};
std::atomic<bool> timerWhileFlooding{false};
std::atomic<bool> paintWhileFlooding{false};
std::atomic<bool> keyWhileFlooding{false};
bool throwOnTimer = false;
std::function<void()> boxProbe;  // run by timer 3, from inside a message box's loop

MRESULT EXPENTRY targetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_THROW:
      throw std::runtime_error("from the procedure");
    case WM_DOUBLE:
      return MRFROMLONG(LONGFROMMP(mp1) * 2);
    case WM_FLOOD:
      ++flooded;
      return 0;
    case WM_TIMER:
      if (flooding) timerWhileFlooding = true;
      if (throwOnTimer && SHORT1FROMMP(mp1) == 2) {
        throwOnTimer = false;
        throw std::runtime_error("from the timer");
      }
      if (boxProbe && SHORT1FROMMP(mp1) == 3) boxProbe();
      return 0;
    case WM_CHAR:
      if (flooding) keyWhileFlooding = true;
      return MRFROMLONG(TRUE);
    case WM_PAINT:
      if (flooding) paintWhileFlooding = true;
      break;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class HardThreadTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(hab, "HardTarget", targetProc, 0, 0));
    ULONG flags = FCF_TITLEBAR;
    frame = keep(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "HardTarget", "t", 0,
                                    testModule, 0, &client));
    ASSERT_NE(client, 0u);
    WinSetWindowPos(frame, 0, 10, 10, 200, 150, SWP_MOVE | SWP_SIZE);
  }
  HWND frame = 0, client = 0;
};

// --- dismissals before the loop ---

MRESULT EXPENTRY dismissInInit(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) WinDismissDlg(hwnd, 7);
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(HardThreadTest, ADismissalBeforeTheModalLoopEndsItAtOnceWithItsResult) {
  // The dialogs really run: no automation answers them.
  pm::automation::enable(false);
  Watchdog dog("dismissal before the loop");
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, frame, dismissInInit, testModule, DLG_SMALL, nullptr), 7u);

  HWND dlg = keep(WinLoadDlg(HWND_DESKTOP, frame, nullptr, testModule, DLG_SMALL, nullptr));
  ASSERT_NE(dlg, 0u);
  std::atomic<bool> dismissed{false};
  auto t = worker([&](HAB) {
    EXPECT_TRUE(WinDismissDlg(dlg, 9));
    dismissed = true;
  });
  ASSERT_TRUE(wait([&] { return dismissed.load(); }));
  t.join();
  EXPECT_EQ(WinProcessDlg(dlg), 9u);
  EXPECT_FALSE(WinIsWindowVisible(dlg));
  // The dismissal was used up: the next loop runs until its own dismissal.
  WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
  EXPECT_EQ(WinProcessDlg(dlg), static_cast<ULONG>(DID_CANCEL));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  pm::automation::enable(true);
}

// --- exceptions ---

TEST_F(HardThreadTest, AThrowWhileServingAWorkerReachesTheWorkerAndTheNextCallIsServed) {
  Watchdog dog("throw while serving a worker");
  std::atomic<bool> done{false};
  std::string caught;
  LONG doubled = 0;
  auto t = worker([&](HAB) {
    try {
      WinSendMsg(client, WM_THROW, 0, 0);
    } catch (const std::runtime_error& e) {
      caught = e.what();
    }
    doubled = LONGFROMMR(WinSendMsg(client, WM_DOUBLE, MPFROMLONG(21), 0));
    done = true;
  });
  EXPECT_TRUE(wait([&] { return done.load(); }));
  t.join();
  EXPECT_EQ(caught, "from the procedure");
  EXPECT_EQ(doubled, 42);
  EXPECT_FALSE(WinInSendMsg(hab));  // nothing left marked as serving
}

MRESULT EXPENTRY throwOnUser(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_THROW) throw std::runtime_error("from the dialog");
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

TEST_F(HardThreadTest, AThrowOutOfAModalLoopLeavesTheDialogSafeToDismissAndDestroy) {
  pm::automation::enable(false);
  Watchdog dog("throw out of a modal loop");
  HWND dlg = WinLoadDlg(HWND_DESKTOP, frame, throwOnUser, testModule, DLG_SMALL, nullptr);
  ASSERT_NE(dlg, 0u);
  WinPostMsg(dlg, WM_THROW, 0, 0);
  EXPECT_THROW(WinProcessDlg(dlg), std::runtime_error);
  // Nothing points at the loop that the exception left: a dismissal is kept for the next loop,
  // which ends with it, and destroying the dialog touches no loop.
  EXPECT_TRUE(WinDismissDlg(dlg, 4));
  EXPECT_EQ(WinProcessDlg(dlg), 4u);
  WinPostMsg(dlg, WM_THROW, 0, 0);
  EXPECT_THROW(WinProcessDlg(dlg), std::runtime_error);
  EXPECT_TRUE(WinDestroyWindow(dlg));
  pm::automation::processEvents(20);
  pm::automation::enable(true);
}

TEST_F(HardThreadTest, AThrowOutOfAMessageBoxLoopLeavesNothingBehind) {
  pm::automation::enable(false);
  Watchdog dog("throw out of a message box");
  throwOnTimer = true;
  WinStartTimer(hab, client, 2, 20);
  EXPECT_THROW(WinMessageBox(HWND_DESKTOP, frame, "本文", "題", 0, MB_OK), std::runtime_error);
  WinStopTimer(hab, client, 2);
  pm::automation::processEvents(20);
  pm::automation::enable(true);
  pm::automation::answerMessageBox(MBID_OK);
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, frame, "本文", "題", 0, MB_OK), static_cast<ULONG>(MBID_OK));
}

TEST_F(HardThreadTest, AWorkersBoxWithoutOwnerHoldsUpOnlyThatWorker) {
  pm::automation::enable(false);
  Watchdog dog("a box without owner");
  // The box runs on the main thread either way; a timer looks at it from inside its loop.
  int seen = 0;
  bool blocks = false;
  boxProbe = [&] {
    if (pm::automation::messageBoxUp(&blocks) && pm::automation::escapeMessageBox()) ++seen;
  };
  WinStartTimer(hab, client, 3, 20);
  std::atomic<ULONG> answer{0};
  std::thread worker([&] { answer = WinMessageBox(HWND_DESKTOP, 0, "本文", "", 0, MB_OKCANCEL); });
  EXPECT_TRUE(pm::automation::waitUntil([&] { return answer.load() != 0; }, 5000));
  worker.join();
  EXPECT_EQ(answer.load(), static_cast<ULONG>(MBID_CANCEL));
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(blocks);  // a worker's progress dialog keeps its Cancel meanwhile

  // On the main thread the same box keeps the whole program waiting.
  EXPECT_EQ(WinMessageBox(HWND_DESKTOP, 0, "本文", "", 0, MB_OKCANCEL), static_cast<ULONG>(MBID_CANCEL));
  EXPECT_EQ(seen, 2);
  EXPECT_TRUE(blocks);
  WinStopTimer(hab, client, 3);
  boxProbe = nullptr;
  pm::automation::enable(true);
}

// --- a busy worker ---

TEST_F(HardThreadTest, AWorkerPostingWithoutPauseLeavesRoomForInputTimersAndPainting) {
  Watchdog dog("a worker posting without pause", 20s);
  flooded = 0;
  timerWhileFlooding = paintWhileFlooding = keyWhileFlooding = false;
  std::atomic<bool> stop{false};
  flooding = true;
  std::atomic<int> posting{3};
  // Three of them, so that together they surely post faster than the main thread handles.
  std::vector<std::thread> posters;
  for (int i = 0; i < 3; ++i)
    posters.push_back(worker([&](HAB) {
      // Bounded, so that a starved main thread fails the case instead of hanging it.
      auto until = std::chrono::steady_clock::now() + 4s;
      while (!stop && std::chrono::steady_clock::now() < until)
        WinPostMsg(client, WM_FLOOD, 0, 0);
      if (--posting == 0) flooding = false;
    }));
  ASSERT_TRUE(wait([] { return flooded > 1000; }, 2000));
  WinStartTimer(hab, client, 1, 10);
  WinInvalidateRect(client, nullptr, FALSE);
  pm::automation::pressKey(client, 'a', 0);
  wait([] { return timerWhileFlooding && paintWhileFlooding && keyWhileFlooding; }, 2000);
  stop = true;
  for (auto& t : posters) t.join();
  WinStopTimer(hab, client, 1);
  EXPECT_TRUE(timerWhileFlooding.load());
  EXPECT_TRUE(paintWhileFlooding.load());
  EXPECT_TRUE(keyWhileFlooding.load());
  // What was posted is still delivered, in the end.
  int posted = flooded;
  EXPECT_TRUE(wait([&] { return flooded > posted; }));
}

// --- waits of the main thread ---

TEST_F(HardThreadTest, TheMainThreadWaitingForAWorkerServesTheWorkersCalls) {
  Watchdog dog("the main thread waiting for a worker");
  static HWND target;
  static std::atomic<LONG> result;
  static HEV ready;
  target = client;
  result = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &ready, 0, FALSE), NO_ERROR);
  auto body = [](void*) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    result = LONGFROMMR(WinSendMsg(target, WM_DOUBLE, MPFROMLONG(result + 4), 0));
    DosPostEventSem(ready);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
  };
  // A thread waited for, then a semaphore waited on.
  TID tid = static_cast<TID>(_beginthread(body, nullptr, 0, nullptr));
  EXPECT_EQ(DosWaitThread(&tid, DCWW_WAIT), NO_ERROR);
  EXPECT_EQ(result.load(), 8);
  ASSERT_EQ(DosResetEventSem(ready, nullptr) , NO_ERROR);
  tid = static_cast<TID>(_beginthread(body, nullptr, 0, nullptr));
  EXPECT_EQ(DosWaitEventSem(ready, 5000), NO_ERROR);
  EXPECT_EQ(result.load(), 24);
  DosWaitThread(&tid, DCWW_WAIT);
  DosCloseEventSem(ready);
}

// --- calls a worker answers itself ---

std::atomic<int> insertsSeen{0};
PFNWP listOwnProc = nullptr;

MRESULT EXPENTRY countingList(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == LM_INSERTITEM) ++insertsSeen;
  return listOwnProc(hwnd, msg, mp1, mp2);
}

TEST_F(HardThreadTest, CheapCallsAnswerAsTheMainThreadWouldWithoutCrossing) {
  HWND dlg = keep(WinLoadDlg(HWND_DESKTOP, 0, nullptr, testModule, DLG_ALL, nullptr));
  HWND list = WinWindowFromID(dlg, ID_LIST);
  HWND slider = WinWindowFromID(dlg, ID_SLIDER);
  WinShowWindow(dlg, TRUE);
  insertsSeen = 0;
  listOwnProc = WinSubclassWindow(list, countingList);
  WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("main"));
  int seenFromMain = insertsSeen;
  auto moveTo = MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE);
  WinSendMsg(slider, SLM_SETSLIDERINFO, moveTo, MPFROMLONG(99));  // the last tick
  HWND clientSeen = 0;
  // The main thread does not serve while the worker works: a call that crossed would wait.
  auto t = worker([&](HAB) {
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("worker"));
    WinSendMsg(slider, SLM_SETSLIDERINFO, moveTo, MPFROMLONG(150));  // beyond: stays on 99
    clientSeen = WinWindowFromID(frame, FID_CLIENT);
  });
  auto finished = std::async(std::launch::async, [&] { t.join(); });
  bool ready = finished.wait_for(2s) == std::future_status::ready;
  EXPECT_TRUE(ready) << "a cheap call crossed to the main thread";
  if (!ready) wait([&] { return finished.wait_for(0s) == std::future_status::ready; }, 5000);
  EXPECT_EQ(insertsSeen.load(), 2 * seenFromMain) << "both inserts take the same way";
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)), 2u);
  EXPECT_EQ(clientSeen, client);
  WinSubclassWindow(list, listOwnProc);
}

TEST_F(HardThreadTest, AWorkerFindsAFramesClientWhileTheMainThreadSetsIt) {
  std::atomic<bool> stop{false};
  std::atomic<int> wrong{0};
  auto t = worker([&](HAB) {
    while (!stop)
      if (WinWindowFromID(frame, FID_CLIENT) != client) ++wrong;
  });
  for (int i = 0; i < 200; ++i) {
    PmSetFrameClient(frame, client);
    pm::automation::processEvents(0);
  }
  stop = true;
  t.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
