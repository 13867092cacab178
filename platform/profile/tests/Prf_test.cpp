/*
 * Drives the Prf calls through handles on scratch files and compares return values, buffers and
 * sizes with exact numbers, reading the file itself back where its bytes matter. The fixture opens
 * a handle before each test and closes it afterwards, so a test starts with an open profile whose
 * file does not exist yet. String queries count the terminating zero in what they return, while
 * data queries report through an in/out length and a success flag. HINI_PROFILE is tested apart,
 * because its answers come from a process-wide provider function and not from a file.
 */
#include "platform/profile/Prf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include "platform/profile/ProfileStore.h"
#include "platform/profile/SystemProfile.h"
#include "platform/profile/tests/profile_files.h"

namespace {

constexpr HAB hab = 1;

// Members are built in declaration order: dir has to come before path, which is derived from it,
// and both exist when SetUp opens the handle. TearDown closes the handle while dir is still alive.
class PrfTest : public ::testing::Test {
protected:
  void SetUp() override {
    hini = PrfOpenProfile(hab, path.c_str());
    ASSERT_NE(hini, 0u);
  }
  void TearDown() override {
    // A failed ASSERT in SetUp skips the test body but still runs TearDown, then with hini at 0.
    if (hini) PrfCloseProfile(hini);
  }

  // A list returned by an enumeration, as the names it holds.
  static std::vector<std::string> names(const char* list) {
    std::vector<std::string> out;
    // Steps over each name and its zero byte and stops at an empty name. In "KAPO\0OTHER\0\0" the
    // names start at 0 and 5, and the zero at 11 ends the loop. Without that closing empty name
    // the walk would run past the list.
    for (const char* p = list; *p; p += std::strlen(p) + 1) out.emplace_back(p);
    return out;
  }

