/*
 * Moves the user's settings between a profile file and one in-memory record. load fills the
 * fields, putting a default where a text or number key is absent; accessors and setters then work
 * on memory alone, and save writes the fields back under the same keys. Both run in two stages,
 * because the helpers pass only a key name and the profile object supplies whichever application
 * was set last. Window rectangles are kept as four separate numbers, with negative values as
 * markers that must survive the round trip.
 */
#include "reader/AppSettings.h"

#include <string>

#include "platform/profile/IProfile.h"

namespace {

const char* const kProfileName = "KAPO.INI";
const char* const kMainApplication = "PMKAP";
const char* const kFormatApplication = "FORMAT";

// Window rectangles in the order load and save walk them.
const char* const kMainWindowKey = "MAINWINDOW";
const char* const kMessageWindowKey = "MESSAGEWINDOW";
const char* const kReplyWindowKey = "REPLYWINDOW";
const char* const kPrintWindowKey = "PRINTWINDOW";
const char* const kInfoDialogKey = "INFODLG";

// The default replaces a missing key only: a key stored with an empty text comes back empty, so a
// user can blank the quote mark for good.
IString textOr(const IProfile& profile, const char* keyName, const char* absent) {
  return profile.containsKeyName(keyName) ? profile.elementWithKey(keyName) : IString(absent);
}

// Testing for the key, not the value, lets a stored 0 win over a non-zero default such as the tab
// stop's 8.
long integerOr(const IProfile& profile, const char* keyName, long absent) {
  return profile.containsKeyName(keyName) ? profile.integerWithKey(keyName) : absent;
}

void readIfPresent(const IProfile& profile, const char* keyName, long& field) {
  if (profile.containsKeyName(keyName)) field = profile.integerWithKey(keyName);
}

// Returns the string by value, so a c_str() taken from it is good only until the end of the
// calling statement. "MAINWINDOW" and "_X" give "MAINWINDOW_X".
std::string keyOf(const char* prefix, const char* suffix) { return std::string(prefix) + suffix; }

}  // namespace

// These zeros are not the defaults that load applies: a save without a load before it would store
// width 0, where an absent key would have given 64.
AppSettings::AppSettings()
    : leftMargin(0), lineSpace(0), tabStop(0), width(0), merge(0), uploadType_(UPLOAD_AUTOMATIC),
      pendingUploadType(UPLOAD_AUTOMATIC), listSort_(0) {}

// Fields are assigned one by one, so an exception midway leaves the earlier ones new and the later
// ones as they were.
void AppSettings::load(IWindow*) {
  IProfile profile(kProfileName);
  profile.setDefaultApplicationName(kMainApplication);

  quote_ = textOr(profile, "QUOTE", "＞");
  signature_ = textOr(profile, "FOOTER", "");
  uploadName_ = textOr(profile, "UPLOADNAME", "");
  // The pending copies start equal to the ones in force; otherwise a save with no change on the
  // files page would overwrite the stored name and type.
  pendingUploadName = uploadName_;

  // The value is tested as a long before it is narrowed: cast first, a stored 257 would turn into
  // 1 and could pass for a real type.
  long type = integerOr(profile, "UPLOADTYPE", UPLOAD_AUTOMATIC);
  uploadType_ = (type == UPLOAD_ASK || type == UPLOAD_FIXED) ? (unsigned char)type
                                                             : (unsigned char)UPLOAD_AUTOMATIC;
  pendingUploadType = uploadType_;

  uploadExtension_ = textOr(profile, "UPLOAD", "TXT");
  logExtension_ = textOr(profile, "DOWNLOAD", "DOC");
  messageSaveExtension_ = textOr(profile, "MESSAGESAVE", "TXT");
  allSaveExtension_ = textOr(profile, "MAINSAVE", "DOC");
  downloadDirectory_ = textOr(profile, "DOWNDIRECTORY", "");
  uploadDirectory_ = textOr(profile, "UPDIRECTORY", "");
  messageDirectory_ = textOr(profile, "MSGDIRECTORY", "");
  allSaveDirectory_ = textOr(profile, "MAINDIRECTORY", "");

  // From here on keys belong to the second application, the window rectangles included. save has
  // to switch at the same point, or load would not find what it wrote.
  profile.setDefaultApplicationName(kFormatApplication);
  // No range test here: the formatter caps what it must, the format page shows its ranges.
  leftMargin = integerOr(profile, "LEFTMARGIN", 0);
  lineSpace = integerOr(profile, "LINESPACE", 1);
  tabStop = integerOr(profile, "TABSTOP", 8);
  merge = integerOr(profile, "MERGE", 0);
  width = integerOr(profile, "WIDTH", 64);
  kinsoku = textOr(profile, "KINSOKU", "");
  listText_ = textOr(profile, "LISTTEXT", "%M : %I% : %T");
  listSort_ = integerOr(profile, "LISTSORT", 0);

  // A face without its size (or the reverse) is no font: keep what we have.
  if (profile.containsKeyName("FACENAME") && profile.containsKeyName("POINTSIZE")) {
    font_.faceName = profile.elementWithKey("FACENAME");
    font_.pointSize = profile.integerWithKey("POINTSIZE");
  }
  readIfPresent(profile, "VECTORFONT", font_.vector);
  readIfPresent(profile, "FIXEDFONT", font_.fixed);
  readIfPresent(profile, "BOLDFONT", font_.bold);
  readIfPresent(profile, "ITALICFONT", font_.italic);

  // Unlike the font, the rectangles are replaced even when their keys are absent; the missing
  // values become -1.
  mainWindowRect = readRect(profile, kMainWindowKey);
  messageWindowRect = readRect(profile, kMessageWindowKey);
  replyWindowRect = readRect(profile, kReplyWindowKey);
  printWindowRect = readRect(profile, kPrintWindowKey);
  infoDialogRect = readRect(profile, kInfoDialogKey);
}

