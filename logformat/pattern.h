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

// How the matcher reads a pattern byte outside a double-byte character.
enum class PatternByte : unsigned char { kPlain, kSpecial, kLead };

inline PatternByte classify(unsigned char byte) {
  switch (byte) {
    case '#': case '%': case '*': case '?': case '\\': return PatternByte::kSpecial;
    default: return isDbcsLeadByte(byte) ? PatternByte::kLead : PatternByte::kPlain;
  }
}

// matchPattern(pattern, text) == 0, after the first byte has passed (beginsWith).
bool beginsWithPattern(const char* text, const char* pattern);

// matchPattern(pattern, text) == 0, for the recognisers' "line begins with". Every line of a
// log meets these tests and most fail on their first byte, so that byte is decided here: with
// a constant pattern the test folds to one comparison.
inline bool beginsWith(const char* text, const char* pattern) {
  const unsigned char p0 = static_cast<unsigned char>(pattern[0]);
  const unsigned char t0 = static_cast<unsigned char>(text[0]);
  if (p0 == 0) return true;
  if (classify(p0) != PatternByte::kSpecial) {
    if (t0 != p0) return false;
  } else if (p0 == '#' || p0 == '%') {
    if (!isDigit(t0)) return false;
  }
  return beginsWithPattern(text, pattern);
}

}  // namespace kapobbs
