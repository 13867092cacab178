/*
 * Reads and writes named values grouped by application in a profile file, turning the store's
 * errors into the class library's exceptions. A call first settles its application, either the one
 * passed or the default, and then goes to the store through guarded. Integers are kept as four
 * bytes beside plain byte strings. A cursor takes a copy of the application or key names when it
 * is set to the first, and walks that copy.
 */
#include "platform/profile/IProfile.h"

#include <cstdint>

#include "platform/iclui/IException.h"
#include "platform/text/cp932.h"

namespace {

constexpr std::size_t kIntegerSize = 4;

// The exception text names the profile as the program knows it (code page 932) and what is
// wrong with it, for the failure box.
[[noreturn]] void throwProfileError(const IString& profileName, const ProfileError& error) {
  std::string text = static_cast<const char*>(profileName);
  if (!error.reason().empty())
    text += "：" + error.reason();
  else
    text += error.kind() == ProfileError::Kind::NotProfile ? "：プロファイルとして読めません"
                                                           : "：読み書きできません";
  ITHROW(IAccessError(text.c_str()));
}

// Runs in the constructor's initializer list, so a bad name throws before a profile exists. A
// null, empty or unconvertible name is refused before the store sees it.
ProfileStore openStore(const char* profileName) {
  std::string path;
  if (!profileName || !*profileName || !cp932::toUtf8(profileName, path))
    ITHROW(IAccessError("profile name is not a valid file name"));
  try {
    return ProfileStore(path);
  } catch (const ProfileError& e) {
    throwProfileError(profileName, e);
  }
}

// Writes the lowest byte first, whatever the machine's own order: 258 becomes 02 01 00 00 and -2
// becomes FE FF FF FF. Going through the unsigned type keeps the sign out of the shifts.
std::string encodeInteger(long value) {
  std::uint32_t v = static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
  std::string bytes;
  for (std::size_t i = 0; i < kIntegerSize; ++i) bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return bytes;
}

// Expects at least kIntegerSize bytes; integerWithKey checks the length before calling.
long decodeInteger(const std::string& bytes) {
  std::uint32_t v = 0;
  // Without the cast to unsigned char, a byte such as FE could be sign-extended and overwrite the
  // higher bytes with ones.
  for (std::size_t i = 0; i < kIntegerSize; ++i)
    v |= std::uint32_t(static_cast<unsigned char>(bytes[i])) << (8 * i);
  // The 32-bit signed step restores negative numbers where long is wider: FE FF FF FF gives -2,
  // not 4294967294.
  return static_cast<std::int32_t>(v);
}

// Every store call goes through here so that a file problem becomes the class library's error.
template <class Call>
auto guarded(const IString& profileName, Call&& call) -> decltype(call()) {
  try {
    return call();
  } catch (const ProfileError& e) {
    throwProfileError(profileName, e);
  }
}

}  // namespace

IProfile::IProfile(const char* profileName)
    : name_(profileName), store_(openStore(profileName)), hasDefault_(false) {
  // An unusable file is reported at construction rather than at the first read. A file that does
  // not exist yet is accepted below, provided its directory does.
  guarded(name_, [&] { return store_.check(); });
  if (!store_.fileExists() && !store_.directoryExists())
    ITHROW(IAccessError((std::string("profile ") + static_cast<const char*>(name_) +
                         ": its directory does not exist").c_str()));
}

IProfile::~IProfile() = default;

IString IProfile::name() const { return name_; }

IString IProfile::defaultApplicationName() const {
  return hasDefault_ ? IString(defaultApplication_.c_str()) : IString();
}

// Null takes the default away, while an empty string is a default like any other; hasDefault_
// keeps the two apart.
IProfile& IProfile::setDefaultApplicationName(const char* applicationName) {
  hasDefault_ = applicationName != nullptr;
  defaultApplication_ = applicationName ? applicationName : "";
  return *this;
}

// A name passed in wins over the default, even an empty one. With neither, the request is refused.
std::string IProfile::applicationOf(const char* applicationName) const {
  if (applicationName) return applicationName;
  if (!hasDefault_) ITHROW(IInvalidRequest("no application name and no default application"));
  return defaultApplication_;
}

bool IProfile::containsApplication(const char* applicationName) const {
  std::string app = applicationOf(applicationName);
  return guarded(name_, [&] { return store_.containsApplication(app); });
}

// The application is settled before the key is looked at, so a missing default throws even when
// the key is null.
bool IProfile::containsKeyName(const char* keyName, const char* applicationName) const {
  std::string app = applicationOf(applicationName);
  if (!keyName) return false;
  return guarded(name_, [&] { return store_.read(app, keyName); }).has_value();
}

