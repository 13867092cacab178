// PEOPLE: forum messages (plain, and the variant that names "Asahi-Net") and mail.
#include "fields.h"
#include "layouts.h"
#include "recognisers.h"
#include "sjis_patterns.h"
#include "state.h"

namespace kapobbs {
namespace {

constexpr size_t kLabelLength = 4;        // "=== "
constexpr size_t kTitleLabelLength = 6;   // "表題: "
constexpr size_t kAsahiDateOffset = 1;
constexpr size_t kAsahiTimeOffset = 10;
constexpr size_t kDateLength = 8;
constexpr size_t kTimeLength = 5;
constexpr size_t kPlainDateMin = 15;      // "yy/mm/dd hh:mm" and one more byte
constexpr size_t kPlainTimeFromDate = 9;
constexpr size_t kMailDateFromMark = 2;   // "> yy/mm/dd hh:mm"
constexpr size_t kMailTimeFromMark = 11;
constexpr size_t kMailDateMin = 12;

// Behind a 4-byte "=== " label, or the line's start when nothing follows the label.
const char* behindLabel(const char* l) {
  return holdsAtLeast(l, kLabelLength + 1) ? l + kLabelLength : l;
}

// One byte forward, but never past the terminator.
const char* next(const char* p) { return *p != 0 ? p + 1 : p; }

// The first `n` bytes of `line` equal `text` (a plain comparison, no pattern).
bool startsWithBytes(const char* line, const char* text, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (line[i] != text[i]) return false;  // stops at the line's terminator too
  return true;
}

// The number between the last "<" and the last ">" of `l`, when the ">" stands behind the "<".
bool lastBracketNumber(const char* l, int32_t& number) {
  const char* lt = findLast(l, '<');
  const char* gt = findLast(l, '>');
  if (lt == nullptr || gt == nullptr || gt < lt) return false;
  number = numberOf(lt + 1, gt);
  return true;
}

// Title and comment: the title stands on `titleLine` behind "表題: ", else on the line below
// it, and then `titleLine` carries the number commented on in its last "<...>".
void takeTitle(BBSHeaderInfo& info, const char* titleLine, const char* nextLine) {
  if (startsWithBytes(titleLine, sjis::kPeopleTitleBlank, kTitleLabelLength)) {
    setField(info.title, titleLine + kTitleLabelLength);
    info.commentTo = 0;
    return;
  }
  setField(info.title,
           holdsAtLeast(nextLine, kTitleLabelLength + 1) ? nextLine + kTitleLabelLength : nextLine);
  lastBracketNumber(titleLine, info.commentTo);
}

// Board, forum and board number from line 0; ID and name from line 1.
void takeForumFields(BBSHeaderInfo& info, bool asahi) {
  const char* l0 = line(0);
  const char* l1 = line(1);

  const char* boardStart = behindLabel(l0);
  const char* open = find(boardStart, '(');
  if (open != nullptr) setField(info.board, boardStart, open);

  const char* p = open != nullptr ? open : (asahi ? l0 + kLabelLength : l0);
  if (const char* close = find(p, ')')) p = close;
  p = next(p);
  const char* word = skipBlanks(p);
  if (!asahi || *word != 0) p = word;
  const char* numberSearch;
  if (const char* blank = find(p, ' ')) {
    setField(info.forum, p, blank);
    numberSearch = blank + 1;
  } else {
    numberSearch = next(p);
  }
  const char* lt = find(numberSearch, '<');
  const char* numberStart = lt != nullptr ? lt + 1 : numberSearch;
  if (const char* gt = find(numberStart, '>')) info.boardNumber = numberOf(numberStart, gt);

  const char* idStart = behindLabel(l1);
  if (const char* idEnd = findAny(idStart, "(, ")) setField(info.id, idStart, idEnd);
  const char* nameOpen = find(l1, '(');
  const char* nameStart = nameOpen != nullptr ? nameOpen + 1 : l1;
  if (const char* nameClose = find(nameStart, ')')) setField(info.nickname, nameStart, nameClose);
}

}  // namespace

int checkPeopleForumHeader(BBSHeaderInfo& info) {
  if (!peopleForumHeaderBegins()) return 0;
  if (detectOnly()) return 1;
  info.headerLine = 0;

  const char* l1 = line(1);
  const bool asahi = findText(l1, "Asahi-Net") != nullptr;
  takeForumFields(info, asahi);
  if (asahi) {
    const char* l2 = line(2);
    takeTitle(info, line(3), line(4));
    lastBracketNumber(l2, info.messageNumber);
    if (const char* date = at(l2, kAsahiDateOffset)) copyField(info.date, date, kDateLength);
    if (holdsAtLeast(l2, kAsahiTimeOffset + 1))
      copyField(info.time, l2 + kAsahiTimeOffset, kTimeLength);
  } else {
    takeTitle(info, line(2), line(3));
    lastBracketNumber(l1, info.messageNumber);
    const char* comma = find(l1, ',');
    const char* date = findDigit(comma != nullptr ? comma + 1 : l1);
    if (date != nullptr && holdsAtLeast(date, kPlainDateMin)) {
      copyField(info.date, date, kDateLength);
      copyField(info.time, date + kPlainTimeFromDate, kTimeLength);
    }
  }
  return 1;
}

int checkPeopleMailHeader(BBSHeaderInfo& info) {
  if (!peopleMailHeaderBegins()) return 0;
  if (detectOnly()) return 1;
  const char* l0 = line(0);
  const char* l1 = line(1);
  info.headerLine = 0;

  const char* open = find(l0, '(');
  const char* close = find(l0, ')');
  if (open != nullptr && close != nullptr && close > open) setField(info.nickname, open + 1, close);
  if (open != nullptr) {
    const char* blank = nullptr;
    for (const char* p = l0; p < open; ++p)
      if (*p == ' ') blank = p;
    if (blank != nullptr) setField(info.id, blank + 1, open);
  }
  if (const char* mark = find(l0, '>')) {
    if (holdsAtLeast(mark, kMailDateMin)) {
      copyField(info.date, mark + kMailDateFromMark, kDateLength);
      copyField(info.time, mark + kMailTimeFromMark, kTimeLength);
    }
  }
  if (holdsAtLeast(l1, kTitleLabelLength + 1)) setField(info.title, l1 + kTitleLabelLength);
  const char* lt = find(l0, '<');
  const char* numberStart = lt != nullptr ? lt + 1 : l0;
  if (const char* gt = find(numberStart, '>')) info.messageNumber = numberOf(numberStart, gt);

  setMailFields(info, sjis::kPeopleMailBoard, 2);
  return 1;
}

int checkPeopleHeader(BBSHeaderInfo& info) {
  return checkPeopleForumHeader(info) || checkPeopleMailHeader(info);
}

}  // namespace kapobbs
