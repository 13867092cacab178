#include "pattern.h"

namespace kapobbs {
namespace {

typedef const unsigned char* Pos;

// The steps run for every byte compared; keep them inside the loop.
#define STEP [[gnu::always_inline]] inline

// Each step compares at the current positions; 0 is a match. A step may move the positions
// within the item it matched; the loop moves past the item afterwards.

STEP int matchDigit(Pos&, Pos& t) { return isDigit(*t) ? 0 : 1; }

STEP int matchDigitRun(Pos&, Pos& t) {
  if (!isDigit(*t)) return 1;
  while (isDigit(t[1])) ++t;  // stand on the run's last digit
  return 0;
}

STEP int matchWildcard(Pos& p, Pos& t) {
  while (*p == '*') ++p;
  // The byte after the stars is compared as a plain byte, even a lead byte or a wildcard.
  while (*t != 0 && *t != *p) ++t;
  return *t == *p ? 0 : 1;
}

STEP int matchAnyByte(Pos&, Pos&) { return 0; }

STEP int matchLiteral(Pos& p, Pos& t) {
  const bool patternLead = isDbcsLeadByte(*p);
  const bool textLead = isDbcsLeadByte(*t);
  if (patternLead && !textLead) return 1;
  if (patternLead && textLead) {
    if (*p != *t) return 1;
    ++p;
    ++t;
    return *p == *t ? 0 : 1;  // either may be a terminator here, which ends the loop
  }
  return *p == *t ? 0 : 1;
}

#undef STEP

}  // namespace

int matchPattern(const char* pattern, const char* text) {
  if (text == nullptr) return pattern == nullptr ? 0 : -1;
  if (pattern == nullptr) return 1;
  Pos p = reinterpret_cast<Pos>(pattern);
  Pos t = reinterpret_cast<Pos>(text);
  int result = 0;
  while (*p != 0 && *t != 0 && result == 0) {
    switch (*p) {
      case '#': result = matchDigit(p, t); break;
      case '%': result = matchDigitRun(p, t); break;
      case '*': result = matchWildcard(p, t); break;
      case '?': result = matchAnyByte(p, t); break;
      case '\\':
        ++p;
        result = matchLiteral(p, t);
        break;
      default: result = matchLiteral(p, t); break;
    }
    if (*p != 0) ++p;
    if (*t != 0) ++t;
  }
  if (result == 0 && *t == 0 && *p != 0) result = 1;  // the text ended before the pattern
  return result;
}

// The pattern's leading literal bytes (single bytes and whole double-byte characters) are
// compared as they stand, and the matcher takes over, at the same positions, at the first
// wildcard or escape: the literal steps of the matcher do just this.
bool beginsWithPattern(const char* text, const char* pattern) {
  Pos t = reinterpret_cast<Pos>(text);
  Pos p = reinterpret_cast<Pos>(pattern);
  for (;;) {
    const unsigned char byte = *p;
    if (byte == 0) return true;
    switch (classify(byte)) {
      case PatternByte::kPlain:
        // A terminator in the text differs from every pattern byte here.
        if (*t != byte) return false;
        ++p, ++t;
        continue;
      case PatternByte::kLead:
        if (p[1] == 0) break;  // a lone lead byte at the end: the matcher's own rule
        if (t[0] != byte || t[1] != p[1]) return false;
        p += 2, t += 2;
        continue;
      case PatternByte::kSpecial:
        break;
    }
    return matchPattern(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(t)) == 0;
  }
}

}  // namespace kapobbs
