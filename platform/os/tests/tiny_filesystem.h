// A file system of a few blocks for tests of full disks: a tmpfs mounted on a fresh directory,
// seen only by the calling thread. The mount lives in a mount namespace of that thread's own
// (for the superuser), or of a new user namespace (for others, in a process that has no second
// thread yet); where neither may be made, available() is false and the test is skipped.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

class TinyFileSystem {
 public:
  explicit TinyFileSystem(std::size_t bytes) {
    char pattern[] = "/tmp/kapo-tinyfs-XXXXXX";
    if (!ownMountNamespace() || !mkdtemp(pattern)) return;
    dir_ = pattern;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  ~TinyFileSystem() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    if (!dir_.empty()) ::rmdir(dir_.c_str());
  }
  TinyFileSystem(const TinyFileSystem&) = delete;
  TinyFileSystem& operator=(const TinyFileSystem&) = delete;

  bool available() const { return mounted_; }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Takes every block still free with a file of its own, so the next write finds the disk full.
  void fill() const {
    int fd = ::open(path(".filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    static const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    // A last part block, down to single bytes.
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
  }

 private:
  static bool ownMountNamespace() {
    static thread_local int state = -1;
    if (state >= 0) return state == 1;
    state = 0;
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS) != 0) {
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
      std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    // Mounts made from here on stay out of the machine's own namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    state = 1;
    return true;
  }

  std::string dir_;
  bool mounted_ = false;
};
