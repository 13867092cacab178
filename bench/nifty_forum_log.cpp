// Built without the Shift-JIS execution character set: the texts are UTF-8 here and converted
// at run time, so that the library's benchmark and the program's share one generator.
#include "nifty_forum_log.h"

#include <cstdio>

#include "sjis_text.h"

namespace {

std::string pad(const std::string& s, size_t width) {
  return s.size() >= width ? s.substr(0, width) : s + std::string(width - s.size(), ' ');
}

}  // namespace

std::string niftyForumLog(size_t bytes) {
  const std::string body[] = {
      sjis("こんにちは。先日の運転会ではお世話になりました。\r\n"),
      sjis("レイアウトの配線について、もう少し詳しく教えていただけますか。\r\n"),
      sjis("ポイントの切り替えは手動で、ギャップは２箇所に入れています。\r\n"),
      sjis("\r\n"),
      sjis("> 引用された前の発言の一行です。\r\n"),
      sjis("それでは、また会議室で。\r\n"),
  };
  const std::string prompt = sjis("電子会議 (1:発言  改行のみ: 読む)\r\n");
  const std::string mark = sjis("＞\r\n");
  const std::string nick = sjis("ぽっぽや");
  const std::string title = sjis("Ｎゲージの室内レイアウト計画");
  const std::string comment = sjis("へのコメント\r\n");
  std::string raw;
  raw.reserve(bytes + 4096);
  char buf[64];
  for (int n = 1; raw.size() < bytes; ++n) {
    std::snprintf(buf, sizeof buf, "%05d/%05d GCA%05d  ", n, n + 1000, n % 100000);
    raw += buf + pad(nick, 16) + " " + title + "\r\n";
    std::snprintf(buf, sizeof buf, "(12)  96/01/%02d %02d:%02d  %05d", n % 28 + 1, n % 24, n % 60,
                  n > 1 ? n - 1 : 1);
    raw += buf + (n % 3 == 0 ? comment : std::string("\r\n"));
    for (int l = 0; l < 18; ++l) raw += body[(n + l) % 6];
    raw += prompt + mark;
  }
  return raw;
}
