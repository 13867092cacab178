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

// matchPattern(pattern, text) == 0, for the recognisers' "line begins with".
inline bool beginsWith(const char* text, const char* pattern) {
  return matchPattern(pattern, text) == 0;
}

}  // namespace kapobbs