  ScratchDirectory dir{"kapo-profile"};
  std::string path = dir.file("ZUMBARO.INI");
  HINI hini = 0;
};

TEST_F(PrfTest, StringsRoundTripWithTheirTerminator) {
  ASSERT_TRUE(PrfWriteProfileString(hini, "KAPO", "SPOOL_QUEUE", "\x83\x76\x83\x8a\x83\x93\x83\x5e"));  // プリンタ
  ASSERT_TRUE(PrfWriteProfileString(hini, "KAPO", "EMPTY", ""));

  ULONG size = 0;
  ASSERT_TRUE(PrfQueryProfileSize(hini, "KAPO", "SPOOL_QUEUE", &size));
  // Four double-byte characters are eight bytes, plus the terminator.
  EXPECT_EQ(size, 9u);
  ASSERT_TRUE(PrfQueryProfileSize(hini, "KAPO", "EMPTY", &size));
  // An empty string is stored as its terminator alone, so a present but empty key has size 1.
  EXPECT_EQ(size, 1u);

  char buffer[256] = "junk";
  EXPECT_EQ(PrfQueryProfileString(hini, "KAPO", "SPOOL_QUEUE", "", buffer, sizeof buffer), 9u);
  EXPECT_STREQ(buffer, "\x83\x76\x83\x8a\x83\x93\x83\x5e");
  // A stored empty value wins over the default: the count is 1, not the 8 that "default" would
  // give.
  EXPECT_EQ(PrfQueryProfileString(hini, "KAPO", "EMPTY", "default", buffer, sizeof buffer), 1u);
  EXPECT_STREQ(buffer, "");

  // Cut to the buffer, always terminated.
  char small[4] = {'x', 'x', 'x', 'x'};
  // The count is what went into the buffer, not the full length: three bytes of text and a zero.
  // The cut goes by bytes, so it may split a character, as here, where the second 0x83 loses its
  // trail byte.
  EXPECT_EQ(PrfQueryProfileString(hini, "KAPO", "SPOOL_QUEUE", "", small, sizeof small), 4u);
  EXPECT_EQ(std::string(small, 4), std::string("\x83\x76\x83\0", 4));
  // With no room even for the terminator, the count is 0.
  EXPECT_EQ(PrfQueryProfileString(hini, "KAPO", "SPOOL_QUEUE", "", small, 0), 0u);

  // The bytes on disk are the string and its zero byte.
  EXPECT_EQ(ProfileStore(path).read("KAPO", "SPOOL_QUEUE"), std::string("\x83\x76\x83\x8a\x83\x93\x83\x5e\0", 9));
}

TEST_F(PrfTest, AbsentKeysGiveTheDefault) {
  // Makes the application exist, so that the first query misses only the key; the one on "NOAPP"
  // misses the application too.
  PrfWriteProfileString(hini, "KAPO", "OTHER", "x");
  char buffer[32] = "caller's";
  EXPECT_EQ(PrfQueryProfileString(hini, "KAPO", "SPOOL_FORM", "A4", buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "A4");
  std::strcpy(buffer, "caller's");
  EXPECT_EQ(PrfQueryProfileString(hini, "NOAPP", "SPOOL_FORM", "", buffer, sizeof buffer), 1u);
  EXPECT_STREQ(buffer, "");
  std::strcpy(buffer, "caller's");
  // A null default is not the same as an empty one: the count is 0 instead of 1. The buffer is
  // still emptied, so the caller never reads its old text.
  EXPECT_EQ(PrfQueryProfileString(hini, "KAPO", "SPOOL_FORM", nullptr, buffer, sizeof buffer), 0u);
  EXPECT_STREQ(buffer, "");

  // Preset to a value no query would give, to show that the failing call resets it to 0.
  ULONG size = 77;
  EXPECT_FALSE(PrfQueryProfileSize(hini, "KAPO", "SPOOL_FORM", &size));
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(PrfQueryProfileInt(hini, "KAPO", "SPOOL_SCALE", 50), 50);
}

TEST_F(PrfTest, ByteRecordsRoundTrip) {
  unsigned char margins[20];
  // The largest value is 19 * 13 = 247, so nothing wraps and the twenty bytes all differ.
  for (int i = 0; i < 20; ++i) margins[i] = static_cast<unsigned char>(i * 13);  // zero bytes included
  ASSERT_TRUE(PrfWriteProfileData(hini, "KAPO", "SPOOL_MARGIN", margins, sizeof margins));
  // Length 0 with a non-null pointer stores an empty record; a null pointer would delete the key
  // instead.
  ASSERT_TRUE(PrfWriteProfileData(hini, "KAPO", "ZERO", "", 0));

  ULONG size = 0;
  ASSERT_TRUE(PrfQueryProfileSize(hini, "KAPO", "SPOOL_MARGIN", &size));
  EXPECT_EQ(size, 20u);
  unsigned char back[24] = {};
  // In: the room in the buffer. Out: the bytes copied. It has to be set again before each call,
  // since the previous one has overwritten it.
  ULONG length = sizeof back;
  EXPECT_TRUE(PrfQueryProfileData(hini, "KAPO", "SPOOL_MARGIN", back, &length));
  EXPECT_EQ(length, 20u);
  EXPECT_EQ(std::memcmp(back, margins, 20), 0);

  // A buffer too small gets what fits and the call says it did not get all.
  unsigned char part[8] = {};
  length = sizeof part;
  EXPECT_FALSE(PrfQueryProfileData(hini, "KAPO", "SPOOL_MARGIN", part, &length));
  EXPECT_EQ(length, 8u);
  EXPECT_EQ(std::memcmp(part, margins, 8), 0);

  ASSERT_TRUE(PrfQueryProfileSize(hini, "KAPO", "ZERO", &size));
  // Data gets no terminator added, so an empty record has size 0 where an empty string has 1.
  EXPECT_EQ(size, 0u);
  length = sizeof back;
  EXPECT_TRUE(PrfQueryProfileData(hini, "KAPO", "ZERO", back, &length));
  EXPECT_EQ(length, 0u);

  length = sizeof back;
  // An absent key and an empty record both leave length at 0; only the return value tells them
  // apart.
  EXPECT_FALSE(PrfQueryProfileData(hini, "KAPO", "ABSENT", back, &length));
  EXPECT_EQ(length, 0u);
}

TEST_F(PrfTest, QueryIntReadsLeadingDigits) {
  // An optional sign is followed by digits up to the first other byte. Leading blanks are not
  // skipped as strtol would do, so " 12" gives 0. Text without digits also gives 0 and not the
  // default, because the key is there. Numbers out of range stop at LONG_MAX or LONG_MIN.
  struct Case {
    const char* stored;
    LONG expected;
  } cases[] = {
      {"50", 50}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-5", -5}, {"+7x", 7}, {"007", 7},
      {" 12", 0}, {"1 2", 1}, {"-", 0}, {"99999999999999999999999", LONG_MAX}, {"-99999999999999999999999", LONG_MIN},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(PrfWriteProfileString(hini, "KAPO", "SPOOL_SCALE", c.stored));
    // The default 42 is no case's expected result, so a query that fell back to it would fail
    // here.
    EXPECT_EQ(PrfQueryProfileInt(hini, "KAPO", "SPOOL_SCALE", 42), c.expected) << '"' << c.stored << '"';
  }
  // The key is stored at this point, yet a null name gives the default: integers have no
  // enumeration form.
  EXPECT_EQ(PrfQueryProfileInt(hini, nullptr, "SPOOL_SCALE", 42), 42);
  EXPECT_EQ(PrfQueryProfileInt(hini, "KAPO", nullptr, 42), 42);
}

TEST_F(PrfTest, NullApplicationAndKeyEnumerate) {
  PrfWriteProfileString(hini, "KAPO", "SPOOL_QUEUE", "q");
  PrfWriteProfileString(hini, "OTHER", "A", "1");
  // Written after another application's key, so the KAPO list must gather keys that were not
  // written in one run.
  PrfWriteProfileString(hini, "KAPO", "SPOOL_FORM", "f");

  char buffer[64];
  // The filler has no zero bytes, so every zero found later was put there by the call.
  std::memset(buffer, 'x', sizeof buffer);
  ULONG n = PrfQueryProfileString(hini, nullptr, nullptr, "", buffer, sizeof buffer);
  EXPECT_EQ(n, 12u);  // "KAPO\0OTHER\0\0"
  EXPECT_EQ(names(buffer), (std::vector<std::string>{"KAPO", "OTHER"}));
  ULONG size = 0;
  ASSERT_TRUE(PrfQueryProfileSize(hini, nullptr, nullptr, &size));
  // The size query gives the same count as the listing, so a caller can use it to size the buffer.
  EXPECT_EQ(size, 12u);

  n = PrfQueryProfileString(hini, "KAPO", nullptr, "", buffer, sizeof buffer);
  // 11 + 1 for the first name, 10 + 1 for the second, and 1 for the closing empty name.
  EXPECT_EQ(n, 24u);
  EXPECT_EQ(names(buffer), (std::vector<std::string>{"SPOOL_QUEUE", "SPOOL_FORM"}));

  // Too small: whole names only, still closed by an empty name.
  std::memset(buffer, 'x', sizeof buffer);
  n = PrfQueryProfileString(hini, "KAPO", nullptr, "", buffer, 20);
  // The first name takes 12 bytes and the second would need 11 more, which does not fit in 20.
  // What remains is 12 plus the closing zero.
  EXPECT_EQ(n, 13u);
  EXPECT_EQ(names(buffer), (std::vector<std::string>{"SPOOL_QUEUE"}));
  n = PrfQueryProfileString(hini, "KAPO", nullptr, "", buffer, 5);
  // Not even the first name fits in 5 bytes, so the list is the closing zero alone.
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(buffer[0], '\0');

  // The same lists as data.
  ULONG length = sizeof buffer;
  EXPECT_TRUE(PrfQueryProfileData(hini, nullptr, nullptr, buffer, &length));
  EXPECT_EQ(std::string(buffer, length), std::string("KAPO\0OTHER\0\0", 12));

  // An application that is not there has no key list.
  EXPECT_FALSE(PrfQueryProfileSize(hini, "NONE", nullptr, &size));
}

TEST_F(PrfTest, NullValueDeletesKeyAndNullKeyDeletesApplication) {
  PrfWriteProfileString(hini, "A", "K1", "1");
  PrfWriteProfileString(hini, "A", "K2", "2");
  PrfWriteProfileData(hini, "B", "K", "x", 1);
  ULONG size;

  EXPECT_TRUE(PrfWriteProfileString(hini, "A", "K1", nullptr));
  EXPECT_FALSE(PrfQueryProfileSize(hini, "A", "K1", &size));
  EXPECT_TRUE(PrfQueryProfileSize(hini, "A", "K2", &size));

  // A null data pointer deletes just as a null string does.
  EXPECT_TRUE(PrfWriteProfileData(hini, "A", "K2", nullptr, 0));
  EXPECT_FALSE(PrfQueryProfileSize(hini, "A", nullptr, &size));  // its last key went

  EXPECT_TRUE(PrfWriteProfileString(hini, "B", nullptr, nullptr));
  // With no application left the query fails; it does not report an empty list of size 1.
  EXPECT_FALSE(PrfQueryProfileSize(hini, nullptr, nullptr, &size));
  EXPECT_TRUE(PrfWriteProfileString(hini, "B", "GONE", nullptr));  // nothing there: fine

  // A null application is accepted for enumerating but refused for writing.
  EXPECT_FALSE(PrfWriteProfileString(hini, nullptr, "K", "v"));
}

TEST_F(PrfTest, TwoHandlesOnOneFileSeeEachOther) {
  HINI other = PrfOpenProfile(hab, path.c_str());
  ASSERT_NE(other, 0u);
  // Opening the same path again gives a handle of its own, so closing one leaves the other usable.
  ASSERT_NE(other, hini);
  PrfWriteProfileString(hini, "KAPO", "SPOOL_SCALE", "29");
  // Written through one handle and read through the other, then the reverse: neither may answer
  // from a copy it took earlier.
  EXPECT_EQ(PrfQueryProfileInt(other, "KAPO", "SPOOL_SCALE", 0), 29);
  PrfWriteProfileString(other, "KAPO", "SPOOL_SCALE", "31");
  EXPECT_EQ(PrfQueryProfileInt(hini, "KAPO", "SPOOL_SCALE", 0), 31);
  EXPECT_TRUE(PrfCloseProfile(other));
  EXPECT_FALSE(PrfCloseProfile(other));
  // The file still holds "31", so getting -1 shows that the closed handle did not reach it.
  EXPECT_EQ(PrfQueryProfileInt(other, "KAPO", "SPOOL_SCALE", -1), -1);  // a closed handle reads nothing
  EXPECT_FALSE(PrfWriteProfileString(other, "KAPO", "SPOOL_SCALE", "1"));
}

TEST_F(PrfTest, MissingFileIsCreatedOnFirstWrite) {
  EXPECT_FALSE(std::filesystem::exists(path));  // opening made nothing
  char buffer[8];
  // The count of 1 is the empty default's terminator; answering it must not create the file.
  EXPECT_EQ(PrfQueryProfileString(hini, "KAPO", "SPOOL_FORM", "", buffer, sizeof buffer), 1u);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(PrfWriteProfileString(hini, "KAPO", "SPOOL_FORM", "A4"));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(PrfTest, BareNameOpensInTheCurrentDirectory) {
  CurrentDirectory cd(dir.path());
  HINI bare = PrfOpenProfile(hab, "KAPO.INI");
  ASSERT_NE(bare, 0u);
  EXPECT_TRUE(PrfWriteProfileString(bare, "PMKAP", "BBSNAME", "NIFTY"));
  PrfCloseProfile(bare);
  // Read through a full path, which proves where the bare name ended up. Length 6 takes in the
  // literal's terminator, which the string call stores.
  EXPECT_EQ(ProfileStore(dir.file("KAPO.INI")).read("PMKAP", "BBSNAME"), std::string("NIFTY", 6));
}

TEST(PrfOpen, RefusesWhatItCannotUse) {
  ScratchDirectory dir{"kapo-profile"};
  const std::string damaged = dir.file("DAMAGED.INI");
  // Readable INI text, which is not the binary format the store keeps.
  const std::string bytes = "[KAPO]\r\nSPOOL_SCALE=50\r\n";
  writeFile(damaged, bytes);

  EXPECT_EQ(PrfOpenProfile(hab, damaged.c_str()), 0u);
  EXPECT_EQ(readFile(damaged), bytes);
  // A missing file is fine to open, but a missing directory is refused at once.
  EXPECT_EQ(PrfOpenProfile(hab, dir.file("missing/ZUMBARO.INI").c_str()), 0u);
  EXPECT_EQ(PrfOpenProfile(hab, nullptr), 0u);
  EXPECT_EQ(PrfOpenProfile(hab, ""), 0u);
  // A lone lead byte has no UTF-8 form: no guess at which file was meant.
  EXPECT_EQ(PrfOpenProfile(hab, (dir.file("X") + "\x81").c_str()), 0u);
  // A name in code page 932 opens the file of the same name in UTF-8.
  HINI japanese = PrfOpenProfile(hab, (dir.file("") + "印刷.INI").c_str());
  ASSERT_NE(japanese, 0u);
  EXPECT_TRUE(PrfWriteProfileString(japanese, "A", "K", "v"));
  PrfCloseProfile(japanese);
  EXPECT_TRUE(std::filesystem::exists(dir.file(u8"印刷.INI")));
}

TEST_F(PrfTest, FileDamagedBehindAnOpenHandleIsNeverWritten) {
  PrfWriteProfileString(hini, "KAPO", "SPOOL_SCALE", "75");
  const std::string bytes = "not a profile any more";
  writeFile(path, bytes);
  // The file was good when the handle was opened, so the check at opening cannot catch this. The
  // query has to notice the damage itself and falls back to the default 0 instead of the earlier
  // 75.
  EXPECT_EQ(PrfQueryProfileInt(hini, "KAPO", "SPOOL_SCALE", 0), 0);
  char buffer[8] = "x";
  EXPECT_EQ(PrfQueryProfileString(hini, "KAPO", "SPOOL_SCALE", "", buffer, sizeof buffer), 1u);
  EXPECT_FALSE(PrfWriteProfileString(hini, "KAPO", "SPOOL_SCALE", "80"));
  EXPECT_FALSE(PrfWriteProfileData(hini, "KAPO", "SPOOL_MARGIN", "1234", 4));
  // Deleting rewrites the file too, so it is refused like any other write.
  EXPECT_FALSE(PrfWriteProfileString(hini, "KAPO", nullptr, nullptr));
  EXPECT_EQ(readFile(path), bytes);
}

TEST_F(PrfTest, InterruptedWriteReportsFailure) {
  PrfWriteProfileString(hini, "KAPO", "SPOOL_SCALE", "75");
  // Returning false stops the write just before the rename. The hook is static and shared by all
  // stores, so it is taken out again before anything else is written.
  ProfileStore::setBeforeRenameHook([](const std::string&) { return false; });
  EXPECT_FALSE(PrfWriteProfileString(hini, "KAPO", "SPOOL_SCALE", "80"));
  ProfileStore::setBeforeRenameHook(nullptr);
  EXPECT_EQ(PrfQueryProfileInt(hini, "KAPO", "SPOOL_SCALE", 0), 75);
}

class SystemProfileTest : public ::testing::Test {
protected:
  // The provider outlives a test unless it is reset. The last one set below refers to a local
  // string of the test body, so it must not stay for a later test to call.
  void TearDown() override { setDefaultPrinterQueueProvider(nullptr); }
};

TEST_F(SystemProfileTest, DefaultQueueFromTheSpooler) {
  char buffer[256];
  ULONG size = 99;

  // No spooler yet: the key is absent.
  EXPECT_EQ(PrfQueryProfileString(HINI_PROFILE, "PM_SPOOLER", "QUEUE", "", buffer, sizeof buffer), 1u);
  EXPECT_STREQ(buffer, "");
  EXPECT_FALSE(PrfQueryProfileSize(HINI_PROFILE, "PM_SPOOLER", "QUEUE", &size));

  setDefaultPrinterQueueProvider([] { return std::string("PDF"); });
  // The queue name gets a semicolon: "PDF;" is four bytes, plus the terminator.
  EXPECT_EQ(PrfQueryProfileString(HINI_PROFILE, "PM_SPOOLER", "QUEUE", "", buffer, sizeof buffer), 5u);
  EXPECT_STREQ(buffer, "PDF;");
  EXPECT_TRUE(PrfQueryProfileSize(HINI_PROFILE, "PM_SPOOLER", "QUEUE", &size));
  EXPECT_EQ(size, 5u);
  // One application, 10 + 1 bytes, and the closing zero. EXPECT_STREQ then sees only that first
  // name.
  EXPECT_EQ(PrfQueryProfileString(HINI_PROFILE, nullptr, nullptr, "", buffer, sizeof buffer), 12u);
  EXPECT_STREQ(buffer, "PM_SPOOLER");
  EXPECT_EQ(PrfQueryProfileString(HINI_PROFILE, "PM_SPOOLER", "OTHER", "d", buffer, sizeof buffer), 2u);

  // The provider is asked each time.
  std::string current = "Office_Laser";
  setDefaultPrinterQueueProvider([&] { return current; });
  PrfQueryProfileString(HINI_PROFILE, "PM_SPOOLER", "QUEUE", "", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "Office_Laser;");
  current.clear();  // no default queue now
  // An empty queue name makes the key absent; a bare ";" would have given 2.
  EXPECT_EQ(PrfQueryProfileString(HINI_PROFILE, "PM_SPOOLER", "QUEUE", "", buffer, sizeof buffer), 1u);

  // Read-only, and not a handle one closes.
  EXPECT_FALSE(PrfWriteProfileString(HINI_PROFILE, "PM_SPOOLER", "QUEUE", "X"));
  EXPECT_FALSE(PrfCloseProfile(HINI_PROFILE));
  // 0 is what PrfOpenProfile returns on failure, so the fixed handle must differ from it.
  EXPECT_NE(HINI_PROFILE, 0u);
}

}  // namespace
