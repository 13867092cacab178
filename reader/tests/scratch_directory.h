// A fresh directory that is the current one while a test runs: the profiles, saved files and
// help library a test makes go there, and leaving it restores the directory before and removes
// it with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class ScratchDirectory {
 public:
  // Makes /tmp/<prefix>-XXXXXX and enters it; false when it cannot be made.
  bool enter(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return false;
    previous_ = std::filesystem::current_path();
    path_ = pattern;
    std::filesystem::current_path(path_);
    return true;
  }
  void leave() {
    if (path_.empty()) return;
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    path_.clear();
  }
  ~ScratchDirectory() { leave(); }

  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& previous() const { return previous_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};
