/*
 * Checks from outside that a SaveFile changes its target only through a successful commit(). The
 * tests write through stream(), then compare raw bytes, mode bits and the names in the directory,
 * so that a leftover helper file shows as well as damaged content. save() carries the runs that
 * should succeed; the failed, dropped and refused saves use SaveFile directly, because they look
 * at its state between the steps.
 */
#include "platform/os/savefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "platform/os/tests/temp_dir.h"
#include "platform/os/tests/tiny_filesystem.h"

namespace {

std::set<std::string> namesIn(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

// Writes text through a save of mode onto path and commits it.
bool save(const std::string& path, const char* mode, const std::string& text) {
  SaveFile file(path.c_str(), mode);
  if (!file.stream()) return false;
  // The count written is ignored, since a failed write must show in the result of commit().
  std::fwrite(text.data(), 1, text.size(), file.stream());
  return file.commit();
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // Drops the file type bits, so the result compares directly with a mode such as 0604.
  return st.st_mode & 07777;
}

class SaveFileTest : public TempDirTest {};

TEST(SaveFileFullDisk, AFailedOverwriteOrAppendLeavesTheOldFileByteForByte) {
  struct Case {
    const char* mode;
    bool oldFile;
  };
  for (const Case c : {Case{"w", true}, Case{"wb", true}, Case{"a", true}, Case{"ab", true},
                       Case{"w", false}, Case{"a", false}}) {
    SCOPED_TRACE(std::string(c.mode) + (c.oldFile ? " onto an old file" : " onto no file"));
    TinyFileSystem disk(256 * 1024);
    if (!disk.available()) GTEST_SKIP() << "no file system can be mounted here";
    std::string old;
    for (int i = 0; old.size() < 10800; ++i) old += "line " + std::to_string(i) + "\r\n";
    // With 4096-byte blocks, 10800 bytes take two full blocks and 2608 bytes of a third. The 1488
    // bytes left there stay writable on a full disk, so an append made in place would alter the
    // old file before it failed.
    old.resize(10800);
    if (c.oldFile) disk.write("ALL.DOC", old);
    disk.fill();
    // Listed after fill(), so that the filler's own file counts as already there.
    const auto before = namesIn(disk.path(""));

    SaveFile file(disk.path("ALL.DOC").c_str(), c.mode);
    ASSERT_NE(file.stream(), nullptr);
    const std::string text(20000, 'x');
    std::fwrite(text.data(), 1, text.size(), file.stream());
    EXPECT_FALSE(file.commit());
    EXPECT_NE(file.error(), 0);

    if (c.oldFile) {
      EXPECT_EQ(disk.read("ALL.DOC"), old);
    }
    EXPECT_EQ(namesIn(disk.path("")), before);  // nothing new is left behind
  }
}

TEST_F(SaveFileTest, AReplacedFileKeepsItsModeAndItsLinkANewOneTakesTheUmask) {
  writeRaw("old.txt", "old\r\n");
  ::chmod(path("old.txt").c_str(), 0604);
  std::filesystem::create_symlink(path("old.txt"), path("link.txt"));
  ASSERT_TRUE(save(path("link.txt"), "w", "one\ntwo\n"));
  EXPECT_EQ(readRaw("old.txt"), "one\r\ntwo\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(path("link.txt")));
  EXPECT_EQ(modeOf(path("old.txt")), 0604u);

  // A new file starts from 0666; without the bits of 027 that leaves 0640.
  const mode_t mask = ::umask(027);
  ASSERT_TRUE(save(path("new.txt"), "wb", "a\nb"));
  ::umask(mask);
  EXPECT_EQ(readRaw("new.txt"), "a\nb");
  EXPECT_EQ(modeOf(path("new.txt")), 0640u);

  // Only the appended text is translated: its \n gains a \r, while the bare \n written before in
  // mode wb stays.
  ASSERT_TRUE(save(path("new.txt"), "a", "c\n"));
  EXPECT_EQ(readRaw("new.txt"), "a\nbc\r\n");
  EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"old.txt", "link.txt", "new.txt"}));
}

TEST_F(SaveFileTest, ASaveNotCommittedLeavesTheFileAsItWas) {
  writeRaw("f.txt", "kept");
  for (const char* mode : {"w", "a"}) {
    SCOPED_TRACE(mode);
    {
      // The inner block ends the SaveFile without a commit, so its destructor has run before the
      // checks.
      SaveFile file(path("f.txt").c_str(), mode);
      ASSERT_NE(file.stream(), nullptr);
      std::fputs("lost", file.stream());
    }
    EXPECT_EQ(readRaw("f.txt"), "kept");
    EXPECT_EQ(namesIn(dir_), std::set<std::string>{"f.txt"});
  }
}

TEST_F(SaveFileTest, ATargetThatIsNoWritableRegularFileIsRefusedAtOnceAndLeftAlone) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(path("dir"));
  writeRaw("readonly.txt", "kept");
  ::chmod(path("readonly.txt").c_str(), 0444);
  // A save that waits for a reader of the FIFO would hang here; end the test instead.
  std::signal(SIGALRM, SIG_DFL);
  ::alarm(10);
  struct Case {
    std::string path;
    int error;
  };
  // Renaming a new file over readonly.txt would need only a writable directory, so EACCES has to
  // come from looking at the target itself.
  for (const Case& c : {Case{path("fifo"), EINVAL}, Case{path("dir"), EISDIR},
                        Case{"/dev/null", EINVAL}, Case{path("readonly.txt"), EACCES}}) {
    for (const char* mode : {"w", "ab"}) {
      SCOPED_TRACE(c.path + " " + mode);
      SaveFile file(c.path.c_str(), mode);
      EXPECT_EQ(file.stream(), nullptr);
      EXPECT_EQ(file.error(), c.error);
      EXPECT_FALSE(file.commit());
    }
  }
  ::alarm(0);
  EXPECT_EQ(readRaw("readonly.txt"), "kept");
  EXPECT_EQ(modeOf(path("readonly.txt")), 0444u);
  EXPECT_EQ(namesIn(dir_), (std::set<std::string>{"fifo", "dir", "readonly.txt"}));
}

}  // namespace