unsigned long IProfile::numberOfApplications() const {
  return guarded(name_, [&] { return store_.applications(); }).size();
}

unsigned long IProfile::numberOfKeys(const char* applicationName) const {
  std::string app = applicationOf(applicationName);
  return guarded(name_, [&] { return store_.keys(app); }).size();
}

IString IProfile::elementWithKey(const char* keyName, const char* applicationName) const {
  std::string app = applicationOf(applicationName);
  std::optional<std::string> value;
  if (keyName) value = guarded(name_, [&] { return store_.read(app, keyName); });
  if (!value) ITHROW(IInvalidRequest("profile key not found"));
  // Built from pointer and length, so a value containing zero bytes comes back whole.
  return IString(value->data(), static_cast<unsigned>(value->size()));
}

long IProfile::integerWithKey(const char* keyName, const char* applicationName) const {
  std::string app = applicationOf(applicationName);
  std::optional<std::string> value;
  if (keyName) value = guarded(name_, [&] { return store_.read(app, keyName); });
  if (!value) ITHROW(IInvalidRequest("profile key not found"));
  // Text stored under the key is told from an integer by its length alone, so any four-byte value
  // is accepted.
  if (value->size() != kIntegerSize) ITHROW(IAccessError("profile value is not an integer"));
  return decodeInteger(*value);
}

IProfile& IProfile::addOrReplaceElementWithKey(const char* keyName, const IString& element,
                                               const char* applicationName) {
  std::string app = applicationOf(applicationName);
  if (!keyName) ITHROW(IInvalidParameter("no profile key name"));
  const char* bytes = element;
  // The explicit length carries zero bytes inside the element into the store.
  guarded(name_, [&] { return store_.write(app, keyName, std::string_view(bytes, element.length())); });
  return *this;
}

IProfile& IProfile::addOrReplaceElementWithKey(const char* keyName, long element,
                                               const char* applicationName) {
  std::string app = applicationOf(applicationName);
  if (!keyName) ITHROW(IInvalidParameter("no profile key name"));
  // Where long has 64 bits, 2147483648 would be cut to a negative number by encodeInteger, so it
  // is refused here.
  if (element < INT32_MIN || element > INT32_MAX) ITHROW(IInvalidParameter("profile integer out of range"));
  guarded(name_, [&] { return store_.write(app, keyName, encodeInteger(element)); });
  return *this;
}

// A null key removes nothing, yet an application is still required.
IProfile& IProfile::deleteElementWithKey(const char* keyName, const char* applicationName) {
  std::string app = applicationOf(applicationName);
  if (keyName) guarded(name_, [&] { return store_.removeKey(app, keyName); });
  return *this;
}

IProfile& IProfile::deleteElementWithApplication(const char* applicationName) {
  std::string app = applicationOf(applicationName);
  guarded(name_, [&] { return store_.removeApplication(app); });
  return *this;
}

IString IProfile::applicationOrKeyAt(const Cursor& cursor) const {
  // A cursor is bound to the very object it was made from; another profile opened on the same file
  // does not accept it.
  if (&cursor.profile_ != this || !cursor.isValid()) ITHROW(IInvalidRequest("profile cursor not valid"));
  const std::string& n = cursor.names_[cursor.index_];
  return IString(n.data(), static_cast<unsigned>(n.size()));
}

// The list of names starts empty, so the cursor is not valid until setToFirst has filled it.
IProfile::Cursor::Cursor(const IProfile& profile)
    : profile_(profile), overKeys_(false), index_(0) {}

// The application is settled now, so a later change of the profile's default does not redirect the
// cursor.
IProfile::Cursor::Cursor(const IProfile& profile, const char* applicationName)
    : profile_(profile), overKeys_(true), application_(profile.applicationOf(applicationName)), index_(0) {}

// Reads the names afresh; later additions and deletions in the profile do not show until this is
// called again. Returns false if there are none.
bool IProfile::Cursor::setToFirst() {
  const IProfile& p = profile_;
  names_ = guarded(p.name_, [&] { return overKeys_ ? p.store_.keys(application_) : p.store_.applications(); });
  index_ = 0;
  return isValid();
}

// Stops one past the last name: with two names the index goes 0, 1, 2 and then stays at 2,
// returning false each time.
bool IProfile::Cursor::setToNext() {
  if (isValid()) ++index_;
  return isValid();
}

bool IProfile::Cursor::isValid() const { return index_ < names_.size(); }

void IProfile::Cursor::invalidate() {
  names_.clear();
  index_ = 0;
}
