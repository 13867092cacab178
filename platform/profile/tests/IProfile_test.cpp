/*
 * Tests IProfile against real files in a scratch directory. Most tests write through one object,
 * then look at the result through a second object, the Prf calls, a bare ProfileStore or the raw
 * bytes, so that the stored form is checked as well as the answer. The failure tests damage, lock
 * or interrupt the file and compare its bytes before and after. The write hook is shared by the
 * whole process, so the test that sets it also has to clear it.
 */
#include "platform/profile/IProfile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

#include "platform/exception/IException.h"
#include "platform/profile/Prf.h"
#include "platform/profile/ProfileStore.h"
#include "platform/profile/tests/profile_files.h"

namespace {

// path is initialised from dir, so dir must stay declared before it. The file does not exist at
// the start of a test; a test creates it by writing.
class IProfileTest : public ::testing::Test {
protected:
  std::vector<std::string> walk(IProfile::Cursor& cursor, const IProfile& profile) {
    std::vector<std::string> names;
    // forCursor begins with setToFirst, so a cursor that was already walked can be passed again
    // and takes the names afresh.
    forCursor(cursor) names.emplace_back(static_cast<const char*>(profile.applicationOrKeyAt(cursor)));
    return names;
  }
  // Reads through a new store, past IProfile's conversions, and so shows the exact bytes in the
  // file; nullopt means the key is absent.
  std::optional<std::string> stored(const char* app, const char* key) { return ProfileStore(path).read(app, key); }

  ScratchDirectory dir{"kapo-profile"};
  std::string path = dir.file("KAPO.INI");
};

TEST_F(IProfileTest, TextsRoundTripWithoutTerminator) {
  // Covers double-byte text, an empty text, percent signs and line ends, which must all come back
  // unchanged.
  const char* texts[] = {"＞", "", "%M : %I% : %T", "line 1\r\nline 2\r\n", "，．、。）」"};
  {
    IProfile profile(path.c_str());
    profile.setDefaultApplicationName("PMKAP");
    for (std::size_t i = 0; i < std::size(texts); ++i)
      profile.addOrReplaceElementWithKey(("K" + std::to_string(i)).c_str(), texts[i]);
  }
  // A second object without a default application, so the texts must come from the file and the
  // application has to be named in the calls.
  IProfile profile(path.c_str());
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    std::string key = "K" + std::to_string(i);
    ASSERT_TRUE(profile.containsKeyName(key.c_str(), "PMKAP")) << key;
    IString text = profile.elementWithKey(key.c_str(), "PMKAP");
    EXPECT_EQ(text, texts[i]) << key;
    EXPECT_EQ(text.length(), std::strlen(texts[i])) << key;
    // std::string compares lengths too, so a stored terminator would make this fail.
    EXPECT_EQ(stored("PMKAP", key.c_str()), std::string(texts[i])) << key;  // no zero byte stored
  }
  // Spells out the code page 932 bytes of the first text, so the test also notices when the
  // literals are compiled in another encoding.
  EXPECT_EQ(stored("PMKAP", "K0"), std::string("\x81\x84"));
  EXPECT_EQ(stored("PMKAP", "K1"), std::string());
}

