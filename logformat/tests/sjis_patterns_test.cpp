/*
 * Checks the Shift-JIS escape constants of kapobbs::sjis against readable UTF-8 spellings of the
 * same texts. A table pairs each constant with its text; the loop converts the text with sjis()
 * and compares whole strings, so leading and trailing blanks count too.
 */
#include <gtest/gtest.h>

#include "sjis_patterns.h"
#include "sjis_text.h"

namespace {

// Each escape against the text its comment gives, converted through iconv.
TEST(SjisPatterns, EveryEscapeIsItsText) {
  namespace s = kapobbs::sjis;
  const struct {
    const char* escaped;
    const char* utf8;
  } table[] = {
      {s::kNiftyMailTitle, "    題名："},
      {s::kNiftyMailBoard, "受信"},
      {s::kNiftyCommentTo, "へのコメント"},
      {s::kNiftyMailMenu, "電子メール（1:受信　2:送信　3:送信簿　0:その他　E:終了）"},
      {s::kNiftyConferenceMenu, "電子会議 (1:発言  改行のみ: 読む)"},
      {s::kNiftyPromptMark, "＞"},
      {s::kPcvanTitle, "★タイトル"},
      {s::kPcvanSender, "発信者"},
      {s::kPcvanReceiver, "受信者"},
      {s::kPcvanMailBoard, "到着メール"},
      {s::kPcvanPrompt, "番号またはコマンド"},
      {s::kPeopleMailMenu, "=== 電子メール"},
      {s::kPeopleNextMenu, " 1.次"},
      {s::kPeopleMailBox, "=== 受信簿"},
      {s::kPeopleMailBoard, "受信簿"},
      {s::kPeopleTitle, "表題:"},
      {s::kPeopleTitleBlank, "表題: "},
      {s::kPeopleExpiry, "期限:"},
  };
  // EXPECT lets the loop go on after a mismatch, and the streamed UTF-8 text names the failing
  // row.
  for (const auto& entry : table) EXPECT_EQ(std::string(entry.escaped), sjis(entry.utf8)) << entry.utf8;
}

}  // namespace
