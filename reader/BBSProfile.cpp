#include "reader/BBSProfile.h"

#include "platform/iclui/IException.h"
#include "platform/profile/IProfile.h"

char* headerLineWindow[headerWindowLength];
BBSHeaderInfo headerInfo;

namespace {

const char* const settingsProfile = "KAPO.INI";
const char* const settingsApplication = "PMKAP";
const char* const serviceKey = "BBSNAME";

// What the library sees for the log's last line and the lines past it. The library never
// writes through the window; its interface only takes plain char pointers.
char emptyLine[1] = "";

void fillWindow(const PtrArray<IString>& lines, int first) {
  const int count = lines.count();
  for (int j = 0; j < headerWindowLength; ++j) {
    const int number = first + j;
    const IString* line = number < count ? lines.at(number) : nullptr;
    headerLineWindow[j] = line ? const_cast<char*>(static_cast<const char*>(*line)) : emptyLine;
  }
}

// A field of the record up to its terminator, never past its array (a GENIE date fills all 12).
template <size_t N>
IString fieldText(const char (&field)[N]) {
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
  if (BBS_CheckHeader(headerLineWindow, headerWindowLength, service, &headerInfo) == 0)
    return false;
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
  return true;
}

bool BBSProfile::checkFooter(const PtrArray<IString>& lines, int first, const IString& service,
                             MessageInfo& info) {
  fillWindow(lines, first);
  if (BBS_CheckFooter(headerLineWindow, headerWindowLength, service, &headerInfo) == 0)
    return false;
  info.footerLine = headerInfo.footerLine + first;
  return true;
}