// The expected bytes are written out by hand: 0x01020304 is 04 03 02 01, and -2 is FE FF FF FF.
// The two ends of the 32-bit range are included because the next values beyond them must be
// refused.
TEST_F(IProfileTest, IntegersAreFourBytesLittleEndian) {
  struct Case {
    long value;
    const char* bytes;
  } cases[] = {
      {0, "\0\0\0\0"},         {1, "\1\0\0\0"},          {255, "\xff\0\0\0"},
      {-1, "\xff\xff\xff\xff"}, {-2, "\xfe\xff\xff\xff"}, {0x01020304, "\4\3\2\1"},
      {INT32_MAX, "\xff\xff\xff\x7f"}, {INT32_MIN, "\0\0\0\x80"},
  };
  IProfile profile(path.c_str());
  profile.setDefaultApplicationName("FORMAT");
  for (const Case& c : cases) {
    profile.addOrReplaceElementWithKey("MAINWINDOW_X", c.value);
    // The length 4 is given because the literals contain zero bytes; without it the string for 1
    // would end after its first byte.
    EXPECT_EQ(stored("FORMAT", "MAINWINDOW_X"), std::string(c.bytes, 4)) << c.value;
    EXPECT_EQ(IProfile(path.c_str()).integerWithKey("MAINWINDOW_X", "FORMAT"), c.value);
  }
  // Small integer types pick the integer form, not the text form.
  unsigned char uploadType = 2;
  profile.addOrReplaceElementWithKey("UPLOADTYPE", uploadType);
  EXPECT_EQ(stored("FORMAT", "UPLOADTYPE"), std::string("\2\0\0\0", 4));

  // One beyond either end, 2147483648 and -2147483649. This relies on a long wider than 32 bits.
  EXPECT_THROW(profile.addOrReplaceElementWithKey("WIDTH", long(INT32_MAX) + 1), IInvalidParameter);
  EXPECT_THROW(profile.addOrReplaceElementWithKey("WIDTH", long(INT32_MIN) - 1), IInvalidParameter);
  // The range check must come before the write: a refused integer leaves no key behind.
  EXPECT_FALSE(profile.containsKeyName("WIDTH"));

  // A present value that is no integer cannot be read as one.
  profile.addOrReplaceElementWithKey("KINSOKU", IString("abc"));
  EXPECT_THROW(profile.integerWithKey("KINSOKU"), IAccessError);
  // "abc" has three bytes and this text none, so neither has the four bytes of an integer. The key
  // is present in both cases, hence IAccessError and not IInvalidRequest.
  profile.addOrReplaceElementWithKey("KINSOKU", IString(""));
  EXPECT_THROW(profile.integerWithKey("KINSOKU"), IAccessError);
}

TEST_F(IProfileTest, DefaultApplicationAndPresence) {
  IProfile profile(path.c_str());
  EXPECT_EQ(profile.defaultApplicationName(), "");
  // Without a name and without a default the call is refused, although the file is missing and the
  // key could only be absent.
  EXPECT_THROW(profile.containsKeyName("QUOTE"), IInvalidRequest);  // no application at all

  profile.setDefaultApplicationName("PMKAP");
  EXPECT_EQ(profile.defaultApplicationName(), "PMKAP");
  profile.addOrReplaceElementWithKey("QUOTE", IString(">>"));
  profile.addOrReplaceElementWithKey("WIDTH", 64L, "FORMAT");

  EXPECT_TRUE(profile.containsKeyName("QUOTE"));
  EXPECT_FALSE(profile.containsKeyName("WIDTH"));
  EXPECT_TRUE(profile.containsKeyName("WIDTH", "FORMAT"));
  // Asks for the default application, which is in the file only because the QUOTE write above
  // created it; setting a default writes nothing.
  EXPECT_TRUE(profile.containsApplication());
  EXPECT_TRUE(profile.containsApplication("FORMAT"));
  EXPECT_FALSE(profile.containsApplication("KAPO"));
  EXPECT_EQ(profile.numberOfApplications(), 2u);

  // A new default applies to the next call: QUOTE is no longer found and WIDTH needs no
  // application name.
  profile.setDefaultApplicationName("FORMAT");
  EXPECT_FALSE(profile.containsKeyName("QUOTE"));
  EXPECT_EQ(profile.integerWithKey("WIDTH"), 64);
  EXPECT_EQ(profile.numberOfKeys(), 1u);
  // Counting the keys of an absent application gives 0, unlike reading from one, which raises.
  EXPECT_EQ(profile.numberOfKeys("NONE"), 0u);

  // Absent keys are not read: the caller tests first.
  EXPECT_THROW(profile.elementWithKey("QUOTE"), IInvalidRequest);
  EXPECT_THROW(profile.integerWithKey("TABSTOP"), IInvalidRequest);
  EXPECT_THROW(profile.elementWithKey("QUOTE", "NONE"), IInvalidRequest);
}