void AppSettings::save(IWindow*) {
  IProfile profile(kProfileName);
  profile.setDefaultApplicationName(kMainApplication);

  profile.addOrReplaceElementWithKey("QUOTE", quote_);
  profile.addOrReplaceElementWithKey("FOOTER", signature_);
  // The copies in force stay untouched, so uploadName() and uploadType() return the old values
  // after a save, until load runs again.
  profile.addOrReplaceElementWithKey("UPLOADNAME", pendingUploadName);
  profile.addOrReplaceElementWithKey("UPLOADTYPE", long(pendingUploadType));
  profile.addOrReplaceElementWithKey("DOWNLOAD", logExtension_);
  profile.addOrReplaceElementWithKey("UPLOAD", uploadExtension_);
  profile.addOrReplaceElementWithKey("MESSAGESAVE", messageSaveExtension_);
  profile.addOrReplaceElementWithKey("MAINSAVE", allSaveExtension_);
  profile.addOrReplaceElementWithKey("DOWNDIRECTORY", downloadDirectory_);
  profile.addOrReplaceElementWithKey("UPDIRECTORY", uploadDirectory_);
  profile.addOrReplaceElementWithKey("MSGDIRECTORY", messageDirectory_);
  profile.addOrReplaceElementWithKey("MAINDIRECTORY", allSaveDirectory_);

  profile.setDefaultApplicationName(kFormatApplication);
  profile.addOrReplaceElementWithKey("LEFTMARGIN", leftMargin);
  profile.addOrReplaceElementWithKey("LINESPACE", lineSpace);
  profile.addOrReplaceElementWithKey("TABSTOP", tabStop);
  profile.addOrReplaceElementWithKey("MERGE", merge);
  profile.addOrReplaceElementWithKey("WIDTH", width);
  profile.addOrReplaceElementWithKey("KINSOKU", kinsoku);
  profile.addOrReplaceElementWithKey("LISTTEXT", listText_);
  profile.addOrReplaceElementWithKey("LISTSORT", listSort_);
  // Face and size are written together because load ignores one without the other.
  profile.addOrReplaceElementWithKey("FACENAME", font_.faceName);
  profile.addOrReplaceElementWithKey("POINTSIZE", font_.pointSize);
  profile.addOrReplaceElementWithKey("VECTORFONT", font_.vector);
  profile.addOrReplaceElementWithKey("FIXEDFONT", font_.fixed);
  profile.addOrReplaceElementWithKey("BOLDFONT", font_.bold);
  profile.addOrReplaceElementWithKey("ITALICFONT", font_.italic);

  writeRect(profile, kMainWindowKey, mainWindowRect);
  writeRect(profile, kMessageWindowKey, messageWindowRect);
  writeRect(profile, kReplyWindowKey, replyWindowRect);
  writeRect(profile, kPrintWindowKey, printWindowRect);
  writeRect(profile, kInfoDialogKey, infoDialogRect);
}

