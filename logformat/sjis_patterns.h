// The library's Japanese texts, as Shift-JIS bytes. The library is built byte-identically by
// any compiler, whatever its execution character set, so the texts are spelled as escapes;
// each comment gives the text, and a test checks every escape against it through iconv.
// A literal is split ("\x93" "d") where the next character would extend a hex escape.
#pragma once

namespace kapobbs::sjis {

// "    題名：" (NIFTY mail, line 1)
inline constexpr char kNiftyMailTitle[] = "    \x91\xe8\x96\xbc\x81" "F";
// "受信" (NIFTY mail mailbox)
inline constexpr char kNiftyMailBoard[] = "\x8e\xf3\x90M";
// "へのコメント" (NIFTY forum, line 1: the message commented on)
inline constexpr char kNiftyCommentTo[] = "\x82\xd6\x82\xcc\x83R\x83\x81\x83\x93\x83g";
// "電子メール（1:受信　2:送信　3:送信簿　0:その他　E:終了）" (NIFTY mail menu prompt)
inline constexpr char kNiftyMailMenu[] =
    "\x93" "d\x8eq\x83\x81\x81[\x83\x8b\x81i1:\x8e\xf3\x90M\x81@2:\x91\x97\x90M\x81@3:\x91\x97"
    "\x90M\x95\xeb\x81@0:\x82\xbb\x82\xcc\x91\xbc\x81@E:\x8fI\x97\xb9\x81j";
// "電子会議 (1:発言  改行のみ: 読む)" (NIFTY conference prompt)
inline constexpr char kNiftyConferenceMenu[] =
    "\x93" "d\x8eq\x89\xef\x8b" "c (1:\x94\xad\x8c\xbe  \x89\xfc\x8ds\x82\xcc\x82\xdd: \x93\xc7\x82\xde)";
// "＞" (NIFTY input mark under a prompt)
inline constexpr char kNiftyPromptMark[] = "\x81\x84";
// "★タイトル" (PCVAN board, line 1)
inline constexpr char kPcvanTitle[] = "\x81\x9a\x83^\x83" "C\x83g\x83\x8b";
// "発信者" (PCVAN mail, line 2)
inline constexpr char kPcvanSender[] = "\x94\xad\x90M\x8e\xd2";
// "受信者" (PCVAN mail, line 3)
inline constexpr char kPcvanReceiver[] = "\x8e\xf3\x90M\x8e\xd2";
// "到着メール" (PCVAN mail mailbox)
inline constexpr char kPcvanMailBoard[] = "\x93\x9e\x92\x85\x83\x81\x81[\x83\x8b";
// "番号またはコマンド" (PCVAN number or command prompt)
inline constexpr char kPcvanPrompt[] = "\x94\xd4\x8d\x86\x82\xdc\x82\xbd\x82\xcd\x83R\x83}\x83\x93\x83h";
// "=== 電子メール" (PEOPLE mail menu line)
inline constexpr char kPeopleMailMenu[] = "=== \x93" "d\x8eq\x83\x81\x81[\x83\x8b";
// " 1.次" (PEOPLE forum menu, under "---")
inline constexpr char kPeopleNextMenu[] = " 1.\x8e\x9f";
// "=== 受信簿" (PEOPLE mail, line 0)
inline constexpr char kPeopleMailBox[] = "=== \x8e\xf3\x90M\x95\xeb";
// "受信簿" (PEOPLE mail mailbox)
inline constexpr char kPeopleMailBoard[] = "\x8e\xf3\x90M\x95\xeb";
// "表題:" (PEOPLE mail, line 1; the second byte of 表 is 0x5C)
inline constexpr char kPeopleTitle[] = "\x95\x5c\x91\xe8:";
// "表題: " (PEOPLE forum title line, compared as six plain bytes)
inline constexpr char kPeopleTitleBlank[] = "\x95\x5c\x91\xe8: ";
// "期限:" (PEOPLE mail, line 2)
inline constexpr char kPeopleExpiry[] = "\x8a\xfa\x8c\xc0:";

}  // namespace kapobbs::sjis
