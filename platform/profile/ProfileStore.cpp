/*
 * Turns a profile file into a list of applications with their keys, and back. Queries go through
 * load, which reads the whole file and passes it to decode; changes take writeMutex, load, edit
 * the list in memory and pass it to save, which encodes it into a temporary file and renames that
 * over the profile. Queries take no lock: the rename means they find either the old file or the
 * new one, not a half-written one. Failures leave as ProfileError, with an English text for what()
 * and a separate reason for the user.
 */
#include "platform/profile/ProfileStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// There is no terminating zero in this array, so sizeof kMagic is exactly the 8 bytes that encode
// writes and decode compares.
constexpr char kMagic[8] = {'K', 'A', 'P', 'O', 'P', 'R', 'F', 0x1A};
constexpr std::uint32_t kVersion = 1;

// Byte positions of the fixed header and the trailer.
constexpr std::size_t kMagicOffset = 0;
constexpr std::size_t kVersionOffset = 8;
constexpr std::size_t kCountOffset = 12;
constexpr std::size_t kBodyOffset = 16;
constexpr std::size_t kChecksumSize = 4;
// 16 + 4 = 20 bytes, the size of a profile without applications. Checking it first lets decode
// read the fixed header and the trailer without further bounds checks.
constexpr std::size_t kMinimumSize = kBodyOffset + kChecksumSize;

// One lock for every read-modify-write of every profile in the process.
std::mutex& writeMutex() {
  static std::mutex m;
  return m;
}

// Guards only the hook variable. It is separate from writeMutex because save reads the hook while
// its caller already holds writeMutex, which is not recursive.
std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}

std::function<bool(const std::string&)>& beforeRenameHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

// Table-driven, low bit first: a table entry holds the effect of eight single-bit steps on one
// byte value. The register starts with all bits set and is inverted at the end; the text
// "123456789" gives 0xCBF43926.
std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Shifting instead of copying memory keeps the file the same on any byte order: 0x01020304 is
// appended as 04 03 02 01.
void putU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t getU32(std::string_view bytes, std::size_t at) {
  std::uint32_t v = 0;
  // The cast to unsigned char comes first because a plain char may be signed; a byte of 0xFF would
  // otherwise widen to 0xFFFFFFFF and spoil the higher bytes.
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return v;
}

void putBytes(std::string& out, std::string_view bytes) {
  // The length field has 32 bits, so a longer text is refused rather than stored with a wrapped
  // length that decode would misread.
  if (bytes.size() > 0xFFFFFFFFu)
    throw ProfileError(ProfileError::Kind::Io, "profile value too large", "値が大きすぎます");
  putU32(out, static_cast<std::uint32_t>(bytes.size()));
  out.append(bytes.data(), bytes.size());
}

[[noreturn]] void notProfile(const std::string& why, const std::string& reason) {
  throw ProfileError(ProfileError::Kind::NotProfile, why, reason);
}

// Reason used by both Reader checks. A file that was simply cut fails the checksum before the
// Reader runs, so this text needs lengths that overrun the body although the checksum matches.
const char* const truncated = "途中で切れています";

// Bounded reader over the body: every read checks what is left.
class Reader {
public:
  Reader(std::string_view bytes, std::size_t at) : bytes_(bytes), at_(at) {}
  std::uint32_t u32() {
    // at_ does not pass the end of bytes_, so the subtraction cannot wrap. Comparing what is left,
    // instead of adding to at_, also avoids overflow with a huge length.
    if (bytes_.size() - at_ < 4) notProfile("profile truncated", truncated);
    std::uint32_t v = getU32(bytes_, at_);
    at_ += 4;
    return v;
  }
  std::string text() {
    std::uint32_t n = u32();
    if (bytes_.size() - at_ < n) notProfile("profile truncated", truncated);
    std::string s(bytes_.substr(at_, n));
    at_ += n;
    return s;
  }
  std::size_t position() const { return at_; }

private:
  std::string_view bytes_;
  std::size_t at_;
};

