// Where a message ends: at the next header of the same service, or at the service's own
// prompts and separators. A header is found by its layout's tests alone, as the header
// recognisers answer when detect-only.
#include <cstring>

#include "fields.h"
#include "layouts.h"
#include "recognisers.h"
#include "sjis_patterns.h"
#include "state.h"

namespace kapobbs {
namespace {

// footerLine 0: line 0 is the first line after the message; 1: line 0 still belongs to it.
int endsAt(BBSHeaderInfo& info, int footerLine) {
  info.footerLine = footerLine;
  return 1;
}

// PCVAN "n/m" position line above the number-or-command prompt: the message ends when there
// is nothing to read on (no number, or the position equals the count).
bool atLastPosition(const char* l0) {
  const char* digit = findDigit(l0);
  if (digit == nullptr) return true;
  int32_t first = 0;
  const char* search = digit + 1;
  if (const char* slash = find(digit + 1, '/')) {
    first = numberOf(digit, slash);
    search = slash + 1;
  }
  const char* second = findDigit(search);
  return second == nullptr || numberOf(second) == first;
}

}  // namespace

int checkNiftyFooter(BBSHeaderInfo& info) {
  if (lineCount() < 2) return 0;
  if (niftyHeaderBegins()) return endsAt(info, 0);
  const char* l0 = line(0);
  const bool prompt =
      beginsWith(l0, sjis::kNiftyMailMenu) || beginsWith(l0, sjis::kNiftyConferenceMenu);
  if (prompt && beginsWith(line(1), sjis::kNiftyPromptMark)) return endsAt(info, 0);
  return 0;
}

int checkPcvanFooter(BBSHeaderInfo& info) {
  if (lineCount() < 3) return 0;
  if (pcvanHeaderBegins()) return endsAt(info, 0);
  if (!beginsWith(line(2), sjis::kPcvanPrompt)) return 0;
  return atLastPosition(line(0)) ? endsAt(info, 1) : 0;
}

int checkGenieFooter(BBSHeaderInfo& info) {
  if (lineCount() < 1) return 0;
  return beginsWith(line(0), " ------------") ? endsAt(info, 1) : 0;
}

int checkPeopleMailFooter(BBSHeaderInfo& info) {
  return peopleHeaderBegins() ? endsAt(info, 0) : 0;
}

int checkPeopleForumFooter(BBSHeaderInfo& info) {
  if (lineCount() < 2) return 0;
  if (peopleHeaderBegins()) return endsAt(info, 0);
  if (beginsWith(line(0), "---") && beginsWith(line(1), sjis::kPeopleNextMenu))
    return endsAt(info, 1);
  return 0;
}

// Both PEOPLE mail layouts set the forum "MAIL"; the header that opened the message is still
// in the record.
int checkPeopleFooter(BBSHeaderInfo& info) {
  if (std::strncmp(info.forum, "MAIL", sizeof info.forum) == 0) {
    if (checkPeopleMailFooter(info)) return 1;
    return lineCount() >= 1 && beginsWith(line(0), sjis::kPeopleMailMenu) ? endsAt(info, 0) : 0;
  }
  return checkPeopleForumFooter(info);
}

}  // namespace kapobbs
