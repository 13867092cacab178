// The print window: its preview pages drawn offscreen (also written as PNG files into the
// test's working directory for a look by eye), its menu and its text.
#include <cmath>

#include "print/PrintPreviewWindow.h"
#include "print/Printer.h"
#include "print/layout.h"
#include "print/tests/printtest.h"
#include "resources/commands.h"
#include "resources/dialogs_print.h"

namespace {

constexpr uint32_t white = 0xffffff, red = 0xff0000;

struct Picture {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool dark(int x, int y) const {
    uint32_t p = at(x, y);
    return ((p >> 16) & 0xff) < 100 && ((p >> 8) & 0xff) < 100 && (p & 0xff) < 100;
  }
};

class PreviewTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    storeFont();
    owner = makeClient();
  }
  std::unique_ptr<PrintPreviewWindow> makeWindow(const char* text = nullptr) {
    return std::make_unique<PrintPreviewWindow>(owner, "KAPO-印刷", text);
  }
  Picture picture(HWND client) {
    pm::automation::processEvents(50);
    Picture p;
    EXPECT_TRUE(pm::automation::grabPixels(client, p.pixels, p.width, p.height));
    return p;
  }
  static std::string pageText() {
    std::string text;
    for (int i = 1; i <= 200; ++i)
      text += "Line " + std::to_string(i) + " 日本語のテキストと ASCII の行\r\n";
    return text;
  }
  HWND owner = 0;
};

TEST_F(PreviewTest, PagesAtFiftyAndHundredPercent) {
  struct Case {
    const char* scale;
    LONG cx, cy;      // the window, big enough for the page's edge and its end
    int pageWidth;    // pels: 210 mm at 150 or 300 pels per inch
    const char* png;
  } cases[] = {{"50", 1400, 2100, 1240, "preview-50.png"}, {"100", 2700, 4000, 2480, "preview-100.png"}};
  for (const Case& c : cases) {
    storeString("SPOOL_SCALE", c.scale);
    auto window = makeWindow();
    window->sizeTo(ISize(c.cx, c.cy));
    std::string text = pageText();
    window->show(text.c_str());
    HWND client = window->clientHandle();
    Picture p = picture(client);
    ASSERT_GT(p.width, c.pageWidth + 10) << c.scale;
    EXPECT_TRUE(pm::automation::grabToPng(client, c.png));
    // White page: the top margin and the right margin area are white.
    EXPECT_EQ(p.at(c.pageWidth / 2, 10), white);
    EXPECT_EQ(p.at(c.pageWidth - 20, p.height / 3), white);
    // The red right edge from top to bottom, white beyond it.
    int redRows = 0;
    for (int y = 0; y < p.height; ++y) redRows += p.at(c.pageWidth, y) == red;
    EXPECT_GT(redRows, p.height * 9 / 10) << c.scale;
    // A red page boundary across the page.
    int boundaries = 0;
    for (int y = 0; y < p.height; ++y) {
      int reds = 0;
      for (int x = 0; x < c.pageWidth; ++x) reds += p.at(x, y) == red;
      boundaries += reds > c.pageWidth * 9 / 10;
    }
    EXPECT_GE(boundaries, 1) << c.scale;
    // Black text inside the margins, none left of the left margin (25 mm).
    int leftMargin = c.pageWidth * 25 / 210, darkLeft = 0, darkText = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < c.pageWidth; ++x)
        if (p.dark(x, y)) (x < leftMargin - 2 ? darkLeft : darkText)++;
    EXPECT_GT(darkText, 1000) << c.scale;
    EXPECT_EQ(darkLeft, 0) << c.scale;
  }
  EXPECT_TRUE(failures.empty());
}

