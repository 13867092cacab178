/*
 * Answers wildcard file searches from a list taken once. DosFindFirst splits the search name at
 * its last slash, has collect gather and sort the matching entries, and lets fill pack as many as
 * fit into the caller's buffer. The list stays in a table under its handle, so DosFindNext only
 * copies further entries and never reads the directory again. One mutex guards the table and the
 * handle counter.
 */
#include "platform/os/filefind.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/os/files.h"
#include "platform/text/cp932.h"

namespace {

struct Match {
  std::string name;  // code page 932
  struct stat status;
  ULONG attributes;
};

struct Search {
  std::vector<Match> matches;
  // Index of the first match not yet handed out; equal to matches.size() once the search is used
  // up.
  size_t next = 0;
};

std::mutex searchesLock;
HDIR lastHandle = HDIR_SYSTEM;
std::map<HDIR, Search>& searches() {
  static auto* table = new std::map<HDIR, Search>;  // outlives static destructors
  return *table;
}

// A lead byte directly before the NUL counts as one byte, so stepping by this length cannot jump
// over the terminator.
size_t charLength(const char* p) {
  return cp932::isDbcsLeadByte(static_cast<unsigned char>(*p)) && p[1] ? 2 : 1;
}

// Wildcard match, one character (single- or double-byte) at a time, so that a second byte is
// never taken for a wildcard or for half of another character.
bool matches(const char* pattern, const char* name) {
  // Where to resume after a mismatch: the pattern behind the latest '*' and the name position
  // tried for it. For "*.txt" and "a.b.txt" the first '.' matches but 'b' differs from 't', so the
  // '*' takes one more character at a time until ".txt" fits.
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*pattern == '*') {
      starPattern = ++pattern;
      starName = name;
      continue;
    }
    const size_t n = charLength(name);
    if (*pattern == '?') {
      ++pattern;
      name += n;
      continue;
    }
    if (*pattern && charLength(pattern) == n && std::memcmp(pattern, name, n) == 0) {
      pattern += n;
      name += n;
      continue;
    }
    if (!starPattern) return false;
    pattern = starPattern;
    starName += charLength(starName);
    name = starName;
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

ULONG attributesOf(const std::string& name, const struct stat& st) {
  ULONG a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_DIRECTORY;
  else if (!S_ISREG(st.st_mode)) a |= FILE_SYSTEM;
  if (!name.empty() && name[0] == '.') a |= FILE_HIDDEN;
  if (!(st.st_mode & S_IWUSR)) a |= FILE_READONLY;
  return a;
}

// Entries of the kinds the search attribute names: every special kind of the entry asked for.
bool wanted(ULONG entryAttributes, ULONG searchAttribute) {
  // Example: a hidden directory has 0x12; a search for 0x10 leaves 0x02, so it is skipped, while
  // 0x12 finds it. Read-only is masked out first and never excludes an entry.
  const ULONG special = entryAttributes & (FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY);
  return (special & ~searchAttribute) == 0;
}

void setStamp(time_t t, FDATE& date, FTIME& time) {
  struct tm tm {};
  localtime_r(&t, &tm);
  // The year field has seven bits, so years outside 1980 to 2107 are held at the nearest end.
  const int year = std::clamp(tm.tm_year + 1900 - 1980, 0, 127);
  date.day = static_cast<USHORT>(tm.tm_mday);
  date.month = static_cast<USHORT>(tm.tm_mon + 1);
  date.year = static_cast<USHORT>(year);
  time.twosecs = static_cast<USHORT>(tm.tm_sec / 2);
  time.minutes = static_cast<USHORT>(tm.tm_min);
  time.hours = static_cast<USHORT>(tm.tm_hour);
}

// Fills up to *count entries of the search into buffer; *count receives how many fitted.
APIRET fill(Search& search, PVOID buffer, ULONG bufferSize, PULONG count) {
  const ULONG wantedCount = *count;
  *count = 0;
  if (search.next >= search.matches.size()) return ERROR_NO_MORE_FILES;
  auto* out = static_cast<unsigned char*>(buffer);
  size_t used = 0;
  size_t previous = 0;
  while (*count < wantedCount && search.next < search.matches.size()) {
    const Match& m = search.matches[search.next];
    const size_t size = offsetof(FILEFINDBUF3, achName) + m.name.size() + 1;
    // Rounds up to the next aligned offset: with an alignment of 4, 35 bytes used put the next
    // entry at 36.
    const size_t start = (used + alignof(FILEFINDBUF3) - 1) / alignof(FILEFINDBUF3) * alignof(FILEFINDBUF3);
    // The match is not consumed, so the next call starts with it. If not even the first one fits,
    // the loop ends with no entries and the result is ERROR_BUFFER_OVERFLOW.
    if (start + size > bufferSize) break;
    FILEFINDBUF3 entry{};
    setStamp(m.status.st_mtime, entry.fdateCreation, entry.ftimeCreation);
    setStamp(m.status.st_atime, entry.fdateLastAccess, entry.ftimeLastAccess);
    setStamp(m.status.st_mtime, entry.fdateLastWrite, entry.ftimeLastWrite);
    entry.cbFile = static_cast<ULONG>(m.status.st_size);
    entry.cbFileAlloc = static_cast<ULONG>(m.status.st_blocks) * 512;
    entry.attrFile = m.attributes;
    entry.cchName = static_cast<UCHAR>(m.name.size());
    std::memcpy(entry.achName, m.name.c_str(), m.name.size() + 1);
    // The link is written only once a following entry is known to fit; the last entry keeps the 0
    // it was initialised with.
    if (*count > 0) {
      const ULONG offset = static_cast<ULONG>(start - previous);
      std::memcpy(out + previous + offsetof(FILEFINDBUF3, oNextEntryOffset), &offset, sizeof offset);
    }
    std::memcpy(out + start, &entry, size);  // the caller's buffer need not be aligned
    previous = start;
    used = start + size;
    ++*count;
    ++search.next;
  }
  return *count > 0 ? NO_ERROR : ERROR_BUFFER_OVERFLOW;
}

APIRET collect(const std::string& dir, const std::string& pattern, ULONG attribute,
               std::vector<Match>& found) {
  // The directory as it is on the disk; a name without wildcards too (systemPath).
  std::string dirUtf8, patternUtf8;
  if (!systemPath(dir.c_str(), dirUtf8) || !cp932::toUtf8(pattern, patternUtf8))
    return ERROR_FILE_NOT_FOUND;
  if (pattern.empty()) return ERROR_NO_MORE_FILES;

  auto directoryMissing = [&] {
    struct stat st;
    return ::stat(dirUtf8.empty() ? "." : dirUtf8.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
  };

  if (pattern.find_first_of("*?") == std::string::npos) {
    Match m{pattern, {}, 0};
    std::string fileUtf8;
    systemPath((dir + pattern).c_str(), fileUtf8);
    // stat fails alike for a missing file and a missing directory, so the directory is tested
    // separately. errno is read first because that test may change it.
    if (::stat(fileUtf8.c_str(), &m.status) != 0) {
      if (errno == EACCES) return ERROR_ACCESS_DENIED;
      return directoryMissing() ? ERROR_PATH_NOT_FOUND : ERROR_NO_MORE_FILES;
    }
    m.attributes = attributesOf(m.name, m.status);
    if (!wanted(m.attributes, attribute)) return ERROR_NO_MORE_FILES;
    found.push_back(std::move(m));
    return NO_ERROR;
  }

  DIR* d = ::opendir(dirUtf8.empty() ? "." : dirUtf8.c_str());
  if (!d) return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    Match m;
    if (!cp932::fromUtf8(e->d_name, m.name)) continue;  // the program cannot name it
    if (!matches(pattern.c_str(), m.name.c_str())) continue;
    if (::stat((dirUtf8 + e->d_name).c_str(), &m.status) != 0) continue;  // a dangling link
    m.attributes = attributesOf(m.name, m.status);
    if (wanted(m.attributes, attribute)) found.push_back(std::move(m));
  }
  ::closedir(d);
  if (found.empty()) return ERROR_NO_MORE_FILES;
  std::sort(found.begin(), found.end(),
            [](const Match& a, const Match& b) { return a.name < b.name; });
  return NO_ERROR;
}

}  // namespace

