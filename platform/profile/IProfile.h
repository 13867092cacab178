// IProfile: the class library's profile file, over ProfileStore.
//
// Values as this class stores them: a text is its bytes without a terminating zero byte (an
// empty text is a value of length 0); an integer is 4 bytes, signed, least significant first.
// A text is read back up to its first zero byte, as IString keeps it.
//
// Names: the profile name is a code page 932 path (a bare name is taken from the current
// directory when the object is made); application and key names are C texts. A null
// application name means the default application.
//
// The object holds no file open and no copy of the contents: every call reads the file again,
// so two objects on one file, or an object and the Prf* calls, see each other's writes.
//
// Errors, all of the IException family, with where they were thrown. A file problem's text is
// the profile's name, "：" and what is wrong, for the user ("KAPO.INI：途中で切れています"):
// - IAccessError: the file is not a readable profile (foreign or damaged; it is left exactly as
//   it is, nothing is ever written over it), cannot be read or written (a file without write
//   permission is never written, also not replaced), its name does not
//   convert, or a present value is not an integer of 4 bytes (integerWithKey);
// - IInvalidRequest: reading a key that is absent, a null application name while no default
//   is set, a cursor that is not valid;
// - IInvalidParameter: an integer that does not fit 4 bytes.
#pragma once

#include <string>
#include <vector>

#include "platform/profile/ProfileStore.h"
#include "platform/text/IString.h"

class IProfile {
public:
  // Walks the applications of a profile, or the keys of one application, in the order they were
  // first written. setToFirst takes the names as they are then, so writing while walking is safe.
  class Cursor {
  public:
    explicit Cursor(const IProfile& profile);                      // the applications
    Cursor(const IProfile& profile, const char* applicationName);  // that application's keys
    bool setToFirst();
    bool setToNext();
    bool isValid() const;
    void invalidate();

  private:
    friend class IProfile;
    const IProfile& profile_;
    bool overKeys_;
    std::string application_;
    std::vector<std::string> names_;
    std::size_t index_;
  };

  // Throws IAccessError when the file exists but is not a readable profile, or when a missing
  // file could not be created because its directory is missing. A missing file is created by
  // the first write.
  explicit IProfile(const char* profileName);
  ~IProfile();

  IString name() const;
  IString defaultApplicationName() const;  // empty while none is set
  IProfile& setDefaultApplicationName(const char* applicationName);

  bool containsApplication(const char* applicationName = nullptr) const;
  bool containsKeyName(const char* keyName, const char* applicationName = nullptr) const;
  unsigned long numberOfApplications() const;
  unsigned long numberOfKeys(const char* applicationName = nullptr) const;

  IString elementWithKey(const char* keyName, const char* applicationName = nullptr) const;
  long integerWithKey(const char* keyName, const char* applicationName = nullptr) const;

  IProfile& addOrReplaceElementWithKey(const char* keyName, const IString& element,
                                       const char* applicationName = nullptr);
  IProfile& addOrReplaceElementWithKey(const char* keyName, long element,
                                       const char* applicationName = nullptr);
  // Deleting what is not there does nothing.
  IProfile& deleteElementWithKey(const char* keyName, const char* applicationName = nullptr);
  IProfile& deleteElementWithApplication(const char* applicationName = nullptr);

  // The application or key name at the cursor.
  IString applicationOrKeyAt(const Cursor& cursor) const;

private:
  std::string applicationOf(const char* applicationName) const;

  IString name_;
  ProfileStore store_;
  bool hasDefault_;
  std::string defaultApplication_;
};

#ifndef forCursor
#define forCursor(c) for ((c).setToFirst(); (c).isValid(); (c).setToNext())
#endif
