// The print profile's records and path, the character box and layout values, and the line and
// page building over a measuring target with fixed advances.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text/cp932.h"
#include "print/ProfileFile.h"
#include "print/layout.h"
#include "print/records.h"

namespace {

std::string sjis(const char* text) { return text; }  // literals are Shift-JIS already
TEST(PrintProfilePath, BesideUserIni) {
  EXPECT_EQ(printProfilePath("/home/u/os2/OS2.INI"), "/home/u/os2/ZUMBARO.INI");
  EXPECT_EQ(printProfilePath("/"), "/ZUMBARO.INI");           // no second separator
  EXPECT_EQ(printProfilePath("OS2.INI"), "ZUMBARO.INI");      // no directory: the current one
  EXPECT_EQ(printProfilePath(nullptr), "ZUMBARO.INI");
  EXPECT_EQ(printProfilePath(""), "ZUMBARO.INI");
  // A value longer than 259 bytes is cut there before the last '/' is looked for.
  std::string longValue = "/" + std::string(270, 'd') + "/OS2.INI";
  EXPECT_EQ(printProfilePath(longValue.c_str()), "/ZUMBARO.INI");
  std::string fits = std::string(250, 'd') + "/x/OS2.INI";
  EXPECT_EQ(printProfilePath(fits.c_str()), std::string(250, 'd') + "/x/ZUMBARO.INI");
}

TEST(PrintRecords, MarginsByteForByte) {
  MarginRecord m{1, -2, 300, 0x01020304, 12};
  auto b = packMargins(m);
  const unsigned char want[20] = {1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff, 0x2c, 1, 0, 0,
                                  4, 3, 2, 1, 12, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(b.data(), want, 20));
  MarginRecord back = unpackMargins(want);
  EXPECT_EQ(back.left, 1);
  EXPECT_EQ(back.right, -2);
  EXPECT_EQ(back.top, 300);
  EXPECT_EQ(back.bottom, 0x01020304);
  EXPECT_EQ(back.lineSpacing, 12);
}

TEST(PrintRecords, FontByteForByte) {
  FontRecord f;
  f.attrs.fsSelection = FATTR_SEL_BOLD;
  f.attrs.lMatch = 0x11223344;
  std::strcpy(f.attrs.szFacename, "IPAGothic");
  f.attrs.usCodePage = 932;
  f.attrs.lMaxBaselineExt = 50;
  f.attrs.lAveCharWidth = 21;
  f.attrs.fsType = FATTR_TYPE_MBCS;
  f.attrs.fsFontUse = FATTR_FONTUSE_OUTLINE;
  std::strcpy(f.familyName, "IPA Gothic");
  f.pointSize = MAKEFIXED(10, 0x8000);  // 10.5
  f.foreColor = CLR_BLACK;
  f.backColor = CLR_BACKGROUND;
  auto b = packFont(f);
  ASSERT_EQ(b.size(), 100u);
  EXPECT_EQ(b[0], 56);  // the stored FATTRS' own length
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], FATTR_SEL_BOLD);
  EXPECT_EQ(b[4], 0x44);
  EXPECT_EQ(b[7], 0x11);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[8])), "IPAGothic");  // bytes 8 to 39
  EXPECT_EQ(b[39], 0);
  EXPECT_EQ(b[42] | (b[43] << 8), 932);
  EXPECT_EQ(b[44], 50);
  EXPECT_EQ(b[48], 21);
  EXPECT_EQ(b[52], FATTR_TYPE_MBCS);
  EXPECT_EQ(b[54], FATTR_FONTUSE_OUTLINE);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[56])), "IPA Gothic");
  const unsigned char size[4] = {0x00, 0x80, 0x0a, 0x00};
  EXPECT_EQ(0, std::memcmp(&b[88], size, 4));
  const unsigned char black[4] = {0xff, 0xff, 0xff, 0xff};
  EXPECT_EQ(0, std::memcmp(&b[92], black, 4));
  const unsigned char zero[4] = {0, 0, 0, 0};
  EXPECT_EQ(0, std::memcmp(&b[96], zero, 4));

  FontRecord back = unpackFont(b.data());
  EXPECT_STREQ(back.attrs.szFacename, "IPAGothic");
  EXPECT_STREQ(back.familyName, "IPA Gothic");
  EXPECT_EQ(back.pointSize, MAKEFIXED(10, 0x8000));
  EXPECT_EQ(back.foreColor, -1);
  EXPECT_EQ(back.attrs.lMatch, 0x11223344);
  EXPECT_EQ(back.attrs.lMaxBaselineExt, 50);
  EXPECT_EQ(back.attrs.fsFontUse, FATTR_FONTUSE_OUTLINE);
}

