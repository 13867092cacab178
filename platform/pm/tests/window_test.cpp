// Windows, classes, procedures, words, texts, positions and painting.
#include <cstring>
#include <string>
#include <vector>

#include "platform/pm/shell.h"
#include "platform/pm/tests/pmtest.h"

namespace {

// What clientProc saw, in the order it came. A test compares the counters before and after a step
// to learn whether that step caused a paint.
struct Log {
  std::vector<ULONG> messages;
  RECTL paintRect{};
  int paints = 0;
  ULONG erase = 0;
};
// The window procedure is a plain function with no access to the fixture, so it finds the running
// test's log through this pointer. It is null outside a WindowTest, and clientProc checks it
// before each use.
Log* logFor = nullptr;

// Records each message before handling it, so messages left to WinDefWindowProc are logged too.
// Only painting and erasing are answered here.
MRESULT EXPENTRY clientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (logFor) logFor->messages.push_back(msg);
  switch (msg) {
    case WM_PAINT: {
      RECTL r;
      // WinBeginPaint puts the rectangle to be repainted in r. That rectangle is logged below, so
      // a test can tell a partial repaint from a full one.
      HPS hps = WinBeginPaint(hwnd, 0, &r);
      EXPECT_NE(hps, 0u);
      WinFillRect(hps, &r, CLR_WHITE);
      WinEndPaint(hps);
      if (logFor) {
        logFor->paintRect = r;
        ++logFor->paints;
      }
      return 0;
    }
    case WM_ERASEBACKGROUND:
      if (logFor) ++logFor->erase;
      // TRUE asks for the background to be erased in the system's way, and the procedure draws
      // nothing for this message itself.
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

class WindowTest : public PmTest {
 protected:
  // The base runs first because registering the class needs its hab. The log is connected before a
  // window can exist, so WM_CREATE is caught as well.
  void SetUp() override {
    PmTest::SetUp();
    logFor = &log;
    // The 8 extra bytes are the window words that WindowWordsTextsAndErrors writes to, and
    // CS_SIZEREDRAW is what InvalidateRepaintsAndSizeRedraws depends on.
    ASSERT_TRUE(WinRegisterClass(hab, "TestClient", clientProc, CS_SIZEREDRAW, 8));
  }
  // The pointer is cleared only after the base teardown, so messages arriving during it still
  // reach a live log. It must be null before the fixture, which owns the log, is gone.
  void TearDown() override {
    PmTest::TearDown();
    logFor = nullptr;
  }
  // The frame is created with style 0, so it starts hidden and a test that needs painting has to
  // show it. The flags are taken by value, and the call gets the address of that copy.
  HWND stdWindow(ULONG flags, HWND* client) {
    return keep(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "TestClient", "窓", 0, testModule,
                                   MENU_TEST, client));
  }
  Log log;
};

TEST_F(WindowTest, StandardWindowHasItsPartsAndTheClientGetsCreateSizeAndPaint) {
  HWND client = 0;
  HWND frame = stdWindow(FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINMAX, &client);
  ASSERT_NE(frame, 0u);
  ASSERT_NE(client, 0u);
  EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
  EXPECT_NE(WinWindowFromID(frame, FID_MENU), 0u);
  EXPECT_NE(WinWindowFromID(frame, FID_SYSMENU), 0u);
  EXPECT_EQ(WinQueryWindow(client, QW_PARENT), frame);
  EXPECT_EQ(WinQueryAnchorBlock(client), hab);
  EXPECT_EQ(log.messages.front(), static_cast<ULONG>(WM_CREATE));

  ASSERT_TRUE(WinSetWindowPos(frame, HWND_TOP, 100, 50, 400, 300, SWP_MOVE | SWP_SIZE));
  ASSERT_TRUE(WinShowWindow(frame, TRUE));
  // The paint may come only once messages are handled, so the test waits for it instead of
  // checking straight after the show.
  EXPECT_TRUE(wait([&] { return log.paints > 0; }));
  EXPECT_GT(log.erase, 0u);  // the client asked the frame to erase

  SWP swp;
  ASSERT_TRUE(WinQueryWindowPos(frame, &swp));
  EXPECT_EQ(swp.x, 100);
  EXPECT_EQ(swp.y, 50);
  EXPECT_EQ(swp.cx, 400);
  EXPECT_EQ(swp.cy, 300);
  // The client fills the frame below its menu bar.
  RECTL client_r;
  ASSERT_TRUE(WinQueryWindowRect(client, &client_r));
  EXPECT_EQ(client_r.xRight, 400);
  EXPECT_LT(client_r.yTop, 300);
  RECTL calc{0, 0, 400, 300};
  // With TRUE the frame's rectangle is turned into the client's. The calculated height must agree
  // with the height the real client got, whose rectangle starts at 0.
  ASSERT_TRUE(WinCalcFrameRect(frame, &calc, TRUE));
  EXPECT_EQ(calc.yTop - calc.yBottom, client_r.yTop);
  EXPECT_NE(std::find(log.messages.begin(), log.messages.end(), static_cast<ULONG>(WM_SIZE)),
            log.messages.end());
}

TEST_F(WindowTest, OriginIsBottomLeftForChildrenAndTheScreen) {
  HWND client = 0;
  HWND frame = stdWindow(FCF_TITLEBAR, &client);
  WinSetWindowPos(frame, HWND_TOP, 0, 0, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);
  HWND child = WinCreateWindow(client, WC_STATIC, "x", WS_VISIBLE | SS_TEXT, 10, 20, 50, 30,
                               client, HWND_TOP, 7, nullptr, nullptr);
  ASSERT_NE(child, 0u);
  // Mapping the child's own origin to its parent must give the position it was created with, 10
  // and 20, both counted from the bottom-left corner.
  POINTL p{0, 0};  // the child's bottom-left pixel
  ASSERT_TRUE(WinMapWindowPoints(child, client, &p, 1));
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  POINTL s{0, 0};
  ASSERT_TRUE(WinMapWindowPoints(frame, HWND_DESKTOP, &s, 1));
  EXPECT_EQ(s.x, 0);
  EXPECT_EQ(s.y, 0);  // the frame stands on the screen's bottom edge
  LONG cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  EXPECT_GT(cy, 0);
  EXPECT_GT(WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), 0);
}

