// Walks a log's lines the way the reader splits it: header search, then end search, and the
// line that ended a message is tested again as the next header. Lines are 1-based; the last
// line and everything past it are shown to the checks as empty texts.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "logformat/kapobbs.h"

struct LogLines {
  std::vector<std::string> texts;     // each with its CR LF
  std::vector<char*> window;          // pointers to texts, then 10 empty entries
  std::string empty;

  explicit LogLines(const std::string& bytes) {
    size_t start = 0;
    while (start < bytes.size()) {
      size_t end = bytes.find('\n', start);
      end = end == std::string::npos ? bytes.size() : end + 1;
      texts.push_back(bytes.substr(start, end - start));
      start = end;
    }
    for (std::string& t : texts) window.push_back(t.data());
    // The last line is never offered as such: the reader shows empty lines from there on.
    if (!window.empty()) window.back() = empty.data();
    for (int k = 0; k < 10; ++k) window.push_back(empty.data());
  }

  static LogLines fromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return LogLines(std::string(std::istreambuf_iterator<char>(in), {}));
  }

  int count() const { return static_cast<int>(texts.size()); }
  // The window of ten lines that begins at 1-based line k.
  char** at(int k) { return window.data() + (k - 1); }
};

struct WalkedMessage {
  int firstLine;  // 1-based
  int endLine;    // exclusive
  BBSHeaderInfo info;
};

// check(lines, count, service, info) as BBS_CheckHeader / BBS_CheckFooter; `found` gets each
// message. `Log` offers count() and at(k), the window at 1-based line k.
template <class Log, class Header, class Footer, class Found>
void walkLog(Log& log, const char* service, Header header, Footer footer, Found found) {
  const int n = log.count();
  BBSHeaderInfo info{};
  int i = 1;
  while (i < n) {
    bool matched = false;
    int k = 0;
    while (!matched && i < n) {
      k = i++;
      matched = header(log.at(k), 10, service, &info) != 0;
    }
    if (!matched) break;
    const int first = k + info.headerLine;
    bool ended = false;
    int e = 0;
    while (!ended && i < n) {
      e = i++;
      ended = footer(log.at(e), 10, service, &info) != 0;
    }
    --i;
    found(WalkedMessage{first, ended ? e + info.footerLine : n + 1, info});
  }
}

inline std::vector<WalkedMessage> walkLog(LogLines& log, const char* service) {
  std::vector<WalkedMessage> messages;
  walkLog(log, service, BBS_CheckHeader, BBS_CheckFooter,
          [&](const WalkedMessage& m) { messages.push_back(m); });
  return messages;
}
