// NIFTY: forum messages and mail.
#include "fields.h"
#include "layouts.h"
#include "recognisers.h"
#include "sjis_patterns.h"
#include "state.h"

namespace kapobbs {
namespace {

// Forum line 0: "00123/00456 GCA01234  handle........ title...", fields from the ID's first
// letter on.
constexpr size_t kForumMinFromId = 28;
constexpr size_t kForumIdLength = 8;
constexpr size_t kForumNicknameOffset = 10;
constexpr size_t kForumNicknameLength = 16;
constexpr size_t kForumTitleOffset = 27;
constexpr size_t kForumTitleLength = 32;
constexpr size_t kForumDateLength = 8;
constexpr size_t kForumTimeFromDate = 8;
constexpr size_t kForumTimeLength = 5;

// Mail line 0 is fixed columns: number, handle, ID, date, time.
constexpr size_t kMailNumberLength = 4;
constexpr size_t kMailNicknameOffset = 4;
constexpr size_t kMailNicknameLength = 16;
constexpr size_t kMailIdOffset = 22;
constexpr size_t kMailIdLength = 8;
constexpr size_t kMailDateOffset = 40;
constexpr size_t kMailDateLength = 8;
constexpr size_t kMailTimeOffset = 49;
constexpr size_t kMailTimeLength = 5;
constexpr size_t kMailTitleOffset = 10;  // just behind "    題名："

// `p` must not be null. Starting at the "/", this steps over the count's digits and blanks to the
// ID.
const char* firstUpper(const char* p) {
  for (; *p != 0; ++p)
    if (*p >= 'A' && *p <= 'Z') return p;
  return nullptr;
}

// The last blank in [begin, end).
const char* lastBlankBefore(const char* begin, const char* end) {
  // Decrementing before the read leaves `end` itself out and still tests `begin`; an empty range
  // reads nothing.
  for (const char* p = end; p > begin;)
    if (*--p == ' ') return p;
  return nullptr;
}

}  // namespace

int checkNiftyForumHeader(BBSHeaderInfo& info) {
  if (!niftyForumHeaderBegins()) return 0;
  // Detect-only calls leave before the first write, so `info` stays as it was.
  if (detectOnly()) return 1;
  const char* l0 = line(0);
  const char* l1 = line(1);
  info.headerLine = 0;

  // The "%/%" test has proved that a slash exists: "00123/00456" gives 123, and firstUpper gets a
  // real position.
  const char* slash = find(l0, '/');
  info.messageNumber = numberOf(l0, slash);
  const char* q = firstUpper(slash);
  if (q != nullptr && holdsAtLeast(q, kForumMinFromId)) {
    copyField(info.id, q, kForumIdLength);
    copyField(info.nickname, q + kForumNicknameOffset, kForumNicknameLength);
    copyField(info.title, q + kForumTitleOffset, kForumTitleLength);
  }

  // Both brackets exist once the line test has passed; "(05)" gives board 5.
  const char* open = find(l1, '(');
  const char* close = find(open + 1, ')');
  info.boardNumber = numberOf(open + 1, close);
  if (const char* date = findDigit(close + 1)) {
    copyField(info.date, date, kForumDateLength);
    // With fewer than 8 bytes left, `at` answers nullptr and findDigit passes it on, so a cut date
    // yields no time.
    if (const char* time = findDigit(at(date, kForumTimeFromDate)))
      copyField(info.time, time, kForumTimeLength);
  }
  if (const char* comment = findText(l1, sjis::kNiftyCommentTo)) {
    // The number stands between the last blank and the mark: " 00120" before it gives 120.
    if (const char* blank = lastBlankBefore(l1, comment))
      info.commentTo = numberOf(blank + 1, comment);
  }
  return 1;
}

int checkNiftyMailHeader(BBSHeaderInfo& info) {
  if (!niftyMailHeaderBegins()) return 0;
  if (detectOnly()) return 1;
  const char* l0 = line(0);
  const char* l1 = line(1);
  info.headerLine = 0;

  // The handle follows without a gap, so the number must stop at column 4: "  1234abc" gives 12,
  // not 1234.
  info.messageNumber = numberOf(l0, l0 + kMailNumberLength);
  copyField(info.nickname, l0 + kMailNicknameOffset, kMailNicknameLength);
  copyField(info.id, l0 + kMailIdOffset, kMailIdLength);
  copyField(info.date, l0 + kMailDateOffset, kMailDateLength);
  // The layout test demands 49 bytes, so this start is in bounds; a line of exactly 49 gives an
  // empty time.
  copyField(info.time, l0 + kMailTimeOffset, kMailTimeLength);
  setField(info.title, l1 + kMailTitleOffset);
  setMailFields(info, sjis::kNiftyMailBoard, 1);
  return 1;
}

int checkNiftyHeader(BBSHeaderInfo& info) {
  // A failed forum test writes nothing, so the mail check starts with the record untouched.
  return checkNiftyForumHeader(info) || checkNiftyMailHeader(info);
}

}  // namespace kapobbs