TEST_F(IProfileTest, CursorsWalkInOrderOfFirstWrite) {
  IProfile profile(path.c_str());
  // PEOPLE is written first and is not first in the alphabet, so a sorted list would fail the
  // check below.
  profile.addOrReplaceElementWithKey("FOOTER", IString("f"), "PEOPLE");
  profile.addOrReplaceElementWithKey("HEADER_A", IString("a"), "NIFTY");
  profile.addOrReplaceElementWithKey("FOOTER", IString("f"), "NIFTY");
  profile.addOrReplaceElementWithKey("HEADER_", IString(""), "NIFTY");
  profile.addOrReplaceElementWithKey("HEADER_A", IString("a2"), "NIFTY");  // keeps its place

  IProfile::Cursor applications(profile);
  EXPECT_EQ(walk(applications, profile), (std::vector<std::string>{"PEOPLE", "NIFTY"}));
  IProfile::Cursor keys(profile, "NIFTY");
  EXPECT_EQ(walk(keys, profile), (std::vector<std::string>{"HEADER_A", "FOOTER", "HEADER_"}));
  // An empty name is not a null one: it names an application that is not in the file, so the walk
  // is empty and no default is asked for.
  IProfile::Cursor none(profile, "");
  EXPECT_TRUE(walk(none, profile).empty());

  // Writing and deleting while walking: the walk goes on over the names it started with.
  IProfile::Cursor walking(profile, "NIFTY");
  std::vector<std::string> seen;
  // The keys in the file change from HEADER_A, FOOTER, HEADER_ to FOOTER, HEADER_, NEW, then
  // HEADER_, NEW, then NEW alone. The walk must neither skip a name nor come upon NEW.
  forCursor(walking) {
    IString key = profile.applicationOrKeyAt(walking);
    seen.emplace_back(static_cast<const char*>(key));
    profile.deleteElementWithKey(key, "NIFTY");
    profile.addOrReplaceElementWithKey("NEW", IString("n"), "NIFTY");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"HEADER_A", "FOOTER", "HEADER_"}));
  // The earlier cursor is used again; its setToFirst drops the old names and finds only NEW.
  EXPECT_EQ(walk(keys, profile), (std::vector<std::string>{"NEW"}));

  // A cursor before setToFirst, after its end or invalidated names nothing.
  IProfile::Cursor fresh(profile);
  EXPECT_FALSE(fresh.isValid());
  EXPECT_THROW(profile.applicationOrKeyAt(fresh), IInvalidRequest);
  ASSERT_TRUE(fresh.setToFirst());
  fresh.invalidate();
  EXPECT_THROW(profile.applicationOrKeyAt(fresh), IInvalidRequest);
}

TEST_F(IProfileTest, DeletesKeysAndApplications) {
  IProfile profile(path.c_str());
  profile.setDefaultApplicationName("NIFTY");
  profile.addOrReplaceElementWithKey("HEADER_A", IString("a"));
  profile.addOrReplaceElementWithKey("FOOTER", IString("f"));
  profile.addOrReplaceElementWithKey("FOOTER", IString("g"), "PCVAN");

  profile.deleteElementWithKey("HEADER_A");
  EXPECT_FALSE(profile.containsKeyName("HEADER_A"));
  EXPECT_TRUE(profile.containsKeyName("FOOTER"));
  profile.deleteElementWithKey("HEADER_A");  // gone already: nothing happens
  profile.deleteElementWithKey("FOOTER");
  // The last key is gone and the application with it, so a caller does not have to delete an
  // emptied application.
  EXPECT_FALSE(profile.containsApplication());

  profile.deleteElementWithApplication("PCVAN");
  EXPECT_EQ(profile.numberOfApplications(), 0u);
  // Repeats the deletion on a profile that is already empty; it must not raise.
  profile.deleteElementWithApplication("PCVAN");
}