// Values are stored unchecked. Five of the six parameters are longs, so swapped arguments compile
// silently; the order differs from that of the fields, with merge last.
void AppSettings::setFormat(long leftMarginValue, long lineSpaceValue, long tabStopValue,
                            long widthValue, const IString& kinsokuText, long mergeValue) {
  leftMargin = leftMarginValue;
  lineSpace = lineSpaceValue;
  tabStop = tabStopValue;
  width = widthValue;
  kinsoku = kinsokuText;
  merge = mergeValue;
}

void AppSettings::getFormat(long& leftMarginValue, long& lineSpaceValue, long& tabStopValue,
                            long& widthValue, IString& kinsokuText, long& mergeValue) const {
  leftMarginValue = leftMargin;
  lineSpaceValue = lineSpace;
  tabStopValue = tabStop;
  widthValue = width;
  kinsokuText = kinsoku;
  mergeValue = merge;
}

void AppSettings::setFormatOptions(const FormatOptions& options) {
  setFormat(options.leftMargin, options.lineSpace, options.tabStop, options.width,
            options.kinsoku, options.merge);
}

// The option fields are passed by reference, so getFormat fills them directly.
void AppSettings::getFormatOptions(FormatOptions& options) const {
  getFormat(options.leftMargin, options.lineSpace, options.tabStop, options.width,
            options.kinsoku, options.merge);
}

// The info rectangle comes before the print one here, the reverse of load and save. Values may
// still be -1 or -2, which callers must handle before using them as coordinates.
void AppSettings::windowRects(IRectangle& main, IRectangle& message, IRectangle& reply,
                              IRectangle& info, IRectangle& print) const {
  main = mainWindowRect;
  message = messageWindowRect;
  reply = replyWindowRect;
  info = infoDialogRect;
  print = printWindowRect;
}

// The parameter is a copy, so normalising it leaves the caller's rectangle alone.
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

// A -1 found in the profile returns 0, which leaves -1 to mean an absent key and nothing else.
long AppSettings::readWindowValue(const IProfile& profile, const char* keyName) {
  if (!profile.containsKeyName(keyName)) return -1;
  long value = profile.integerWithKey(keyName);
  return (value == -2 || value >= 0) ? value : 0;
}

// The -1 test must come first, or the next line would turn -1 into 0 and store it.
void AppSettings::writeWindowValue(IProfile& profile, const char* keyName, long value) {
  if (value == -1) return;
  profile.addOrReplaceElementWithKey(keyName, (value == -2 || value >= 0) ? value : 0L);
}

// Origin and size are treated separately: origin (-2, 40) with size (300, -7) becomes origin (-2,
// -2) with size (300, 0).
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
  // Rebuilding from origin and size makes a clamped origin shift the rectangle, not shrink it: x
  // -10 with width 300 becomes x 0, still 300 wide.
  rect = IRectangle(IPoint(x, y), ISize(w, h));
}

// The result is deliberately not normalised: that would turn -1 into 0, and the next save would
// then create keys that were never stored.
IRectangle AppSettings::readRect(const IProfile& profile, const char* prefix) {
  long x = readWindowValue(profile, keyOf(prefix, "_X").c_str());
  long y = readWindowValue(profile, keyOf(prefix, "_Y").c_str());
  long h = readWindowValue(profile, keyOf(prefix, "_H").c_str());
  long w = readWindowValue(profile, keyOf(prefix, "_W").c_str());
  return IRectangle(IPoint(x, y), ISize(w, h));
}

// Each value is judged alone, so a rectangle with only some values at -1 still writes the others.
// The suffixes must match those in readRect.
void AppSettings::writeRect(IProfile& profile, const char* prefix, const IRectangle& rect) {
  writeWindowValue(profile, keyOf(prefix, "_X").c_str(), rect.minX());
  writeWindowValue(profile, keyOf(prefix, "_Y").c_str(), rect.minY());
  writeWindowValue(profile, keyOf(prefix, "_W").c_str(), rect.width());
  writeWindowValue(profile, keyOf(prefix, "_H").c_str(), rect.height());
}
