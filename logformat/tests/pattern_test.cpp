#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "pattern.h"
#include "sjis_patterns.h"
#include "sjis_text.h"

using kapobbs::beginsWith;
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
    EXPECT_EQ(beginsWith(text.c_str(), pattern.c_str()), c.expected == 0)
        << "beginsWith: pattern '" << c.pattern << "' text '" << c.text << "'";
  }
}

// beginsWith compares a pattern's literal bytes itself and hands the rest to the matcher; it
// must answer as the matcher does on every text, also where a text ends inside a character or
// differs in a second byte, and for patterns that mix literals, wildcards and lone lead bytes.
TEST(MatchPattern, BeginsWithAnswersAsTheMatcher) {
  std::vector<std::string> patterns = {
      "%/%", "(?\?)", "\\#%/%", "\\#%", " ------------", "Category ", "Message ", "=== ", "---",
      kapobbs::sjis::kNiftyMailTitle, kapobbs::sjis::kNiftyMailMenu,
      kapobbs::sjis::kNiftyConferenceMenu, kapobbs::sjis::kNiftyPromptMark,
      kapobbs::sjis::kPcvanTitle, kapobbs::sjis::kPcvanSender, kapobbs::sjis::kPcvanReceiver,
      kapobbs::sjis::kPcvanPrompt, kapobbs::sjis::kPeopleMailMenu,
      kapobbs::sjis::kPeopleNextMenu, kapobbs::sjis::kPeopleMailBox,
      kapobbs::sjis::kPeopleTitle, kapobbs::sjis::kPeopleExpiry};
  // Patterns built from the bytes the matcher treats apart: wildcards, an escape, digits, lead
  // bytes (0x95 0x5C is 表, whose second byte is the escape; 0x91 0xE8 is 題, whose second
  // byte is a lead byte) and plain bytes.
  const std::string alphabet = std::string("#%*?\\0a/") + "\x95\x5c\x91\xe8\x81";
  std::mt19937 random(17);
  auto pick = [&](size_t length) {
    std::string s;
    for (size_t i = 0; i < length; ++i) s += alphabet[random() % alphabet.size()];
    return s;
  };
  for (int i = 0; i < 3000; ++i) patterns.push_back(pick(random() % 6));

  int compared = 0;
  for (const std::string& pattern : patterns) {
    std::vector<std::string> texts;
    // The pattern's own bytes cut at every length, then followed by more text.
    for (size_t n = 0; n <= pattern.size(); ++n) texts.push_back(pattern.substr(0, n));
    texts.push_back(pattern + "12/34 x");
    // One byte changed at every position.
    for (size_t n = 0; n < pattern.size(); ++n)
      for (char byte : {'1', 'x', '\x95', '\x5d', '\xe8'}) {
        std::string text = pattern + "5";
        text[n] = byte;
        texts.push_back(text);
      }
    for (int k = 0; k < 8; ++k) texts.push_back(pick(random() % 8));
    for (const std::string& text : texts) {
      ASSERT_EQ(beginsWith(text.c_str(), pattern.c_str()),
                matchPattern(pattern.c_str(), text.c_str()) == 0)
          << "pattern of " << pattern.size() << " bytes '" << pattern << "', text '" << text << "'";
      ++compared;
    }
  }
  EXPECT_GT(compared, 50000);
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
