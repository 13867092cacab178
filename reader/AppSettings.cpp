/*
 * Loads and saves the settings record through one table that binds profile keys to the fields of
 * this object. load and save both walk the table that profileKeys builds, then handle the window
 * rectangles separately, as four numbers each. The upload choice takes effect only in load, where
 * the pending copies become the ones in force; save writes the pending copies and leaves those in
 * force alone. load belongs before save, because save writes the bound fields whatever they hold.
 */
#include "reader/AppSettings.h"

#include <string>
#include <vector>

#include "platform/profile/IProfile.h"
#include "reader/ProfileNames.h"

// One key of the profile and the field it fills on load and is written from on save. The table
// of them (profileKeys) is the only place a key is named; a fresh file gets them in its order.
struct SettingsKey {
  // The application is named for each key, so the table does not depend on the profile's default
  // application.
  const char* application;
  const char* name;
  // Exactly one of text and number is set; readKey and writeKey take a null text to mean a numeric
  // key.
  IString* text;
  long* number;
  // What an absent key gives, unless keepWhenAbsent: then the field keeps its value.
  const char* textAbsent;
  long numberAbsent;
  bool keepWhenAbsent;
  // A key that counts as present only together with this one.
  const char* partner;
};

namespace {

using Key = SettingsKey;

Key text(const char* application, const char* name, IString& field, const char* absent) {
  return {application, name, &field, nullptr, absent, 0, false, nullptr};
}
Key number(const char* application, const char* name, long& field, long absent) {
  return {application, name, nullptr, &field, nullptr, absent, false, nullptr};
}
// The 0 is never used as a default, since readKey returns before it looks at it.
Key keptNumber(const char* application, const char* name, long& field) {
  return {application, name, nullptr, &field, nullptr, 0, true, nullptr};
}

void readKey(const IProfile& profile, const Key& key) {
  const bool present = profile.containsKeyName(key.name, key.application) &&
                       (!key.partner || profile.containsKeyName(key.partner, key.application));
  // This must come before the defaults are applied: FACENAME has a null textAbsent, which is never
  // turned into a string because of this return.
  if (!present && key.keepWhenAbsent) return;
  if (key.text)
    *key.text = present ? profile.elementWithKey(key.name, key.application) : IString(key.textAbsent);
  else
    *key.number = present ? profile.integerWithKey(key.name, key.application) : key.numberAbsent;
}

// Ignores partner and keepWhenAbsent: face and size are both written on each save, so the pair
// stays complete.
void writeKey(IProfile& profile, const Key& key) {
  if (key.text)
    profile.addOrReplaceElementWithKey(key.name, *key.text, key.application);
  else
    profile.addOrReplaceElementWithKey(key.name, *key.number, key.application);
}

// The result is a temporary; its c_str() holds only until the end of the calling expression, which
// is long enough for the calls below.
std::string keyOf(const char* prefix, const char* suffix) { return std::string(prefix) + suffix; }

}  // namespace

AppSettings::AppSettings()
    : uploadType_(UPLOAD_AUTOMATIC), pendingUploadType(UPLOAD_AUTOMATIC), listSort_(0) {}

// The upload name and type are read into and written from their pending copies.
std::vector<SettingsKey> AppSettings::profileKeys(long& uploadType) {
  // The entries point into this object and at the caller's uploadType, so the table must not
  // outlive either of them.
  const char* const main = settingsApplication;
  const char* const format = formatApplication;
  Key face = text(format, "FACENAME", font_.faceName, nullptr);
  Key size = number(format, "POINTSIZE", font_.pointSize, 0);
  // A face without its size (or the reverse) is no font: keep what we have.
  face.keepWhenAbsent = size.keepWhenAbsent = true;
  face.partner = "POINTSIZE";
  size.partner = "FACENAME";
  return {
      text(main, "QUOTE", quote_, "＞"),
      text(main, "FOOTER", signature_, ""),
      text(main, "UPLOADNAME", pendingUploadName, ""),
      number(main, "UPLOADTYPE", uploadType, UPLOAD_AUTOMATIC),
      text(main, "DOWNLOAD", logExtension_, "DOC"),
      text(main, "UPLOAD", uploadExtension_, "TXT"),
      text(main, "MESSAGESAVE", messageSaveExtension_, "TXT"),
      text(main, "MAINSAVE", allSaveExtension_, "DOC"),
      text(main, "DOWNDIRECTORY", downloadDirectory_, ""),
      text(main, "UPDIRECTORY", uploadDirectory_, ""),
      text(main, "MSGDIRECTORY", messageDirectory_, ""),
      text(main, "MAINDIRECTORY", allSaveDirectory_, ""),
      // No range test here: the formatter caps what it must, the format page shows its ranges.
      number(format, "LEFTMARGIN", format_.leftMargin, 0),
      number(format, "LINESPACE", format_.lineSpace, 1),
      number(format, "TABSTOP", format_.tabStop, 8),
      number(format, "MERGE", format_.merge, 0),
      number(format, "WIDTH", format_.width, 64),
      text(format, "KINSOKU", format_.kinsoku, ""),
      text(format, "LISTTEXT", listText_, "%M : %I% : %T"),
      number(format, "LISTSORT", listSort_, 0),
      face,
      size,
      keptNumber(format, "VECTORFONT", font_.vector),
      keptNumber(format, "FIXEDFONT", font_.fixed),
      keptNumber(format, "BOLDFONT", font_.bold),
      keptNumber(format, "ITALICFONT", font_.italic),
  };
}