// err is a parameter and errno is not read here, because cleanup calls such as close and unlink
// may change errno before the message is built.
std::string errnoText(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

// A file operation that failed: what in English, and the reason for the user, what could not
// be done followed by the C library's description of err.
[[noreturn]] void ioFailure(const std::string& what, const std::string& path, int err,
                            const char* couldNot) {
  throw ProfileError(ProfileError::Kind::Io, errnoText(what, path, err),
                     std::string(couldNot) + "（" + std::strerror(err) + "）");
}

// Returns a pointer into the vector, or null when the name is absent. Adding or erasing
// applications may invalidate it.
ProfileStore::Application* findApplication(ProfileStore::Contents& c, std::string_view name) {
  auto it = std::find_if(c.begin(), c.end(), [&](const auto& a) { return a.name == name; });
  return it == c.end() ? nullptr : &*it;
}

// "/a/KAPO.INI" gives "/a", "/KAPO.INI" gives "/", and a path without a slash gives ".".
std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Writes all of data to fd, retrying short writes.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      // A signal arrived before anything was written, so the same bytes are tried again.
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

// The path is made absolute once, so a later change of the current directory does not move the
// profile: "KAPO.INI" made in "/home/u" stays "/home/u/KAPO.INI". An empty path is kept empty.
ProfileStore::ProfileStore(const std::string& path) : path_(path) {
  if (!path_.empty() && path_[0] != '/') {
    std::string cwd(4096, '\0');
    while (!::getcwd(cwd.data(), cwd.size())) {
      // ERANGE means only that the buffer is too short, so it is doubled and the call repeated;
      // other errors are final.
      if (errno != ERANGE) ioFailure("no current directory for", path, errno, "現在のディレクトリが分かりません");
      cwd.resize(cwd.size() * 2);
    }
    cwd.resize(std::strlen(cwd.c_str()));
    // The root directory already ends in a slash, so a second one is not added.
    path_ = (cwd == "/" ? cwd : cwd + "/") + path_;
  }
}

void ProfileStore::setBeforeRenameHook(std::function<bool(const std::string&)> hook) {
  std::lock_guard<std::mutex> lock(hookMutex());
  beforeRenameHook() = std::move(hook);
}

std::string ProfileStore::encode(const Contents& contents) {
  std::string out(kMagic, sizeof kMagic);
  putU32(out, kVersion);
  putU32(out, static_cast<std::uint32_t>(contents.size()));
  for (const auto& app : contents) {
    putBytes(out, app.name);
    putU32(out, static_cast<std::uint32_t>(app.keys.size()));
    for (const auto& key : app.keys) {
      putBytes(out, key.name);
      putBytes(out, key.value);
    }
  }
  // The checksum is computed before putU32 appends to out, so it covers everything but itself.
  // decode leaves out the same last 4 bytes.
  putU32(out, crc32(out));
  return out;
}

// The checks run from coarse to fine: size and magic, version, checksum, then structure. The order
// decides which reason the user sees, and a file of another version is reported as such before its
// checksum is looked at.
ProfileStore::Contents ProfileStore::decode(std::string_view bytes) {
  if (bytes.size() < kMinimumSize || std::memcmp(bytes.data() + kMagicOffset, kMagic, sizeof kMagic) != 0)
    notProfile("not a profile file", "プロファイルの形式ではありません");
  if (getU32(bytes, kVersionOffset) != kVersion)
    notProfile("unknown profile version", "知らない版のプロファイルです");
  std::size_t checksumAt = bytes.size() - kChecksumSize;
  if (crc32(bytes.substr(0, checksumAt)) != getU32(bytes, checksumAt)) 
    notProfile("profile damaged (checksum)", "壊れています（検査値が合いません）");

  std::string_view body = bytes.substr(0, checksumAt);
  // The body excludes the checksum, so no name or value can reach into it. It has at least 16
  // bytes after the size check, which makes the starting position valid.
  Reader in(body, kBodyOffset);
  std::uint32_t appCount = getU32(bytes, kCountOffset);
  Contents contents;
  // appCount comes from the file and nothing is allocated from it; a count that is too large ends
  // in the Reader's error when the bytes run out.
  for (std::uint32_t a = 0; a < appCount; ++a) {
    Application app;
    app.name = in.text();
    if (findApplication(contents, app.name)) 
      notProfile("profile damaged (application twice)", "壊れています（同じアプリケーション名が二つあります）");
    std::uint32_t keyCount = in.u32();
    if (keyCount == 0) 
      notProfile("profile damaged (empty application)", "壊れています（キーのないアプリケーションがあります）");
    for (std::uint32_t k = 0; k < keyCount; ++k) {
      Key key;
      key.name = in.text();
      for (const auto& seen : app.keys)
        if (seen.name == key.name) 
          notProfile("profile damaged (key twice)", "壊れています（同じキー名が二つあります）");
      key.value = in.text();
      app.keys.push_back(std::move(key));
    }
    contents.push_back(std::move(app));
  }
  if (in.position() != body.size()) 
    notProfile("profile damaged (trailing bytes)", "壊れています（終わりの後にデータがあります）");
  return contents;
}

ProfileStore::Contents ProfileStore::load() const {
  int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file reads as an empty profile. This is what lets queries answer "absent" and lets
    // the first write start from an empty list.
    if (errno == ENOENT) return {};
    ioFailure("cannot open profile", path_, errno, "開けません");
  }
  struct stat st {};
  // Opening a directory for reading can succeed, so the type is checked on the open descriptor
  // before any read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    notProfile("not a profile file: " + path_, "通常のファイルではありません");
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      ioFailure("cannot read profile", path_, err, "読み込めません");
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // decode knows only bytes, so the path is added to the English text here, while the user's
  // reason is passed on unchanged.
  try {
    return decode(bytes);
  } catch (const ProfileError& e) {
    notProfile(std::string(e.what()) + ": " + path_, e.reason());
  }
}

