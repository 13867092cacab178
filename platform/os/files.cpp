/*
 * Opens files as stdio streams and reports on them by path. openFile checks the mode, translates
 * the path with systemPath and opens a descriptor; streamOverFile then wraps it directly in binary
 * mode, or for text mode in a cookie stream whose callbacks convert line ends through a TextFile.
 * That TextFile lives until textClose deletes it.
 */
#include "platform/os/files.h"

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Text mode: a stream over the descriptor that turns LF into CR LF on the way out and
// CR LF into LF on the way in.
struct TextFile {
  int fd;
  int pending = -1;  // a byte read ahead after a CR, not yet handed out
  std::vector<char> raw;
};

ssize_t readSome(int fd, char* p, size_t n) {
  ssize_t r;
  do {
    r = ::read(fd, p, n);
  } while (r < 0 && errno == EINTR);
  return r;
}

// Translation only shrinks the bytes read, so they always fit the caller's buffer.
ssize_t textRead(void* cookie, char* buf, size_t size) {
  auto* f = static_cast<TextFile*>(cookie);
  if (size == 0) return 0;
  f->raw.resize(size);
  size_t n = 0;
  if (f->pending >= 0) {
    // The byte read ahead goes through the loop again, so if it is a CR it can still pair with a
    // following LF.
    f->raw[n++] = static_cast<char>(f->pending);
    f->pending = -1;
  }
  ssize_t r = readSome(f->fd, f->raw.data() + n, size - n);
  // A read error is held back while a byte is waiting, so that byte is delivered first.
  if (r < 0 && n == 0) return -1;
  if (r > 0) n += static_cast<size_t>(r);
  size_t out = 0;
  for (size_t i = 0; i < n; ++i) {
    if (f->raw[i] != '\r') {
      buf[out++] = f->raw[i];
    } else if (i + 1 < n) {
      if (f->raw[i + 1] == '\n') ++i;
      buf[out++] = f->raw[i];
    } else {
      // A CR at the end of what was read: its partner may follow.
      char next;
      if (readSome(f->fd, &next, 1) == 1) {
        if (next == '\n') {
          buf[out++] = '\n';
          continue;
        }
        // Stored unsigned, so that byte 0xFF does not become -1, the mark for none.
        f->pending = static_cast<unsigned char>(next);
      }
      buf[out++] = '\r';
    }
  }
  return static_cast<ssize_t>(out);
}

bool writeAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

ssize_t textWrite(void* cookie, const char* buf, size_t size) {
  auto* f = static_cast<TextFile*>(cookie);
  std::string out;
  out.reserve(size + size / 8);
  for (size_t i = 0; i < size; ++i) {
    if (buf[i] == '\n') out += '\r';
    out += buf[i];
  }
  // Reports the caller's byte count, not the larger number written: "a\n" puts out 3 bytes but
  // returns 2.
  return writeAll(f->fd, out.data(), out.size()) ? static_cast<ssize_t>(size) : -1;
}

int textSeek(void* cookie, off64_t* offset, int whence) {
  auto* f = static_cast<TextFile*>(cookie);
  off64_t target = *offset;
  // With one byte read ahead, the descriptor at 11 means the reader is at 10, so a relative move
  // of 0 becomes -1.
  if (whence == SEEK_CUR && f->pending >= 0) --target;  // the byte read ahead is not handed out
  off64_t pos = ::lseek64(f->fd, target, whence);
  if (pos < 0) return -1;
  f->pending = -1;
  *offset = pos;
  return 0;
}

int textClose(void* cookie) {
  auto* f = static_cast<TextFile*>(cookie);
  int rc = ::close(f->fd);
  delete f;
  return rc;
}

}  // namespace

FILE* openFile(const char* path, const char* mode) {
  if (!mode || !*mode) {
    errno = EINVAL;
    return nullptr;
  }
  int flags = 0;
  switch (mode[0]) {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return nullptr;
  }
  bool binary = false;
  std::string stdioMode(1, mode[0]);
  for (const char* m = mode + 1; *m; ++m) {
    switch (*m) {
      // Replaces the access mode but keeps the creation flags: "w+" becomes O_RDWR | O_CREAT |
      // O_TRUNC.
      case '+': flags = (flags & ~(O_RDONLY | O_WRONLY)) | O_RDWR; stdioMode += '+'; break;
      case 'b': binary = true; break;
      case 't': break;
      default: errno = EINVAL; return nullptr;
    }
  }
  std::string utf8;
  if (!systemPath(path, utf8)) {
    errno = ENOENT;
    return nullptr;
  }
  int fd = ::open(utf8.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return streamOverFile(fd, stdioMode.c_str(), binary);
}

// Takes over fd in either case: the stream closes it later, or it is closed here on failure, with
// errno kept from the failed call.
FILE* streamOverFile(int fd, const char* stdioMode, bool binary) {
  if (binary) {
    FILE* f = ::fdopen(fd, stdioMode);
    if (!f) {
      int e = errno;
      ::close(fd);
      errno = e;
    }
    return f;
  }
  auto* cookie = new TextFile;
  cookie->fd = fd;
  FILE* f = ::fopencookie(cookie, stdioMode,
                          cookie_io_functions_t{textRead, textWrite, textSeek, textClose});
  if (!f) {
    int e = errno;
    ::close(fd);
    // textClose never runs for a stream that was not made, so the cookie is freed here.
    delete cookie;
    errno = e;
  }
  return f;
}

int statFile(const char* path, struct stat* status) {
  std::string utf8;
  if (!systemPath(path, utf8)) {
    errno = ENOENT;
    return -1;
  }
  return ::stat(utf8.c_str(), status);
}

char* _strerror(const char* name) {
  thread_local std::string text;
  const int err = errno;
  static locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
  const char* description = cLocale ? ::strerror_l(err, cLocale) : "Unknown error";
  text.clear();
  if (name && *name) {
    text = name;
    text += ": ";
  }
  text += description;
  text += '\n';
  errno = err;
  // Points into the thread's own buffer, valid until its next call here. With name "open" and
  // ENOENT the text is "open: No such file or directory" and a newline.
  return text.data();
}