TEST_F(WindowTest, WindowWordsTextsAndErrors) {
  HWND client = 0;
  HWND frame = stdWindow(FCF_TITLEBAR, &client);
  int object = 0;
  // The cast compiles only where ULONG can hold a pointer, so this also shows that the word at
  // offset 4 gives a whole pointer back. Programs keep their object's address in such words.
  EXPECT_TRUE(WinSetWindowULong(client, 4, reinterpret_cast<ULONG>(&object)));
  EXPECT_EQ(WinQueryWindowULong(client, 4), reinterpret_cast<ULONG>(&object));
  EXPECT_TRUE(WinSetWindowULong(frame, QWL_USER, 42));
  EXPECT_EQ(WinQueryWindowULong(frame, QWL_USER), 42u);
  // Past the class's 8 bytes of words.
  EXPECT_FALSE(WinSetWindowULong(client, 8, 1));
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_PARAMETER_OUT_OF_RANGE);

  ASSERT_TRUE(WinSetWindowText(frame, "KAPO-印刷"));
  char buffer[64];
  // Lengths are counted in bytes without the closing null, not in characters, hence strlen on both
  // sides.
  EXPECT_EQ(WinQueryWindowText(frame, sizeof buffer, buffer), static_cast<LONG>(std::strlen("KAPO-印刷")));
  EXPECT_STREQ(buffer, "KAPO-印刷");
  EXPECT_EQ(WinQueryWindowTextLength(frame), static_cast<LONG>(std::strlen("KAPO-印刷")));
  // A short buffer never overflows nor ends inside a double-byte character.
  ASSERT_TRUE(WinSetWindowText(frame, "印刷"));
  // Four bytes leave room for three of text. The two characters take two bytes each, so the third
  // byte would be half of the second character. The copy stops after 2 bytes and the null follows.
  char small[4];
  EXPECT_EQ(WinQueryWindowText(frame, sizeof small, small), 2);
  EXPECT_STREQ(small, "印");

  // Destroying the frame takes its client along, so both handles must be invalid afterwards.
  ASSERT_TRUE(WinDestroyWindow(frame));
  EXPECT_FALSE(WinIsWindow(hab, frame));
  EXPECT_FALSE(WinIsWindow(hab, client));
  EXPECT_FALSE(WinSetWindowText(frame, "x"));
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
  EXPECT_EQ(WinGetLastError(hab), 0u);  // reading the error clears it
  EXPECT_FALSE(WinRegisterClass(hab, "", clientProc, 0, 0));
  EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "NoSuchClass", "", 0, 0, 0, 1, 1, 0, HWND_TOP, 1,
                            nullptr, nullptr),
            0u);
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_CLASS_NOT_FOUND);
}

