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

}  // namespace kapobbs
