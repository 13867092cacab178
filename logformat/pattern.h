// Prefix matcher over Shift-JIS bytes, shared by every recogniser and by the service lookup.
#pragma once

namespace kapobbs {

inline bool isDbcsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

inline bool isDigit(unsigned char byte) { return byte >= '0' && byte <= '9'; }

// 0 when `text` begins with a string that `pattern` matches, 1 when it does not, -1 for a null
// text with a non-null pattern. Pattern items: "#" one digit, "%" a digit run, "*" up to and
// including the next pattern byte, "?" any byte, "\" escapes the next byte; a lead byte and its
// second byte are compared as one character. No backtracking.
int matchPattern(const char* pattern, const char* text);

// matchPattern(pattern, text) == 0, for the recognisers' "line begins with". Most lines of a
// log fail on their first byte, so that case is decided here without entering the matcher;
// with a literal pattern the test folds to one comparison.
inline bool beginsWith(const char* text, const char* pattern) {
  const unsigned char p0 = static_cast<unsigned char>(pattern[0]);
  const unsigned char t0 = static_cast<unsigned char>(text[0]);
  if (p0 == '#' || p0 == '%') {
    if (!isDigit(t0)) return false;
  } else if (p0 != 0 && p0 != '*' && p0 != '?' && p0 != '\\') {
    if (p0 != t0) return false;
  }
  return matchPattern(pattern, text) == 0;
}

}  // namespace kapobbs