TEST_F(PreviewTest, ShowExitAndPrintCommands) {
  auto window = makeWindow();
  window->moveTo(IPoint(40, 30));
  window->sizeTo(ISize(500, 400));
  // Never shown: the rectangle as set.
  IRectangle r = window->rect();
  EXPECT_EQ(r.minX(), 40);
  EXPECT_EQ(r.minY(), 30);
  EXPECT_EQ(r.width(), 500);
  EXPECT_EQ(r.height(), 400);
  EXPECT_FALSE(WinIsWindowVisible(window->frameHandle()));
  char title[32] = "";
  WinQueryWindowText(window->frameHandle(), sizeof title, title);
  EXPECT_STREQ(title, "KAPO-印刷");

  // Print with no text kept does nothing (no abort dialog is answered here).
  window->show(nullptr);
  EXPECT_TRUE(WinIsWindowVisible(window->frameHandle()));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), window->clientHandle());
  WinSendMsg(window->clientHandle(), WM_COMMAND, MPFROMSHORT(CMD_PRINT), 0);
  EXPECT_TRUE(pm::automation::shownModals().empty());

  // Exit hides; the next show brings the window back with the new text.
  WinSendMsg(window->clientHandle(), WM_COMMAND, MPFROMSHORT(CMD_EXIT), 0);
  EXPECT_FALSE(WinIsWindowVisible(window->frameHandle()));
  window->show("new text");
  EXPECT_TRUE(WinIsWindowVisible(window->frameHandle()));
  EXPECT_STREQ(window->keptText(), "new text");

  // Print: the menu is off while the abort dialog is up, and the kept text may change
  // meanwhile without reaching the job.
  bool menuOff = false;
  pm::automation::answerDialog([&](HWND) {
    HWND menu = WinWindowFromID(window->frameHandle(), FID_MENU);
    menuOff = menu && !WinIsWindowEnabled(menu);
    window->show("replaced during the job");
  });
  WinSendMsg(window->clientHandle(), WM_COMMAND, MPFROMSHORT(CMD_PRINT), 0);
  EXPECT_TRUE(menuOff);
  EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(window->frameHandle(), FID_MENU)));
  ASSERT_EQ(pdfFiles().size(), 1u);
  std::string out = run("pdftotext '" + pdfDir + "/" + pdfFiles()[0] + "' -");
  EXPECT_NE(out.find("new text"), std::string::npos);
  EXPECT_TRUE(failures.empty());
}

TEST_F(PreviewTest, RepaintsDuringAJobLeaveTheJobAlone) {
  auto window = makeWindow();
  window->sizeTo(ISize(900, 700));
  std::string text = pageText();  // 200 lines: three pages
  window->show(text.c_str());
  HWND client = window->clientHandle();
  pm::automation::answerDialog([&](HWND) {
    for (int i = 0; i < 20; ++i) {
      WinInvalidateRect(client, nullptr, TRUE);
      WinUpdateWindow(client);
      pm::automation::processEvents(2);
    }
  });
  EXPECT_EQ(window->print(nullptr), 0);
  ASSERT_EQ(pdfFiles().size(), 1u);
  std::string pdf = pdfDir + "/" + pdfFiles()[0];
  EXPECT_NE(run("pdfinfo '" + pdf + "'").find("Pages:           3"), std::string::npos);
  EXPECT_NE(run("pdftotext '" + pdf + "' -").find("Line 200"), std::string::npos);
  EXPECT_TRUE(failures.empty());
}

TEST_F(PreviewTest, FontDialogNeverInsideAPaint) {
  // No queue at start: no printer font can be had, and none is stored.
  unsigned char none[1] = {0};
  profile().writeData("SPOOL_FONT", none, 0);
  pm::spooltest::setQueues({});
  auto window = makeWindow();
  EXPECT_TRUE(pm::automation::shownModals().empty());
  EXPECT_STREQ(window->printerObject()->faceName(), "");
  // A queue appears: the first paint needs the font dialog, which runs after the paint.
  pm::spooltest::setQueues({testQueue(SPL_PDF_QUEUE, "PDF")});
  pm::automation::cancelFontDialog();
  window->sizeTo(ISize(900, 700));
  window->show("after the dialog");
  EXPECT_TRUE(wait([] { return !pm::automation::shownModals().empty(); }));
  EXPECT_STREQ(window->printerObject()->faceName(), "IPAGothic");
  // The next paint draws the text.
  WinInvalidateRect(window->clientHandle(), nullptr, TRUE);
  Picture p = picture(window->clientHandle());
  int dark = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) dark += p.dark(x, y);
  EXPECT_GT(dark, 50);
  EXPECT_TRUE(failures.empty());
}