TEST(PrintLayout, CharacterBoxAndLineHeights) {
  struct Case {
    FIXED points;
    LONG cell;
    double height;
  } cases[] = {
      {MAKEFIXED(10, 0), 41, 41.6667},
      {MAKEFIXED(10, 0x8000), 43, 43.75},
      {MAKEFIXED(10, 0x2000), 42, 42.0833},  // 10.125 points: tenths only, 10.1
      {MAKEFIXED(12, 0), 50, 50.0},
  };
  for (const Case& c : cases) {
    CharBox box = charBoxFor(300, 300, c.points);
    EXPECT_EQ(box.cellHeight, c.cell) << c.points;
    EXPECT_NEAR(box.box.cy / 65536.0, c.height, 1e-3);
    EXPECT_EQ(box.box.cx, box.box.cy);
  }
  HCINFO a4{};
  a4.cx = 210;
  a4.cy = 297;
  for (auto [spacing, height] : {std::pair{4, 41}, {5, 51}, {6, 61}, {12, 123}}) {
    MarginRecord m;
    m.lineSpacing = spacing;
    EXPECT_EQ(pageLayoutFor(300, 300, m, a4, 41).lineHeight, height) << spacing;
  }
  PageLayout l = pageLayoutFor(300, 300, MarginRecord{}, a4, 41);
  EXPECT_EQ(l.pageWidth, 2480);
  EXPECT_EQ(l.pageHeight, 3507);
  EXPECT_EQ(l.leftPel, 295u);
  EXPECT_EQ(l.topPel, 295u);
  EXPECT_EQ(l.bottomPel, 177u);
  EXPECT_EQ(l.rightLimit, 2480 - 295);
}

TEST(PrintLayout, MarginsRaisedToTheForm) {
  HCINFO f{};
  f.cx = 210;
  f.cy = 297;
  f.xLeftClip = 6;
  f.yBottomClip = 20;
  f.xRightClip = 180;  // 30 mm unprintable on the right
  f.yTopClip = 287;
  MarginRecord m = marginsOnForm(MarginRecord{5, 25, 25, 15, 4}, f);
  EXPECT_EQ(m.left, 6);
  EXPECT_EQ(m.right, 30);
  EXPECT_EQ(m.top, 25);
  EXPECT_EQ(m.bottom, 20);
  // Margins are unsigned: a negative one is a very large margin.
  EXPECT_EQ(marginsOnForm(MarginRecord{-1, 0, 0, 0, 4}, f).left, -1);
}

// Every byte advances 10 pels; lines are recorded as drawn, page breaks as in the job.
class FakeTarget : public LineTarget {
 public:
  FakeTarget(LONG left, LONG firstY, LONG lineHeight, LONG bottom)
      : left_(left), x_(left), y_(firstY), first_(firstY), line_(lineHeight), bottom_(bottom) {}
  bool more() override { return ++asked_ <= limit; }
  LONG endOf(const char*, LONG count) override { return x_ + 10 * count; }
  void draw(const char* b, LONG count) override {
    lines.emplace_back(b, count);
    x_ += 10 * count;
  }
  void newLine() override {
    y_ -= line_;
    if (y_ <= bottom_) {
      ++pages;
      y_ = first_;
      lines.push_back("<page>");
    }
    x_ = left_;
  }
  std::vector<std::string> lines;
  int pages = 1;
  int limit = 1 << 30;

 private:
  LONG left_, x_, y_, first_, line_, bottom_;
  int asked_ = 0;
};

std::vector<std::string> layOut(const std::string& text, LONG rightLimit, int* pages = nullptr,
                                LONG firstY = 1000, LONG bottom = 0) {
  FakeTarget t(0, firstY, 100, bottom);
  char buffer[lineBufferBytes + 1];
  LONG count = 0;
  buildLines(0, text, rightLimit, t, buffer, count);
  t.draw(buffer, count);
  if (pages) *pages = t.pages;
  return t.lines;
}

using Lines = std::vector<std::string>;

