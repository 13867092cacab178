// Code page 932 paths as the system's names. Some code page 932 characters stand for more than
// one Unicode character (0x81 0x60 is U+301C WAVE DASH, as input methods on Linux type it, and
// U+FF5E FULLWIDTH TILDE, as the converter gives it back): a name chosen in the file dialog,
// taken to code page 932 and back, must still reach the file that is on the disk.
#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <string_view>

#include "platform/os/files.h"
#include "platform/text/cp932.h"

namespace {

bool exists(const std::string& utf8) {
  struct stat st;
  return ::lstat(utf8.c_str(), &st) == 0;
}

// The entry of the directory dir (UTF-8, "" for the current one) whose code page 932 form is
// component; among several, the first in byte order, so that the choice does not depend on
// the directory's order. False when there is none.
bool existingEntry(const std::string& dir, std::string_view component, std::string& entry) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool found = false;
  std::string cp932;
  while (const dirent* e = ::readdir(d)) {
    if (!cp932::fromUtf8(e->d_name, cp932) || cp932 != component) continue;
    if (!found || std::strcmp(e->d_name, entry.c_str()) < 0) entry = e->d_name;
    found = true;
  }
  ::closedir(d);
  return found;
}

}  // namespace

bool systemPath(const char* path, std::string& utf8) {
  if (!path || !cp932::toUtf8(path, utf8)) return false;
  // The converter's form is the name whenever it exists, and always for a new name.
  if (!cp932::hasOtherUnicodeForms(path) || exists(utf8)) return true;
  // Component by component ('/' is never the second byte of a character): a missing one with
  // another form is looked for in its directory.
  const std::string_view p(path);
  std::string out;
  std::string part;
  for (size_t start = 0;;) {
    const size_t slash = p.find('/', start);
    const std::string_view component = p.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    cp932::toUtf8(component, part);
    std::string entry;
    if (cp932::hasOtherUnicodeForms(component) && !exists(out + part) &&
        existingEntry(out, component, entry))
      part = entry;
    out += part;
    if (slash == std::string_view::npos) break;
    out += '/';
    start = slash + 1;
  }
  utf8 = std::move(out);
  return true;
}
