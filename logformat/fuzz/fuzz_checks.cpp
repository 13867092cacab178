// libFuzzer target: windows of up to ten lines built from the input, offered to both checks
// under every service name and a few others.
//
// Input: byte 0 picks the name, byte 1 the count (0 to 10), byte 2 the order of the calls;
// the rest are the lines, split after each "\n". Each line gets a buffer of exactly its size
// plus terminator, so that the sanitizer sees any read past a line's end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "logformat/kapobbs.h"

namespace {

const char* const kNames[] = {"NIFTY", "PCVAN", "GENIE", "PEOPLE", "PEOPLE-MAIL",
                              "",      "nifty", "PEOPLE-", "X"};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];
constexpr int kWindow = 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const char* service = kNames[data[0] % kNameCount];
  const int count = data[1] % (kWindow + 1);
  const uint8_t mode = data[2];
  data += 3;
  size -= 3;

  std::vector<char*> lines;
  size_t start = 0;
  while (start < size && static_cast<int>(lines.size()) < kWindow) {
    const void* nl = std::memchr(data + start, '\n', size - start);
    const size_t end = nl ? static_cast<const uint8_t*>(nl) - data + 1 : size;
    char* line = static_cast<char*>(std::malloc(end - start + 1));
    std::memcpy(line, data + start, end - start);
    line[end - start] = 0;
    lines.push_back(line);
    start = end;
  }
  while (static_cast<int>(lines.size()) < kWindow) lines.push_back(static_cast<char*>(std::calloc(1, 1)));

  BBSHeaderInfo info;
  std::memset(&info, mode, sizeof info);  // unterminated fields: the footer rules must cope
  if (mode & 1) BBS_CheckHeader(lines.data(), count, service, &info);
  BBS_CheckFooter(lines.data(), count, service, &info);
  if (mode & 2) BBS_CheckFooter(lines.data(), count, "PEOPLE", &info);

  for (char* line : lines) std::free(line);
  return 0;
}