// Callers hold writeMutex from their load to the end of this call; otherwise two threads could
// start from the same contents and one change would be lost. Up to the rename, a failure removes
// the temporary file and leaves the profile as it was.
void ProfileStore::save(const Contents& contents) const {
  const std::string data = encode(contents);

  struct stat old {};
  const bool hadFile = ::stat(path_.c_str(), &old) == 0;
  // The rename would replace a file that its owner made read-only; such a file is left as it is.
  if (hadFile && ((old.st_mode & 0222) == 0 || ::access(path_.c_str(), W_OK) != 0))
    throw ProfileError(ProfileError::Kind::Io, errnoText("cannot write profile", path_, EACCES),
                       "書き込みが許されていません（読み出し専用のファイルです）");

  // A name of our own beside the profile; O_EXCL keeps two writers off one temporary file.
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // The process number separates processes and the counter separates calls within one. A name
    // left behind by an earlier process gives EEXIST, and the next counter value is tried, up to
    // 100 times.
    temp = path_ + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) ioFailure("cannot write profile", path_, errno, "書き込めません");

  auto fail = [&](const std::string& what, int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    ioFailure(what, path_, err, "書き込めません");
  };
  // The mode given to open is reduced by the umask, so an existing file's bits are set explicitly;
  // a new file keeps the umask's result.
  if (hadFile) ::fchmod(fd, old.st_mode & 07777);
  if (!writeAll(fd, data)) fail("cannot write profile", errno);
  if (::fsync(fd) != 0) fail("cannot flush profile", errno);
  std::function<bool(const std::string&)> hook;
  {
    std::lock_guard<std::mutex> lock(hookMutex());
    // Copied under the lock and called outside it, so the hook may itself replace the hook. It
    // must not write a profile on the same thread, since writeMutex is still held.
    hook = beforeRenameHook();
  }
  if (hook && !hook(temp)) fail("write interrupted for", EIO);
  // Does not go through fail, which would close the descriptor a second time. The close comes
  // before the rename so that an error reported here still leaves the old file in place.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    ioFailure("cannot write profile", path_, err, "書き込めません");
  }
  if (::rename(temp.c_str(), path_.c_str()) != 0) {
    int err = errno;
    ::unlink(temp.c_str());
    ioFailure("cannot replace profile", path_, err, "置き換えられません");
  }
  // Make the rename itself durable; the new file is complete either way.
  int dir = ::open(directoryOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory that cannot be opened is not an error: the rename has already happened, so
  // reporting a failed write would be wrong.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void ProfileStore::check() const { load(); }

ProfileStore::Contents ProfileStore::contents() const { return load(); }

bool ProfileStore::fileExists() const {
  struct stat st {};
  return ::stat(path_.c_str(), &st) == 0;
}

bool ProfileStore::directoryExists() const {
  struct stat st {};
  return ::stat(directoryOf(path_).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> ProfileStore::applications() const {
  std::vector<std::string> names;
  for (const auto& app : load()) names.push_back(app.name);
  return names;
}

std::vector<std::string> ProfileStore::keys(std::string_view application) const {
  std::vector<std::string> names;
  // Held in a local because app points into it.
  Contents contents = load();
  if (const Application* app = findApplication(contents, application))
    for (const auto& key : app->keys) names.push_back(key.name);
  return names;
}

bool ProfileStore::containsApplication(std::string_view application) const {
  Contents contents = load();
  return findApplication(contents, application) != nullptr;
}

// An absent key gives nullopt, while a key with an empty value gives an empty string, so callers
// can tell them apart.
std::optional<std::string> ProfileStore::read(std::string_view application, std::string_view key) const {
  Contents contents = load();
  if (const Application* app = findApplication(contents, application))
    for (const auto& k : app->keys)
      if (k.name == key) return k.value;
  return std::nullopt;
}

void ProfileStore::write(std::string_view application, std::string_view key, std::string_view value) {
  std::lock_guard<std::mutex> lock(writeMutex());
  Contents contents = load();
  Application* app = findApplication(contents, application);
  if (!app) {
    contents.push_back(Application{std::string(application), {}});
    // Taken after push_back, which may move the elements.
    app = &contents.back();
  }
  auto it = std::find_if(app->keys.begin(), app->keys.end(), [&](const Key& k) { return k.name == key; });
  if (it != app->keys.end())
    it->value.assign(value.data(), value.size());
  else
    app->keys.push_back(Key{std::string(key), std::string(value)});
  save(contents);
}

bool ProfileStore::removeKey(std::string_view application, std::string_view key) {
  std::lock_guard<std::mutex> lock(writeMutex());
  Contents contents = load();
  Application* app = findApplication(contents, application);
  if (!app) return false;
  auto it = std::find_if(app->keys.begin(), app->keys.end(), [&](const Key& k) { return k.name == key; });
  if (it == app->keys.end()) return false;
  app->keys.erase(it);
  // An application without keys has to go too: decode rejects a key count of 0, so saving one
  // would make the whole file unreadable.
  if (app->keys.empty())
    contents.erase(contents.begin() + (app - contents.data()));
  save(contents);
  return true;
}

bool ProfileStore::removeApplication(std::string_view application) {
  std::lock_guard<std::mutex> lock(writeMutex());
  Contents contents = load();
  Application* app = findApplication(contents, application);
  if (!app) return false;
  contents.erase(contents.begin() + (app - contents.data()));
  save(contents);
  return true;
}
