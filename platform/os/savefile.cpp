#include "platform/os/savefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/os/files.h"

namespace {

// 0 when path may be saved onto: it does not exist, or it is a regular file that may be
// written; otherwise the errno to refuse it with.
int checkSaveTarget(const std::string& path, struct stat& st, bool& exists) {
  exists = false;
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  exists = true;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) return EACCES;
  return 0;
}

// Opens without waiting (a FIFO put in the target's place meanwhile must not hold the save
// up) and makes sure that a regular file was opened.
int openRegular(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::string directoryOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a symbolic link names, so that the link stays when the file is replaced.
std::string linkTarget(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return path;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

}  // namespace

SaveFile::SaveFile(const char* path, const char* mode) {
  const bool binary = mode && (mode[0] == 'w' || mode[0] == 'a') && mode[1] == 'b';
  std::string utf8;
  if (!mode || (mode[0] != 'w' && mode[0] != 'a') || (mode[1] && !binary && mode[1] != 't') ||
      (mode[1] && mode[2])) {
    error_ = EINVAL;
  } else if (!systemPath(path, utf8)) {
    error_ = ENOENT;
  } else {
    append_ = mode[0] == 'a';
    const int fd = append_ ? openForAppend(utf8) : openReplacement(utf8);
    if (fd < 0 || (fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0)) < 0) {
      error_ = errno;
      if (fd >= 0) ::close(fd);
      undo();
    } else if (!(stream_ = streamOverFile(fd, append_ ? "a" : "w", binary))) {
      error_ = errno;
      undo();
    }
  }
  errno = error_;
}

SaveFile::~SaveFile() {
  if (stream_ || fd_ >= 0) undo();
}

int SaveFile::openForAppend(const std::string& path) {
  struct stat st;
  bool exists;
  if (int refused = checkSaveTarget(path, st, exists)) {
    errno = refused;
    return -1;
  }
  target_ = path;
  if (!exists) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      created_ = fd >= 0;
      return fd;
    }
  }
  int fd = openRegular(path, O_WRONLY | O_APPEND);
  if (fd >= 0 && ::fstat(fd, &st) == 0) oldSize_ = st.st_size;
  return fd;
}

int SaveFile::openReplacement(const std::string& path) {
  target_ = linkTarget(path);
  struct stat st;
  bool exists;
  if (int refused = checkSaveTarget(target_, st, exists)) {
    errno = refused;
    return -1;
  }
  // A name of our own beside the file; O_EXCL keeps two savers off one new file.
  static std::atomic<unsigned> counter{0};
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp_ = target_ + ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    temp_.clear();
    // A directory that takes no new file, with a file in it that may be written.
    if (!exists || (errno != EACCES && errno != EPERM)) return -1;
    return openRegular(target_, O_WRONLY | O_TRUNC);
  }
  if (exists) {
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only the superuser may give a file away; the new file stays the user's.
    }
    ::fchmod(fd, st.st_mode & 07777);
  }
  return fd;
}

bool SaveFile::commit() {
  if (!stream_) return false;
  // The stream keeps no errno of a write that failed before.
  int failure = std::ferror(stream_) ? EIO : 0;
  if (!failure && std::fflush(stream_) != 0) failure = errno;
  if (!failure && ::fsync(fd_) != 0) failure = errno;
  FILE* stream = stream_;
  stream_ = nullptr;
  if (std::fclose(stream) != 0 && !failure) failure = errno;
  if (!failure && !temp_.empty()) {
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
      failure = errno;
    } else {
      temp_.clear();
      // Make the rename itself durable; the new file is complete either way.
      int dir = ::open(directoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
      }
    }
  }
  if (failure) {
    error_ = failure;
    undo();
    errno = failure;
    return false;
  }
  ::close(fd_);
  fd_ = -1;
  return true;
}

void SaveFile::undo() {
  // Whatever the stream still holds is given up: the file goes back to its old bytes.
  if (stream_) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (append_ && created_) {
    ::unlink(target_.c_str());
  } else if (append_ && fd_ >= 0) {
    if (::ftruncate(fd_, oldSize_) != 0) {
      // Nothing more can be done for the file here; the failure is reported all the same.
    }
  } else if (!temp_.empty()) {
    ::unlink(temp_.c_str());
  }
  temp_.clear();
  created_ = false;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}
