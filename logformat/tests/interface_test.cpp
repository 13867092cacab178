/*
 * Pins down what callers may rely on at the library's interface, apart from the layouts
 * themselves. The service table is read by index and searched by pattern, and the version texts
 * are copied within a size limit. For the two checks the tests fix what each may write: the header
 * check clears the record except footerLine before filling it, while the footer check touches
 * footerLine alone. They also fix how much of the window is read, including counts of zero or less
 * and null lines.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "logformat/kapobbs.h"
#include "window.h"

namespace {

TEST(ServiceTable, NamesAndCount) {
  EXPECT_EQ(BBS_GetBBSCount(), 4);
  const char* names[] = {"NIFTY", "PCVAN", "GENIE", "PEOPLE"};
  for (unsigned i = 0; i < 4; ++i) EXPECT_STREQ(BBS_GetBBSName(i), names[i]);
  EXPECT_EQ(BBS_GetBBSName(4), nullptr);
  // Converted to unsigned, -1 is the largest index, so the same upper bound has to reject it.
  EXPECT_EQ(BBS_GetBBSName(static_cast<unsigned>(-1)), nullptr);
  // The names live in the library's table: the same pointer every time.
  EXPECT_EQ(BBS_GetBBSName(2), BBS_GetBBSName(2));
}

// The argument is the pattern and the table's names are the texts, tried in order with the first
// match winning. "" matches at once and gives 0, "P*" stops at PCVAN before reaching PEOPLE, and
// "?E*" passes over NIFTY and PCVAN to GENIE. "PEOPLE-MAIL" is longer than "PEOPLE" and finds
// nothing, although the checks accept it as a service.
TEST(ServiceTable, IsBBSNameMatchesNamesAsPatterns) {
  const struct {
    const char* name;
    int index;
  } cases[] = {{"NIFTY", 0}, {"GENIE", 2}, {"PEOPLE", 3}, {"", 0},      {"PC", 1},
               {"P*", 1},    {"?E*", 2},   {"PEOPLE-MAIL", -1},         {"nifty", -1},
               {"X", -1}};
  for (const auto& c : cases) EXPECT_EQ(BBS_IsBBSName(c.name), c.index) << c.name;
  EXPECT_EQ(BBS_IsBBSName(nullptr), -1);
}

TEST(About, VersionAndNoticeCutToSize) {
  char text1[256], text2[256];
  EXPECT_EQ(BBS_About(text1, text2, 256), text2);
  EXPECT_STREQ(text1, "KAPOBBS.DLL Ver 2.02");
  EXPECT_GT(std::strlen(text2), 0u);
  char small1[5], small2[5];
  // Filled so that the terminator must really be written: size 5 leaves room for four characters
  // and the zero.
  std::memset(small1, 'x', sizeof small1);
  BBS_About(small1, small2, 5);
  EXPECT_EQ(std::string(small1, 5), std::string("KAPO\0", 5));
  EXPECT_EQ(small2[4], 0);
  // With room for one byte, only the terminator fits.
  char one1[1] = {'x'}, one2[1] = {'x'};
  BBS_About(one1, one2, 1);
  EXPECT_EQ(one1[0], 0);
  EXPECT_EQ(one2[0], 0);
}

TEST(CheckHeader, ClearsTheRecordButFooterLineEvenWithoutMatch) {
  Window w({"nothing here\r\n", "nor here\r\n"});
  for (const char* service : {"NIFTY", "PEOPLE-MAIL", "unknown"}) {
    // A fresh record for each service, so that clearing done for one cannot hide its absence for
    // the next.
    BBSHeaderInfo info = filledRecord();
    EXPECT_EQ(BBS_CheckHeader(w.data(), w.count(), service, &info), 0) << service;
    EXPECT_EQ(info.headerLine, 0);
    EXPECT_EQ(info.footerLine, static_cast<int32_t>(0xA5A5A5A5));
    EXPECT_EQ(info.messageNumber, 0);
    EXPECT_EQ(info.boardNumber, 0);
    EXPECT_EQ(info.commentTo, 0);
    for (const char* field : {info.forum, info.board, info.id, info.nickname, info.title,
                              info.date, info.time})
      EXPECT_EQ(field[0], 0) << service;
  }
}

// Windows at the lower edge of each layout's line count.
TEST(CheckHeader, WindowsShorterThanALayoutNeeds) {
  const struct {
    const char* service;
    std::initializer_list<std::string> lines;
    int needed;
  } layouts[] = {
      {"NIFTY", {"00123/00456 GCA01234\r\n", "(12) 96/01/23 12:34\r\n"}, 2},
      {"PCVAN", {"#1/2  会議\r\n", "★タイトル\r\n", "題\r\n"}, 3},
      {"PCVAN", {"#12 96/01/23\r\n", "\r\n", "発信者\r\n", "受信者\r\n", "\r\n", "題\r\n"}, 6},
      {"GENIE", {" ------------\r\n", "Category 1, Topic 2\r\n", "Message 3\r\n"}, 3},
      {"PEOPLE", {"=== 会議(A) B <1>\r\n", "=== ID(名前)\r\n", "表題: x\r\n", "\r\n", "\r\n"}, 5},
      {"PEOPLE", {"=== 受信簿 <1>\r\n", "表題: x\r\n", "期限:\r\n"}, 3},
  };
  for (const auto& l : layouts) {
    Window w(l.lines, 0);
    BBSHeaderInfo info = filledRecord();
    // The pointers stay the same in both calls and only the count changes, so the result must
    // follow from the count, not from what the lines hold.
    EXPECT_EQ(BBS_CheckHeader(w.data(), l.needed, l.service, &info), 1) << l.service << l.needed;
    EXPECT_EQ(BBS_CheckHeader(w.data(), l.needed - 1, l.service, &info), 0) << l.service;
  }
  BBSHeaderInfo info = filledRecord();
  Window w({"00123/00456 GCA01234\r\n", "(12) 96/01/23 12:34\r\n"});
  EXPECT_EQ(BBS_CheckHeader(w.data(), 0, "NIFTY", &info), 0);
  // A negative count must act like an empty window and not turn into a huge unsigned one.
  EXPECT_EQ(BBS_CheckHeader(w.data(), -3, "NIFTY", &info), 0);
  EXPECT_EQ(BBS_CheckFooter(w.data(), 0, "NIFTY", &info), 0);
}

TEST(CheckHeader, ReadsOnlyTheFirstSixLines) {
  // A PCVAN mail header needs lines 0 to 5; what stands behind them is never read.
  Window w({"#12 96/01/23\r\n", "\r\n", "発信者\r\n", "受信者\r\n", "\r\n", "題\r\n"}, 10);
  for (int k = 6; k < 10; ++k) w.lines[k] = reinterpret_cast<char*>(1);  // would crash if read
  BBSHeaderInfo info = filledRecord();
  EXPECT_EQ(BBS_CheckHeader(w.data(), 10, "PCVAN", &info), 1);
  // The footer check recognises the next mail header from the same six lines, so it has to respect
  // the same limit.
  EXPECT_EQ(BBS_CheckFooter(w.data(), 10, "PCVAN", &info), 1);
}

TEST(CheckHeader, NullLinesReadAsEmpty) {
  Window w({"00123/00456 GCA01234\r\n", "(12) 96/01/23 12:34\r\n"});
  w.lines[1] = nullptr;
  BBSHeaderInfo info = filledRecord();
  EXPECT_EQ(BBS_CheckHeader(w.data(), 10, "NIFTY", &info), 0);
  w.lines[0] = nullptr;
  EXPECT_EQ(BBS_CheckFooter(w.data(), 10, "GENIE", &info), 0);
}

TEST(CheckFooter, WritesOnlyFooterLine) {
  Window header({"=== 受信簿 <5> 96/01/23 12:34 PPL01234(カポ太郎)\r\n", "表題: ごあいさつ\r\n",
                 "期限:96/02/23\r\n"});
  BBSHeaderInfo info = filledRecord();
  ASSERT_EQ(BBS_CheckHeader(header.data(), 10, "PEOPLE", &info), 1);
  BBSHeaderInfo before = info;

  Window body({"本文の行です\r\n", "\r\n"});
  EXPECT_EQ(BBS_CheckFooter(body.data(), 10, "PEOPLE", &info), 0);
  EXPECT_EQ(info.footerLine, 0);
  // The one difference allowed between the record before and after the call.
  before.footerLine = 0;
  EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0);

  // Detect-only: the next header ends the message and leaves the record as it was.
  EXPECT_EQ(BBS_CheckFooter(header.data(), 10, "PEOPLE", &info), 1);
  EXPECT_EQ(info.footerLine, 0);
  EXPECT_EQ(std::memcmp(&info, &before, sizeof info), 0);

  // A value left from an earlier call must be reset even when the service is unknown.
  info.footerLine = 7;
  EXPECT_EQ(BBS_CheckFooter(body.data(), 10, "unknown", &info), 0);
  EXPECT_EQ(info.footerLine, 0);
}

}  // namespace
