// Bounded reads within one line and the record's field writer. A position is a pointer into a
// line; every search stops at the line's terminator and answers nullptr when nothing is found,
// so no read ever goes past a line's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kapobbs.h"
#include "pattern.h"

namespace kapobbs {

// Position `n` bytes into `line`, or nullptr when the line holds fewer than `n` bytes
// (exactly `n` bytes gives the terminator: an empty text there).
inline const char* at(const char* line, size_t n) {
  return strnlen(line, n) == n ? line + n : nullptr;
}

// True when `line` holds at least `n` bytes.
inline bool holdsAtLeast(const char* line, size_t n) { return at(line, n) != nullptr; }

// First `byte` at or after `p`.
inline const char* find(const char* p, char byte) {
  if (p == nullptr || byte == 0) return nullptr;
  return std::strchr(p, byte);
}

// Last `byte` of the text at `p`.
inline const char* findLast(const char* p, char byte) {
  const char* last = nullptr;
  for (; p != nullptr && *p != 0; ++p)
    if (*p == byte) last = p;
  return last;
}

// First occurrence of `needle` at or after `p`, compared byte by byte.
const char* findText(const char* p, const char* needle);

// First digit at or after `p`.
inline const char* findDigit(const char* p) {
  if (p == nullptr) return nullptr;
  for (; *p != 0; ++p)
    if (isDigit(static_cast<unsigned char>(*p))) return p;
  return nullptr;
}

// First of any byte of `set` at or after `p`.
inline const char* findAny(const char* p, const char* set) {
  if (p == nullptr) return nullptr;
  for (; *p != 0; ++p)
    for (const char* s = set; *s != 0; ++s)
      if (*p == *s) return p;
  return nullptr;
}

inline const char* skipBlanks(const char* p) {
  while (*p == ' ') ++p;
  return p;
}

inline const char* skipDigits(const char* p) {
  while (isDigit(static_cast<unsigned char>(*p))) ++p;
  return p;
}

// Bytes from `p` to the line's end.
inline size_t remaining(const char* p) { return std::strlen(p); }

// The number of the text from `p` up to `end` (nullptr: up to the terminator) by the atoi
// rule: white space, an optional sign, digits; no digits gives 0. Saturates at the int32 range.
int32_t numberOf(const char* p, const char* end = nullptr);

// The record's field writer: the text from `p` up to `end` (nullptr: up to the terminator),
// at most `n` bytes, the rest of the first `n` bytes zero-filled, and a zero at index `n`.
// Writes n + 1 bytes, so callers pass at most the field's width less one.
void copyField(char* destination, const char* p, size_t n, const char* end = nullptr);

template <size_t N>
inline void setField(char (&field)[N], const char* p, const char* end = nullptr) {
  copyField(field, p, N - 1, end);
}

template <size_t N>
inline void setConstant(char (&field)[N], const char* text) {
  copyField(field, text, N - 1);
}

// The constant fields of a mail header: forum "MAIL", the service's mailbox and its number,
// no message commented on.
inline void setMailFields(BBSHeaderInfo& info, const char* mailbox, int32_t boardNumber) {
  setConstant(info.forum, "MAIL");
  setConstant(info.board, mailbox);
  info.boardNumber = boardNumber;
  info.commentTo = 0;
}

}  // namespace kapobbs
