/*
 * Checks _splitpath and _makepath through tables of paths and expected parts. The split tests fix
 * where a path is cut and how an overlong name is shortened, and the join tests fix which
 * separators are added. The last test feeds the parts of one call into the other, so the two must
 * agree on who keeps the slash and the dot.
 */
#include "platform/os/path.h"

#include <gtest/gtest.h>

#include <string>

TEST(SplitPath, Parts) {
  // The directory keeps its trailing slash and the extension its dot, so dir, fname and ext put
  // together give the path again.
  struct Case {
    const char* path;
    const char* dir;
    const char* fname;
    const char* ext;
  } cases[] = {
      {"/home/kapo/A.TXT", "/home/kapo/", "A", ".TXT"},
      {"A.TXT", "", "A", ".TXT"},
      {"mail/log.tar.gz", "mail/", "log.tar", ".gz"},
      {"/a.b/c", "/a.b/", "c", ""},
      {"dir/", "dir/", "", ""},
      {"/", "/", "", ""},
      {"", "", "", ""},
      {"a.", "", "a", "."},
      {"dir/.profile", "dir/", ".profile", ""},  // a leading dot starts no extension
      {"..", "", "..", ""},
      {"/x/.kapo.ini", "/x/", ".kapo", ".ini"},
      {"/ログ/ソフト.TXT", "/ログ/", "ソフト", ".TXT"},  // "ソ" ends in the byte of '\'
      {"C:\\MAIL\\A.TXT", "", "C:\\MAIL\\A", ".TXT"},  // no drives and no '\' separators
  };
  for (const Case& c : cases) {
    // The "?" would survive a call that leaves the drive unwritten, so the check proves an empty
    // string was stored.
    char drive[_MAX_DRIVE] = "?", dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, "") << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(fname, c.fname) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
}

TEST(SplitPath, NullOutputsAreSkipped) {
  char ext[_MAX_EXT];
  _splitpath("/d/name.ext", nullptr, nullptr, nullptr, ext);
  EXPECT_STREQ(ext, ".ext");
}

TEST(SplitPath, ALongNameIsCutAtACharacterBoundary) {
  // 127 double-byte characters fill 254 of the 255 bytes; the 128th does not fit whole.
  std::string name;
  for (int i = 0; i < 128; ++i) name += "漢";
  char fname[_MAX_FNAME];
  _splitpath(("/d/" + name + ".TXT").c_str(), nullptr, nullptr, fname, nullptr);
  // A cut at 255 bytes would keep only the first half of the 128th character.
  EXPECT_EQ(std::string(fname), name.substr(0, 254));

  // Single-byte characters have no pair to keep whole, so they fill the buffer up to its
  // terminator.
  std::string single(400, 'x');
  _splitpath(single.c_str(), nullptr, nullptr, fname, nullptr);
  EXPECT_EQ(std::string(fname), single.substr(0, _MAX_FNAME - 1));
}

TEST(MakePath, Joins) {
  struct Case {
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
    const char* path;
  } cases[] = {
      {"", "/home/kapo/", "*", ".TXT", "/home/kapo/*.TXT"},
      {"", "/home/kapo", "*", "TXT", "/home/kapo/*.TXT"},
      {"", "", "A", "", "A"},
      {nullptr, nullptr, "A", nullptr, "A"},
      {"C:", "mail/", "A", ".LOG", "mail/A.LOG"},  // drives do not exist
      {"", "/ログ/", "*", ".TXT", "/ログ/*.TXT"},
      {"", "/", "", "", "/"},
  };
  for (const Case& c : cases) {
    char path[_MAX_PATH];
    _makepath(path, c.drive, c.dir, c.fname, c.ext);
    EXPECT_STREQ(path, c.path);
  }
}

// The save dialogs start in the last file's directory with the pattern of its extension.
TEST(MakePath, RebuildsASplitPathWithAnotherName) {
  // "B.LOG" has an empty directory, where an added slash would turn it into "/B.LOG".
  for (const char* path : {"/home/kapo/A.TXT", "rel/dir/log.tar.gz", "B.LOG", "/ログ/表.TXT"}) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT], out[_MAX_PATH];
    _splitpath(path, drive, dir, fname, ext);
    _makepath(out, drive, dir, fname, ext);
    EXPECT_STREQ(out, path);
  }
  char dir[_MAX_DIR], ext[_MAX_EXT], out[_MAX_PATH];
  _splitpath("/home/kapo/mail/A.TXT", nullptr, dir, nullptr, ext);
  _makepath(out, "", dir, "*", ext);
  EXPECT_STREQ(out, "/home/kapo/mail/*.TXT");
}