TEST_F(WindowTest, InvalidateRepaintsAndSizeRedraws) {
  HWND client = 0;
  HWND frame = stdWindow(FCF_TITLEBAR, &client);
  WinSetWindowPos(frame, HWND_TOP, 0, 0, 200, 150, SWP_MOVE | SWP_SIZE | SWP_SHOW);
  ASSERT_TRUE(wait([&] { return log.paints > 0; }));
  // The count is taken again before each step, so that only a paint caused by that step ends the
  // wait.
  int before = log.paints;
  RECTL part{10, 10, 20, 20};
  ASSERT_TRUE(WinInvalidateRect(client, &part, FALSE));
  ASSERT_TRUE(wait([&] { return log.paints > before; }));
  before = log.paints;
  // Only the width grows, from 200 to 260. Without CS_SIZEREDRAW a repaint could cover just the
  // new strip at the right, which the width check below would notice.
  WinSetWindowPos(frame, HWND_TOP, 0, 0, 260, 150, SWP_SIZE);
  EXPECT_TRUE(wait([&] { return log.paints > before; }));
  // CS_SIZEREDRAW: the whole client is painted again.
  RECTL r;
  WinQueryWindowRect(client, &r);
  EXPECT_EQ(log.paintRect.xRight - log.paintRect.xLeft, r.xRight);
}

TEST_F(WindowTest, AHiddenFrameKeepsThePlaceItWasGivenOrTheShellChose) {
  HWND client = 0;
  ULONG flags = FCF_TITLEBAR | FCF_MENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                FCF_SHELLPOSITION | FCF_TASKLIST;
  // Pins the numeric values of the seven flags joined together, not just their names.
  ASSERT_EQ(flags, 0x0C3Du);
  HWND frame = keep(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "TestClient", "KAPO-印刷", 0,
                                       testModule, MENU_TEST, &client));
  ASSERT_NE(frame, 0u);
  SWP shell;
  ASSERT_TRUE(WinQueryWindowPos(frame, &shell));
  EXPECT_GT(shell.cx, 0);
  EXPECT_GT(shell.cy, 0);
  EXPECT_TRUE(shell.fl & SWP_HIDE);
  // Each call changes only what its flag names. The zeros for the position are ignored here and
  // the zeros for the size in the next call, so the frame ends at 30, 40 with 500 by 400.
  WinSetWindowPos(frame, HWND_TOP, 0, 0, 500, 400, SWP_SIZE);
  WinSetWindowPos(frame, HWND_TOP, 30, 40, 0, 0, SWP_MOVE);
  SWP swp;
  WinQueryWindowPos(frame, &swp);
  EXPECT_EQ(swp.x, 30);
  EXPECT_EQ(swp.y, 40);
  EXPECT_EQ(swp.cx, 500);
  EXPECT_EQ(swp.cy, 400);
  EXPECT_FALSE(WinIsWindowVisible(frame));
  // No system menu was asked for.
  EXPECT_EQ(WinWindowFromID(frame, FID_SYSMENU), 0u);
}