// Characters on the first line of a paper job (pdftotext) and of the preview (its pixels).
TEST_F(PreviewTest, LinesBreakOnScreenWhereTheyBreakOnPaper) {
  storeFont("IPAGothic", 10, 5);  // a character box of 43.75 pels at 300 pels per inch
  std::string squares, letters(200, 'H');
  for (int i = 0; i < 100; ++i) squares += "■";
  struct Text {
    const std::string& text;
    bool halfWidth;
    int paper;  // characters on the paper's first line
  } texts[] = {{squares, false, 0}, {letters, true, 0}};
  for (Text& t : texts) {
    auto window = makeWindow();
    pm::automation::answerDialog([](HWND) {});
    ASSERT_EQ(window->print(t.text.c_str()), 0);
    std::string pdf = pdfDir + "/" + pdfFiles()[0];
    std::string first = run("pdftotext -layout '" + pdf + "' - | head -1");
    std::filesystem::remove(pdf);
    for (unsigned char c : first) t.paper += c > ' ' && (c & 0xc0) != 0x80;
    EXPECT_GT(t.paper, 40);
  }
  EXPECT_EQ(texts[0].paper, 44);  // 1890 pels inside the margins over 43.75 a character
  EXPECT_EQ(texts[1].paper, 87);
  for (int zoom : {29, 30, 50}) {
    storeString("SPOOL_SCALE", std::to_string(zoom).c_str());
    // The preview's layout at this zoom: 300 pels per inch times the zoom.
    LONG res = static_cast<LONG>(300 * (zoom / 100.0f));
    CharBox box = charBoxFor(res, res, MAKEFIXED(10, 0x8000));
    HCINFO a4{"A4", 210, 297, 4, 4, 206, 293, 0, 0, 0};
    PageLayout layout =
        pageLayoutFor(res, res, MarginRecord{25, 25, 25, 25, 4}, a4, box.cellHeight);
    double boxWidth = box.box.cx / 65536.0;
    for (const Text& t : texts) {
      auto window = makeWindow();
      window->sizeTo(ISize(layout.pageWidth + 60, 500));
      window->show(t.text.c_str());
      Picture p = picture(window->clientHandle());
      ASSERT_GT(p.width, layout.pageWidth);
      // The rightmost ink in a band across the first line's characters.
      int right = -1;
      int top = static_cast<int>(layout.topPel) + box.cellHeight * 2 / 5;
      for (int y = top; y < top + box.cellHeight * 2 / 5; ++y)
        for (int x = 0; x < layout.pageWidth - 1; ++x)
          if (p.at(x, y) != white && p.at(x, y) != red) right = std::max(right, x);
      double cell = t.halfWidth ? boxWidth / 2 : boxWidth;
      double cells = (right - static_cast<double>(layout.leftPel)) / cell;
      EXPECT_EQ(static_cast<int>(std::floor(cells + 0.5)), t.paper) << zoom << " % " << t.paper;
      if (zoom == 30 && !t.halfWidth)
        EXPECT_TRUE(pm::automation::grabToPng(window->clientHandle(), "preview-30.png"));
    }
  }
  EXPECT_TRUE(failures.empty());
}

TEST_F(PreviewTest, RepaintsAskThePrinterOncePerSelection) {
  pm::spooltest::setQueues({testQueue("LPT1", "Laser"), testQueue("LPT2", "Ink")});
  auto window = makeWindow();
  window->sizeTo(ISize(700, 500));
  window->show("a text");
  auto repaint = [&] {
    for (int i = 0; i < 5; ++i) {
      WinInvalidateRect(window->clientHandle(), nullptr, TRUE);
      pm::automation::processEvents(10);
    }
  };
  repaint();
  int asked = pm::spooltest::formQueries();
  EXPECT_GT(asked, 2);  // the constructor's form and font queries, then the first paint's
  repaint();
  EXPECT_EQ(pm::spooltest::formQueries(), asked);
  // Another printer chosen: its device is asked once, at the next paint.
  pm::automation::answerDialog([](HWND d) {
    WinSendDlgItemMsg(d, DID_PRINTER_LIST, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    WinSendMsg(d, WM_COMMAND, MPFROMSHORT(DID_OK), 0);
  });
  window->printerObject()->choosePrinter();
  asked = pm::spooltest::formQueries();
  repaint();
  EXPECT_EQ(pm::spooltest::formQueries(), asked + 1);
  repaint();
  EXPECT_EQ(pm::spooltest::formQueries(), asked + 1);
  EXPECT_TRUE(failures.empty());
}

}  // namespace
