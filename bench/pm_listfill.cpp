// A worker appends 100,000 titles to a shown list box and moves a progress indicator 2,000,000
// times through 0 to 99, as the load and split workers do, while the main thread runs the
// window system. The time runs until every item is in the list and shown by the view.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/pm/automation.h"
#include "platform/pm/pm.h"
#include "platform/pm/tests/testresources.h"
#include "platform/pm/resourceregistry.h"

namespace {

constexpr int items = 100000;
constexpr int moves = 2000000;

// The function-local static makes the initialisation, message queue and resource registration
// happen on the first call only; later repetitions get the same handle back. The zero passed to
// setenv leaves a QT_QPA_PLATFORM already set in the environment in force.
HAB setUp() {
  static HAB hab = 0;
  if (!hab) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0);
    registerResourceSet(testModule, &testResources());
  }
  return hab;
}

// Each iteration builds its own dialog, so the list count starts afresh; loading and showing it
// come before the clock starts and are not timed.
void WorkerFillsListAndMovesIndicator(benchmark::State& state) {
  setUp();
  for (auto _ : state) {
    HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, testModule, DLG_ALL, nullptr);
    HWND list = WinWindowFromID(dlg, ID_LIST);
    HWND slider = WinWindowFromID(dlg, ID_SLIDER);
    WinShowWindow(dlg, TRUE);
    pm::automation::processEvents(50);
    std::atomic<bool> done{false};
    double listSeconds = 0, sliderSeconds = 0;
    auto start = std::chrono::steady_clock::now();
    std::thread worker([&] {
      // The worker opens its own anchor block and queue before t0, so their cost falls in the
      // total but not in the slider's share.
      HAB hab = WinInitialize(0);
      HMQ hmq = WinCreateMsgQueue(hab, 0);
      auto t0 = std::chrono::steady_clock::now();
      for (int i = 0; i < moves; ++i) {
        // Integer division gives 20,000 successive moves the same tick; the last, i = 1,999,999,
        // gives 199,999,900 / 2,000,000 = 99, the arm position checked at the end.
        ULONG tick = static_cast<ULONG>(static_cast<long long>(i) * 100 / moves);
        WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE),
                   MPFROMLONG(tick));
      }
      auto t1 = std::chrono::steady_clock::now();
      char title[64];
      for (int i = 0; i < items; ++i) {
        std::snprintf(title, sizeof title, "【雑談】件名その%06d", i);
        WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(title));
      }
      auto t2 = std::chrono::steady_clock::now();
      sliderSeconds = std::chrono::duration<double>(t1 - t0).count();
      listSeconds = std::chrono::duration<double>(t2 - t1).count();
      WinDestroyMsgQueue(hmq);
      WinTerminate(hab);
      // Set last, once both durations are written and the queue is gone.
      done = true;
    });
    // The row count is not looked at until the worker is done; both must hold, since the time has
    // to cover the view's catching up.
    bool complete = pm::automation::waitUntil(
        [&] { return done && pm::automation::listViewRows(list) == static_cast<ULONG>(items); },
        60000);
    auto end = std::chrono::steady_clock::now();
    worker.join();
    double seconds = std::chrono::duration<double>(end - start).count();
    // The manual time is what the benchmark reports, so the checks and clean-up below stay out of
    // it.
    state.SetIterationTime(seconds);
    ULONG count = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
    ULONG arm = LONGFROMMR(WinSendMsg(slider, SLM_QUERYSLIDERINFO,
                                      MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), 0));
    if (!complete || count != static_cast<ULONG>(items) || arm != 99)
      state.SkipWithError("the list or the indicator did not end as expected");
    state.counters["items"] = count;
    state.counters["slider_s"] = sliderSeconds;
    state.counters["list_s"] = listSeconds;
    state.counters["total_s"] = seconds;
    WinDestroyWindow(dlg);
    pm::automation::processEvents(20);
  }
}

BENCHMARK(WorkerFillsListAndMovesIndicator)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
