// The service table and the dispatch of the two checks to each service's recognisers.
#include <utility>

#include "pattern.h"
#include "recognisers.h"
#include "state.h"

namespace kapobbs {
namespace {

constexpr int kServiceCount = 4;

// Fixed 16-byte slots: BBS_GetBBSName hands out pointers into this table.
constexpr char kServiceNames[kServiceCount][16] = {"NIFTY", "PCVAN", "GENIE", "PEOPLE"};

struct ServiceRules {
  int (*header)(BBSHeaderInfo&);  // nullptr: the name selects no header layout
  int (*footer)(BBSHeaderInfo&);
};

constexpr ServiceRules kNifty = {checkNiftyHeader, checkNiftyFooter};
constexpr ServiceRules kPcvan = {checkPcvanHeader, checkPcvanFooter};
constexpr ServiceRules kGenie = {checkGenieHeader, checkGenieFooter};
constexpr ServiceRules kPeople = {checkPeopleHeader, checkPeopleFooter};
// "PEOPLE-MAIL" is no service of the table; only its message-end rule is known.
constexpr ServiceRules kPeopleMail = {nullptr, checkPeopleMailFooter};

// Exact, byte for byte. Runs on every check, so each name is spelled out as compares that stop
// at the first difference (and so never read past the end of a shorter name).
template <size_t N, size_t... I>
[[gnu::always_inline]] inline bool sameBytes(const char* service, const char (&name)[N],
                                             std::index_sequence<I...>) {
  return ((service[I] == name[I]) && ...);
}

template <size_t N>
[[gnu::always_inline]] inline bool sameName(const char* service, const char (&name)[N]) {
  return sameBytes(service, name, std::make_index_sequence<N>());
}

[[gnu::always_inline]] inline const ServiceRules* rulesFor(const char* service) {
  if (service == nullptr) return nullptr;
  switch (service[0]) {
    case 'N': return sameName(service, "NIFTY") ? &kNifty : nullptr;
    case 'G': return sameName(service, "GENIE") ? &kGenie : nullptr;
    case 'P':
      if (sameName(service, "PCVAN")) return &kPcvan;
      if (sameName(service, "PEOPLE")) return &kPeople;
      if (sameName(service, "PEOPLE-MAIL")) return &kPeopleMail;
      return nullptr;
    default: return nullptr;
  }
}

void clearHeader(BBSHeaderInfo& info) {
  info.headerLine = 0;
  info.messageNumber = 0;
  info.boardNumber = 0;
  info.commentTo = 0;
  info.forum[0] = 0;
  info.board[0] = 0;
  info.id[0] = 0;
  info.nickname[0] = 0;
  info.title[0] = 0;
  info.date[0] = 0;
  info.time[0] = 0;
}

const char kVersionLine[] = "KAPOBBS.DLL Ver 2.02";
const char kNoticeLine[] = "Log layouts of NIFTY, PCVAN, GENIE and PEOPLE";

void copyAbout(char* text, const char* line, int size) {
  const size_t n = static_cast<size_t>(size) - 1;
  size_t i = 0;
  for (; i < n && line[i] != 0; ++i) text[i] = line[i];
  for (; i <= n; ++i) text[i] = 0;
}

}  // namespace

CheckState checkState;

// Inlined into both checks: it runs for every line of a log.
[[gnu::always_inline]] inline void takeWindow(char** lines, int count) {
  const int n = count < 0 ? 0 : (count < kLineLimit ? count : kLineLimit);
  auto take = [lines](int k) { checkState.lineTable[k] = lines[k] != nullptr ? lines[k] : ""; };
  if (n == kLineLimit) {
    // The reader always passes ten lines: copy the six without a loop.
    take(0), take(1), take(2), take(3), take(4), take(5);
  } else {
    for (int k = 0; k < n; ++k) take(k);
  }
  checkState.lineCount = n;
}

}  // namespace kapobbs

using namespace kapobbs;

extern "C" {

int BBS_GetBBSCount(void) { return kServiceCount; }

const char* BBS_GetBBSName(unsigned index) {
  return index < static_cast<unsigned>(kServiceCount) ? kServiceNames[index] : nullptr;
}

int BBS_IsBBSName(const char* name) {
  if (name == nullptr) return -1;
  for (int i = 0; i < kServiceCount; ++i)
    if (matchPattern(name, kServiceNames[i]) == 0) return i;
  return -1;
}

int BBS_CheckHeader(char** lines, int count, const char* service, BBSHeaderInfo* info) {
  if (info == nullptr) return 0;
  if (lines == nullptr) count = 0;
  takeWindow(lines, count);
  checkState.detectOnly = false;
  clearHeader(*info);
  const ServiceRules* rules = rulesFor(service);
  return rules != nullptr && rules->header != nullptr ? rules->header(*info) : 0;
}

int BBS_CheckFooter(char** lines, int count, const char* service, BBSHeaderInfo* info) {
  if (info == nullptr) return 0;
  if (lines == nullptr) count = 0;
  takeWindow(lines, count);
  info->footerLine = 0;
  checkState.detectOnly = true;
  const ServiceRules* rules = rulesFor(service);
  return rules != nullptr ? rules->footer(*info) : 0;
}

void BBS_Init(unsigned long) {}

void BBS_Terminate(void) {}

char* BBS_About(char* text1, char* text2, int size) {
  if (size >= 1) {
    copyAbout(text1, kVersionLine, size);
    copyAbout(text2, kNoticeLine, size);
  }
  return text2;
}

void BBS_FileOpen(const char*) {}

void BBS_FileClose(void) {}

void BBS_BBSSelect(const char*) {}

}  // extern "C"
