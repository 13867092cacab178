/*
 * Exercises ProfileStore on scratch directories: what it keeps and lists, how it replaces the
 * file, and which bytes it refuses. Many checks read through a second store on the same path, so
 * the result cannot come from the writing object's own memory. A write goes to a temporary file
 * beside the profile and is renamed over it; a static hook lets a test stop it between the two
 * steps. Damaged inputs are derived from a good file or encoded from invalid contents, some with a
 * fresh checksum so that the structure itself must give them away.
 */
#include "platform/profile/ProfileStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

#include "platform/profile/tests/profile_files.h"

namespace {

using Contents = ProfileStore::Contents;

// The common CRC-32, one bit at a time: reflected polynomial, all ones at the start, inverted at
// the end; "123456789" gives 0xCBF43926. It shares no code with the store, so agreement between
// the two means something.
std::uint32_t crc32(const std::string& bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  // Unsigned matters: where char is signed, a byte such as 0x81 would be sign-extended and disturb
  // the upper 24 bits.
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// Replaces the checksum so that only the change under test is wrong.
std::string withChecksum(std::string bytes) {
  // Drops the last four bytes whatever they are, so the input needs at least four, and one already
  // cut short loses four more.
  bytes.resize(bytes.size() - 4);
  std::uint32_t c = crc32(bytes);
  // Lowest byte first, like the other numbers in the file.
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((c >> (8 * i)) & 0xFF));
  return bytes;
}

class ProfileStoreTest : public ::testing::Test {
protected:
  ScratchDirectory dir{"kapo-profile"};
  std::string path = dir.file("KAPO.INI");
};

TEST_F(ProfileStoreTest, ValuesRoundTripByteForByte) {
  const std::string values[] = {
      "",                                    // empty value
      "plain",                               //
      std::string("a\0b\0", 4),              // zero bytes inside and at the end
      "\x81\x84\xff\x80\x0d\x0a",            // Shift-JIS and high bytes, CR LF
      std::string(200000, '\x5c'),           // larger than one read
  };
  ProfileStore writer(path);
  // Each value gets its index as key, K0 to K4, which leaves K9 absent for the check below.
  for (std::size_t i = 0; i < std::size(values); ++i) writer.write("APP", "K" + std::to_string(i), values[i]);

  ProfileStore reader(path);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    auto v = reader.read("APP", "K" + std::to_string(i));
    ASSERT_TRUE(v) << i;
    EXPECT_EQ(*v, values[i]) << i;
  }
  EXPECT_FALSE(reader.read("APP", "K9"));
  EXPECT_FALSE(reader.read("OTHER", "K0"));
  // Names are bytes as well.
  writer.write(std::string("A\0p", 3), std::string("\x83\x4c\x81\x5b", 4), "v");
  EXPECT_EQ(reader.read(std::string("A\0p", 3), std::string("\x83\x4c\x81\x5b", 4)), "v");
  // A name cut at its zero byte would turn "A\0p" into "A" and be found here.
  EXPECT_FALSE(reader.read("A", std::string("\x83\x4c\x81\x5b", 4)));
}

TEST_F(ProfileStoreTest, ListsInOrderOfFirstWrite) {
  ProfileStore store(path);
  store.write("PMKAP", "QUOTE", "1");
  store.write("FORMAT", "WIDTH", "2");
  store.write("PMKAP", "FOOTER", "3");
  store.write("ABC", "Z", "4");
  store.write("PMKAP", "BBSNAME", "5");
  // Replacing a value keeps the position; only deleting and writing again moves a key or an
  // application to the end.
  store.write("PMKAP", "QUOTE", "replaced");  // keeps its place

  ProfileStore again(path);
  EXPECT_EQ(again.applications(), (std::vector<std::string>{"PMKAP", "FORMAT", "ABC"}));
  EXPECT_EQ(again.keys("PMKAP"), (std::vector<std::string>{"QUOTE", "FOOTER", "BBSNAME"}));
  EXPECT_EQ(again.read("PMKAP", "QUOTE"), "replaced");
  EXPECT_TRUE(again.keys("NONE").empty());

  // Deleted and written again: at the end.
  store.removeKey("PMKAP", "QUOTE");
  store.write("PMKAP", "QUOTE", "back");
  store.removeApplication("PMKAP");
  store.write("PMKAP", "X", "y");
  // This store was made before the deletions and still reports the state after them, since it
  // follows the file.
  EXPECT_EQ(again.keys("FORMAT"), (std::vector<std::string>{"WIDTH"}));
  // PMKAP was first; removed and made again, it comes after ABC, and none of its earlier keys
  // return with it.
  EXPECT_EQ(again.applications(), (std::vector<std::string>{"FORMAT", "ABC", "PMKAP"}));
  EXPECT_EQ(again.keys("PMKAP"), (std::vector<std::string>{"X"}));
}

