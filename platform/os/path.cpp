#include "platform/os/path.h"

#include <cstring>
#include <string>
#include <string_view>

#include "platform/text/cp932.h"

namespace {

// Copies part into out (room for size bytes with the NUL), cutting it before a double-byte
// character that would not fit whole.
void copyPart(char* out, unsigned size, std::string_view part) {
  if (!out) return;
  size_t n = 0;
  while (n < part.size()) {
    size_t len = cp932::isDbcsLeadByte(static_cast<unsigned char>(part[n])) && n + 1 < part.size() ? 2 : 1;
    if (n + len > size - 1) break;
    n += len;
  }
  std::memcpy(out, part.data(), n);
  out[n] = '\0';
}

}  // namespace

void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  std::string_view p = path ? path : "";
  // '/' and '.' are never the second byte of a double-byte character, so a byte scan is safe.
  const size_t slash = p.rfind('/');
  const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::string_view name = p.substr(nameStart);
  const size_t firstNonDot = name.find_first_not_of('.');
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || firstNonDot == std::string_view::npos || dot < firstNonDot)
    dot = name.size();

  copyPart(drive, _MAX_DRIVE, {});
  copyPart(dir, _MAX_DIR, p.substr(0, nameStart));
  copyPart(fname, _MAX_FNAME, name.substr(0, dot));
  copyPart(ext, _MAX_EXT, name.substr(dot));
}

void _makepath(char* path, const char* /*drive*/, const char* dir, const char* fname,
               const char* ext) {
  if (!path) return;
  std::string out;
  if (dir && *dir) {
    out = dir;
    if (out.back() != '/') out += '/';
  }
  if (fname) out += fname;
  if (ext && *ext) {
    if (*ext != '.') out += '.';
    out += ext;
  }
  copyPart(path, _MAX_PATH, out);
}
