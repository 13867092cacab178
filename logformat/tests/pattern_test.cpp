#include <gtest/gtest.h>

#include "pattern.h"
#include "sjis_text.h"

using kapobbs::matchPattern;

namespace {

struct Case {
  const char* pattern;  // UTF-8, converted to Shift-JIS
  const char* text;
  int expected;
};

const Case kCases[] = {
    {"", "", 0},
    {"", "abc", 0},
    {"a", "", 1},
    {"abc", "abcdef", 0},      // prefix match
    {"abc", "ab", 1},          // text ends before the pattern
    {"abc", "abd", 1},
    {"ABC", "abc", 1},         // case-sensitive
    {"#", "5x", 0},
    {"#", "a", 1},
    {"##", "5", 1},
    {"%x", "123x", 0},
    {"%x", "123", 1},
    {"%%", "1234", 1},         // the run takes every digit
    {"%/%", "12/34 abc", 0},
    {"%/%", "12/", 1},
    {"%/%", "/12", 1},
    {"\\#%", "#123", 0},
    {"\\#%", "123", 1},
    {"\\", "\\", 1},           // a trailing escape never matches
    {"a\\*", "a*b", 0},
    {"a\\*", "ab", 1},
    {"(?\?)", "(01) x", 0},
    {"(?\?)", "(01", 1},
    {"*", "abc", 0},
    {"x*", "x", 1},            // "*" needs some text left
    {"a*c", "abbbcd", 0},
    {"a*cd", "acxcd", 1},      // no backtracking
    {"a*#", "ab#1", 0},        // the byte after "*" is a plain byte
    {"a*#", "ab1", 1},
    {"P*", "PCVAN", 0},
    {"?E*", "GENIE", 0},
    {"?E*", "NIFTY", 1},
    {"PEOPLE-MAIL", "PEOPLE", 1},
    {"表題:", "表題: abc", 0},  // the second byte of 表 is "\"
    {"表", "ab", 1},
    {"??", "表", 0},
    {"?", "表", 0},
    {"*題", "x題", 0},         // 題's second byte then pairs with the terminator
    {"*題", "x題y", 1},
    {"電子", "電子メール", 0},
    {"電子", "電話", 1},
};

TEST(MatchPattern, Table) {
  for (const Case& c : kCases) {
    const std::string pattern = sjis(c.pattern);
    const std::string text = sjis(c.text);
    EXPECT_EQ(matchPattern(pattern.c_str(), text.c_str()), c.expected)
        << "pattern '" << c.pattern << "' text '" << c.text << "'";
  }
}

TEST(MatchPattern, LeadBytesCompareAsPairs) {
  // 表 is 0x95 0x5C; the same lead byte with another second byte is another character.
  EXPECT_EQ(matchPattern("\x95\x5c", "\x95\x5d"), 1);
  // A lead byte in the pattern against a single-byte text byte fails.
  EXPECT_EQ(matchPattern("\x95\x5c", "a\x5c"), 1);
  // A pattern that ends on a lead byte pairs it with the terminators of both.
  EXPECT_EQ(matchPattern("\x95", "\x95"), 0);
  EXPECT_EQ(matchPattern("\x95", "\x95x"), 1);
}

TEST(MatchPattern, NullArguments) {
  EXPECT_EQ(matchPattern("a", nullptr), -1);
  EXPECT_EQ(matchPattern(nullptr, "a"), 1);
  EXPECT_EQ(matchPattern(nullptr, nullptr), 0);
}

}  // namespace
