// Narrow literals here are Shift-JIS (the file is compiled for code page 932); u8 literals
// stay UTF-8, so each case can state both forms.
#include "platform/text/cp932.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Cp932Test, LiteralsAreShiftJis) {
  // Everything below relies on the build turning narrow literals into code page 932.
  EXPECT_EQ(std::string("表"), std::string("\x95\x5C"));
  EXPECT_EQ(std::string("ｱ"), std::string("\xB1"));
}

TEST(Cp932Test, LeadBytes) {
  struct Case {
    unsigned char byte;
    bool lead;
  } cases[] = {{0x00, false}, {0x40, false}, {0x5C, false}, {0x7F, false}, {0x80, false},
               {0x81, true},  {0x9F, true},  {0xA0, false}, {0xA1, false}, {0xDF, false},
               {0xE0, true},  {0xFC, true},  {0xFD, false}, {0xFF, false}};
  for (const Case& c : cases) EXPECT_EQ(cp932::isDbcsLeadByte(c.byte), c.lead) << int(c.byte);
}

TEST(Cp932Test, NextChar) {
  struct Case {
    const char* text;
    int step;
  } cases[] = {
      {"a", 1},
      {"表a", 2},        // second byte 0x5C is no separator
      {"\x95", 1},       // lead byte before the terminator: the lead byte alone
      {"ｱｲ", 1},         // half-width katakana are single bytes
      {"\x80x", 1},
      {"", 0},           // never past the terminator
  };
  for (const Case& c : cases) EXPECT_EQ(cp932::nextChar(c.text) - c.text, c.step) << c.text;

  // Walking a mixed text visits exactly the character starts.
  const char* text = "A表ｱ\\漢";
  std::vector<int> starts;
  for (const char* p = text; *p; p = cp932::nextChar(p)) starts.push_back(int(p - text));
  EXPECT_EQ(starts, (std::vector<int>{0, 1, 3, 4, 5}));
}