TEST_F(ProfileStoreTest, DeletesKeysAndApplications) {
  ProfileStore store(path);
  store.write("A", "K1", "1");
  store.write("A", "K2", "2");
  store.write("B", "K1", "3");

  EXPECT_TRUE(store.removeKey("A", "K1"));
  EXPECT_FALSE(store.read("A", "K1"));
  EXPECT_EQ(store.read("A", "K2"), "2");
  // The same key name under another application is untouched.
  EXPECT_EQ(store.read("B", "K1"), "3");

  // The last key takes its application with it.
  EXPECT_TRUE(store.removeKey("A", "K2"));
  EXPECT_FALSE(store.containsApplication("A"));
  EXPECT_EQ(store.applications(), (std::vector<std::string>{"B"}));

  EXPECT_TRUE(store.removeApplication("B"));
  EXPECT_TRUE(store.applications().empty());
  EXPECT_TRUE(store.fileExists());  // an empty profile is still a profile
  EXPECT_NO_THROW(store.check());

  // Nothing to delete: nothing written, so no file appears.
  std::filesystem::remove(path);
  // False means there was nothing to delete. The store notices this before writing, so the removed
  // file does not come back.
  EXPECT_FALSE(store.removeKey("A", "K1"));
  EXPECT_FALSE(store.removeApplication("A"));
  EXPECT_FALSE(store.fileExists());
}

TEST_F(ProfileStoreTest, TwoStoresOnOneFileSeeEachOther) {
  ProfileStore first(path);
  ProfileStore second(path);
  first.write("APP", "K", "one");
  EXPECT_EQ(second.read("APP", "K"), "one");
  second.write("APP", "K", "two");  // same size, written at once: must still be seen
  EXPECT_EQ(first.read("APP", "K"), "two");
  second.write("APP", "L", "three");
  first.write("APP", "M", "four");  // built on the second's write, not on a stale copy
  // K, L and M together show that the first store read the file again before adding M; built on an
  // older copy, its write would have dropped L.
  EXPECT_EQ(second.keys("APP"), (std::vector<std::string>{"K", "L", "M"}));
  first.removeKey("APP", "K");
  EXPECT_FALSE(second.read("APP", "K"));
}

TEST_F(ProfileStoreTest, ConcurrentWritersLoseNothing) {
  constexpr int kPerThread = 40;
  // Each thread has its own store, so a lock inside one object would not help. Reading, changing
  // and replacing the file must be one step for all stores on the path, or one thread's rename
  // would discard a key the other had just added.
  auto writer = [this](const std::string& app) {
    ProfileStore store(path);
    for (int i = 0; i < kPerThread; ++i) store.write(app, std::to_string(i), app);
  };
  std::thread a(writer, "A"), b(writer, "B");
  // Both threads must be finished before the keys are counted, and a std::thread destroyed without
  // being joined ends the program.
  a.join();
  b.join();
  ProfileStore store(path);
  EXPECT_EQ(store.keys("A").size(), std::size_t(kPerThread));
  EXPECT_EQ(store.keys("B").size(), std::size_t(kPerThread));
}

TEST_F(ProfileStoreTest, MissingFileIsCreatedByTheFirstWrite) {
  ProfileStore store(path);
  EXPECT_FALSE(store.fileExists());
  EXPECT_TRUE(store.applications().empty());
  EXPECT_FALSE(store.read("A", "K"));
  EXPECT_FALSE(store.fileExists());  // reading creates nothing
  store.write("A", "K", "v");
  EXPECT_TRUE(store.fileExists());
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"KAPO.INI"}));  // no temporary file left

  // A missing directory is a write error, and nothing appears.
  ProfileStore nowhere(dir.file("missing/KAPO.INI"));
  // Reading under a missing directory looks just like reading a missing file: empty, without an
  // error.
  EXPECT_TRUE(nowhere.applications().empty());
  try {
    nowhere.write("A", "K", "v");
    FAIL() << "write into a missing directory succeeded";
  } catch (const ProfileError& e) {
    EXPECT_EQ(e.kind(), ProfileError::Kind::Io);
  }
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"KAPO.INI"}));
}

