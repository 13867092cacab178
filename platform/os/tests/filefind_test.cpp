/*
 * Checks the directory search calls and fileExists against a small tree of real files. The fixture
 * builds the tree anew for each test, and findOne wraps the one-entry search that most cases use.
 * Longer searches call DosFindFirst, DosFindNext and DosFindClose directly, in that order, and
 * follow the handle and the in-out count through them. Expected results depend on exactly which
 * entries the fixture makes, so a file added there can change wildcard and listing results
 * elsewhere.
 */
#include "platform/os/filefind.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/os/tests/temp_dir.h"

namespace {

// How the program asks whether a file exists.
APIRET findOne(const std::string& spec, ULONG attribute = FILE_NORMAL,
               FILEFINDBUF3* entry = nullptr) {
  unsigned char buffer[286];
  HDIR hdir = HDIR_SYSTEM;
  ULONG count = 1;
  // The count goes in as the most entries wanted and comes back as the number found. The system
  // handle must come back unchanged, so there is no handle of its own to close.
  APIRET rc = DosFindFirst(spec.c_str(), &hdir, attribute, buffer, sizeof buffer, &count,
                           FIL_STANDARD);
  if (rc == NO_ERROR) {
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(hdir, HDIR_SYSTEM);
    if (entry) std::memcpy(entry, buffer, sizeof buffer);
  }
  return rc;
}

}  // namespace

// At the top level four entries are normal files that have a code page 932 name: file.txt,
// other.log, ro.txt and the Japanese one. The others are there to be left out of a normal search.
class FileFindTest : public TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    writeRaw("file.txt", "12345");
    writeRaw("other.log", "");
    writeRaw(".hidden", "h");
    writeRaw(u8"日本語.txt", "j");
    writeRaw(u8"絵文字😀.txt", "e");  // no code page 932 form
    writeRaw("ro.txt", "r");
    ASSERT_EQ(chmod(path("ro.txt").c_str(), 0444), 0);
    ASSERT_EQ(mkdir(path("sub").c_str(), 0755), 0);
    // Nothing in this directory is a normal match, each entry for a different reason: a directory,
    // a dot file, a FIFO and a name that code page 932 cannot express. A plain "*" must therefore
    // come back with nothing.
    ASSERT_EQ(mkdir(path("onlyspecial").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(path("onlyspecial/dir.txt").c_str(), 0755), 0);
    writeRaw("onlyspecial/.x.txt", "");
    ASSERT_EQ(mkfifo(path("onlyspecial/pipe.txt").c_str(), 0644), 0);
    writeRaw(u8"onlyspecial/絵😀.txt", "");
  }
};

// The error tells what was wrong: a missing directory, or a file used as one, gives
// ERROR_PATH_NOT_FOUND; a good directory without a match gives ERROR_NO_MORE_FILES; a spec that
// cannot be converted gives ERROR_FILE_NOT_FOUND, even if the bad byte is in the directory part.
// Each '?' must use up one character: seven of them before ".txt" match nothing, as the longest
// such name here has four. Attributes widen a search, so "sub" is found only with FILE_DIRECTORY.
TEST_F(FileFindTest, WhatANormalFileSearchFinds) {
  struct Case {
    std::string spec;
    ULONG attribute;
    APIRET rc;
  } cases[] = {
      {"file.txt", FILE_NORMAL, NO_ERROR},
      {"ro.txt", FILE_NORMAL, NO_ERROR},  // read-only is still a normal file
      {"日本語.txt", FILE_NORMAL, NO_ERROR},
      {"missing.txt", FILE_NORMAL, ERROR_NO_MORE_FILES},
      {"FILE.TXT", FILE_NORMAL, ERROR_NO_MORE_FILES},  // names compare as Linux does
      {"sub", FILE_NORMAL, ERROR_NO_MORE_FILES},
      {"sub", FILE_DIRECTORY, NO_ERROR},
      {".hidden", FILE_NORMAL, ERROR_NO_MORE_FILES},
      {".hidden", FILE_HIDDEN, NO_ERROR},
      {"onlyspecial/pipe.txt", FILE_NORMAL, ERROR_NO_MORE_FILES},
      {"onlyspecial/pipe.txt", FILE_SYSTEM, NO_ERROR},
      {"nodir/file.txt", FILE_NORMAL, ERROR_PATH_NOT_FOUND},
      {"file.txt/x", FILE_NORMAL, ERROR_PATH_NOT_FOUND},
      {"sub/", FILE_NORMAL, ERROR_NO_MORE_FILES},
      // wildcards in the last component
      {"*.txt", FILE_NORMAL, NO_ERROR},
      {"f?le.txt", FILE_NORMAL, NO_ERROR},
      {"f*", FILE_NORMAL, NO_ERROR},
      {"*.log", FILE_NORMAL, NO_ERROR},
      {"*.ini", FILE_NORMAL, ERROR_NO_MORE_FILES},
      {"???????.txt", FILE_NORMAL, ERROR_NO_MORE_FILES},
      {"?本語.txt", FILE_NORMAL, NO_ERROR},  // '?' is one character, also a double-byte one
      {"??本語.txt", FILE_NORMAL, ERROR_NO_MORE_FILES},
      {"日*", FILE_NORMAL, NO_ERROR},
      {"*語.txt", FILE_NORMAL, NO_ERROR},
      {"s*", FILE_NORMAL, ERROR_NO_MORE_FILES},  // only the directory "sub"
      {"onlyspecial/*", FILE_NORMAL, ERROR_NO_MORE_FILES},
      {"onlyspecial/*.txt", FILE_HIDDEN | FILE_SYSTEM | FILE_DIRECTORY, NO_ERROR},
      {"no*dir/file.txt", FILE_NORMAL, ERROR_PATH_NOT_FOUND},
      {"nodir/*.txt", FILE_NORMAL, ERROR_PATH_NOT_FOUND},
      // names without a form on this system
      {"bad\xFF.txt", FILE_NORMAL, ERROR_FILE_NOT_FOUND},
      {"lone\x82", FILE_NORMAL, ERROR_FILE_NOT_FOUND},
      {"*\xFF", FILE_NORMAL, ERROR_FILE_NOT_FOUND},
      {"\x82/file.txt", FILE_NORMAL, ERROR_FILE_NOT_FOUND},
  };
  for (const Case& c : cases) EXPECT_EQ(findOne(path(c.spec), c.attribute), c.rc) << c.spec;
}

