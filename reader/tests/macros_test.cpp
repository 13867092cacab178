// Header-template macro expansion.
#include <gtest/gtest.h>

#include <string>

#include "reader/Macros.h"
#include "reader/MessageInfo.h"

namespace {

// Expands header templates against one fixed record and compares the results as exact strings.
// Several of the record's texts carry blanks, tabs or line ends around them, so a bare value in
// the result proves the stripping. The table test and its followers go through expanded(), which
// turns the IString result into a std::string. The last test calls macroValue directly and reuses
// one IString, so a refused letter has to empty what was there before.
MessageInfo sampleRecord() {
  MessageInfo info;
  info.forum = "FORUM1";
  info.board = "  雑談ボード\r\n";
  info.messageNumber = 123;
  info.id = "ABC12345";
  info.nickname = "ぽっぽや  ";
  info.title = " Hello \r\n";
  info.boardNumber = -4;
  info.date = "96/01/20";
  info.time = "\t22:14\v\f";
  info.commentTo = 0;
  return info;
}

std::string expanded(const char* headerTemplate, const MessageInfo& info) {
  const IString text = expandMacros(headerTemplate, info);
  // The explicit length copies the whole text, so a NUL byte inside it would not cut the
  // comparison short.
  return std::string(text, text.length());
}

struct MacroCase {
  const char* name;
  const char* headerTemplate;
  const char* expected;
};

TEST(MacrosTest, ExpandsEachLetterStrippedAndKeepsDoublePercent) {
  const MacroCase cases[] = {
      {"every letter", "%F|%B|%M|%I|%N|%T|%A|%D|%C|%R",
       "FORUM1|雑談ボード|123|ABC12345|ぽっぽや|Hello|-4|96/01/20|22:14|0"},
      {"double percent shields the letter", "%%F %F", "%%F FORUM1"},
      {"double percent alone", "%%", "%%"},
      {"three percent signs", "%%%T", "%%Hello"},
      {"four percent signs", "%%%%", "%%%%"},
      {"lower case is no macro", "%t %f %m", "%t %f %m"},
      {"unknown letter and lone percent", "%X 100% %", "%X 100% %"},
      {"no macros", "返信です。\r\n", "返信です。\r\n"},
      {"empty template", "", ""},
      {"line ends kept in the template", "%I\r\n%N\r\n", "ABC12345\r\nぽっぽや\r\n"},
      {"a double-byte character before a percent", "＞%T", "＞Hello"},
  };
  const MessageInfo info = sampleRecord();
  for (const MacroCase& c : cases) EXPECT_EQ(expanded(c.headerTemplate, info), c.expected) << c.name;
}

TEST(MacrosTest, LaterMacroInsideAValueIsExpandedAnEarlierOneKept) {
  MessageInfo info = sampleRecord();
  info.title = "on %D by %F";  // %D comes after %T, %F before it
  EXPECT_EQ(expanded("[%T]", info), "[on 96/01/20 by %F]");
  // A value's own macro stays: each macro is replaced once, never searched in its values.
  info.title = "%T";
  EXPECT_EQ(expanded("%T%T", info), "%T%T");
  // A "%%" that a value brings in is no longer shielded.
  info.title = "%%D";
  // The value turns the text into "%%D", and the later %D pass replaces the second percent sign
  // with its letter: "%" stays in front of the date.
  EXPECT_EQ(expanded("%T", info), "%96/01/20");
}

TEST(MacrosTest, EmptyRecordGivesEmptyTextsAndZeros) {
  // The two texts vanish and the two numbers become "0", which leaves "", "0", "", "0" joined by
  // the slashes.
  EXPECT_EQ(expanded("%F/%M/%T/%R", emptyMessageInfo), "/0//0");
}

TEST(MacrosTest, MacroValueNamesOnlyTheTenUpperCaseLetters) {
  const MessageInfo info = sampleRecord();
  // Starts non-empty, so isEmpty() below fails if a refused letter leaves the text untouched.
  IString value("left over");
  for (char letter : {'f', 'X', ' ', '%', '\0'}) {
    EXPECT_FALSE(macroValue(info, letter, value)) << int(letter);
    EXPECT_TRUE(value.isEmpty());
  }
  EXPECT_TRUE(macroValue(info, 'A', value));
  EXPECT_TRUE(value == "-4");
}

}  // namespace
