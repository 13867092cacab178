// The title-list line of a record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/MessageInfo.h"
#include "reader/TitleLine.h"

namespace {

MessageInfo sampleRecord() {
  MessageInfo info;
  info.messageNumber = 123;
  info.id = "ABC12345";
  info.title = " Hello ";
  info.nickname = "ぽっぽや\r\n";
  info.date = "96/01/20";
  info.boardNumber = 12;
  return info;
}

std::string line(const char* listTemplate, const MessageInfo& info) {
  const IString text = titleLine(listTemplate, info);
  return std::string(text, text.length());
}

struct TitleCase {
  const char* name;
  const char* listTemplate;
  const char* expected;
};

TEST(TitleLineTest, TemplateCases) {
  const TitleCase cases[] = {
      {"plain macros", "%M : %I : %T", "123 : ABC12345 : Hello"},
      {"stray percent after a macro", "%M : %I% : %T", "123 : ABC12345  : Hello"},
      {"widths pad", "%05M|%10T|", "123  |Hello     |"},
      {"width cuts", "%02T", "He"},
      {"width 00 removes form and field", "[%00T]", "[]"},
      {"two digits at the very end", "x%07", "x       "},
      {"one digit and a letter", "%5M", " 5M"},
      {"letter naming no macro", "[%03x][%04Z]", "[   ][    ]"},
      {"percent before a macro letter", "%%T", " Hello"},
      {"double percent alone", "%%", "  "},
      {"lone percent at the end", "100%", "100 "},
      {"no percent", "固定の行", "固定の行"},
      {"empty template", "", ""},
      {"every occurrence of a form", "%03A-%03A", "12 -12 "},
      {"stripped nickname", "<%N>", "<ぽっぽや>"},
      // The first "%" is taken first: "%0" is no form, so the rest is read from the next "%".
      {"percent before a form", "%%05M", " 123  "},
      // A form whose letter is "%" names no field; the digits after it stay text.
      {"form ending in a percent", "%03%05M", "   05M"},
      // A width cuts inside a double-byte character after its first byte.
      {"width cuts a double-byte character", "%03N", "\x82\xDB\x82"},
  };
  const MessageInfo info = sampleRecord();
  for (const TitleCase& c : cases) EXPECT_EQ(line(c.listTemplate, info), c.expected) << c.name;
}

TEST(TitleLineTest, PercentInAFieldValue) {
  MessageInfo info = sampleRecord();
  // A "%" brought in by the first pass counts like one of the template's.
  info.title = "50% off";
  EXPECT_EQ(line("%T", info), "50  off");
  info.title = "rate %05M";
  EXPECT_EQ(line("%T", info), "rate 123  ");
  // A later macro in a first-pass value is expanded by the first pass itself.
  info.title = "on %D";
  EXPECT_EQ(line("%T", info), "on 96/01/20");
}

TEST(TitleLineTest, ValueHoldingItsOwnFormEnds) {
  MessageInfo info = sampleRecord();
  info.title = "%30T";
  // The width form's value is never examined again, so the line is done after one step.
  EXPECT_EQ(line("%30T|", info), "%30T" + std::string(26, ' ') + "|");
  // Brought in by the first pass, the form is expanded once, with its own text as value.
  EXPECT_EQ(line("%T|", info), "%30T" + std::string(26, ' ') + "|");
  info.title = "%05T%05T";
  EXPECT_EQ(line("%10T", info), "%05T%05T  ");
  // A form cut short by a value ends like a form at the end of the line.
  info.title = "5M";
  EXPECT_EQ(line("%02T%05%02T", info), "5M     5M");
  // Digits brought in by a value are no digits of a form: the "%" becomes a blank.
  EXPECT_EQ(line("%02T%0%02T", info), "5M 05M");
}

TEST(TitleLineTest, EmptyRecord) {
  EXPECT_EQ(line("%05M|%T|%R", emptyMessageInfo), "0    ||0");
}

}  // namespace

// The template compiled once per split gives the line of the general path for every template
// and record, and the usual templates are compiled.
TEST(TitleFormatTest, SameLinesAsTheGeneralPath) {
  const char* const templates[] = {
      "%M : %I% : %T", "%M : %I : %T", "%05M|%10T|", "%02T", "[%00T]", "x%07", "%5M",
      "[%03x][%04Z]", "%%T", "%%", "100%", "固定の行", "", "%03A-%03A", "<%N>", "%%05M",
      "%03%05M", "%03N", "%T%D%C%F%B%R%A", "%1%M", "%05%T", "% %T %", "%x%T", "%02T%0%02T",
      "%02T%05%02T", "%30T|", "%T|",
  };
  std::vector<MessageInfo> records(1, sampleRecord());
  const char* const titles[] = {"50% off", "rate %05M", "on %D", "%30T", "%05T%05T", "5M", "A",
                                "Alpha", "D", "%", "   "};
  for (const char* title : titles) {
    records.push_back(sampleRecord());
    records.back().title = title;
  }
  records.push_back(sampleRecord());
  records.back().date = "%T%";
  records.push_back(emptyMessageInfo);
  for (const char* listTemplate : templates) {
    const TitleFormat format(listTemplate);
    std::string formatted;
    for (const MessageInfo& info : records) {
      format.format(info, formatted);
      EXPECT_EQ(formatted, line(listTemplate, info))
          << "template \"" << listTemplate << "\", title \"" << info.title << "\"";
    }
  }
  for (const char* compiled : {"%M : %I% : %T", "%05M|%10T|", "100%", "[%03x]", ""})
    EXPECT_TRUE(TitleFormat(compiled).compiled()) << compiled;
}
