// A fresh directory for each test (a scratch directory, not entered), and its files read and
// written raw.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "testing/scratch_directory.h"

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch_.make("kapo-os"));
    dir_ = scratch_.path().string();
  }
  void TearDown() override { scratch_.leave(); }
  // The path of name (UTF-8 or ASCII) in the directory.
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  void writeRaw(const std::string& utf8Name, const std::string& bytes) const {
    std::ofstream(path(utf8Name), std::ios::binary) << bytes;
  }
  std::string readRaw(const std::string& utf8Name) const {
    std::ifstream in(path(utf8Name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ScratchDirectory scratch_;
  std::string dir_;
};