TEST(PrintLayout, LineBreaking) {
  // The end landing on the limit (50) does not break; the character that passes it stays on
  // the line and the next one starts the next line.
  EXPECT_EQ(layOut("abcdef", 50), (Lines{"abcdef"}));
  EXPECT_EQ(layOut("abcdefg", 50), (Lines{"abcdef", "g"}));
  EXPECT_EQ(layOut("abcdefg", 45), (Lines{"abcde", "fg"}));
  // No LF at the end: the last line still comes.
  EXPECT_EQ(layOut("ab\ncd", 100), (Lines{"ab", "cd"}));
  // CR LF CR LF: one empty line between; a lone CR changes nothing.
  EXPECT_EQ(layOut("ab\r\n\r\ncd", 100), (Lines{"ab", "", "cd"}));
  EXPECT_EQ(layOut("a\rb", 100), (Lines{"ab"}));
  // TAB and 0x1A print as one blank each.
  EXPECT_EQ(layOut("a\tb\x1a" "c", 100), (Lines{"a b c"}));
  // A line passing the limit just before its LF breaks once.
  EXPECT_EQ(layOut("abcdefg\nh", 50), (Lines{"abcdef", "g", "h"}));
  EXPECT_EQ(layOut("abcdef\ng", 50), (Lines{"abcdef", "g"}));
  // A width break directly at a line's end adds no empty line after it; blank lines after
  // that line, and a longer line, keep their breaks.
  EXPECT_EQ(layOut("abcdefg\r\nh", 65), (Lines{"abcdefg", "h"}));
  EXPECT_EQ(layOut("abcdefg\r\n\r\nh", 65), (Lines{"abcdefg", "", "h"}));
  EXPECT_EQ(layOut("abcdefgh\r\ni", 65), (Lines{"abcdefg", "h", "i"}));
  EXPECT_EQ(layOut("abcdefg\rxy\r\nz", 65), (Lines{"abcdefg", "xy", "z"}));
  // Empty text: one empty line drawn, nothing else.
  EXPECT_EQ(layOut("", 100), (Lines{""}));
}

TEST(PrintLayout, DoubleByteCharactersStayWhole) {
  std::string text = sjis("日本語の文字");  // 12 bytes, 2 each
  Lines lines = layOut(text, 25);           // the second character's end, 40, passes 25
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], sjis("日本"));
  EXPECT_EQ(lines[1], sjis("語の"));
  EXPECT_EQ(lines[2], sjis("文字"));
  // A lead byte at the very end stands alone.
  std::string cut = sjis("日") + sjis("本").substr(0, 1);
  EXPECT_EQ(layOut(cut, 100), (Lines{cut}));
}

TEST(PrintLayout, MarginsWiderThanThePage) {
  // The right limit lies left of the line's start: an empty first line, then one character each.
  EXPECT_EQ(layOut("abc", -10), (Lines{"", "a", "b", "c"}));
}

TEST(PrintLayout, LongLineBrokenAtTheBuffer) {
  std::string text(300, 'x');
  Lines lines = layOut(text, 1 << 20);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 255u);
  EXPECT_EQ(lines[1].size(), 45u);
  // Nor is a double-byte character split there.
  std::string dbcs = std::string(254, 'x') + sjis("字");
  lines = layOut(dbcs, 1 << 20);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(254, 'x'));
  EXPECT_EQ(lines[1], sjis("字"));
}

TEST(PrintLayout, PagesBegunAndStopping) {
  // Baselines 1000, 900 ... the page ends when the next would be at or below 500: 5 lines.
  std::string five = "1\n2\n3\n4\n5";
  int pages = 0;
  layOut(five, 1000, &pages, 1000, 500);
  EXPECT_EQ(pages, 1);
  // The last line break falls on the bottom limit: an empty page follows.
  layOut(five + "\n", 1000, &pages, 1000, 500);
  EXPECT_EQ(pages, 2);
  layOut(five + "\n6\n7\n8\n9\n10\n11", 1000, &pages, 1000, 500);
  EXPECT_EQ(pages, 3);
  // more() false stops at once: nothing further is laid out.
  FakeTarget t(0, 1000, 100, 0);
  t.limit = 3;
  char buffer[lineBufferBytes + 1];
  LONG count = 0;
  buildLines(0, "abcdef", 1000, t, buffer, count);
  EXPECT_EQ(std::string(buffer, count), "abc");
}

}  // namespace
