#include "reader/BBSProfile.h"
#include "reader/ProfileNames.h"

#include <cstring>

#include "platform/iclui/IException.h"
#include "platform/profile/IProfile.h"
#include "reader/TextArena.h"

char* headerLineWindow[headerWindowLength];
BBSHeaderInfo headerInfo;

namespace {

const char* const serviceKey = "BBSNAME";

// What the library sees for the log's last line and the lines past it. The library never
// writes through the window; its interface only takes plain char pointers.
char emptyLine[1] = "";

const char* lineText(const PtrArray<IString>& lines, int number) {
  const IString* line = number < lines.count() ? lines.at(number) : nullptr;
  return line ? static_cast<const char*>(*line) : emptyLine;
}

// During a walk (BBSProfile::beginWalk) the window of the last check is kept: the walk tests
// line after line, so the next window is the same or the last one moved by one line.
struct WalkWindow {
  bool on = false;
  const PtrArray<IString>* lines = nullptr;
  int first = 0;
  TextArena* fields = nullptr;
} walkWindow;

void fillWindow(const PtrArray<IString>& lines, int first) {
  if (walkWindow.on && walkWindow.lines == &lines) {
    if (first == walkWindow.first) return;
    if (first == walkWindow.first + 1) {
      std::memmove(headerLineWindow, headerLineWindow + 1,
                   sizeof headerLineWindow[0] * (headerWindowLength - 1));
      headerLineWindow[headerWindowLength - 1] =
          const_cast<char*>(lineText(lines, first + headerWindowLength - 1));
      walkWindow.first = first;
      return;
    }
  }
  for (int j = 0; j < headerWindowLength; ++j)
    headerLineWindow[j] = const_cast<char*>(lineText(lines, first + j));
  walkWindow.lines = &lines;
  walkWindow.first = first;
}

// The window over the line store: the array itself where the ten lines all lie before the
// log's last line, which the library never sees; the copied window near the end.
char** storeWindow(const LineStore& lines, int first) {
  if (first >= 1 && first + headerWindowLength - 1 < lines.count())
    return const_cast<char**>(lines.texts() + (first - 1));
  for (int j = 0; j < headerWindowLength; ++j) {
    const LogLine* line = first + j < lines.count() ? lines.at(first + j) : nullptr;
    headerLineWindow[j] = const_cast<char*>(line ? line->text() : emptyLine);
  }
  walkWindow.lines = nullptr;
  return headerLineWindow;
}

// The first line from first up to end whose window the check answers; end for none.
template <class Check>
int firstAnswering(const LineStore& lines, int first, int end, Check check) {
  for (int k = first; k < end; ++k)
    if (check(storeWindow(lines, k))) return k;
  return end;
}

}  // namespace

void BBSProfile::beginWalk(TextArena* fields) {
  walkWindow = WalkWindow();
  walkWindow.on = true;
  walkWindow.fields = fields;
}

void BBSProfile::endWalk() { walkWindow = WalkWindow(); }

namespace {

// A field of the record up to its terminator, never past its array (a GENIE date fills all 12).
template <size_t N>
IString fieldText(const char (&field)[N]) {
  if (walkWindow.fields) return walkWindow.fields->keep(field, N);
  return IString(field, unsigned(N));
}

}  // namespace

BBSProfile::BBSProfile() {
  IProfile profile(settingsProfile);
  profile.setDefaultApplicationName(settingsApplication);
  if (profile.containsKeyName(serviceKey)) name_ = profile.elementWithKey(serviceKey);
  if (BBS_IsBBSName(name_) < 0) name_ = IString();
}

BBSProfile::~BBSProfile() {
  try {
    writeName();
  } catch (IException&) {
    // The run is ending; there is no one left to tell.
  }
}

void BBSProfile::writeName() const {
  IProfile profile(settingsProfile);
  profile.setDefaultApplicationName(settingsApplication);
  profile.addOrReplaceElementWithKey(serviceKey, name_);
}

int BBSProfile::count() const { return BBS_GetBBSCount(); }

const char* BBSProfile::nameAt(int index) const {
  return BBS_GetBBSName(static_cast<unsigned>(index));
}

bool BBSProfile::setName(const IString& name) {
  if (BBS_IsBBSName(name) < 0) return false;
  name_ = name;
  return true;
}

bool BBSProfile::checkHeader(const PtrArray<IString>& lines, int first, const IString& service,
                             MessageInfo& info) {
  fillWindow(lines, first);
  return takeHeader(headerLineWindow, first, service, info);
}

bool BBSProfile::checkHeader(const LineStore& lines, int first, const IString& service,
                             MessageInfo& info) {
  return takeHeader(storeWindow(lines, first), first, service, info);
}

bool BBSProfile::takeHeader(char** window, int first, const IString& service,
                            MessageInfo& info) {
  if (BBS_CheckHeader(window, headerWindowLength, service, &headerInfo) == 0) return false;
  takeHeaderFields(first, info);
  return true;
}

void BBSProfile::takeHeaderFields(int first, MessageInfo& info) {
  info.headerLine = headerInfo.headerLine + first;
  info.forum = fieldText(headerInfo.forum);
  info.board = fieldText(headerInfo.board);
  info.messageNumber = headerInfo.messageNumber;
  info.id = fieldText(headerInfo.id);
  info.nickname = fieldText(headerInfo.nickname);
  info.title = fieldText(headerInfo.title);
  info.boardNumber = headerInfo.boardNumber;
  info.date = fieldText(headerInfo.date);
  info.time = fieldText(headerInfo.time);
  info.commentTo = headerInfo.commentTo;
}

bool BBSProfile::checkFooter(const PtrArray<IString>& lines, int first, const IString& service,
                             MessageInfo& info) {
  fillWindow(lines, first);
  return takeFooter(headerLineWindow, first, service, info);
}

bool BBSProfile::checkFooter(const LineStore& lines, int first, const IString& service,
                             MessageInfo& info) {
  return takeFooter(storeWindow(lines, first), first, service, info);
}

bool BBSProfile::takeFooter(char** window, int first, const IString& service,
                            MessageInfo& info) {
  if (BBS_CheckFooter(window, headerWindowLength, service, &headerInfo) == 0) return false;
  info.footerLine = headerInfo.footerLine + first;
  return true;
}

int BBSProfile::findHeader(const LineStore& lines, int first, int end, const IString& service,
                           MessageInfo& info) {
  const char* const name = service;
  const int k = firstAnswering(lines, first, end, [&](char** window) {
    return BBS_CheckHeader(window, headerWindowLength, name, &headerInfo) != 0;
  });
  if (k < end) takeHeaderFields(k, info);
  return k;
}

int BBSProfile::findFooter(const LineStore& lines, int first, int end, const IString& service,
                           MessageInfo& info) {
  const char* const name = service;
  const int k = firstAnswering(lines, first, end, [&](char** window) {
    return BBS_CheckFooter(window, headerWindowLength, name, &headerInfo) != 0;
  });
  if (k < end) info.footerLine = headerInfo.footerLine + k;
  return k;
}
