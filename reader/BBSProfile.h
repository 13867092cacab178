// BBSProfile: the program's one contact with the service log-format library. It keeps the
// current service name (remembered in "KAPO.INI" as "BBSNAME"), answers the library's service
// list, turns the log's lines into the ten-line window that the library's checks take, and
// keeps the per-service header templates and footers of "KAPOBBS.INI".
//
// The checks run on the split worker only, one at a time under the document's mutex: they
// share the window and the header record below.
#pragma once

#include <vector>

#include "logformat/kapobbs.h"
#include "platform/text/IString.h"
#include "reader/LineStore.h"
#include "reader/MessageInfo.h"
#include "reader/PtrArray.h"

class TextArena;

enum : int { headerWindowLength = 10 };

// The window handed to the library and the program's one header record.
extern char* headerLineWindow[headerWindowLength];
extern BBSHeaderInfo headerInfo;

class BBSProfile {
 public:
  // Reads "BBSNAME"; a name the library does not know is forgotten. Profile failures raise the
  // IException family.
  BBSProfile();
  // Writes "BBSNAME" back, always. A failure to write cannot leave a destructor, so it is
  // dropped here; call writeName first to see it.
  ~BBSProfile();
  BBSProfile(const BBSProfile&) = delete;
  BBSProfile& operator=(const BBSProfile&) = delete;

  // Adds or replaces "BBSNAME" in "KAPO.INI" with the current name.
  void writeName() const;

  const IString& name() const { return name_; }
  int count() const;
  // The library's constant text; null from count() on.
  const char* nameAt(int index) const;
  // Stores name when the library accepts it; otherwise false, and the old name stays.
  bool setName(const IString& name);

  // Whether a header of service begins at 1-based line first; on a match info gets the header
  // fields and headerLine (footerLine is left alone). The log's last line and everything
  // past it are shown to the library as empty texts.
  bool checkHeader(const PtrArray<IString>& lines, int first, const IString& service,
                   MessageInfo& info);
  // The same over the document's line store: the window is a slice of its pointer array
  // wherever the ten lines lie before the log's last line.
  bool checkHeader(const LineStore& lines, int first, const IString& service, MessageInfo& info);
  // A walk over one log's lines, from beginWalk to endWalk: the checks keep their window from
  // one call to the next (the lines must not change meanwhile, as the document's mutex ensures),
  // so a check at the line after the last one reads one new line rather than ten. With fields,
  // the header fields of the walk's matches are kept in that arena instead of allocations of
  // their own (the records must go before it).
  void beginWalk(TextArena* fields = nullptr);
  void endWalk();
  // Whether the message that the last header check found ends at line first or the line after
  // it; on a match only footerLine of info is set.
  bool checkFooter(const PtrArray<IString>& lines, int first, const IString& service,
                   MessageInfo& info);
  bool checkFooter(const LineStore& lines, int first, const IString& service, MessageInfo& info);
  // checkHeader, or checkFooter, at line first, then at each line after it below end, until
  // one answers true: that line, with info as that check leaves it; end when none does. The
  // same checks, with fewer steps around each (the split walks every line of a log this way).
  int findHeader(const LineStore& lines, int first, int end, const IString& service,
                 MessageInfo& info);
  int findFooter(const LineStore& lines, int first, int end, const IString& service,
                 MessageInfo& info);

  // "KAPOBBS.INI": per service, templates under "HEADER_" + name and the footer under "FOOTER".
  // Empty service or template names make these do nothing; a template or footer that does
  // not exist leaves text as the caller had it.
  void getHeader(const IString& service, const IString& name, IString& text) const;
  void setHeader(const IString& service, const IString& name, const IString& text) const;
  void deleteHeader(const IString& service, const IString& name) const;
  void getFooter(const IString& service, IString& text) const;
  void setFooter(const IString& service, const IString& text) const;
  void deleteFooter(const IString& service) const;

  // The application names of "KAPOBBS.INI", and the template names of service, as the file
  // holds them.
  std::vector<IString> bbsNames() const;
  std::vector<IString> headerNames(const IString& service) const;

  // The same added to a list box at their sorted places, the list not emptied first. A
  // template, so that this layer needs no window library: List is IListBox (or any list with
  // add(long, const IString&) and sortAscending).
  template <class List>
  void listBBSNames(List& list) const {
    for (const IString& name : bbsNames()) list.add(List::sortAscending, name);
  }
  template <class List>
  void listHeaders(const IString& service, List& list) const {
    for (const IString& name : headerNames(service)) list.add(List::sortAscending, name);
  }

  // The user's signature: AppSettings::signature of the program's settings.
  void signature(IString& text) const;

  // With the header selection dialog (window layer): lets the user pick a template of service
  // and returns its text or ""; and text = the picked template expanded from the current
  // message (expandMacros, reader/Macros.h).
  const IString& chooseHeaderTemplate(const IString& service);
  void expandHeader(IString& text);

 private:
  bool takeHeader(char** window, int first, const IString& service, MessageInfo& info);
  bool takeFooter(char** window, int first, const IString& service, MessageInfo& info);
  void takeHeaderFields(int first, MessageInfo& info);

  IString name_;
};
