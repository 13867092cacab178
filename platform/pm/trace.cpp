/*
 * Turns trace points into single lines on stderr, filtered by the channels named in KAPO_TRACE.
 * The flag word starts with every bit set, so the first trace point gets past the inline check and
 * reaches print. There the variable is parsed once and the result stored in the flag word, after
 * which switched-off channels stop at the inline check. The other functions supply the pieces of a
 * line: quoted text, thread id and message name.
 */
#include "platform/pm/trace.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/pm/pmwin.h"
#include "platform/text/cp932.h"

namespace pm {
namespace trace {

std::atomic<unsigned> channels{~0u};

namespace {

const struct {
  const char* name;
  unsigned bits;
} channelNames[] = {
    {"msg", Msg}, {"post", Post}, {"call", Call}, {"modal", Modal}, {"dialog", Dialog},
    {"all", Msg | Post | Call | Modal | Dialog},
};

// Splits the list at commas and spaces. In "msg, post" the words are "msg", an empty one and
// "post"; empty and unknown words match no name and add no bits. A null list gives 0.
unsigned parse(const char* list) {
  unsigned bits = 0;
  std::string all = list ? list : "";
  size_t start = 0;
  while (start <= all.size()) {
    size_t end = all.find_first_of(", ", start);
    if (end == std::string::npos) end = all.size();
    std::string word = all.substr(start, end - start);
    for (const auto& c : channelNames)
      if (word == c.name) bits |= c.bits;
    start = end + 1;
  }
  return bits;
}

unsigned resolved() {
  // A static local is initialised exactly once even when several threads trace first at the same
  // moment; the others wait for the result.
  static const unsigned bits = [] {
    unsigned b = parse(std::getenv("KAPO_TRACE"));
    channels.store(b, std::memory_order_relaxed);
    return b;
  }();
  return bits;
}

const char* channelName(Channel channel) {
  // A single channel never equals the combined bits of "all", so that entry is not returned for
  // it.
  for (const auto& c : channelNames)
    if (c.bits == channel) return c.name;
  return "?";
}

}  // namespace

void print(Channel channel, const char* format, ...) {
  // The inline check may have passed only because the variable was not yet read, so the real bits
  // are tested again.
  if (!(resolved() & channel)) return;
  static std::mutex lock;
  char line[1024];
  va_list args;
  va_start(args, format);
  // Text beyond 1023 bytes is cut off, and the line still ends in a null.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // Formatting works on the caller's stack, so the lock covers only the writing and keeps lines of
  // different threads whole.
  std::lock_guard guard(lock);
  std::fprintf(stderr, "trace:%s:%ld: %s\n", channelName(channel), threadId(), line);
  std::fflush(stderr);
}

std::string text(const char* sjis) {
  return sjis ? "\"" + cp932::toUtf8Lossy(sjis) + "\"" : "(none)";
}

long threadId() {
  static thread_local long id = syscall(SYS_gettid);
  return id;
}

const char* messageName(unsigned long msg) {
  static const struct {
    ULONG msg;
    const char* name;
  } names[] = {
#define NAME(m) {m, #m}
      NAME(WM_NULL), NAME(WM_CREATE), NAME(WM_DESTROY), NAME(WM_ENABLE), NAME(WM_SHOW),
      NAME(WM_MOVE), NAME(WM_SIZE), NAME(WM_SETWINDOWPARAMS), NAME(WM_QUERYWINDOWPARAMS),
      NAME(WM_ACTIVATE), NAME(WM_SETFOCUS), NAME(WM_COMMAND), NAME(WM_SYSCOMMAND), NAME(WM_HELP),
      NAME(WM_PAINT), NAME(WM_TIMER), NAME(WM_CLOSE), NAME(WM_QUIT), NAME(WM_PRESPARAMCHANGED),
      NAME(WM_CONTROL), NAME(WM_VSCROLL), NAME(WM_HSCROLL), NAME(WM_INITMENU),
      NAME(WM_MENUSELECT), NAME(WM_MENUEND), NAME(WM_INITDLG), NAME(WM_UPDATEFRAME),
      NAME(WM_MINMAXFRAME), NAME(WM_SETICON), NAME(WM_QUERYICON), NAME(WM_SETACCELTABLE),
      NAME(WM_QUERYACCELTABLE), NAME(WM_ERASEBACKGROUND), NAME(WM_MOUSEMOVE), NAME(WM_CHAR),
      NAME(WM_CONTEXTMENU),
#undef NAME
  };
  for (const auto& n : names)
    if (n.msg == msg) return n.name;
  // The result stays valid only until the same thread asks for another unnamed message, so two
  // such names cannot be used in one trace line.
  static thread_local char number[24];
  if (msg >= WM_USER)
    std::snprintf(number, sizeof number, "WM_USER+%lu", msg - WM_USER);
  else
    std::snprintf(number, sizeof number, "0x%04lx", msg);
  return number;
}

}  // namespace trace
}  // namespace pm
