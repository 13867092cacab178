// AppSettings: the main program's settings record, kept in "KAPO.INI" under the applications
// "PMKAP" and "FORMAT", and the reply formatter that works from its format fields.
//
// The upload type and the fixed upload name exist twice: the copies in force for this run,
// which the reply window reads, and the pending copies that the files page sets and save
// writes, so that a change takes effect at the next start.
//
// Stored window values: -1 means "not stored" and is never written; -2 passes through
// unchanged.
#pragma once

#include <vector>

#include "platform/iclui/IFont.h"
#include "platform/iclui/IRectangle.h"
#include "platform/text/IString.h"
#include "reader/SettingsRecords.h"

class IProfile;
class IWindow;
struct FormatState;
struct SettingsKey;

class AppSettings {
 public:
  // Reads nothing; the numbers get their values from load.
  AppSettings();

  // The owner window is not used. Profile failures raise the IException family and end the
  // call there.
  void load(IWindow* owner = nullptr);
  void save(IWindow* owner = nullptr);

  const IString& quote() const { return quote_; }
  const IString& signature() const { return signature_; }
  UploadType uploadType() const { return UploadType(uploadType_); }
  const IString& uploadName() const { return uploadName_; }
  const IString& uploadExtension() const { return uploadExtension_; }
  const IString& logExtension() const { return logExtension_; }
  const IString& messageSaveExtension() const { return messageSaveExtension_; }
  const IString& allSaveExtension() const { return allSaveExtension_; }
  const IString& uploadDirectory() const { return uploadDirectory_; }
  const IString& downloadDirectory() const { return downloadDirectory_; }
  const IString& messageDirectory() const { return messageDirectory_; }
  const IString& allSaveDirectory() const { return allSaveDirectory_; }
  const IString& listText() const { return listText_; }
  long listSort() const { return listSort_; }
  const FontSpec& font() const { return font_; }

  void setQuote(const IString& text) { quote_ = text; }
  void setSignature(const IString& text) { signature_ = text; }
  // Both take effect at the next start.
  void setUploadType(UploadType type) { pendingUploadType = type; }
  void setUploadName(const IString& name) { pendingUploadName = name; }
  void setUploadExtension(const IString& text) { uploadExtension_ = text; }
  void setLogExtension(const IString& text) { logExtension_ = text; }
  void setMessageSaveExtension(const IString& text) { messageSaveExtension_ = text; }
  void setAllSaveExtension(const IString& text) { allSaveExtension_ = text; }
  void setUploadDirectory(const IString& text) { uploadDirectory_ = text; }
  void setDownloadDirectory(const IString& text) { downloadDirectory_ = text; }
  void setMessageDirectory(const IString& text) { messageDirectory_ = text; }
  void setAllSaveDirectory(const IString& text) { allSaveDirectory_ = text; }
  void setListText(const IString& text) { listText_ = text; }
  void setListSort(long sort) { listSort_ = sort; }
  // Inline so that this library needs no window layer; its callers have one.
  void setFont(const IFont& chosen) {
    font_.faceName = chosen.name();
    font_.pointSize = long(chosen.pointSize());
    font_.bold = chosen.isBold() ? FontSpec::boldFlag : 0;
    font_.italic = chosen.isItalic() ? FontSpec::italicFlag : 0;
    font_.vector = chosen.isVectorOnly() ? FontSpec::vectorFlag : 0;
    font_.fixed = chosen.isFixed() ? FontSpec::fixedFlag : 0;
  }

  void setFormatOptions(const FormatOptions& options) { format_ = options; }
  void getFormatOptions(FormatOptions& options) const { options = format_; }

  void windowRects(IRectangle& main, IRectangle& message, IRectangle& reply, IRectangle& info,
                   IRectangle& print) const;
  // Each normalises the rectangle before it stores it, so no setter ever stores -1.
  void setMainWindowRect(IRectangle rect);
  void setMessageWindowRect(IRectangle rect);
  void setReplyWindowRect(IRectangle rect);
  void setPrintWindowRect(IRectangle rect);

  // -1 for an absent key; -2 and values from 0 up as stored; other negatives as 0.
  static long readWindowValue(const IProfile& profile, const char* keyName);
  // -1 writes nothing (the key keeps what the profile holds); other negatives but -2 write 0.
  static void writeWindowValue(IProfile& profile, const char* keyName, long value);
  // -2 in either value of the origin (or of the size) makes both -2; other negatives become 0.
  static void normalizeRect(IRectangle& rect);

  // Reflows source up to, not including, its last byte (the selection's terminating zero) and
  // appends the result to out.
  void formatText(const IString& source, IString& out) const;

 private:
  void newLine(FormatState& state) const;
  void tab(FormatState& state) const;
  void lineFeed(FormatState& state) const;
  void doubleByteChar(FormatState& state) const;
  void singleByteChar(FormatState& state) const;
  void appendMargin(IString& out) const;
  bool isKinsoku(char lead, char trail) const;

  // The keys of the profile bound to this record's fields, in the order a fresh file gets
  // them; the upload type goes through uploadType. The window rectangles (under "FORMAT")
  // follow them, each as the four keys prefix + "_X", "_Y", "_W" and "_H".
  std::vector<SettingsKey> profileKeys(long& uploadType);
  struct WindowRectKey {
    const char* prefix;
    IRectangle* rect;
  };
  std::vector<WindowRectKey> windowRectKeys();

  static IRectangle readRect(const IProfile& profile, const char* prefix);
  static void writeRect(IProfile& profile, const char* prefix, const IRectangle& rect);

  // Fields that share a name with their accessor carry a trailing underscore.
  IString quote_;
  IString signature_;
  FormatOptions format_;
  unsigned char uploadType_;
  unsigned char pendingUploadType;
  IString uploadName_;
  IString pendingUploadName;
  IString uploadExtension_;
  IString logExtension_;
  IString messageSaveExtension_;
  IString allSaveExtension_;
  IString uploadDirectory_;
  IString downloadDirectory_;
  IString messageDirectory_;
  IString allSaveDirectory_;
  IString listText_;
  long listSort_;
  FontSpec font_;
  IRectangle mainWindowRect;
  IRectangle messageWindowRect;
  IRectangle replyWindowRect;
  IRectangle infoDialogRect;
  IRectangle printWindowRect;
};