TEST_F(IProfileTest, ObjectsAndPrfCallsOnOneFileSeeEachOther) {
  IProfile first(path.c_str());
  IProfile second(path.c_str());
  first.addOrReplaceElementWithKey("BBSNAME", IString("NIFTY"), "PMKAP");
  // Both objects exist before the first write, so a copy of the contents kept in either would show
  // up here as a missing or old value.
  EXPECT_EQ(second.elementWithKey("BBSNAME", "PMKAP"), "NIFTY");
  second.addOrReplaceElementWithKey("BBSNAME", IString("PCVAN"), "PMKAP");
  EXPECT_EQ(first.elementWithKey("BBSNAME", "PMKAP"), "PCVAN");

  HINI hini = PrfOpenProfile(0, path.c_str());
  ASSERT_NE(hini, 0u);
  char buffer[16];
  // Five letters and the terminator make 6, although IProfile stored the text without a zero byte.
  EXPECT_EQ(PrfQueryProfileString(hini, "PMKAP", "BBSNAME", "", buffer, sizeof buffer), 6u);
  EXPECT_STREQ(buffer, "PCVAN");
  // The four bytes are what IProfile writes for the integer 1, so integerWithKey must accept them
  // from the other interface.
  PrfWriteProfileData(hini, "PMKAP", "UPLOADTYPE", "\1\0\0\0", 4);
  PrfCloseProfile(hini);
  EXPECT_EQ(first.integerWithKey("UPLOADTYPE", "PMKAP"), 1);
}

TEST_F(IProfileTest, MissingFileIsCreatedByTheFirstWrite) {
  IProfile profile(path.c_str());
  profile.setDefaultApplicationName("PMKAP");
  // A query on a missing file answers "absent" and must not create the file, which the next line
  // checks.
  EXPECT_FALSE(profile.containsKeyName("QUOTE"));
  EXPECT_FALSE(std::filesystem::exists(path));
  profile.addOrReplaceElementWithKey("QUOTE", IString(""));
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(profile.containsKeyName("QUOTE"));  // an empty text is present
  EXPECT_EQ(profile.elementWithKey("QUOTE"), "");

  // Three names that must fail in the constructor: one in a missing directory, an empty one, and
  // one ending in 0x81, the first half of a double-byte character without its second half.
  EXPECT_THROW(IProfile(dir.file("missing/KAPO.INI").c_str()), IAccessError);
  EXPECT_THROW(IProfile(""), IAccessError);
  EXPECT_THROW(IProfile((dir.file("X") + "\x81").c_str()), IAccessError);
}

TEST_F(IProfileTest, BareNameIsInTheCurrentDirectory) {
  CurrentDirectory cd(dir.path());
  {
    IProfile profile("KAPOBBS.INI");
    profile.addOrReplaceElementWithKey("FOOTER", IString("--"), "NIFTY");
  }
  // Reads by the full path, which shows that the bare name was placed in the directory that was
  // current when the object was made.
  EXPECT_EQ(ProfileStore(dir.file("KAPOBBS.INI")).read("NIFTY", "FOOTER"), "--");
}

