// A fresh directory for a test under /tmp, removed with everything in it afterwards; entered,
// it is the current directory meanwhile, so that the profiles and files a test makes go there.
// With KAPO_KEEP_TEST_FILES set it is left in place for a look afterwards.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

class ScratchDirectory {
 public:
  ScratchDirectory() = default;
  // Made at once; aborts when it cannot be made.
  explicit ScratchDirectory(const char* prefix) {
    if (!make(prefix)) std::abort();
  }
  ~ScratchDirectory() { leave(); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Makes /tmp/<prefix>-XXXXXX; false when it cannot be made.
  bool make(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return false;
    path_ = pattern;
    return true;
  }
  // Makes it and makes it the current directory until leave.
  bool enter(const char* prefix) {
    if (!make(prefix)) return false;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    return true;
  }
  // Back to the directory before enter, and the directory removed, also what a test made
  // unreadable or unwritable in it; false when something could not be removed.
  bool leave() {
    if (path_.empty()) return true;
    std::error_code ignored;
    if (!previous_.empty()) std::filesystem::current_path(previous_, ignored);
    bool removed = true;
    if (!std::getenv("KAPO_KEEP_TEST_FILES")) {
      std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
      for (auto it = std::filesystem::recursive_directory_iterator(
               path_, std::filesystem::directory_options::skip_permission_denied, ignored);
           it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
          std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                       std::filesystem::perm_options::add, ignored);
      }
      std::error_code error;
      removed = std::filesystem::remove_all(path_, error) != static_cast<std::uintmax_t>(-1);
    }
    path_.clear();
    previous_.clear();
    return removed;
  }

  const std::filesystem::path& path() const { return path_; }
  // The current directory before enter.
  const std::filesystem::path& previous() const { return previous_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // The names of everything directly in it, sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};
