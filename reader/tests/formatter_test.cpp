// The reply formatter over selections as the editor hands them over: the selected bytes and
// one terminating zero byte.
#include <gtest/gtest.h>

#include <string>

#include "reader/AppSettings.h"

namespace {

// Appends byte by byte, so the length comes from the std::string and a zero byte inside the text
// would not cut it short.
IString bytesOf(const std::string& text) {
  IString result;
  for (char c : text) result += c;
  return result;
}

// IString counts its characters from 1, so the loop runs from 1 through length(). Zero bytes are
// copied too, which the last check in this file relies on.
std::string stringOf(const IString& text) {
  std::string result;
  for (unsigned i = 1; i <= text.length(); ++i) result += text[i];
  return result;
}

struct Format {
  long leftMargin = 0, lineSpace = 1, tabStop = 8, width = 64, merge = 0;
  const char* kinsoku = "";
};

std::string format(const Format& f, const std::string& selection) {
  AppSettings settings;
  // The first five arguments are all numbers, so a swapped pair would still compile.
  settings.setFormatOptions(FormatOptions(f.leftMargin, f.lineSpace, f.tabStop, f.width, f.merge, IString(f.kinsoku)));
  IString out;
  // The zero byte added here is the one formatText leaves out, so the whole selection is
  // formatted.
  settings.formatText(bytesOf(selection) + IString('\0'), out);
  return stringOf(out);
}

const char* const kKinsoku = "，．、。）」";

Format margin(long m) { Format f; f.leftMargin = m; return f; }
// s is the number of CR LF pairs written for each break, at wraps as well: with 0, "abcd" at width
// 2 stays "abcd".
Format spacing(long s) { Format f; f.lineSpace = s; return f; }
Format tabs(long t) { Format f; f.tabStop = t; return f; }
// The width limits where a character may start, not where it ends: at width 5 a double-byte
// character after "abcd" starts at column 4 and ends at 6. The kinsoku text is searched by bytes:
// in Shift-JIS "＝ぁ" is 81 81 82 9F, so "≠", which is 81 82, is found across the two characters and
// hangs.
Format width(long w, const char* kinsoku = "") { Format f; f.width = w; f.kinsoku = kinsoku; return f; }
// With merge on, a run of n breaks writes n - 1, and one break is added at the end, even for an
// empty selection. "a\n\n\nb" gives "a", two breaks, "b" and the closing break.
Format connect() { Format f; f.merge = 1; return f; }

struct Case {
  const char* name;
  Format format;
  // Given without the terminator, which format() adds. One literal is split after \x1F because the
  // b that follows is a hex digit and would become part of the escape.
  std::string selection;
  std::string expected;
};

const Case kCases[] = {
    {"plain", {}, "abc", "abc"},
    {"CR dropped, LF breaks", {}, "abc\r\ndef", "abc\r\ndef"},
    {"lone CR never breaks", {}, "ab\rcd", "abcd"},
    {"control bytes dropped", {}, "a\x01\x0B\x0C\x1F" "b", "ab"},
    {"empty selection", {}, "", ""},

    {"connect: single break dropped", connect(), "abc\r\ndef\r\n", "abcdef\r\n"},
    {"connect: second break kept", connect(), "abc\r\n\r\ndef", "abc\r\ndef\r\n"},
    {"connect: three breaks write two", connect(), "a\n\n\nb", "a\r\n\r\nb\r\n"},
    {"connect: control byte between breaks", connect(), "ab\n\x01\ncd", "abcd\r\n"},
    {"connect: tab between breaks", connect(), "ab\n\t\ncd", "ab      cd\r\n"},
    {"connect: empty selection", connect(), "", "\r\n"},

    {"margin 2", margin(2), "ab\ncd", "  ab\r\n  cd"},
    {"margin capped at 16", margin(20), "a", std::string(16, ' ') + "a"},
    {"negative margin", margin(-3), "a\nb", "a\r\nb"},
    {"margin on empty selection", margin(2), "", "  "},
    {"margin not in width", [] { Format f = margin(2); f.width = 4; return f; }(), "abcdef",
     "  abcd\r\n  ef"},
    {"margin with spacing 2", [] { Format f = margin(2); f.lineSpace = 2; return f; }(), "ab\ncd",
     "  ab\r\n  \r\n  cd"},
    {"margin and connect on empty", [] { Format f = margin(2); f.merge = 1; return f; }(), "",
     "  \r\n"},

    {"spacing 0: breaks write nothing", spacing(0), "ab\ncd", "abcd"},
    {"spacing 0: wraps write nothing", [] { Format f = spacing(0); f.width = 2; return f; }(),
     "abcd", "abcd"},
    {"spacing capped at 8", spacing(9), "a\nb", "a\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nb"},

    {"tab at column 3", {}, "abc\tx", "abc     x"},
    {"tab at a stop", {}, "abcdefgh\tx", "abcdefgh        x"},
    {"tab at line start", {}, "\tx", "        x"},
    {"tab stop 3", tabs(3), "abc\tx", "abc   x"},
    {"tab stop 0 writes one blank", tabs(0), "a\tb\t\tc", "a b  c"},
    {"tab past width never breaks", width(4), "abcd\tx", "abcd    \r\nx"},

    {"width 10", width(10), "abcdefghijkl", "abcdefghij\r\nkl"},
    {"double-byte at width - 1 ends past it", width(5), "abcdあい", "abcdあ\r\nい"},
    {"double-byte at width starts a line", width(4), "abcd。", "abcd\r\n。"},
    {"kinsoku hangs at line end", width(4, kKinsoku), "abcd。e", "abcd。\r\ne"},
    {"kinsoku that starts a line is plain", width(4, kKinsoku), "abcde。", "abcd\r\ne。"},
    {"only one kinsoku hangs", width(4, kKinsoku), "abcd。。", "abcd。\r\n。"},
    {"non-kinsoku double-byte at width", width(4, kKinsoku), "abcdあ", "abcd\r\nあ"},
    {"kinsoku found across characters", width(2, "＝ぁ"), "ab≠c", "ab≠\r\nc"},
    {"kinsoku with margin", [] { Format f = width(2, kKinsoku); f.leftMargin = 1; return f; }(),
     "ab。c", " ab。\r\n c"},

    {"half-width katakana one column", width(2), "\xB1\xB2\xB3", "\xB1\xB2\r\n\xB3"},
    {"single-byte classes", width(2), "\x7F\x80\xA0\xFD\xFF", "\x7F\x80\r\n\xA0\xFD\r\n\xFF"},

    {"lead byte ends the selection", {}, "ab\x82", "ab\x82 "},
    {"lead byte ends the selection, connect", connect(), "ab\x82", "ab\x82 \r\n"},
};

TEST(FormatterTest, Cases) {
  for (const Case& c : kCases) {
    EXPECT_EQ(format(c.format, c.selection), c.expected) << c.name;
  }
}

TEST(FormatterTest, AppendsToOutAndSkipsOnlyTheLastByte) {
  AppSettings settings;
  settings.setFormatOptions(FormatOptions(0, 1, 8, 64, 0, IString("")));
  IString out("X");
  // Without the terminator the last real byte is the one left out.
  settings.formatText(IString("abc"), out);
  EXPECT_EQ(stringOf(out), "Xab");

  IString empty;
  settings.formatText(IString(), empty);
  EXPECT_TRUE(empty.isEmpty());

  // The source may be the out text itself.
  IString same = IString("ab") + IString('\0');
  // The text grows while it is also the source, yet only its first three bytes count as input:
  // "ab" and the zero stay, and "ab" is appended, which makes 5 bytes.
  settings.formatText(same, same);
  EXPECT_EQ(stringOf(same), std::string("ab\0ab", 5));
}

}  // namespace