APIRET DosFindFirst(PCSZ spec, PHDIR hdir, ULONG attribute, PVOID buffer, ULONG bufferSize,
                    PULONG count, ULONG level) {
  if (!spec || !hdir || !buffer || !count || *count == 0) return ERROR_INVALID_PARAMETER;
  if (level != FIL_STANDARD) return ERROR_INVALID_PARAMETER;

  std::lock_guard<std::mutex> guard(searchesLock);
  HDIR handle = *hdir;
  // A handle other than the shared one must already be in the table. The old search is gone even
  // if the new one then fails.
  if (handle != HDIR_CREATE) {
    auto it = searches().find(handle);
    if (it != searches().end()) searches().erase(it);  // a new search replaces the old one
    else if (handle != HDIR_SYSTEM) return ERROR_INVALID_HANDLE;
  }

  // '/' is never the second byte of a double-byte character.
  const std::string s = spec;
  const size_t slash = s.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  Search search;
  APIRET rc = collect(s.substr(0, nameStart), s.substr(nameStart), attribute, search.matches);
  if (rc != NO_ERROR) {
    *count = 0;
    return rc;
  }
  rc = fill(search, buffer, bufferSize, count);
  if (rc != NO_ERROR) return rc;
  // Numbered only after success, so a failed request uses up no handle and leaves *hdir unchanged.
  if (handle == HDIR_CREATE) handle = ++lastHandle;
  searches()[handle] = std::move(search);
  *hdir = handle;
  return NO_ERROR;
}

APIRET DosFindNext(HDIR hdir, PVOID buffer, ULONG bufferSize, PULONG count) {
  if (!buffer || !count || *count == 0) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> guard(searchesLock);
  auto it = searches().find(hdir);
  if (it == searches().end()) return ERROR_INVALID_HANDLE;
  // At the end of the list the handle stays open until DosFindClose, and after
  // ERROR_BUFFER_OVERFLOW the call can be repeated with a larger buffer.
  return fill(it->second, buffer, bufferSize, count);
}

APIRET DosFindClose(HDIR hdir) {
  std::lock_guard<std::mutex> guard(searchesLock);
  return searches().erase(hdir) ? NO_ERROR : ERROR_INVALID_HANDLE;
}

bool fileExists(PCSZ fileSpec) {
  HDIR dir = HDIR_SYSTEM;
  FILEFINDBUF3 found;
  ULONG count = 1;
  // The shared handle stays open; the next search on it replaces this one.
  return DosFindFirst(fileSpec, &dir, FILE_NORMAL, &found, sizeof found, &count, FIL_STANDARD) == 0;
}
