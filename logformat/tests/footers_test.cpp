/*
 * Calls the end-of-message check on hand-made windows and compares both its answer and the line
 * offset it writes. One loop runs the table: each case gets a fresh record whose forum text is set
 * beforehand, because for PEOPLE that text decides which end rules apply. A second test keeps the
 * lines and varies only the count.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "logformat/kapobbs.h"
#include "window.h"

namespace {

struct FooterCase {
  const char* what;
  const char* service;
  const char* forum;  // left in the record by the header that opened the message
  std::initializer_list<std::string> lines;
  int ends;
  int footerLine;
};

const char kMailMenu[] = "電子メール（1:受信　2:送信　3:送信簿　0:その他　E:終了）\r\n";
const char kConference[] = "電子会議 (1:発言  改行のみ: 読む)\r\n";

// The PEOPLE cases give one line two answers: "=== 電子メール" ends a message when forum is "MAIL" but
// not when it is "フォーラム", and "---" over " 1.次" does the reverse. Near misses stand beside their
// matches, such as one dash fewer for GENIE.
const FooterCase kFooters[] = {
    {"NIFTY body line", "NIFTY", "", {"本文です\r\n", "\r\n"}, 0, 0},
    {"NIFTY next forum header", "NIFTY", "",
     {"00124/00456 GCA01234  x\r\n", "(12) 96/01/23 12:34\r\n"}, 1, 0},
    {"NIFTY next mail header", "NIFTY", "MAIL",
     {"0002カポ太郎          GCA01234          96/01/23 12:34\r\n", "    題名：件\r\n"}, 1, 0},
    {"NIFTY mail menu", "NIFTY", "MAIL", {kMailMenu, "＞"}, 1, 0},
    {"NIFTY mail menu without the mark", "NIFTY", "MAIL", {kMailMenu, " ＞"}, 0, 0},
    {"NIFTY conference prompt", "NIFTY", "", {kConference, "＞1\r\n"}, 1, 0},
    {"NIFTY prompt above an empty line", "NIFTY", "", {kConference}, 0, 0},

    {"PCVAN next board header", "PCVAN", "",
     {"#124/456  会議\r\n", "★タイトル\r\n", "題\r\n"}, 1, 0},
    {"PCVAN last of the board", "PCVAN", "", {"5/5\r\n", "\r\n", "番号またはコマンド\r\n"}, 1, 1},
    {"PCVAN more to read", "PCVAN", "", {"3/5\r\n", "\r\n", "番号またはコマンド\r\n"}, 0, 0},
    {"PCVAN no digits", "PCVAN", "", {"--\r\n", "\r\n", "番号またはコマンド？\r\n"}, 1, 1},
    {"PCVAN number without slash", "PCVAN", "", {"12\r\n", "\r\n", "番号またはコマンド\r\n"}, 0, 0},
    {"PCVAN one digit", "PCVAN", "", {"7\r\n", "\r\n", "番号またはコマンド\r\n"}, 1, 1},
    {"PCVAN position without prompt", "PCVAN", "", {"5/5\r\n", "\r\n", "何か\r\n"}, 0, 0},
    {"PCVAN, two lines only", "PCVAN", "", {"5/5\r\n", "\r\n"}, 0, 0},

    {"GENIE separator", "GENIE", "", {" ------------\r\n"}, 1, 1},
    {"GENIE short dashes", "GENIE", "", {" -----------\r\n"}, 0, 0},

    {"PEOPLE mail, mail menu", "PEOPLE", "MAIL", {"=== 電子メール ===\r\n"}, 1, 0},
    {"PEOPLE mail, next mail", "PEOPLE", "MAIL",
     {"=== 受信簿 <6>\r\n", "表題: 次\r\n", "期限:\r\n"}, 1, 0},
    {"PEOPLE mail, forum menu does not end it", "PEOPLE", "MAIL", {"---\r\n", " 1.次\r\n"}, 0, 0},
    {"PEOPLE forum, mail menu does not end it", "PEOPLE", "フォーラム",
     {"=== 電子メール\r\n", "\r\n"}, 0, 0},
    {"PEOPLE forum menu", "PEOPLE", "フォーラム", {"---\r\n", " 1.次の発言\r\n"}, 1, 1},
    {"PEOPLE forum, next forum header", "PEOPLE", "フォーラム",
     {"=== 会議(A) B <1>\r\n", "=== ID(名前)\r\n", "表題: x\r\n", "\r\n", "\r\n"}, 1, 0},
    {"PEOPLE-MAIL ignores the mail menu", "PEOPLE-MAIL", "MAIL", {"=== 電子メール\r\n"}, 0, 0},
    {"PEOPLE-MAIL next mail", "PEOPLE-MAIL", "MAIL",
     {"=== 受信簿 <6>\r\n", "表題: 次\r\n", "期限:\r\n"}, 1, 0},
};

TEST(CheckFooter, MessageEndRules) {
  for (const FooterCase& c : kFooters) {
    Window w(c.lines);
    BBSHeaderInfo info = filledRecord();
    const std::string forum = sjis(c.forum);
    // The terminator is copied too, or the record's filler bytes would run on behind the name.
    std::memcpy(info.forum, forum.c_str(), forum.size() + 1);
    EXPECT_EQ(BBS_CheckFooter(w.data(), 10, c.service, &info), c.ends) << c.what;
    EXPECT_EQ(info.footerLine, c.footerLine) << c.what;
  }
}

TEST(CheckFooter, ShortWindowsNeverEnd) {
  Window w({"5/5\r\n", "\r\n", "番号またはコマンド\r\n"});
  BBSHeaderInfo info = filledRecord();
  EXPECT_EQ(BBS_CheckFooter(w.data(), 2, "PCVAN", &info), 0);
  EXPECT_EQ(BBS_CheckFooter(w.data(), 3, "PCVAN", &info), 1);
}

}  // namespace
