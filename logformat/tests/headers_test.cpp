/*
 * Feeds the header check one window per known layout and compares the whole record with the values
 * expected from those lines. The table holds the regular layouts together with damaged ones, and a
 * single loop runs them through a shared comparison. Records start out filled with a non-zero
 * pattern, so a field the check fails to write shows up. The separate tests below it cover widths:
 * a title cut short, a date read without a terminator and the shortest mail line that still
 * matches.
 */
#include <gtest/gtest.h>

#include "logformat/kapobbs.h"
#include "window.h"

namespace {

// The record as a case expects it, with texts in the source's own encoding. A value the layout
// does not supply is 0 or "". The header and footer offsets are missing here because they are the
// same for every case.
struct Fields {
  int messageNumber;
  const char* id;
  // Fixed-width columns keep their padding: NIFTY takes 16 bytes, so カポ太郎, 8 bytes in Shift-JIS,
  // is expected with 8 blanks behind it.
  const char* nickname;
  // A text that runs to the end of its line keeps the CR LF; this also holds for the PCVAN board
  // name and the GENIE time.
  const char* title;
  const char* forum;
  const char* board;
  // Mail lines carry no board number; the cases expect 1 for NIFTY and PCVAN mail and 2 for PEOPLE
  // mail.
  int boardNumber;
  const char* date;
  const char* time;
  int commentTo;
};

struct HeaderCase {
  const char* what;
  const char* service;
  std::initializer_list<std::string> lines;
  Fields expected;
};

void expectFields(const BBSHeaderInfo& info, const Fields& f, const char* what) {
  // The comparisons below print no case name themselves, so the trace adds it to each failure.
  SCOPED_TRACE(what);
  EXPECT_EQ(info.headerLine, 0);
  EXPECT_EQ(info.messageNumber, f.messageNumber);
  // Each text is read with its field's width as the bound, so the comparison does not depend on a
  // terminator inside the field.
  EXPECT_EQ(text(info.id, sizeof info.id), f.id);
  EXPECT_EQ(text(info.nickname, sizeof info.nickname), f.nickname);
  EXPECT_EQ(text(info.title, sizeof info.title), f.title);
  EXPECT_EQ(text(info.forum, sizeof info.forum), f.forum);
  EXPECT_EQ(text(info.board, sizeof info.board), f.board);
  EXPECT_EQ(info.boardNumber, f.boardNumber);
  EXPECT_EQ(text(info.date, sizeof info.date), f.date);
  EXPECT_EQ(text(info.time, sizeof info.time), f.time);
  EXPECT_EQ(info.commentTo, f.commentTo);
}

// In PEOPLE forum headers a comment line pushes the title down by one line, and only the exact six
// bytes "表題: " mark a title. In the case without the blank, "表題:なし <44>" is therefore taken as the
// comment line and gives commentTo 44. The title then comes from the next line, "本文です", behind its
// first six bytes: 本文で is dropped and "す" with the CR LF remains. Other damaged cases still match
// and leave just the unreadable fields empty, such as number 7 with no ID, nickname or title.
const HeaderCase kHeaders[] = {
    {"NIFTY forum with a comment",
     "NIFTY",
     {"00123/00456 GCA01234  カポ太郎         ログ読みソフトの件\r\n",
      "(12) 96/01/23 12:34  00100へのコメント\r\n", "本文\r\n"},
     {123, "GCA01234", "カポ太郎        ", "ログ読みソフトの件\r\n", "", "", 12, "96/01/23",
      "12:34", 100}},
    {"NIFTY forum, fields too short behind the ID",
     "NIFTY",
     {"00007/00456 GCA01234 short\r\n", "(03) 96/01/23 09:05\r\n"},
     {7, "", "", "", "", "", 3, "96/01/23", "09:05", 0}},
    {"NIFTY mail",
     "NIFTY",
     {"0001カポ太郎          GCA01234          96/01/23 12:34\r\n", "    題名：ログの件\r\n"},
     {1, "GCA01234", "カポ太郎        ", "ログの件\r\n", "MAIL", "受信", 1, "96/01/23", "12:34",
      0}},
    {"PCVAN board",
     "PCVAN",
     {"#123/456  ソフトウェア会議\r\n", "★タイトル  PCV12345) 96/01/23 12:34\r\n",
      "新しいリーダーを作りました\r\n"},
     {123, "PCV12345", "", "新しいリーダーを作りました\r\n", "", "ソフトウェア会議\r\n", 0,
      "96/01/23", "12:34", 0}},
    {"PCVAN board with a one-digit number",
     "PCVAN",
     {"#7/456  雑談\r\n", "★タイトル  PCV12345) 96/01/23 12:34\r\n", "短い\r\n"},
     {7, "PCV12345", "", "短い\r\n", "", "雑談\r\n", 0, "96/01/23", "12:34", 0}},
    {"PCVAN board, short date line",
     "PCVAN",
     {"#12/34  会議\r\n", "★タイトル  XY) 9601\r\n", "題\r\n"},
     {12, "XY", "", "題\r\n", "", "会議\r\n", 0, "9601\r\n", "9601\r", 0}},
    {"PCVAN mail",
     "PCVAN",
     {"#12 96/01/23 12:34:56\r\n", "----\r\n", "発信者 : PCV12345   カポ　太郎 (東京)\r\n",
      "受信者 : PCV99999 会議室\r\n", "\r\n", "題名 : 次回 会議のお知らせ\r\n"},
     {12, "PCV12345", "カポ　太郎 (東京)\r\n", "次回 会議のお知らせ\r\n", "MAIL", "到着メール",
      1, "96/01/23", "12:34:56", 0}},
    {"PCVAN mail, short sender and title lines",
     "PCVAN",
     {"#3 96/01/23 12:34:56\r\n", "\r\n", "発信者\r\n", "受信者\r\n", "\r\n", "題\r\n"},
     {3, "", "", "", "MAIL", "到着メール", 1, "96/01/23", "12:34:56", 0}},
    {"GENIE",
     "GENIE",
     {" ------------\r\n", "Category 3,  Topic 5\r\n", "Message 12        Mon Jan 23, 1996\r\n",
      "J.SMITH12 [John Smith] at 23:45 EST\r\n"},
     {12, "J.SMITH12", "John Smith", "", "", "3", 5, "Jan 23, 1996", "23:45 EST\r\n", 0}},
    {"GENIE without a blank behind the number nor an 'at'",
     "GENIE",
     {" ------------\r\n", "Category 3,  Topic 5\r\n", "Message 12Mon Jan 23, 1996\r\n",
      "J.SMITH12 [John Smith]\r\n"},
     {12, "J.SMITH12", "John Smith", "", "", "3", 5, "", "", 0}},
    {"GENIE, line 3 without a blank: no ID, the name from the line's start",
     "GENIE",
     {" ------------\r\n", "Category 3,  Topic 5\r\n", "Message 12  Mon Jan 23, 1996\r\n",
      "J.SMITH12[John]\r\n"},
     {12, "", "John", "", "", "3", 5, "Jan 23, 1996", "", 0}},
    {"PEOPLE forum",
     "PEOPLE",
     {"=== パソコン通信(SIG) フォーラム <3>\r\n", "=== PPL01234(カポ太郎), 96/01/23 12:34 <45>\r\n",
      "表題: 新製品について\r\n", "本文\r\n", "\r\n"},
     {45, "PPL01234", "カポ太郎", "新製品について\r\n", "フォーラム", "パソコン通信", 3,
      "96/01/23", "12:34", 0}},
    {"PEOPLE forum, a comment",
     "PEOPLE",
     {"=== パソコン通信(SIG) フォーラム <3>\r\n", "=== PPL01234(カポ太郎), 96/01/23 12:34 <46>\r\n",
      "コメント先 <45>\r\n", "表題: Re: 新製品\r\n", "\r\n"},
     {46, "PPL01234", "カポ太郎", "Re: 新製品\r\n", "フォーラム", "パソコン通信", 3, "96/01/23",
      "12:34", 45}},
    {"PEOPLE forum, Asahi-Net",
     "PEOPLE",
     {"=== 会議室(ASAHI) 一般 <7>\r\n", "=== ASN00123(カポ太郎) via Asahi-Net\r\n",
      "[96/01/23 12:34] 発言 <101>\r\n", "表題: 会議のお知らせ\r\n", "\r\n"},
     {101, "ASN00123", "カポ太郎", "会議のお知らせ\r\n", "一般", "会議室", 7, "96/01/23", "12:34",
      0}},
    {"PEOPLE forum, Asahi-Net comment",
     "PEOPLE",
     {"=== 会議室(ASAHI) 一般 <7>\r\n", "=== ASN00123(カポ太郎) via Asahi-Net\r\n",
      "[96/01/23 12:34] 発言 <102>\r\n", "コメント <101>\r\n", "表題: Re: お知らせ\r\n"},
     {102, "ASN00123", "カポ太郎", "Re: お知らせ\r\n", "一般", "会議室", 7, "96/01/23", "12:34",
      101}},
    {"PEOPLE forum, Asahi-Net with an empty date line",
     "PEOPLE",
     {"=== 会議室(ASAHI) 一般 <7>\r\n", "=== ASN00123(カポ太郎) via Asahi-Net\r\n", "",
      "表題: 会議\r\n", "\r\n"},
     {0, "ASN00123", "カポ太郎", "会議\r\n", "一般", "会議室", 7, "", "", 0}},
    {"PEOPLE forum, a title label without its blank",
     "PEOPLE",
     {"=== パソコン通信(SIG) フォーラム <3>\r\n", "=== PPL01234(カポ太郎), 96/01/23 12:34 <47>\r\n",
      "表題:なし <44>\r\n", "本文です\r\n", "\r\n"},
     {47, "PPL01234", "カポ太郎", "す\r\n", "フォーラム", "パソコン通信", 3, "96/01/23", "12:34",
      44}},
    {"PEOPLE mail",
     "PEOPLE",
     {"=== 受信簿 <5> 96/01/23 12:34 PPL01234(カポ太郎)\r\n", "表題: ごあいさつ\r\n",
      "期限:96/02/23\r\n"},
     {5, "PPL01234", "カポ太郎", "ごあいさつ\r\n", "MAIL", "受信簿", 2, "96/01/23", "12:34", 0}},
};

TEST(CheckHeader, EveryLayoutFillsItsFields) {
  for (const HeaderCase& c : kHeaders) {
    Window w(c.lines);
    BBSHeaderInfo info = filledRecord();
    // A case that does not match stops the test, since its fields would have nothing to say.
    ASSERT_EQ(BBS_CheckHeader(w.data(), w.count(), c.service, &info), 1) << c.what;
    expectFields(info, c.expected, c.what);
    // The header check must leave this field alone, so the filler pattern has to survive. The cast
    // is needed because the constant does not fit a signed 32-bit value.
    EXPECT_EQ(info.footerLine, static_cast<int32_t>(0xA5A5A5A5)) << c.what;
  }
}

TEST(CheckHeader, FieldsAreCutToTheirWidth) {
  // A NIFTY mail title of more than 127 bytes keeps 127 and its terminator.
  Window w({"0001カポ太郎          GCA01234          96/01/23 12:34\r\n",
            "    題名：" + std::string(200, 'x') + "\r\n"});
  BBSHeaderInfo info = filledRecord();
  ASSERT_EQ(BBS_CheckHeader(w.data(), w.count(), "NIFTY", &info), 1);
  // The line end lies beyond the cut, so unlike the shorter titles this one has no CR LF.
  EXPECT_EQ(text(info.title, sizeof info.title), std::string(127, 'x'));
}

TEST(CheckHeader, GenieDateFillsTheWholeField) {
  Window w({" ------------\r\n", "Category 3,  Topic 5\r\n",
            "Message 12  Mon Jan 23, 1996\r\n", "ID\r\n"});
  BBSHeaderInfo info = filledRecord();
  ASSERT_EQ(BBS_CheckHeader(w.data(), w.count(), "GENIE", &info), 1);
  // The date is exactly 12 characters long, so it is read by length and no terminator is assumed
  // behind it.
  EXPECT_EQ(std::string(info.date, 12), "Jan 23, 1996");
  EXPECT_EQ(info.time[0], 0);  // "ID\r\n" has no time
}

TEST(CheckHeader, NiftyMailNeeds49BytesOnLine0) {
  const std::string line0 = "0001カポ太郎          GCA01234          96/01/23";  // 48 bytes
  ASSERT_EQ(sjis(line0).size(), 48u);
  BBSHeaderInfo info = filledRecord();
  Window shortLine({line0, "    題名：件\r\n"});
  EXPECT_EQ(BBS_CheckHeader(shortLine.data(), 10, "NIFTY", &info), 0);
  // One blank brings the line to 49 bytes. That is enough to match, though nothing is left for the
  // time, which must come out empty.
  Window exact({line0 + " ", "    題名：件\r\n"});
  ASSERT_EQ(BBS_CheckHeader(exact.data(), 10, "NIFTY", &info), 1);
  EXPECT_EQ(text(info.time, sizeof info.time), "");
}

}  // namespace