// The program's first three frames (main, message, reply) side by side where the screen has the
// room, so that the two owned ones do not cover their owner's menu and tool bar.
TEST(ShellPlaceTest, FirstFramesLieSideBySideOnTheScreenWhereTheyFit) {
  using pm::detail::shellPlace;
  // A screen size, and how many of the first frames must be free of overlap on it.
  struct Case {
    LONG cx, cy;
    int side;  // how many frames lie apart from each other
  };
  for (const Case& c : {Case{1920, 1080, 3}, Case{1280, 1024, 3}, Case{1366, 768, 3},
                        Case{1024, 768, 3}, Case{800, 600, 2}}) {
    SCOPED_TRACE(std::to_string(c.cx) + "x" + std::to_string(c.cy));
    std::vector<pm::detail::ShellPlace> p;
    // A requested size of 0 by 0 leaves the size to shellPlace. Four slots are asked for, one more
    // than the three frames that may lie side by side, to see what happens past them.
    for (int slot = 0; slot < 4; ++slot) p.push_back(shellPlace(c.cx, c.cy, 0, 0, slot));
    for (const auto& r : p) {
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.cx, c.cx);
      EXPECT_LE(r.y + r.cy, c.cy);
      EXPECT_GE(r.cx, 320);
      EXPECT_GE(r.cy, 240);
    }
    // Two frames are apart when one ends at or before the start of the other, across or upwards.
    // Touching edges are allowed: a frame covering 0 to 480 and one starting at 480 do not
    // overlap.
    for (int a = 0; a < c.side; ++a)
      for (int b = a + 1; b < c.side; ++b)
        EXPECT_TRUE(p[a].x + p[a].cx <= p[b].x || p[b].x + p[b].cx <= p[a].x ||
                    p[a].y + p[a].cy <= p[b].y || p[b].y + p[b].cy <= p[a].y)
            << "frames " << a << " and " << b << " overlap";
    // Past the places that fit, a frame still leaves the first one's title bar to be seen.
    EXPECT_FALSE(p[3].x == p[0].x && p[3].y == p[0].y);
  }
  // A frame that asks for a size keeps it.
  auto big = shellPlace(1280, 1024, 600, 500, 0);
  EXPECT_EQ(big.cx, 600);
  EXPECT_EQ(big.cy, 500);
  // The size chosen when none is asked for is 480 by 360 on this screen, smaller than the 600 by
  // 500 kept above.
  EXPECT_EQ(shellPlace(1280, 1024, 0, 0, 0).cx, 480);
  EXPECT_EQ(shellPlace(1280, 1024, 0, 0, 0).cy, 360);
}

TEST_F(WindowTest, DisabledAndHiddenStateAreReported) {
  HWND client = 0;
  HWND frame = stdWindow(FCF_TITLEBAR, &client);
  EXPECT_FALSE(WinIsWindowVisible(frame));
  WinShowWindow(frame, TRUE);
  EXPECT_TRUE(WinIsWindowVisible(frame));
  EXPECT_TRUE(WinIsWindowVisible(client));
  EXPECT_TRUE(WinEnableWindow(frame, FALSE));
  EXPECT_FALSE(WinIsWindowEnabled(frame));
  EXPECT_FALSE(WinIsWindowEnabled(client));  // a disabled frame disables what is inside
  // The disabled state must also show in the style word, where a program may read it directly.
  EXPECT_TRUE(WinQueryWindowULong(frame, QWL_STYLE) & WS_DISABLED);
  WinEnableWindow(frame, TRUE);
  EXPECT_TRUE(WinIsWindowEnabled(client));
}

}  // namespace
