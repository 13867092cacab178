/*
 * Searches, parses and copies text in zero-terminated lines, treating a null position as not found
 * or empty in the search and the copy, so that their calls can be chained unchecked.
 */
#include "fields.h"

#include <climits>

namespace kapobbs {

const char* findText(const char* p, const char* needle) {
  if (p == nullptr) return nullptr;
  for (; *p != 0; ++p) {
    // A terminator in the text differs from any needle byte left, so the comparison stops there.
    size_t i = 0;
    while (needle[i] != 0 && p[i] == needle[i]) ++i;
    if (needle[i] == 0) return p;
  }
  return nullptr;
}

int32_t numberOf(const char* p, const char* end) {
  auto inRange = [&](const char* q) { return *q != 0 && (end == nullptr || q < end); };
  while (inRange(p) && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  bool negative = false;
  if (inRange(p) && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int64_t value = 0;
  while (inRange(p) && isDigit(static_cast<unsigned char>(*p))) {
    value = value * 10 + (*p++ - '0');
    // Capped at 2^31 on every digit, so long input cannot overflow and -2147483648 stays
    // reachable; the positive side is trimmed below.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

void copyField(char* destination, const char* p, size_t n, const char* end) {
  size_t i = 0;
  if (p != nullptr)
    for (; i < n && p[i] != 0 && (end == nullptr || p + i < end); ++i) destination[i] = p[i];
  // Runs through index n, so the terminator is written even when n bytes were copied.
  for (; i <= n; ++i) destination[i] = 0;
}

}  // namespace kapobbs