TEST_F(ProfileStoreTest, BareNameIsTakenFromTheCurrentDirectory) {
  std::filesystem::create_directory(dir.file("sub"));
  {
    CurrentDirectory cd(dir.file("sub"));
    ProfileStore store("KAPOBBS.INI");
    // canonical() resolves symbolic links, as the system does when it reports the current
    // directory; a plain comparison could fail where the scratch path goes through a link.
    EXPECT_EQ(store.path(), std::filesystem::canonical(dir.file("sub")).string() + "/KAPOBBS.INI");
    store.write("NIFTY", "FOOTER", "f");
  }
  EXPECT_TRUE(std::filesystem::exists(dir.file("sub/KAPOBBS.INI")));
  // Resolved when the store was made: a later change of directory does not move it.
  ProfileStore* store;
  {
    CurrentDirectory cd(dir.file("sub"));
    // On the heap so that the store outlives the block, and with it the change of directory it was
    // made under.
    store = new ProfileStore("KAPOBBS.INI");
  }
  EXPECT_EQ(store->read("NIFTY", "FOOTER"), "f");
  delete store;
}

TEST_F(ProfileStoreTest, WriteKeepsPermissionBits) {
  ProfileStore store(path);
  store.write("A", "K", "1");
  // chmod is not subject to the umask, so the mode is exactly 0640. The next write puts a new file
  // in place by renaming, so the bits have to be carried over to it.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  store.write("A", "K", "2");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type and keeps the permission and special bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ProfileStoreTest, InterruptedWriteLeavesTheOldFileWhole) {
  ProfileStore store(path);
  store.write("PMKAP", "QUOTE", "old");
  const std::string before = readFile(path);

  std::string seenTemp;
  // Gets the path of the finished temporary file; returning false makes write give up and throw.
  ProfileStore::setBeforeRenameHook([&](const std::string& temp) {
    seenTemp = temp;
    // The new contents are complete on disk before the rename.
    EXPECT_NE(readFile(temp).find("new"), std::string::npos);
    // In the same directory the rename stays within one file system, where it replaces the old
    // file in a single step.
    EXPECT_EQ(std::filesystem::path(temp).parent_path(), std::filesystem::path(path).parent_path());
    return false;
  });
  EXPECT_THROW(store.write("PMKAP", "QUOTE", "new"), ProfileError);
  ProfileStore::setBeforeRenameHook(nullptr);

  // Without this, a hook that was never called would go unnoticed, and its checks with it.
  EXPECT_FALSE(seenTemp.empty());
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(store.read("PMKAP", "QUOTE"), "old");
  // The failed write has also removed its temporary file.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"KAPO.INI"}));

  // A temporary file left by a crash changes nothing for readers and writers.
  writeFile(dir.file("KAPO.INI.~99999-0"), "half a profi");
  EXPECT_EQ(store.read("PMKAP", "QUOTE"), "old");
  store.write("PMKAP", "QUOTE", "new");
  EXPECT_EQ(ProfileStore(path).read("PMKAP", "QUOTE"), "new");
}

struct Damage {
  // Shown through SCOPED_TRACE, so that a failure inside the loop names its case.
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything and get the good
  // bytes as an argument.
  std::string (*make)(const std::string& good);
};

// The good file ends with the value "signature" and a four-byte checksum. "cut inside a value"
// removes six bytes, withChecksum four more, which leaves "sig" under a length of 9 with a valid
// checksum. The cases without withChecksum or encode keep whatever checksum bytes they end up
// with.
const Damage damages[] = {
    {"foreign text", [](const std::string&) { return std::string("[PMKAP]\r\nQUOTE=>\r\n"); }},
    {"empty file", [](const std::string&) { return std::string(); }},
    {"magic only", [](const std::string& g) { return g.substr(0, 8); }},
    {"cut short", [](const std::string& g) { return g.substr(0, g.size() - 1); }},
    {"cut inside a value", [](const std::string& g) { return withChecksum(g.substr(0, g.size() - 6)); }},
    {"flipped byte",
     [](const std::string& g) {
       std::string d = g;
       // Changes one bit and leaves the old checksum, which a CRC always detects.
       d[d.size() / 2] ^= 0x20;
       return d;
     }},
    {"trailing byte", [](const std::string& g) { return g + '\0'; }},
    {"later version",
     [](const std::string& g) {
       std::string d = g;
       // Offset 8 is the low byte of the version, right after the eight bytes of magic. With the
       // checksum made valid again, only the version can be the reason for refusal.
       d[8] = 2;
       return withChecksum(d);
     }},
    {"huge count",
     [](const std::string& g) {
       std::string d = g;
       // Offsets 12 to 15 hold the number of applications, now 4294967295. It must be measured
       // against the bytes present and end in NotProfile, not in an attempt to allocate that many.
       d[12] = d[13] = d[14] = d[15] = '\xff';
       return withChecksum(d);
     }},
    {"application twice",
     [](const std::string&) {
       // encode writes what it is given without looking for duplicates, so the rule has to be
       // enforced on reading.
       return ProfileStore::encode(Contents{{"A", {{"K", "1"}}}, {"A", {{"L", "2"}}}});
     }},
    {"key twice", [](const std::string&) { return ProfileStore::encode(Contents{{"A", {{"K", "1"}, {"K", "2"}}}}); }},
    {"application without keys", [](const std::string&) { return ProfileStore::encode(Contents{{"A", {}}}); }},
};

