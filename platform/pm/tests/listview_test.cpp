// A list box of many rows, filled by a worker in batches: the view shows every row, scrolls to
// any of them, and a click or a key selects the row the user means.
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/pm/tests/pmtest.h"

namespace {

class ListViewTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    dlg = keep(WinLoadDlg(HWND_DESKTOP, 0, nullptr, testModule, DLG_ALL, nullptr));
    list = WinWindowFromID(dlg, ID_LIST);
    WinShowWindow(dlg, TRUE);
    pm::automation::processEvents(20);
  }

  // Rows "row 000000" on, appended at the end by another thread, batch rows to a call.
  void fillFromWorker(int rows, int batch) {
    std::thread worker([&] {
      HAB workerHab = WinInitialize(0);
      HMQ queue = WinCreateMsgQueue(workerHab, 0);
      std::vector<std::string> texts;
      std::vector<const char*> pointers;
      char text[16];
      for (int first = 0; first < rows; first += batch) {
        texts.clear();
        pointers.clear();
        for (int i = first; i < first + batch && i < rows; ++i) {
          std::snprintf(text, sizeof text, "row %06d", i);
          texts.push_back(text);
        }
        for (const std::string& t : texts) pointers.push_back(t.c_str());
        LBOXINFO info = {LIT_END, ULONG(pointers.size()), 0, 0};
        WinSendMsg(list, LM_INSERTMULTITEMS, MPFROMP(&info), MPFROMP(pointers.data()));
      }
      WinDestroyMsgQueue(queue);
      WinTerminate(workerHab);
    });
    worker.join();
  }

  LONG top() { return LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, 0, 0)); }
  LONG selected() {
    return LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
  }

  HWND dlg = 0, list = 0;
};

TEST_F(ListViewTest, AWorkersBatchesAreAllShownAndAnyRowCanBeReached) {
  const int rows = 300000;
  fillFromWorker(rows, 1000);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)), ULONG(rows));
  ASSERT_TRUE(wait([&] { return pm::automation::listViewRows(list) == ULONG(rows); }));
  EXPECT_EQ(pm::automation::listViewText(list, rows - 1), "row 299999");

  // Scrolled to a row deep down, that row is the top one, and a click at the top selects it.
  WinSendMsg(list, LM_SETTOPINDEX, MPFROMLONG(250000), 0);
  EXPECT_EQ(top(), 250000);
  RECTL r;
  WinQueryWindowRect(list, &r);
  pm::automation::click(list, 10, r.yTop - 4);
  EXPECT_EQ(selected(), 250000);
  // Down moves the selection one row, End to the last row, which is then in view.
  pm::automation::pressKey(list, VK_DOWN, KC_VIRTUALKEY);
  EXPECT_EQ(selected(), 250001);
  pm::automation::pressKey(list, VK_END, KC_VIRTUALKEY);
  EXPECT_EQ(selected(), rows - 1);
  EXPECT_GT(top(), 250000);
  EXPECT_LE(top(), rows - 1);
  EXPECT_EQ(pm::automation::listViewSelection(list), rows - 1);
  // Page Up moves by the rows that fit in the view, Home back to the first.
  pm::automation::pressKey(list, VK_PAGEUP, KC_VIRTUALKEY);
  const LONG paged = selected();
  EXPECT_LT(paged, rows - 2);
  EXPECT_GT(paged, rows - 100);
  pm::automation::pressKey(list, VK_HOME, KC_VIRTUALKEY);
  EXPECT_EQ(selected(), 0);
  EXPECT_EQ(top(), 0);
}

TEST_F(ListViewTest, EmptiedAndFilledAgainItStartsAtItsFirstRow) {
  fillFromWorker(50000, 500);
  ASSERT_TRUE(wait([&] { return pm::automation::listViewRows(list) == 50000; }));
  WinSendMsg(list, LM_SETTOPINDEX, MPFROMLONG(40000), 0);
  WinSendMsg(list, LM_DELETEALL, 0, 0);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)), 0u);
  EXPECT_EQ(pm::automation::listViewRows(list), 0u);
  EXPECT_EQ(top(), LIT_NONE);
  fillFromWorker(3, 2);
  ASSERT_TRUE(wait([&] { return pm::automation::listViewRows(list) == 3; }));
  EXPECT_EQ(top(), 0);
  EXPECT_EQ(pm::automation::listViewText(list, 2), "row 000002");
  RECTL r;
  WinQueryWindowRect(list, &r);
  // Below the last row nothing is hit.
  pm::automation::click(list, 10, r.yBottom + 4);
  EXPECT_EQ(selected(), LIT_NONE);
}

}  // namespace
