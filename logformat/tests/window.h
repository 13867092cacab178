// A window of ten Shift-JIS lines for one check, built from UTF-8 texts.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "logformat/kapobbs.h"
#include "sjis_text.h"

struct Window {
  std::vector<std::string> texts;
  std::vector<char*> lines;

  Window(std::initializer_list<std::string> utf8Lines, size_t size = 10) {
    for (const std::string& l : utf8Lines) texts.push_back(sjis(l));
    texts.resize(std::max(size, texts.size()));
    for (std::string& t : texts) lines.push_back(t.data());
  }
  char** data() { return lines.data(); }
  int count() const { return static_cast<int>(lines.size()); }
};

inline std::string text(const char* field, size_t width) {
  size_t n = 0;
  while (n < width && field[n] != 0) ++n;
  return utf8(std::string(field, n));
}

// A record whose every byte is 0xA5, to see exactly what a call writes.
inline BBSHeaderInfo filledRecord() {
  BBSHeaderInfo info;
  std::memset(&info, 0xA5, sizeof info);
  return info;
}