TEST_F(FileFindTest, ABareNameSearchesTheCurrentDirectory) {
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  // The current directory belongs to the whole process, so it must be put back for later tests.
  // The checks in between are EXPECTs, which do not leave the function when they fail, so the
  // second chdir is still reached.
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  EXPECT_EQ(findOne("file.txt"), NO_ERROR);
  EXPECT_EQ(findOne("*.log"), NO_ERROR);
  EXPECT_EQ(findOne("sub"), ERROR_NO_MORE_FILES);
  ASSERT_EQ(chdir(old), 0);
}

TEST_F(FileFindTest, FileExistsFindsNormalFilesOnly) {
  // What the saves ask before overwriting and the load before reading: a normal file, also a
  // read-only one or one matched by wildcards; no directory, hidden or system entry.
  const struct { std::string spec; bool exists; } cases[] = {
      {"file.txt", true},        {"ro.txt", true},         {"*.txt", true},
      {"f?le.*", true},          {"missing.txt", false},   {"sub", false},
      {".hidden", false},        {"onlyspecial/pipe.txt", false},
      {"s*", false},             {"nodir/file.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(fileExists(path(c.spec).c_str()), c.exists) << c.spec;
  EXPECT_FALSE(fileExists(""));

  // A bare name is looked for in the current directory.
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir_.c_str()), 0);
  // The same table must hold for relative specs, including those with a directory part.
  for (const auto& c : cases) EXPECT_EQ(fileExists(c.spec.c_str()), c.exists) << c.spec;
  ASSERT_EQ(chdir(old), 0);
}

TEST_F(FileFindTest, TheEntryDescribesTheFile) {
  FILEFINDBUF3 entry;
  ASSERT_EQ(findOne(path("file.txt"), FILE_NORMAL, &entry), NO_ERROR);
  EXPECT_STREQ(entry.achName, "file.txt");
  // The length leaves out the terminating NUL: "file.txt" is 8. The size is that of the content
  // "12345", 5 bytes.
  EXPECT_EQ(entry.cchName, 8);
  EXPECT_EQ(entry.cbFile, 5u);
  // Only these four bits must be clear; the mask leaves the other attribute bits open.
  EXPECT_EQ(entry.attrFile & (FILE_READONLY | FILE_HIDDEN | FILE_DIRECTORY | FILE_SYSTEM), 0u);
  EXPECT_EQ(entry.oNextEntryOffset, 0u);
  EXPECT_GE(entry.fdateLastWrite.year, 40);  // 2020 or later
  EXPECT_GE(entry.fdateLastWrite.month, 1);

  ASSERT_EQ(findOne(path("ro.txt"), FILE_NORMAL, &entry), NO_ERROR);
  EXPECT_EQ(entry.attrFile & FILE_READONLY, FILE_READONLY);
  ASSERT_EQ(findOne(path("日*"), FILE_NORMAL, &entry), NO_ERROR);
  EXPECT_STREQ(entry.achName, "日本語.txt");  // in code page 932
}

