// The load and split workers' rates through the class library: a worker appends 100,000 titles
// to a shown list box and moves a progress indicator 2,000,000 times through 0 to 99. Both must
// be cheap per call (a list insert is stored at once, an unchanged arm costs nothing); the figures
// are printed for the record and held to a loose bound.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IListBox.h"
#include "platform/iclui/IProgressIndicator.h"
#include "platform/iclui/tests/window_fixture.h"

namespace {

class ThroughputTest : public WindowTest {};

TEST_F(ThroughputTest, AWorkerFillsAListAndMovesAnIndicator) {
  IFrameWindow dialog(DLG_ALL);
  IListBox list(ID_LIST, &dialog);
  IProgressIndicator indicator(ID_SLIDER, &dialog);
  dialog.show();
  pump();

  const unsigned long items = 100000, moves = 2000000;
  std::atomic<bool> done{false};
  double listSeconds = 0, indicatorSeconds = 0;
  auto start = std::chrono::steady_clock::now();
  std::thread worker([&] {
    auto t0 = std::chrono::steady_clock::now();
    for (unsigned long i = 0; i < items; ++i) list.addAsLast(IString("メッセージ ") + IString(i));
    auto t1 = std::chrono::steady_clock::now();
    for (unsigned long i = 0; i < moves; ++i) indicator.moveArmToTick(i * 100 / moves);
    auto t2 = std::chrono::steady_clock::now();
    listSeconds = std::chrono::duration<double>(t1 - t0).count();
    indicatorSeconds = std::chrono::duration<double>(t2 - t1).count();
    done = true;
  });
  bool finished = waitFor([&] { return done.load(); }, 60000);
  worker.join();
  ASSERT_TRUE(finished);
  pump(300);  // the view's coalesced refresh
  double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("list: %lu items in %.3f s; indicator: %lu moves in %.3f s; total %.3f s\n", items,
              listSeconds, moves, indicatorSeconds, total);
  ASSERT_EQ(list.count(), items);
  EXPECT_EQ(list.itemText(items - 1), IString("メッセージ ") + IString(items - 1));
  EXPECT_EQ(indicator.armTickOffset(), 99u);
  EXPECT_LT(listSeconds + indicatorSeconds, 20.0);
}

}  // namespace
