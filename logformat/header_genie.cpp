// GENIE: " ------------" / "Category n, Topic m" / "Message k  Day Mon dd, yyyy" / "ID [Name] at hh:mm".
#include "fields.h"
#include "layouts.h"
#include "recognisers.h"
#include "state.h"

namespace kapobbs {
namespace {

constexpr size_t kCategoryOffset = 9;  // behind "Category "
constexpr size_t kMessageOffset = 8;   // behind "Message "
constexpr size_t kWeekdayLength = 4;   // "Mon "
constexpr size_t kMinDateSkip = 5;     // blanks and weekday before a date
constexpr size_t kDateLength = 12;     // "Jan 23, 1996" fills the whole field
constexpr size_t kIdLength = 15;
constexpr size_t kTimeLength = 11;

// The date field holds the whole 12-byte date without a terminator; readers take at most the
// field's 12 bytes.
void setDate(BBSHeaderInfo& info, const char* p) {
  size_t i = 0;
  for (; i < kDateLength && p[i] != 0; ++i) info.date[i] = p[i];
  for (; i < kDateLength; ++i) info.date[i] = 0;
}

}  // namespace

int checkGenieHeader(BBSHeaderInfo& info) {
  if (!genieHeaderBegins()) return 0;
  if (detectOnly()) return 1;
  const char* l1 = line(1);
  const char* l2 = line(2);
  info.headerLine = 0;

  const char* category = holdsAtLeast(l1, kCategoryOffset + 1) ? l1 + kCategoryOffset : l1;
  if (const char* comma = find(category, ',')) {
    setField(info.board, category, comma);
    if (const char* topic = findDigit(comma + 1)) info.boardNumber = numberOf(topic);
  }

  const char* number = l2 + kMessageOffset;
  if (isDigit(static_cast<unsigned char>(*number))) info.messageNumber = numberOf(number);
  const char* date = skipBlanks(skipDigits(number));
  size_t skipped = static_cast<size_t>(date - skipDigits(number));
  if (remaining(date) > kWeekdayLength) {
    date += kWeekdayLength;
    skipped += kWeekdayLength;
  }
  if (skipped >= kMinDateSkip) setDate(info, date);

  // A window of three lines has no line 3: its fields stay empty.
  if (lineCount() < 4) return 1;
  const char* l3 = line(3);
  // The id is what stands before the first blank; a line without one has no id, and its name
  // is searched from the line's start.
  const char* blank = find(l3, ' ');
  if (blank != nullptr) copyField(info.id, l3, kIdLength, blank);
  const char* name = blank != nullptr ? blank : l3;
  const char* open = find(name, '[');
  const char* nameStart = open != nullptr ? open + 1 : name;
  const char* timeSearch = nameStart;
  if (const char* close = find(nameStart, ']')) {
    setField(info.nickname, nameStart, close);
    timeSearch = close;
  }
  if (const char* at = findText(timeSearch, "at ")) copyField(info.time, at + 3, kTimeLength);
  return 1;
}

}  // namespace kapobbs
