// One profile file: applications, each holding keys with byte values.
// Both the Prf* calls and IProfile work through this store.
//
// On-disk format, version 1. All integers are unsigned 32-bit, least significant byte first.
//
//   offset  size  field
//   0       8     magic: the bytes "KAPOPRF" followed by 0x1A
//   8       4     format version (1)
//   12      4     number of applications
//   16      ...   the applications, each:
//                   4        length n of the application name
//                   n        name bytes
//                   4        number of keys (at least 1)
//                   per key: 4 length k of the key name, k bytes of name,
//                            4 length v of the value, v bytes of value
//   end-4   4     CRC-32 (the zlib/IEEE polynomial) of every byte before it
//
// Names and values are plain bytes (any value, NUL included). Application names are unique in
// the file, key names unique within their application, and an application without keys is not
// kept: deleting its last key deletes it. Nothing may follow the checksum. A file that breaks
// any of these rules is not a profile: it is reported and never written over.
//
// Order: applications and keys are listed in the order they were first written; replacing a
// value keeps its place. The order is part of the file, so every reader sees the same order.
//
// Writing: the whole file is written to a temporary file in the same directory, flushed to disk
// (fsync) and renamed over the old one, so a crash or a full disk leaves the old file whole.
// A missing file is created by the first write; the file keeps its permission bits. A file
// without write permission (for the user, or for anyone) is not written: the write fails.
//
// Sharing: the store keeps nothing in memory between calls; every call reads the file again,
// so any number of stores on one file see each other's writes at once. Read-modify-write is
// serialised inside the process; two processes writing one profile at once may lose an update.
#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class ProfileError : public std::runtime_error {
public:
  enum class Kind {
    NotProfile,  // the file exists but is not a readable profile (foreign, damaged, newer version)
    Io,          // the file could not be read or written
  };
  ProfileError(Kind kind, const std::string& what, const std::string& reason = std::string())
      : std::runtime_error(what), kind_(kind), reason_(reason) {}
  Kind kind() const { return kind_; }
  // What is wrong, for the user: a code page 932 text without the file's name.
  const std::string& reason() const { return reason_; }

private:
  Kind kind_;
  std::string reason_;
};

class ProfileStore {
public:
  // path is in the system encoding; a relative path is taken from the current directory now.
  explicit ProfileStore(const std::string& path);

  const std::string& path() const { return path_; }

  // Throws ProfileError unless the file is absent or a readable profile.
  void check() const;
  bool fileExists() const;
  // Whether the directory the file lies (or would lie) in exists.
  bool directoryExists() const;

  // Everything in one read, for callers that look at more than one thing at a time.
  struct Key {
    std::string name;
    std::string value;
  };
  struct Application {
    std::string name;
    std::vector<Key> keys;
  };
  using Contents = std::vector<Application>;
  Contents contents() const;

  std::vector<std::string> applications() const;
  std::vector<std::string> keys(std::string_view application) const;  // empty when absent
  bool containsApplication(std::string_view application) const;
  std::optional<std::string> read(std::string_view application, std::string_view key) const;

  // Adds or replaces one value.
  void write(std::string_view application, std::string_view key, std::string_view value);
  // Each returns whether there was something to delete; nothing is written when there was not.
  bool removeKey(std::string_view application, std::string_view key);
  bool removeApplication(std::string_view application);

  // For tests: called with the temporary file's path after it is written and flushed, just before
  // the rename. Returning false makes the write fail there, as an interrupted write would.
  static void setBeforeRenameHook(std::function<bool(const std::string& tempPath)> hook);

  // The format alone, for tests: decode throws ProfileError(NotProfile) on anything but a profile.
  static std::string encode(const Contents& contents);
  static Contents decode(std::string_view bytes);

private:
  Contents load() const;
  void save(const Contents& contents) const;

  std::string path_;
};