TEST_F(IProfileTest, DamagedFileRaisesAndIsLeftAlone) {
  // A correct magic and version followed by 7 more bytes: 8 + 4 + 7 = 19, one short of the 20
  // bytes that a profile needs at least.
  const std::string bytes = std::string("KAPOPRF\x1a\1\0\0\0garbage", 19);
  writeFile(path, bytes);
  try {
    IProfile profile(path.c_str());
    FAIL() << "a damaged profile opened";
  } catch (const IAccessError& e) {
    ASSERT_GE(e.locationCount(), 1u);  // where it was thrown, for the failure box
    EXPECT_NE(std::string(e.locationAtIndex(0)->fileName()).find("IProfile"), std::string::npos);
  }
  EXPECT_EQ(readFile(path), bytes);

  // Damaged behind an object already made: every call raises, nothing is written.
  std::filesystem::remove(path);
  // The file is removed first so that the constructor succeeds; the damage is put in place only
  // after a good write.
  IProfile profile(path.c_str());
  profile.setDefaultApplicationName("PMKAP");
  profile.addOrReplaceElementWithKey("QUOTE", IString(">"));
  writeFile(path, bytes);
  EXPECT_THROW(profile.containsKeyName("QUOTE"), IAccessError);
  EXPECT_THROW(profile.elementWithKey("QUOTE"), IAccessError);
  EXPECT_THROW(profile.addOrReplaceElementWithKey("QUOTE", IString(">>")), IAccessError);
  EXPECT_THROW(profile.addOrReplaceElementWithKey("WIDTH", 64L), IAccessError);
  EXPECT_THROW(profile.deleteElementWithKey("QUOTE"), IAccessError);
  EXPECT_THROW(profile.deleteElementWithApplication(), IAccessError);
  // Making the cursor does not raise even now, because the names are read in setToFirst.
  IProfile::Cursor cursor(profile);
  EXPECT_THROW(cursor.setToFirst(), IAccessError);
  EXPECT_EQ(readFile(path), bytes);
}

TEST_F(IProfileTest, AFileProblemsTextNamesTheProfileAndWhatIsWrong) {
  // The bare name is used on purpose: the text must begin with the name as the caller gave it, not
  // with the full path.
  CurrentDirectory cd(dir.path());
  std::string good;
  {
    IProfile profile("KAPO.INI");
    profile.addOrReplaceElementWithKey("QUOTE", IString(">"), "PMKAP");
    good = readFile(path);
  }
  auto textOf = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const IAccessError& e) {
      return e.text();
    }
    // Returned when nothing was thrown, so a call that wrongly succeeds shows up as a readable
    // mismatch.
    return "no error";
  };
  auto open = [] { IProfile profile("KAPO.INI"); };
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } damages[] = {
      {"cut short", good.substr(0, good.size() / 2), "KAPO.INI：壊れています（検査値が合いません）"},
      {"not a profile", "[PMKAP]\r\n", "KAPO.INI：プロファイルの形式ではありません"},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.name);
    writeFile(path, d.bytes);
    EXPECT_EQ(textOf(open), d.text);
  }
  std::filesystem::remove(path);
  // A directory in the profile's place can be opened for reading, so this reaches the check for a
  // regular file.
  std::filesystem::create_directory(path);
  EXPECT_EQ(textOf(open), "KAPO.INI：通常のファイルではありません");
  std::filesystem::remove(path);

  writeFile(path, good);
  // With no write bit at all the write is refused even for a user whom the system would let write,
  // so the test also holds when run as root.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // Opening a read-only profile succeeds; only the write raises.
  IProfile profile("KAPO.INI");
  EXPECT_EQ(textOf([&] { profile.addOrReplaceElementWithKey("QUOTE", IString(">>"), "PMKAP"); }),
            "KAPO.INI：書き込みが許されていません（読み出し専用のファイルです）");
  EXPECT_EQ(readFile(path), good);
}

TEST_F(IProfileTest, InterruptedWriteRaisesAndKeepsTheOldValue) {
  IProfile profile(path.c_str());
  profile.addOrReplaceElementWithKey("QUOTE", IString("old"), "PMKAP");
  const std::string before = readFile(path);
  // Makes save stop after the temporary file is written and flushed but before the rename, the
  // last point at which the old file is still in place.
  ProfileStore::setBeforeRenameHook([](const std::string&) { return false; });
  // EXPECT and not ASSERT: a failed ASSERT would leave the test here, and the hook would go on
  // failing the writes of later tests.
  EXPECT_THROW(profile.addOrReplaceElementWithKey("QUOTE", IString("new"), "PMKAP"), IAccessError);
  ProfileStore::setBeforeRenameHook(nullptr);
  EXPECT_EQ(readFile(path), before);
  EXPECT_EQ(profile.elementWithKey("QUOTE", "PMKAP"), "old");
}

}  // namespace
