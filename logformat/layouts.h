// The tests that say whether a header of a layout begins at line 0 of the current window:
// the line count it needs and what its lines begin with. The header recognisers make them
// before they read any field; the message-end rules make them alone, for every line of a log,
// so they are inline.
#pragma once

#include "fields.h"
#include "pattern.h"
#include "sjis_patterns.h"
#include "state.h"

namespace kapobbs {

// NIFTY forum line 0 holds "n/m"; mail line 0 is fixed columns up to the time.
constexpr size_t kNiftyMailMinLine0 = 49;

inline bool niftyForumHeaderBegins() {
  return lineCount() >= 2 && beginsWith(line(0), "%/%") && beginsWith(line(1), "(?\?)");
}

inline bool niftyMailHeaderBegins() {
  return lineCount() >= 2 && beginsWith(line(1), sjis::kNiftyMailTitle) &&
         holdsAtLeast(line(0), kNiftyMailMinLine0);
}

inline bool pcvanForumHeaderBegins() {
  return lineCount() >= 3 && beginsWith(line(0), "\\#%/%") &&
         beginsWith(line(1), sjis::kPcvanTitle);
}

inline bool pcvanMailHeaderBegins() {
  return lineCount() >= 6 && beginsWith(line(0), "\\#%") &&
         beginsWith(line(2), sjis::kPcvanSender) && beginsWith(line(3), sjis::kPcvanReceiver);
}

inline bool genieHeaderBegins() {
  return lineCount() >= 3 && beginsWith(line(0), " ------------") &&
         beginsWith(line(1), "Category ") && beginsWith(line(2), "Message ");
}

inline bool peopleForumHeaderBegins() {
  return lineCount() >= 5 && beginsWith(line(0), "=== ") && beginsWith(line(1), "=== ");
}

inline bool peopleMailHeaderBegins() {
  return lineCount() >= 3 && beginsWith(line(0), sjis::kPeopleMailBox) &&
         beginsWith(line(1), sjis::kPeopleTitle) && beginsWith(line(2), sjis::kPeopleExpiry);
}

// A header of the service, in either of its layouts.
inline bool niftyHeaderBegins() { return niftyForumHeaderBegins() || niftyMailHeaderBegins(); }
inline bool pcvanHeaderBegins() { return pcvanForumHeaderBegins() || pcvanMailHeaderBegins(); }
inline bool peopleHeaderBegins() { return peopleForumHeaderBegins() || peopleMailHeaderBegins(); }

}  // namespace kapobbs
