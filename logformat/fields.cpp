/*
 * Searches zero-terminated text and reads numbers and fixed-width fields from it, without
 * allocating. An end pointer, where taken, stops reading before the zero byte; null lifts that
 * limit.
 */
#include "fields.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace kapobbs {

const char* findText(const char* p, const char* needle) {
  if (p == nullptr || *p == 0) return nullptr;
  // An empty needle matches at once, though not in an empty text, which has already returned null.
  if (needle[0] == 0) return p;
  // Candidates are where the needle's first byte stands; the rest is compared there.
  for (; (p = std::strchr(p, needle[0])) != nullptr; ++p) {
    size_t i = 1;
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
    // Holding at 2147483648 keeps the next multiplication from overflowing, yet lets -2147483648
    // through exactly.
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

void copyField(char* destination, const char* p, size_t n, const char* end) {
  size_t length = 0;
  if (p != nullptr) {
    const size_t limit = end == nullptr ? n : (end > p ? std::min(n, size_t(end - p)) : 0);
    length = strnlen(p, limit);
    std::memcpy(destination, p, length);
  }
  // The destination needs n + 1 bytes: with n = 8, "ABC" copies 3 and clears 6.
  std::memset(destination + length, 0, n + 1 - length);
}

}  // namespace kapobbs