TEST_F(FileFindTest, SeveralEntriesComeInNameOrderAndTheSearchGoesOn) {
  std::vector<unsigned char> buffer(4096);
  HDIR hdir = HDIR_CREATE;
  // Two of the four matches are asked for, so that the search has to be continued through its
  // handle.
  ULONG count = 2;
  ASSERT_EQ(DosFindFirst(path("*").c_str(), &hdir, FILE_NORMAL, buffer.data(),
                         static_cast<ULONG>(buffer.size()), &count, FIL_STANDARD),
            NO_ERROR);
  // HDIR_CREATE is only a request; the call replaces it with a handle of the search's own, which
  // DosFindNext and DosFindClose then take.
  EXPECT_NE(hdir, HDIR_CREATE);
  EXPECT_NE(hdir, HDIR_SYSTEM);
  ASSERT_EQ(count, 2u);
  std::vector<std::string> names;
  // Walks the packed entries by oNextEntryOffset, which counts from the start of the current
  // entry.
  auto collect = [&](ULONG n) {
    size_t at = 0;
    for (ULONG i = 0; i < n; ++i) {
      FILEFINDBUF3 e;
      // An entry may start less than a whole FILEFINDBUF3 before the buffer's end, so the copy is
      // limited to the bytes that are left. Copying also avoids reading the structure at an
      // unaligned address.
      std::memcpy(&e, buffer.data() + at, std::min(sizeof e, buffer.size() - at));
      names.push_back(e.achName);
      // The chain must end exactly at the last counted entry: for n = 2 the first offset is
      // nonzero and the second is 0.
      EXPECT_EQ(e.oNextEntryOffset == 0, i + 1 == n);
      at += e.oNextEntryOffset;
    }
  };
  collect(count);

  // A system search in between does not disturb a search of its own handle.
  EXPECT_EQ(findOne(path("file.txt")), NO_ERROR);

  // More than remain: the call succeeds with the two that are left and must lower count to 2, or
  // collect would walk past the chain's end.
  count = 10;
  ASSERT_EQ(DosFindNext(hdir, buffer.data(), static_cast<ULONG>(buffer.size()), &count), NO_ERROR);
  collect(count);
  const std::vector<std::string> expected = {"file.txt", "other.log", "ro.txt", "日本語.txt"};
  EXPECT_EQ(names, expected);

  // Running out does not close the search: the handle stays valid until DosFindClose, and only
  // then do a second close and a further DosFindNext fail.
  count = 1;
  EXPECT_EQ(DosFindNext(hdir, buffer.data(), static_cast<ULONG>(buffer.size()), &count),
            ERROR_NO_MORE_FILES);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(DosFindClose(hdir), NO_ERROR);
  EXPECT_EQ(DosFindClose(hdir), ERROR_INVALID_HANDLE);
  count = 1;
  EXPECT_EQ(DosFindNext(hdir, buffer.data(), 4096, &count), ERROR_INVALID_HANDLE);
}

// Each call has one thing wrong and the rest valid, so the error can come only from that. count is
// set again before each call because the call may change it.
TEST_F(FileFindTest, ABufferTooSmallForOneEntryOrBadArgumentsAreRefused) {
  unsigned char small[40];
  HDIR hdir = HDIR_SYSTEM;
  ULONG count = 1;
  EXPECT_EQ(DosFindFirst(path("file.txt").c_str(), &hdir, FILE_NORMAL, small, sizeof small,
                         &count, FIL_STANDARD),
            ERROR_BUFFER_OVERFLOW);
  unsigned char buffer[286];
  count = 1;
  EXPECT_EQ(DosFindFirst(path("file.txt").c_str(), &hdir, FILE_NORMAL, buffer, sizeof buffer,
                         &count, 2),
            ERROR_INVALID_PARAMETER);
  // Asking for no entries is an error, not an empty success.
  count = 0;
  EXPECT_EQ(DosFindFirst(path("file.txt").c_str(), &hdir, FILE_NORMAL, buffer, sizeof buffer,
                         &count, FIL_STANDARD),
            ERROR_INVALID_PARAMETER);
  count = 1;
  EXPECT_EQ(DosFindFirst(nullptr, &hdir, FILE_NORMAL, buffer, sizeof buffer, &count, FIL_STANDARD),
            ERROR_INVALID_PARAMETER);
  // Neither of the two special values nor the handle of an open search, so it is refused although
  // the file exists.
  hdir = 0x7FFF0000;  // never handed out
  EXPECT_EQ(DosFindFirst(path("file.txt").c_str(), &hdir, FILE_NORMAL, buffer, sizeof buffer,
                         &count, FIL_STANDARD),
            ERROR_INVALID_HANDLE);
}