TEST(Cp932Test, ToUtf8) {
  struct Case {
    std::string cp932;
    bool strictOk;
    std::string lossy;
  } cases[] = {
      {"", true, ""},
      {"abc\r\n", true, "abc\r\n"},
      {"表示", true, u8"表示"},
      {"\\~", true, "\\~"},                                 // kept as ASCII, not yen/overline
      {"ｱｶﾞ", true, u8"ｱｶﾞ"},                               // half-width katakana
      {"\xF0\x40", true, u8"\uE000"},                       // user-defined area
      {"a\x95", false, u8"a\uFFFD"},                        // lead byte at the end
      {"a\x95 b", false, u8"a\uFFFD b"},                    // lead byte before a blank
      {std::string("a\x95\0b", 4), false, std::string(u8"a\uFFFD\0b", 6)},
      {"x\x80y", false, u8"x\uFFFDy"},
      {"x\xA0y", false, u8"x\uFFFDy"},
      {"x\xFDy\xFE\xFFz", false, u8"x\uFFFDy\uFFFD\uFFFDz"},
      {"\x85\x40表", false, u8"\uFFFD表"},                   // unassigned pair: one character
      {std::string("a\0b", 3), true, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    std::string utf8;
    EXPECT_EQ(cp932::toUtf8(c.cp932, utf8), c.strictOk) << c.lossy;
    if (c.strictOk) {
      EXPECT_EQ(utf8, c.lossy);
    }
    EXPECT_EQ(cp932::toUtf8Lossy(c.cp932), c.lossy);
  }
}

TEST(Cp932Test, FromUtf8) {
  struct Case {
    std::string utf8;
    bool ok;
    std::string cp932;
  } cases[] = {
      {u8"表示ｱ\\", true, "表示ｱ\\"},
      {u8"ＤＩｒｏｖｏｒｏ", true, "ＤＩｒｏｖｏｒｏ"},
      {u8"€", false, ""},          // no code page 932 form
      {u8"a©b", false, ""},
      {"\xC3", false, ""},         // not UTF-8
      {"\xFF", false, ""},
  };
  for (const Case& c : cases) {
    std::string cp932;
    EXPECT_EQ(cp932::fromUtf8(c.utf8, cp932), c.ok) << c.utf8;
    if (c.ok) {
      EXPECT_EQ(cp932, c.cp932);
    }
  }
}

TEST(Cp932Test, EveryConvertibleCharacterComesBack) {
  // Each single byte and double-byte pair that has a Unicode form converts back to a
  // character with the same Unicode form (NEC and IBM duplicates pick one of their codes).
  std::vector<std::string> texts;
  for (int b = 0; b < 0x100; ++b)
    if (!cp932::isDbcsLeadByte(b)) texts.push_back(std::string(1, char(b)));
  for (int lead = 0x81; lead <= 0xFC; ++lead)
    if (cp932::isDbcsLeadByte(lead))
      for (int trail = 0x40; trail <= 0xFC; ++trail)
        texts.push_back(std::string{char(lead), char(trail)});
  int convertible = 0;
  for (const std::string& text : texts) {
    std::string utf8;
    if (!cp932::toUtf8(text, utf8)) continue;
    ++convertible;
    std::string back;
    ASSERT_TRUE(cp932::fromUtf8(utf8, back)) << utf8;
    std::string again;
    ASSERT_TRUE(cp932::toUtf8(back, again));
    EXPECT_EQ(again, utf8);
    // The JIS X 0208 part is a plain round trip.
    if (text.size() == 2 && (unsigned char)text[0] >= 0x88 && (unsigned char)text[0] <= 0x9F) {
      EXPECT_EQ(back, text);
    }
  }
  EXPECT_GT(convertible, 7000);
}

TEST(Cp932Test, Utf16) {
  EXPECT_EQ(cp932::toUtf16Lossy("表ｱa"), u"表ｱa");
  EXPECT_EQ(cp932::toUtf16Lossy("a\x80" "b\x95"), u"a\uFFFDb\uFFFD");
  std::string out;
  ASSERT_TRUE(cp932::fromUtf16(u"表示ｱ", out));
  EXPECT_EQ(out, "\x95\x5C\x8E\xA6\xB1");
  EXPECT_FALSE(cp932::fromUtf16(u"\u20AC", out));
  EXPECT_FALSE(cp932::fromUtf16(std::u16string(1, char16_t(0xD800)), out));  // lone surrogate
  EXPECT_TRUE(cp932::fromUtf16(u"", out));
  EXPECT_EQ(out, "");
}

TEST(Cp932Test, EscapedFormKeepsEveryByteThatHasNoUnicodeForm) {
  struct Case {
    std::string cp932;
    std::u16string utf16;
  } cases[] = {
      {"来\x8C", u"来\uF78C"},                         // lone lead byte at the end
      {"\x95\r\n", u"\uF795\r\n"},                     // lead byte before a line end
      {"\x95 b", u"\uF795 b"},                          // lead byte before a blank
      {"x\x80\xA0\xFD\xFE\xFFy", u"x\uF780\uF7A0\uF7FD\uF7FE\uF7FFy"},
      {"\x85\x40表", u"\uF785\uF740表"},                // an unassigned pair, both bytes
      {"\xF0\x40\xF9\xFC", u"\uE000\uE757"},           // user-defined area: ordinary characters
      {std::string("a\0\x95", 3), std::u16string(u"a\0\uF795", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp932::toUtf16Escaped(c.cp932), c.utf16) << c.cp932;
    std::string back;
    ASSERT_TRUE(cp932::fromUtf16Escaped(c.utf16, back)) << c.cp932;
    EXPECT_EQ(back, c.cp932);
  }
  // Edited text around the escapes still converts; a character without a form still fails.
  std::string out;
  ASSERT_TRUE(cp932::fromUtf16Escaped(u"\uF797\uF788＞\uF78C", out));
  EXPECT_EQ(out, "\x97\x88＞\x8C");
  EXPECT_FALSE(cp932::fromUtf16Escaped(u"\uF78C\u20AC", out));
  EXPECT_FALSE(cp932::fromUtf16(u"\uF78C", out));  // the strict form knows no escapes
}

TEST(Cp932Test, EscapedFormOfEveryCharacterComesBack) {
  // Every single byte and every pair: what has no Unicode form comes back byte for byte; what
  // has one never becomes an escape and comes back as the same character (NEC and IBM
  // duplicates as one of their codes).
  std::vector<std::string> texts;
  for (int b = 0; b < 0x100; ++b) texts.push_back(std::string(1, char(b)));
  for (int lead = 0; lead < 0x100; ++lead)
    for (int trail = 0; trail < 0x100; ++trail) texts.push_back(std::string{char(lead), char(trail)});
  for (const std::string& text : texts) {
    const std::u16string shown = cp932::toUtf16Escaped(text);
    std::string back;
    ASSERT_TRUE(cp932::fromUtf16Escaped(shown, back)) << text;
    std::string utf8;
    if (!cp932::toUtf8(text, utf8)) {
      ASSERT_EQ(back, text);
      continue;
    }
    for (char16_t c : shown) ASSERT_FALSE(c >= cp932::kByteEscape && c <= cp932::kByteEscape + 0xFF) << text;
    ASSERT_EQ(cp932::toUtf16Escaped(back), shown) << text;
  }
}

TEST(Cp932Test, CharactersWithOtherUnicodeFormsAreTheConvertersOwn) {
  // Every Unicode character of the basic plane that converts, grouped by its code page 932
  // bytes: a character has other forms exactly when its group holds more than one.
  std::map<std::string, int> forms;
  for (char32_t u = 1; u < 0x10000; ++u) {
    if (u >= 0xD800 && u < 0xE000) continue;
    std::string bytes;
    if (cp932::fromUtf16(std::u16string(1, char16_t(u)), bytes)) ++forms[bytes];
  }
  int ambiguous = 0;
  for (const auto& [bytes, count] : forms) {
    EXPECT_EQ(cp932::hasOtherUnicodeForms(bytes), count > 1) << bytes;
    ambiguous += count > 1;
    // Inside a longer text, and not taken from the second byte of another character.
    EXPECT_EQ(cp932::hasOtherUnicodeForms("表" + bytes + "ｱ"), count > 1) << bytes;
  }
  EXPECT_GT(ambiguous, 0);
  EXPECT_FALSE(cp932::hasOtherUnicodeForms("\x81"));  // a lead byte alone
}

TEST(Cp932Test, LongTextKeepsEverythingAroundBadBytes) {
  // Longer than any internal chunk, with bad bytes scattered through it.
  std::string text;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    text += "表";
    expected += u8"表";
    if (i % 997 == 0) {
      text += "\xFF";
      expected += u8"\uFFFD";
    }
  }
  EXPECT_EQ(cp932::toUtf8Lossy(text), expected);
  std::u16string utf16 = cp932::toUtf16Lossy(text);
  EXPECT_EQ(utf16.size(), 20000u + 21u);
  std::string back;
  std::string clean(text);
  clean.erase(std::remove(clean.begin(), clean.end(), '\xFF'), clean.end());
  ASSERT_TRUE(cp932::fromUtf16(cp932::toUtf16Lossy(clean), back));
  EXPECT_EQ(back, clean);
}

TEST(Cp932Test, ConversionsOnManyThreads) {
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 2000; ++i) {
        std::string utf8;
        std::string back;
        if (cp932::toUtf8Lossy("漢字\x80ｶﾅ") != u8"漢字\uFFFDｶﾅ") ++failures[t];
        if (!cp932::toUtf8("表示", utf8) || utf8 != u8"表示") ++failures[t];
        if (!cp932::fromUtf8(utf8, back) || back != "表示") ++failures[t];
        if (cp932::fromUtf8(u8"€", back)) ++failures[t];
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int f : failures) EXPECT_EQ(f, 0);
}

}  // namespace
