// PCVAN: board messages and mail.
#include "fields.h"
#include "layouts.h"
#include "recognisers.h"
#include "sjis_patterns.h"
#include "state.h"

namespace kapobbs {
namespace {

// Board line 0: "#123/456  board name"; line 1: "★タイトル  ID) yy/mm/dd hh:mm"; line 2: title.
constexpr size_t kBoardGapAfterCount = 2;
constexpr size_t kBoardLength = 32;
constexpr size_t kBoardIdOffset = 12;
constexpr size_t kBoardIdMinLine = 15;  // line 1 holds more than 14 bytes
constexpr size_t kBoardIdCloseFrom = 2;
constexpr size_t kBoardIdLength = 15;
constexpr size_t kBoardDateLength = 8;
constexpr size_t kBoardTimeFromDate = 9;
constexpr size_t kBoardShortDate = 10;
constexpr size_t kBoardTimeLength = 5;
constexpr size_t kBoardTitleLength = 60;

// Mail: line 0 "#12 yy/mm/dd hh:mm:ss", line 2 "発信者 ID name", line 3 "受信者 ...",
// line 5 the title behind a 7-byte label.
constexpr size_t kMailDateLength = 8;
constexpr size_t kMailTimeFromDate = 8;
constexpr size_t kMailTimeLength = 8;
constexpr size_t kMailIdOffset = 9;
constexpr size_t kMailIdLength = 15;
constexpr size_t kMailTitleOffset = 7;

}  // namespace

int checkPcvanForumHeader(BBSHeaderInfo& info) {
  if (!pcvanForumHeaderBegins()) return 0;
  if (detectOnly()) return 1;
  const char* l0 = line(0);
  const char* l1 = line(1);
  info.headerLine = 0;

  // The number runs from behind the "#" to the first "/", whatever its length, and the board
  // is counted from behind that "/".
  const char* slash = find(l0, '/');
  info.messageNumber = numberOf(l0 + 1, slash);
  const char* countEnd = skipDigits(slash + 1);
  if (holdsAtLeast(countEnd, kBoardGapAfterCount))
    copyField(info.board, countEnd + kBoardGapAfterCount, kBoardLength);

  const char* r = holdsAtLeast(l1, kBoardIdMinLine) ? l1 + kBoardIdOffset : l1;
  const char* dateSearch = r + 1;
  if (const char* close = find(at(r, kBoardIdCloseFrom), ')')) {
    copyField(info.id, r, kBoardIdLength, close);
    dateSearch = close + 1;
  }
  if (const char* date = findDigit(dateSearch)) {
    copyField(info.date, date, kBoardDateLength);
    if (!holdsAtLeast(date, kBoardShortDate)) {
      copyField(info.time, date, kBoardTimeLength);
    } else if (const char* time = findDigit(date + kBoardTimeFromDate)) {
      copyField(info.time, time, kBoardTimeLength);
    }
  }
  copyField(info.title, line(2), kBoardTitleLength);
  return 1;
}

int checkPcvanMailHeader(BBSHeaderInfo& info) {
  if (!pcvanMailHeaderBegins()) return 0;
  if (detectOnly()) return 1;
  const char* l0 = line(0);
  info.headerLine = 0;

  info.messageNumber = numberOf(l0 + 1);
  if (const char* date = findDigit(skipDigits(l0 + 1))) {
    copyField(info.date, date, kMailDateLength);
    if (const char* time = findDigit(at(date, kMailTimeFromDate)))
      copyField(info.time, time, kMailTimeLength);
  }

  // A sender line too short to reach the ID's column yields neither ID nor name.
  if (const char* search = at(line(2), kMailIdOffset)) {
    if (const char* blank = find(search, ' ')) {
      copyField(info.id, search, kMailIdLength, blank);
      search = blank;
    }
    search = skipBlanks(search);
    if (find(search, ' ') != nullptr) setField(info.nickname, search);
  }
  if (const char* title = at(line(5), kMailTitleOffset)) {
    if (find(title, ' ') != nullptr) setField(info.title, title);
  }

  setMailFields(info, sjis::kPcvanMailBoard, 1);
  return 1;
}

int checkPcvanHeader(BBSHeaderInfo& info) {
  return checkPcvanForumHeader(info) || checkPcvanMailHeader(info);
}

}  // namespace kapobbs
