// BBSProfile's half over "KAPOBBS.INI": header templates and footers per service, and the
// user's signature. The file is opened afresh by every call, so a change made by the settings
// pages is seen at the next New reply.
#include "platform/profile/IProfile.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/ProfileNames.h"
#include "reader/References.h"

namespace {

// Shares the application with the templates. It lacks their prefix, so headerNames never lists the
// footer as a template.
const char* const footerKey = "FOOTER";
const IString headerKeyPrefix("HEADER_");

// The key of a template: "reply" is stored under "HEADER_reply". Readers and writers must both
// build it here, or templates would be stored where getHeader does not look.
IString headerKey(const IString& name) { return headerKeyPrefix + name; }

}  // namespace

// The profile calls take the key first and the service, as application, second; both are strings,
// so a swap would compile. Testing for the key first is what leaves text untouched when there is
// no such template.
void BBSProfile::getHeader(const IString& service, const IString& name, IString& text) const {
  if (service.isEmpty() || name.isEmpty()) return;
  IProfile profile(templateProfile);
  const IString key = headerKey(name);
  if (profile.containsKeyName(key, service)) text = profile.elementWithKey(key, service);
}

void BBSProfile::setHeader(const IString& service, const IString& name,
                           const IString& text) const {
  if (service.isEmpty() || name.isEmpty()) return;
  IProfile(templateProfile).addOrReplaceElementWithKey(headerKey(name), text, service);
}

// A template that does not exist is passed over, so deleting twice does no harm.
void BBSProfile::deleteHeader(const IString& service, const IString& name) const {
  if (service.isEmpty() || name.isEmpty()) return;
  IProfile profile(templateProfile);
  const IString key = headerKey(name);
  if (profile.containsKeyName(key, service)) profile.deleteElementWithKey(key, service);
}

void BBSProfile::getFooter(const IString& service, IString& text) const {
  if (service.isEmpty()) return;
  IProfile profile(templateProfile);
  if (profile.containsKeyName(footerKey, service)) text = profile.elementWithKey(footerKey, service);
}

// Replaces the former footer, as there is one key per service. An empty service name writes
// nothing and gives the caller no sign of it.
void BBSProfile::setFooter(const IString& service, const IString& text) const {
  if (service.isEmpty()) return;
  IProfile(templateProfile).addOrReplaceElementWithKey(footerKey, text, service);
}

void BBSProfile::deleteFooter(const IString& service) const {
  if (service.isEmpty()) return;
  IProfile profile(templateProfile);
  if (profile.containsKeyName(footerKey, service)) profile.deleteElementWithKey(footerKey, service);
}

std::vector<IString> BBSProfile::bbsNames() const {
  IProfile profile(templateProfile);
  // Without an application name the cursor runs over the applications, which are the services;
  // headerNames passes one and gets its keys instead.
  IProfile::Cursor cursor(profile);
  std::vector<IString> names;
  forCursor(cursor) names.push_back(profile.applicationOrKeyAt(cursor));
  return names;
}

std::vector<IString> BBSProfile::headerNames(const IString& service) const {
  IProfile profile(templateProfile);
  IProfile::Cursor cursor(profile, service);
  std::vector<IString> names;
  // The prefix is 7 bytes long and positions count from 1: for "HEADER_reply", bytes 1 to 7 are
  // compared and the name "reply" is taken from byte 8 on. "FOOTER" has 6 bytes and fails the
  // comparison.
  const unsigned prefixLength = headerKeyPrefix.length();
  forCursor(cursor) {
    const IString key = profile.applicationOrKeyAt(cursor);
    // A shorter key is padded with blanks, so it never matches the prefix.
    if (key.subString(1, prefixLength) == headerKeyPrefix)
      names.push_back(key.subString(prefixLength + 1));
  }
  return names;
}

// Comes from the program's settings and not from the template profile, so it is the same for every
// service.
void BBSProfile::signature(IString& text) const { text = appSettings->signature(); }