// Hands out pointers to the members themselves: load assigns through them and save reads through
// them.
std::vector<AppSettings::WindowRectKey> AppSettings::windowRectKeys() {
  return {{"MAINWINDOW", &mainWindowRect},
          {"MESSAGEWINDOW", &messageWindowRect},
          {"REPLYWINDOW", &replyWindowRect},
          {"PRINTWINDOW", &printWindowRect},
          {"INFODLG", &infoDialogRect}};
}

void AppSettings::load(IWindow*) {
  IProfile profile(settingsProfile);
  // The table binds long fields while the members are unsigned char, so the type passes through
  // this local.
  long type = UPLOAD_AUTOMATIC;
  for (const Key& key : profileKeys(type)) readKey(profile, key);
  uploadName_ = pendingUploadName;
  // Tested as a long before it is narrowed, so that a large stored number cannot wrap round into a
  // valid type. Anything but the ask and fixed types becomes automatic, and the pending copy takes
  // the corrected value, which the next save writes.
  uploadType_ = (type == UPLOAD_ASK || type == UPLOAD_FIXED) ? (unsigned char)type
                                                             : (unsigned char)UPLOAD_AUTOMATIC;
  pendingUploadType = uploadType_;

  // readWindowValue names no application, so the default must be set before the rectangles are
  // read.
  profile.setDefaultApplicationName(formatApplication);
  for (const WindowRectKey& window : windowRectKeys()) *window.rect = readRect(profile, window.prefix);
}

void AppSettings::save(IWindow*) {
  IProfile profile(settingsProfile);
  long type = pendingUploadType;
  for (const Key& key : profileKeys(type)) writeKey(profile, key);

  // writeWindowValue relies on this default too; without it the rectangle keys would not be
  // directed to the format application.
  profile.setDefaultApplicationName(formatApplication);
  for (const WindowRectKey& window : windowRectKeys()) writeRect(profile, window.prefix, *window.rect);
}

// info comes before print here. All five parameters have the same type, so the compiler will not
// notice swapped arguments.
void AppSettings::windowRects(IRectangle& main, IRectangle& message, IRectangle& reply,
                              IRectangle& info, IRectangle& print) const {
  main = mainWindowRect;
  message = messageWindowRect;
  reply = replyWindowRect;
  info = infoDialogRect;
  print = printWindowRect;
}

// The rectangle is taken by value, so normalising it leaves the caller's copy as it was.
void AppSettings::setMainWindowRect(IRectangle rect) {
  normalizeRect(rect);
  mainWindowRect = rect;
}

void AppSettings::setMessageWindowRect(IRectangle rect) {
  normalizeRect(rect);
  messageWindowRect = rect;
}

void AppSettings::setReplyWindowRect(IRectangle rect) {
  normalizeRect(rect);
  replyWindowRect = rect;
}

void AppSettings::setPrintWindowRect(IRectangle rect) {
  normalizeRect(rect);
  printWindowRect = rect;
}

long AppSettings::readWindowValue(const IProfile& profile, const char* keyName) {
  if (!profile.containsKeyName(keyName)) return -1;
  long value = profile.integerWithKey(keyName);
  // A stored -1 also becomes 0, so a result of -1 can only mean that the key is absent.
  return (value == -2 || value >= 0) ? value : 0;
}

void AppSettings::writeWindowValue(IProfile& profile, const char* keyName, long value) {
  if (value == -1) return;
  profile.addOrReplaceElementWithKey(keyName, (value == -2 || value >= 0) ? value : 0L);
}

// Origin and size are judged apart: origin (-5, 20) with size (-2, 300) becomes origin (0, 20)
// with size (-2, -2). A -1 read for an absent key turns into 0 here, and from then on it is
// written like any other value.
void AppSettings::normalizeRect(IRectangle& rect) {
  long x = rect.minX(), y = rect.minY();
  long w = rect.width(), h = rect.height();
  if (x == -2 || y == -2) {
    x = y = -2;
  } else {
    if (x < 0) x = 0;
    if (y < 0) y = 0;
  }
  if (w == -2 || h == -2) {
    w = h = -2;
  } else {
    if (w < 0) w = 0;
    if (h < 0) h = 0;
  }
  rect = IRectangle(IPoint(x, y), ISize(w, h));
}

// Each of the four keys is read by itself, so a rectangle may come back with -1 in some values
// only. Nothing is normalised on this path.
IRectangle AppSettings::readRect(const IProfile& profile, const char* prefix) {
  long x = readWindowValue(profile, keyOf(prefix, "_X").c_str());
  long y = readWindowValue(profile, keyOf(prefix, "_Y").c_str());
  long h = readWindowValue(profile, keyOf(prefix, "_H").c_str());
  long w = readWindowValue(profile, keyOf(prefix, "_W").c_str());
  return IRectangle(IPoint(x, y), ISize(w, h));
}

// A value still at -1 is skipped while the others are written, so a rectangle that was never
// stored adds no keys to the profile.
void AppSettings::writeRect(IProfile& profile, const char* prefix, const IRectangle& rect) {
  writeWindowValue(profile, keyOf(prefix, "_X").c_str(), rect.minX());
  writeWindowValue(profile, keyOf(prefix, "_Y").c_str(), rect.minY());
  writeWindowValue(profile, keyOf(prefix, "_W").c_str(), rect.width());
  writeWindowValue(profile, keyOf(prefix, "_H").c_str(), rect.height());
}
