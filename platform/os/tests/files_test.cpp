/*
 * Checks file opening, stat and error texts against real files in a temporary directory. The tests
 * write through openFile and compare the raw bytes on disk, or write raw bytes and read them
 * through a stream, so each direction of the line-end translation is tested by itself. Where a
 * failure is expected to set errno, it is cleared first so that a stale value cannot pass.
 */
#include "platform/os/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/os/tests/temp_dir.h"

class FilesTest : public TempDirTest {};

TEST_F(FilesTest, TextModeWritesCrLfAndBinaryModeWritesBytesAsTheyAre) {
  FILE* f = openFile(path("t.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  ASSERT_NE(fputs("one\ntwo\n\r", f), EOF);
  ASSERT_EQ(fclose(f), 0);
  EXPECT_EQ(readRaw("t.txt"), "one\r\ntwo\r\n\r");

  f = openFile(path("t.txt").c_str(), "a");
  ASSERT_NE(f, nullptr);
  fputs("three\n", f);
  fclose(f);
  EXPECT_EQ(readRaw("t.txt"), "one\r\ntwo\r\n\rthree\r\n");

  f = openFile(path("b.txt").c_str(), "ab");
  ASSERT_NE(f, nullptr);
  fputs("x\r\ny\n", f);
  fclose(f);
  EXPECT_EQ(readRaw("b.txt"), "x\r\ny\n");
}

TEST_F(FilesTest, TextModeReadsCrLfAsLfAlsoAcrossBufferEnds) {
  // Lines of varying length put CR LF pairs on every side of the stream's buffer ends.
  std::string onDisk, expected;
  // Lengths run from 0 to 36. With the tail added below this makes 59,957 bytes on disk and 56,957
  // as read, once the 3,000 paired CRs are dropped.
  for (int i = 0; i < 3000; ++i) {
    std::string line(static_cast<size_t>(i % 37), static_cast<char>('a' + i % 26));
    onDisk += line + "\r\n";
    expected += line + "\n";
  }
  // Neither CR here has an LF after it, so both must survive; the second also ends the file, where
  // reading ahead finds nothing.
  onDisk += "lone\rCR\r";
  expected += "lone\rCR\r";
  writeRaw("r.txt", onDisk);

  FILE* f = openFile(path("r.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  std::string got;
  char buf[100];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) got.append(buf, n);
  // fread returns 0 on an error as well as at the end of the file, so the loop alone cannot tell
  // them apart.
  EXPECT_FALSE(ferror(f));
  fclose(f);
  EXPECT_EQ(got, expected);

  f = openFile(path("r.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(fseek(f, 0, SEEK_END), 0);
  EXPECT_EQ(ftell(f), static_cast<long>(onDisk.size()));
  fclose(f);
}

TEST_F(FilesTest, ACodePage932NameIsTheUtf8NameOnDisk) {
  const std::string name = path("日本語.txt");  // code page 932 in the program
  FILE* f = openFile(name.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  fputs("x", f);
  fclose(f);
  EXPECT_EQ(readRaw(u8"日本語.txt"), "x");

  struct stat st;
  ASSERT_EQ(statFile(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 1);
  std::string utf8;
  ASSERT_TRUE(systemPath(name.c_str(), utf8));
  EXPECT_EQ(utf8, path(u8"日本語.txt"));
}

TEST_F(FilesTest, AMissingOrUnconvertibleNameFailsWithEnoent) {
  // The first name converts but does not exist. The others do not convert: 0xFF is no character,
  // and 0x82 begins a double-byte one that has no valid second byte here.
  for (const std::string& name :
       {path("missing.txt"), path("bad\xFF.txt"), path("lone\x82"), path("a\x82/b.txt")}) {
    errno = 0;
    EXPECT_EQ(openFile(name.c_str(), "r"), nullptr) << name;
    EXPECT_EQ(errno, ENOENT) << name;
    errno = 0;
    struct stat st;
    EXPECT_EQ(statFile(name.c_str(), &st), -1) << name;
    EXPECT_EQ(errno, ENOENT) << name;
  }
  std::string utf8;
  EXPECT_FALSE(systemPath("bad\xFF", utf8));
  EXPECT_FALSE(systemPath(nullptr, utf8));
  // Creating a file of such a name fails the same way, rather than making a different name.
  errno = 0;
  EXPECT_EQ(openFile(path("new\xFF.txt").c_str(), "w"), nullptr);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FilesTest, ModesTheRuntimeDoesNotKnowAreRefused) {
  // The empty mode has no letter to start from, "x" starts with an unknown one, and the last two
  // fail at their second letter.
  for (const char* mode : {"", "x", "rq", "wz"}) {
    errno = 0;
    EXPECT_EQ(openFile(path("m.txt").c_str(), mode), nullptr) << mode;
    EXPECT_EQ(errno, EINVAL) << mode;
  }
}

TEST_F(FilesTest, AFailedWriteIsReported) {
  for (const char* mode : {"w", "wb"}) {
    FILE* f = openFile("/dev/full", mode);
    ASSERT_NE(f, nullptr) << mode;
    // Without a buffer the write happens inside fputs, so its result shows the failure; with one
    // it could surface as late as fclose.
    setvbuf(f, nullptr, _IONBF, 0);
    EXPECT_EQ(fputs("text\n", f), EOF) << mode;
    EXPECT_TRUE(ferror(f)) << mode;
    fclose(f);
  }
}

TEST(StrError, NameColonDescriptionAndLineFeed) {
  errno = ENOENT;
  EXPECT_STREQ(_strerror("LOG.TXT"), "LOG.TXT: No such file or directory\n");
  errno = EACCES;
  EXPECT_STREQ(_strerror("ログ.TXT"), "ログ.TXT: Permission denied\n");
  EXPECT_EQ(errno, EACCES);  // the text leaves the error number alone
  errno = ENOENT;
  EXPECT_STREQ(_strerror(nullptr), "No such file or directory\n");
  // An empty name is treated like null, so the text does not start with a bare ": ".
  EXPECT_STREQ(_strerror(""), "No such file or directory\n");
}