TEST_F(ProfileStoreTest, DamagedFileIsReportedAndNeverWritten) {
  ProfileStore good(dir.file("GOOD.INI"));
  good.write("PMKAP", "QUOTE", "\x81\x84");
  good.write("PMKAP", "FOOTER", "signature");
  const std::string goodBytes = readFile(good.path());

  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    const std::string bytes = damage.make(goodBytes);
    writeFile(path, bytes);
    // Constructing a store on damaged bytes does not throw; the error comes with the first call
    // that needs the contents.
    ProfileStore store(path);
    // Requires a ProfileError of the right kind. Any other exception type passes through the catch
    // and fails the test.
    auto expectNotProfile = [](auto&& call) {
      try {
        call();
        ADD_FAILURE() << "no error";
      } catch (const ProfileError& e) {
        EXPECT_EQ(e.kind(), ProfileError::Kind::NotProfile);
      }
    };
    expectNotProfile([&] { store.check(); });
    expectNotProfile([&] { store.read("PMKAP", "QUOTE"); });
    expectNotProfile([&] { store.applications(); });
    expectNotProfile([&] { store.write("PMKAP", "QUOTE", "x"); });
    expectNotProfile([&] { store.removeKey("PMKAP", "QUOTE"); });
    expectNotProfile([&] { store.removeApplication("PMKAP"); });
    // Compared after all six calls, so none of the three modifying ones may have touched the file.
    EXPECT_EQ(readFile(path), bytes);
  }
  // The refused writes left no temporary files behind either.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"GOOD.INI", "KAPO.INI"}));
}

TEST_F(ProfileStoreTest, ReadOnlyFileIsReadButNeverWrittenNorReplaced) {
  ProfileStore store(path);
  store.write("PMKAP", "QUOTE", "old");
  const std::string before = readFile(path);
  // A rename needs write permission on the directory only, so the system alone would let a
  // read-only file be replaced. The store has to look at the file's own mode.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(store.read("PMKAP", "QUOTE"), "old");
  // The unary plus turns each lambda into a function pointer; as closures they would have three
  // different types and could not share one initializer list.
  for (auto write : {+[](ProfileStore& s) { s.write("PMKAP", "QUOTE", "new"); },
                     +[](ProfileStore& s) { s.removeKey("PMKAP", "QUOTE"); },
                     +[](ProfileStore& s) { s.removeApplication("PMKAP"); }}) {
    try {
      write(store);
      ADD_FAILURE() << "a read-only profile was written";
    } catch (const ProfileError& e) {
      // Io and not NotProfile: the contents are good, and only the writing is refused.
      EXPECT_EQ(e.kind(), ProfileError::Kind::Io);
      EXPECT_EQ(e.reason(), "書き込みが許されていません（読み出し専用のファイルです）");
    }
  }
  EXPECT_EQ(readFile(path), before);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"KAPO.INI"}));
}

TEST_F(ProfileStoreTest, DirectoryIsNoProfile) {
  std::filesystem::create_directory(path);
  ProfileStore store(path);
  EXPECT_THROW(store.check(), ProfileError);
  // A directory under the profile's name is an error, unlike a missing file, which the first write
  // would create.
  EXPECT_THROW(store.write("A", "K", "v"), ProfileError);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(ProfileFormat, LayoutIsAsDocumented) {
  std::string bytes = ProfileStore::encode(Contents{{"AP", {{"K", std::string("v\0", 2)}}}});
  // Numbers take four bytes, lowest first, and each name or value follows its length. The explicit
  // sizes are needed because a string built from a bare literal would end at the first zero. The
  // parts add up to 8 + 4 + 4 + 6 + 4 + 5 + 6 = 37 bytes, so the whole is 41 with the checksum.
  const std::string expected = std::string("KAPOPRF\x1a", 8) + std::string("\1\0\0\0", 4) +  // magic, version
                               std::string("\1\0\0\0", 4) +                                  // one application
                               std::string("\2\0\0\0AP", 6) + std::string("\1\0\0\0", 4) +   // name, one key
                               std::string("\1\0\0\0K", 5) + std::string("\2\0\0\0v\0", 6);  // key, value
  ASSERT_EQ(bytes.size(), expected.size() + 4);
  EXPECT_EQ(bytes.substr(0, expected.size()), expected);
  // Recomputes the last four bytes with the CRC above; equality confirms both the checksum and its
  // byte order.
  EXPECT_EQ(bytes, withChecksum(bytes));
  Contents back = ProfileStore::decode(bytes);
  // An ASSERT, because the next line indexes the first element.
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].keys[0].value, std::string("v\0", 2));
}

}  // namespace
