// A fresh directory for a test, removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kapo-os-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(dir_, ec);
  }
  // The path of name (UTF-8 or ASCII) in the directory.
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void writeRaw(const std::string& utf8Name, const std::string& bytes) const {
    std::ofstream(path(utf8Name), std::ios::binary) << bytes;
  }
  std::string readRaw(const std::string& utf8Name) const {
    std::ifstream in(path(utf8Name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string dir_;
};
