// AppSettings against "KAPO.INI" in a temporary current directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/iclui/IException.h"
#include "platform/profile/IProfile.h"
#include "platform/profile/ProfileStore.h"
#include "reader/AppSettings.h"
#include "testing/scratch_directory.h"

namespace {

// Builds the form in which integers are kept in the profile: four bytes, lowest first. 258 gives
// 02 01 00 00. The cast to unsigned keeps the shifts well defined for negative values, so -2 gives
// FE FF FF FF. Bits above the lowest 32 are dropped.
std::string le32(long value) {
  unsigned long v = (unsigned long)value;
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += char((v >> (8 * i)) & 0xFF);
  return bytes;
}

// Passes the length along, so a zero byte inside the text would not cut the copy short.
std::string stringOf(const IString& text) { return std::string(text, text.length()); }

// Binary mode keeps line ends as they are, which the byte-for-byte comparison relies on. A file
// that cannot be opened reads as an empty string, the same as an empty file.
std::string fileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Checks AppSettings from both sides. put() and stored() reach the file through ProfileStore,
// without AppSettings, while loaded() goes through load(); a mistake that load() and save() share
// would otherwise cancel itself out. All of them use the relative name "KAPO.INI", so they meet in
// the scratch directory entered by SetUp.
class SettingsTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, and so from working on a "KAPO.INI"
  // outside the scratch directory.
  void SetUp() override { ASSERT_TRUE(scratch_.enter("kapo-settings")); }
  void TearDown() override { scratch_.leave(); }

  static void put(const char* app, const char* key, const std::string& value) {
    ProfileStore("KAPO.INI").write(app, key, value);
  }
  // An absent key gives no value and an empty one gives "". The tests depend on the difference:
  // EXPECT_FALSE(stored(...)) means that the key was not written at all.
  static std::optional<std::string> stored(const char* app, const char* key) {
    return ProfileStore("KAPO.INI").read(app, key);
  }
  static AppSettings loaded() {
    AppSettings settings;
    settings.load();
    return settings;
  }
  // windowRects() fills five references of the same type, so the compiler cannot catch a wrong
  // order. The information window comes fourth and the print window last, the reverse of their
  // order in the file.
  static IRectangle mainRect(const AppSettings& settings) {
    IRectangle main, message, reply, info, print;
    settings.windowRects(main, message, reply, info, print);
    return main;
  }

  ScratchDirectory scratch_;
};

// Plain copy of an IRectangle as position and size, with the comparison and printing that the
// checks below need.
struct Rect {
  long x, y, w, h;
};
Rect rectOf(const IRectangle& r) { return {r.minX(), r.minY(), r.width(), r.height()}; }
bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

// The scratch directory starts without a "KAPO.INI", so load() has to supply every value itself.
// Saving then shows what counts as a value: the defaults are written, the rectangles are not.
TEST_F(SettingsTest, MissingProfileGivesDefaults) {
  AppSettings settings = loaded();
  EXPECT_EQ(stringOf(settings.quote()), "\x81\x84");
  EXPECT_EQ(stringOf(settings.signature()), "");
  EXPECT_EQ(settings.uploadType(), UPLOAD_AUTOMATIC);
  EXPECT_EQ(stringOf(settings.uploadName()), "");
  EXPECT_EQ(stringOf(settings.uploadExtension()), "TXT");
  EXPECT_EQ(stringOf(settings.logExtension()), "DOC");
  EXPECT_EQ(stringOf(settings.messageSaveExtension()), "TXT");
  EXPECT_EQ(stringOf(settings.allSaveExtension()), "DOC");
  EXPECT_EQ(stringOf(settings.uploadDirectory()), "");
  EXPECT_EQ(stringOf(settings.downloadDirectory()), "");
  EXPECT_EQ(stringOf(settings.messageDirectory()), "");
  EXPECT_EQ(stringOf(settings.allSaveDirectory()), "");
  EXPECT_EQ(stringOf(settings.listText()), "%M : %I% : %T");
  EXPECT_EQ(settings.listSort(), 0);
  EXPECT_EQ(stringOf(settings.font().faceName), "");

  FormatOptions format;
  settings.getFormatOptions(format);
  EXPECT_EQ(format.leftMargin, 0);
  EXPECT_EQ(format.lineSpace, 1);
  EXPECT_EQ(format.tabStop, 8);
  EXPECT_EQ(format.width, 64);
  EXPECT_EQ(format.merge, 0);
  EXPECT_EQ(stringOf(format.kinsoku), "");

  IRectangle rects[5];
  settings.windowRects(rects[0], rects[1], rects[2], rects[3], rects[4]);
  // -1 in a rectangle means that its key was absent at load, so it is not a position or a size.
  for (const IRectangle& r : rects) EXPECT_EQ(rectOf(r), (Rect{-1, -1, -1, -1}));

  // The pending upload copies start as the loaded ones.
  settings.save();
  // No setter was called, yet save() writes the pending type and name; they must have been given
  // the loaded values, here automatic and empty.
  EXPECT_EQ(stored("PMKAP", "UPLOADTYPE"), le32(0));
  EXPECT_EQ(stored("PMKAP", "UPLOADNAME"), "");
  // Rectangles that were never stored are not written.
  EXPECT_EQ(ProfileStore("KAPO.INI").keys("FORMAT").size(), 14u);
}

// Every key with a value of its own, in the order save writes them.
ProfileStore::Contents fullProfile() {
  // The values are picked to survive a load and a save unchanged. The negative rectangle numbers
  // are all -2, which is kept; a -3 would load as 0 and break the byte comparison. LEFTMARGIN 99
  // and PRINTWINDOW_X 100000 show that load() puts no upper limit on them.
  return {
      {"PMKAP",
       {{"QUOTE", "\x81\x84\x81\x84"},
        {"FOOTER", "署名\r\n二行目"},
        {"UPLOADNAME", "/home/u/up.txt"},
        {"UPLOADTYPE", le32(2)},
        {"DOWNLOAD", "LOG"},
        {"UPLOAD", "UPL"},
        {"MESSAGESAVE", "MSG"},
        {"MAINSAVE", "ALL"},
        {"DOWNDIRECTORY", "/d/down/"},
        {"UPDIRECTORY", "/d/up/"},
        {"MSGDIRECTORY", "/d/msg/"},
        {"MAINDIRECTORY", "/d/all/"}}},
      {"FORMAT",
       {{"LEFTMARGIN", le32(99)},
        {"LINESPACE", le32(3)},
        {"TABSTOP", le32(0)},
        {"MERGE", le32(1)},
        {"WIDTH", le32(72)},
        {"KINSOKU", ""},
        {"LISTTEXT", "%N %T"},
        {"LISTSORT", le32(2)},
        {"FACENAME", "IPAゴシック"},
        {"POINTSIZE", le32(12)},
        {"VECTORFONT", le32(2)},
        {"FIXEDFONT", le32(4)},
        {"BOLDFONT", le32(32)},
        {"ITALICFONT", le32(1)},
        {"MAINWINDOW_X", le32(10)},
        {"MAINWINDOW_Y", le32(20)},
        {"MAINWINDOW_W", le32(640)},
        {"MAINWINDOW_H", le32(480)},
        {"MESSAGEWINDOW_X", le32(-2)},
        {"MESSAGEWINDOW_Y", le32(-2)},
        {"MESSAGEWINDOW_W", le32(0)},
        {"MESSAGEWINDOW_H", le32(1)},
        {"REPLYWINDOW_X", le32(3)},
        {"REPLYWINDOW_Y", le32(4)},
        {"REPLYWINDOW_W", le32(-2)},
        {"REPLYWINDOW_H", le32(-2)},
        {"PRINTWINDOW_X", le32(100000)},
        {"PRINTWINDOW_Y", le32(0)},
        {"PRINTWINDOW_W", le32(5)},
        {"PRINTWINDOW_H", le32(6)},
        {"INFODLG_X", le32(7)},
        {"INFODLG_Y", le32(8)},
        {"INFODLG_W", le32(9)},
        {"INFODLG_H", le32(11)}}},
  };
}

// Runs in two halves. First the settings are loaded and saved over the same file, which must not
// change by a single byte even though it holds foreign entries. Then the file is deleted and the
// same object saved again, which shows the keys save() creates by itself and their order.
TEST_F(SettingsTest, StoredValuesLoadAndSaveAgainByteForByte) {
  ProfileStore::Contents contents = fullProfile();
  // Keys that are not ours stay exactly where they are.
  contents[0].keys.insert(contents[0].keys.begin(), {"BBSNAME", "NIFTY"});
  // Together with "BBSNAME" at the front of "PMKAP", this covers a foreign key inside an
  // application that save() writes to and a whole application that it does not.
  contents.push_back({"OTHER", {{"KEY", "value"}}});
  {
    std::ofstream out("KAPO.INI", std::ios::binary);
    out << ProfileStore::encode(contents);
  }
  const std::string before = fileBytes("KAPO.INI");

  AppSettings settings = loaded();
  EXPECT_EQ(stringOf(settings.quote()), "\x81\x84\x81\x84");
  EXPECT_EQ(stringOf(settings.signature()), "署名\r\n二行目");
  EXPECT_EQ(settings.uploadType(), UPLOAD_FIXED);
  EXPECT_EQ(stringOf(settings.uploadName()), "/home/u/up.txt");
  EXPECT_EQ(stringOf(settings.logExtension()), "LOG");
  EXPECT_EQ(stringOf(settings.uploadExtension()), "UPL");
  EXPECT_EQ(stringOf(settings.messageSaveExtension()), "MSG");
  EXPECT_EQ(stringOf(settings.allSaveExtension()), "ALL");
  EXPECT_EQ(stringOf(settings.downloadDirectory()), "/d/down/");
  EXPECT_EQ(stringOf(settings.uploadDirectory()), "/d/up/");
  EXPECT_EQ(stringOf(settings.messageDirectory()), "/d/msg/");
  EXPECT_EQ(stringOf(settings.allSaveDirectory()), "/d/all/");
  EXPECT_EQ(stringOf(settings.listText()), "%N %T");
  EXPECT_EQ(settings.listSort(), 2);
  FormatOptions format;
  // Filled beforehand so that the empty result further down proves getFormatOptions() overwrites
  // the text and does not merely leave it untouched.
  format.kinsoku = "x";
  settings.getFormatOptions(format);
  EXPECT_EQ(std::vector<long>({format.leftMargin, format.lineSpace, format.tabStop, format.width, format.merge}),
            std::vector<long>({99, 3, 0, 72, 1}));
  EXPECT_TRUE(format.kinsoku.isEmpty());
  const FontSpec& font = settings.font();
  EXPECT_EQ(stringOf(font.faceName), "IPAゴシック");
  EXPECT_EQ(std::vector<long>({font.pointSize, font.vector, font.fixed, font.bold, font.italic}),
            std::vector<long>({12, 2, 4, 32, 1}));
  IRectangle main, message, reply, info, print;
  settings.windowRects(main, message, reply, info, print);
  EXPECT_EQ(rectOf(main), (Rect{10, 20, 640, 480}));
  // Loaded exactly as stored: the -2 position and the zero width are both kept, and neither turns
  // into the -1 of an absent key.
  EXPECT_EQ(rectOf(message), (Rect{-2, -2, 0, 1}));
  EXPECT_EQ(rectOf(reply), (Rect{3, 4, -2, -2}));
  EXPECT_EQ(rectOf(print), (Rect{100000, 0, 5, 6}));
  EXPECT_EQ(rectOf(info), (Rect{7, 8, 9, 11}));

  settings.save();
  EXPECT_EQ(fileBytes("KAPO.INI"), before);

  // Into a fresh file: the keys, their forms and their order, and nothing else.
  ASSERT_EQ(std::remove("KAPO.INI"), 0);
  // The file is gone, so everything written now comes from memory. The foreign entries are not
  // expected back, as the object does not carry them.
  settings.save();
  const ProfileStore::Contents written = ProfileStore("KAPO.INI").contents();
  const ProfileStore::Contents expected = fullProfile();
  ASSERT_EQ(written.size(), expected.size());
  for (std::size_t a = 0; a < expected.size(); ++a) {
    EXPECT_EQ(written[a].name, expected[a].name);
    // Fatal, because the inner loop indexes both lists by the same number. Comparing by position
    // checks the order as well as the contents.
    ASSERT_EQ(written[a].keys.size(), expected[a].keys.size()) << expected[a].name;
    for (std::size_t k = 0; k < expected[a].keys.size(); ++k) {
      EXPECT_EQ(written[a].keys[k].name, expected[a].keys[k].name);
      EXPECT_EQ(written[a].keys[k].value, expected[a].keys[k].value) << expected[a].keys[k].name;
    }
  }
}

// Values other than 0, 1 and 2 load as automatic, and save() then replaces them, so a stored 5
// becomes 0 in the file. 258 is there because its lowest byte is 2: reading just that byte would
// wrongly give the fixed type.
TEST_F(SettingsTest, UploadTypeReadsOnlyItsValues) {
  const struct {
    long stored;
    UploadType loaded;
  } cases[] = {{0, UPLOAD_AUTOMATIC}, {1, UPLOAD_ASK}, {2, UPLOAD_FIXED}, {5, UPLOAD_AUTOMATIC},
               {-1, UPLOAD_AUTOMATIC}, {258, UPLOAD_AUTOMATIC}};
  for (const auto& c : cases) {
    put("PMKAP", "UPLOADTYPE", le32(c.stored));
    AppSettings settings = loaded();
    EXPECT_EQ(settings.uploadType(), c.loaded) << c.stored;
    settings.save();
    EXPECT_EQ(stored("PMKAP", "UPLOADTYPE"), le32(c.loaded)) << c.stored;
  }
}

// The setters change pending copies while the getters go on returning the loaded values. save()
// writes the pending ones, so the file holds 2 and "new.txt" while this object still reports
// automatic and "old.txt". A second object plays the part of the next start.
TEST_F(SettingsTest, UploadChangesTakeEffectAtTheNextStart) {
  put("PMKAP", "UPLOADTYPE", le32(0));
  put("PMKAP", "UPLOADNAME", "old.txt");
  AppSettings settings = loaded();
  settings.setUploadType(UPLOAD_FIXED);
  settings.setUploadName("new.txt");
  EXPECT_EQ(settings.uploadType(), UPLOAD_AUTOMATIC);
  EXPECT_EQ(stringOf(settings.uploadName()), "old.txt");
  settings.save();
  EXPECT_EQ(stored("PMKAP", "UPLOADTYPE"), le32(2));
  EXPECT_EQ(stored("PMKAP", "UPLOADNAME"), "new.txt");

  AppSettings next = loaded();
  EXPECT_EQ(next.uploadType(), UPLOAD_FIXED);
  EXPECT_EQ(stringOf(next.uploadName()), "new.txt");
  // Saved without calling a setter. The 2 has to survive, so load() must fill the pending copy as
  // well as the current value.
  next.save();
  EXPECT_EQ(stored("PMKAP", "UPLOADTYPE"), le32(2));
}

// One object goes through all three loads on purpose: load() does not reset the font, so whatever
// a file leaves out shows up as the value from the load before.
TEST_F(SettingsTest, FontNeedsFaceAndSizeTogether) {
  AppSettings settings;
  put("FORMAT", "FACENAME", "Face");
  put("FORMAT", "POINTSIZE", le32(14));
  put("FORMAT", "BOLDFONT", le32(32));
  settings.load();
  EXPECT_EQ(stringOf(settings.font().faceName), "Face");
  EXPECT_EQ(settings.font().pointSize, 14);
  EXPECT_EQ(settings.font().bold, 32);

  // A face without a size loads neither; the flags still load, absent ones stay.
  ASSERT_EQ(std::remove("KAPO.INI"), 0);
  put("FORMAT", "FACENAME", "Other");
  put("FORMAT", "ITALICFONT", le32(1));
  // The file now has a face but no size, so "Other" is dropped and "Face" with 14 stays. The
  // italic flag is read on its own and becomes 1; bold is absent and keeps its 32.
  settings.load();
  EXPECT_EQ(stringOf(settings.font().faceName), "Face");
  EXPECT_EQ(settings.font().pointSize, 14);
  EXPECT_EQ(settings.font().bold, 32);
  EXPECT_EQ(settings.font().italic, 1);

  ASSERT_EQ(std::remove("KAPO.INI"), 0);
  put("FORMAT", "POINTSIZE", le32(20));
  // The opposite half: a size of 20 without a face is dropped too.
  settings.load();
  EXPECT_EQ(stringOf(settings.font().faceName), "Face");
  EXPECT_EQ(settings.font().pointSize, 14);
}

// An empty text must not be taken for a missing one. With no "QUOTE" key the quote mark loads as a
// two-byte default, so if save() left out an empty text, the user's choice would be lost at the
// next start.
TEST_F(SettingsTest, EmptyTextsAreStoredEmptyAndLoadEmpty) {
  AppSettings settings = loaded();
  settings.setQuote("");
  settings.setFormatOptions(FormatOptions(0, 1, 8, 64, 0, IString("")));
  settings.save();
  EXPECT_EQ(stored("PMKAP", "QUOTE"), "");
  EXPECT_EQ(stored("FORMAT", "KINSOKU"), "");
  EXPECT_EQ(stringOf(loaded().quote()), "");
}

// Most of the texts differ from one another, so a setter that writes under another's key is
// caught. The key names do not follow the setters: "DOWNLOAD" holds the log extension, "MAINSAVE"
// the all-save extension and "FOOTER" the signature.
TEST_F(SettingsTest, SettersStoreUnderTheirKeys) {
  AppSettings settings = loaded();
  settings.setSignature("sig");
  settings.setUploadExtension("u");
  settings.setLogExtension("l");
  settings.setMessageSaveExtension("m");
  settings.setAllSaveExtension("a");
  settings.setUploadDirectory("ud");
  settings.setDownloadDirectory("dd");
  settings.setMessageDirectory("md");
  settings.setAllSaveDirectory("ad");
  settings.setListText("%T");
  settings.setListSort(1);
  FormatOptions options;
  options.leftMargin = 1;
  options.lineSpace = 2;
  options.tabStop = 3;
  options.width = 4;
  // Neither 0 nor 1, to show that merge is kept as a number and not reduced to a flag: it comes
  // back as 5 and is stored as 5.
  options.merge = 5;
  options.kinsoku = "。";
  settings.setFormatOptions(options);
  FormatOptions back;
  settings.getFormatOptions(back);
  // Read back before save(), so format options apply at once, unlike the upload type and name.
  EXPECT_EQ(std::vector<long>({back.leftMargin, back.lineSpace, back.tabStop, back.width, back.merge}),
            std::vector<long>({1, 2, 3, 4, 5}));
  EXPECT_EQ(stringOf(back.kinsoku), "。");
  settings.save();

  const struct {
    const char* app;
    const char* key;
    std::string value;
  } cases[] = {
      {"PMKAP", "FOOTER", "sig"},       {"PMKAP", "UPLOAD", "u"},
      {"PMKAP", "DOWNLOAD", "l"},       {"PMKAP", "MESSAGESAVE", "m"},
      {"PMKAP", "MAINSAVE", "a"},       {"PMKAP", "UPDIRECTORY", "ud"},
      {"PMKAP", "DOWNDIRECTORY", "dd"}, {"PMKAP", "MSGDIRECTORY", "md"},
      {"PMKAP", "MAINDIRECTORY", "ad"}, {"FORMAT", "LISTTEXT", "%T"},
      {"FORMAT", "LISTSORT", le32(1)},  {"FORMAT", "LEFTMARGIN", le32(1)},
      {"FORMAT", "LINESPACE", le32(2)}, {"FORMAT", "TABSTOP", le32(3)},
      {"FORMAT", "WIDTH", le32(4)},     {"FORMAT", "MERGE", le32(5)},
      {"FORMAT", "KINSOKU", "。"},
  };
  for (const auto& c : cases) EXPECT_EQ(stored(c.app, c.key), c.value) << c.key;
}

// -1 is reserved for an absent key, so a stored -1 must not come through as -1 and reads as 0. -2
// has a meaning of its own and is kept; lower numbers such as -7 become 0. Zero and positive
// values pass unchanged.
TEST_F(SettingsTest, ReadWindowValue) {
  const struct {
    std::optional<long> stored;
    long read;
  } cases[] = {{std::nullopt, -1}, {-1, 0}, {-2, -2}, {-3, 0}, {-7, 0}, {0, 0}, {1234, 1234}};
  for (const auto& c : cases) {
    // Clears what the case before left behind; without this, the case with no stored value would
    // find an old one.
    ProfileStore("KAPO.INI").removeKey("FORMAT", "MAINWINDOW_X");
    if (c.stored) put("FORMAT", "MAINWINDOW_X", le32(*c.stored));
    IProfile profile("KAPO.INI");
    profile.setDefaultApplicationName("FORMAT");
    EXPECT_EQ(AppSettings::readWindowValue(profile, "MAINWINDOW_X"), c.read)
        << (c.stored ? *c.stored : 99);
    // The same value must arrive through load(), which ties the static helper to what the settings
    // really hold.
    EXPECT_EQ(mainRect(loaded()).minX(), c.read);
  }
}

// The counterpart for saving. -1 writes nothing, so an absent key stays absent and a stored 77
// stays 77. -2 is written as it is, and -5 replaces the 77 with 0.
TEST_F(SettingsTest, WriteWindowValue) {
  const struct {
    long value;
    std::optional<std::string> before, after;
  } cases[] = {
      {-1, std::nullopt, std::nullopt}, {-1, le32(77), le32(77)}, {-2, std::nullopt, le32(-2)},
      {-5, le32(77), le32(0)},          {0, std::nullopt, le32(0)}, {640, le32(77), le32(640)},
  };
  for (const auto& c : cases) {
    ProfileStore("KAPO.INI").removeKey("FORMAT", "K");
    if (c.before) put("FORMAT", "K", *c.before);
    IProfile profile("KAPO.INI");
    profile.setDefaultApplicationName("FORMAT");
    AppSettings::writeWindowValue(profile, "K", c.value);
    EXPECT_EQ(stored("FORMAT", "K"), c.after) << c.value;
  }
}

// Position and size are treated as two separate pairs. A -2 in either half of a pair makes both
// halves -2, so (40, -2) becomes (-2, -2) while the size beside it is left alone. Other negative
// numbers become 0 by themselves: (-5, 40) becomes (0, 40). -1 is among them, so an all -1
// rectangle ends as zeros and would be written by save().
TEST_F(SettingsTest, RectangleSettersNormalise) {
  const struct {
    Rect given, stored;
  } cases[] = {
      {{10, 20, 300, 200}, {10, 20, 300, 200}}, {{-2, 40, 300, 200}, {-2, -2, 300, 200}},
      {{40, -2, 300, 200}, {-2, -2, 300, 200}}, {{-5, 40, 300, 200}, {0, 40, 300, 200}},
      {{5, -40, 300, 200}, {5, 0, 300, 200}},   {{1, 2, -3, 200}, {1, 2, 0, 200}},
      {{1, 2, 300, -9}, {1, 2, 300, 0}},        {{1, 2, -2, 200}, {1, 2, -2, -2}},
      {{1, 2, 300, -2}, {1, 2, -2, -2}},        {{-1, -1, -1, -1}, {0, 0, 0, 0}},
      {{-2, -1, -1, -2}, {-2, -2, -2, -2}},
  };
  for (const auto& c : cases) {
    IRectangle rect(IPoint(c.given.x, c.given.y), ISize(c.given.w, c.given.h));
    AppSettings::normalizeRect(rect);
    EXPECT_EQ(rectOf(rect), c.stored) << c.given;
  }

  // Each setter normalises into its own rectangle; the information window keeps its load value.
  AppSettings settings = loaded();
  // Each window gets a different kind of correction, so a setter that skipped normalising or wrote
  // into another window's rectangle would show.
  settings.setMainWindowRect(IRectangle(IPoint(-2, 40), ISize(1, 2)));
  settings.setMessageWindowRect(IRectangle(IPoint(-5, 40), ISize(3, 4)));
  settings.setReplyWindowRect(IRectangle(IPoint(5, 6), ISize(-3, 200)));
  settings.setPrintWindowRect(IRectangle(IPoint(7, 8), ISize(9, -2)));
  IRectangle main, message, reply, info, print;
  settings.windowRects(main, message, reply, info, print);
  EXPECT_EQ(rectOf(main), (Rect{-2, -2, 1, 2}));
  EXPECT_EQ(rectOf(message), (Rect{0, 40, 3, 4}));
  EXPECT_EQ(rectOf(reply), (Rect{5, 6, 0, 200}));
  EXPECT_EQ(rectOf(print), (Rect{7, 8, -2, -2}));
  EXPECT_EQ(rectOf(info), (Rect{-1, -1, -1, -1}));
  settings.save();
  EXPECT_EQ(stored("FORMAT", "MAINWINDOW_X"), le32(-2));
  EXPECT_EQ(stored("FORMAT", "MESSAGEWINDOW_Y"), le32(40));
  EXPECT_EQ(stored("FORMAT", "REPLYWINDOW_W"), le32(0));
  EXPECT_EQ(stored("FORMAT", "PRINTWINDOW_H"), le32(-2));
  // The information window was given no rectangle and still holds -1, which save() skips.
  EXPECT_FALSE(stored("FORMAT", "INFODLG_X"));
}

// Each of the four numbers is handled alone, so a rectangle may be partly there. X is absent,
// loads as -1 and is not written; W is stored as -7, loads as 0 and is written back as 0. Loading
// and saving thus corrects the bad number without inventing the absent one.
TEST_F(SettingsTest, RectangleKeysAbsentAtLoadStayAbsent) {
  put("FORMAT", "MAINWINDOW_Y", le32(20));
  put("FORMAT", "MAINWINDOW_W", le32(-7));
  put("FORMAT", "MAINWINDOW_H", le32(480));
  AppSettings settings = loaded();
  EXPECT_EQ(rectOf(mainRect(settings)), (Rect{-1, 20, 0, 480}));
  settings.save();
  EXPECT_FALSE(stored("FORMAT", "MAINWINDOW_X"));
  EXPECT_EQ(stored("FORMAT", "MAINWINDOW_Y"), le32(20));
  EXPECT_EQ(stored("FORMAT", "MAINWINDOW_W"), le32(0));
  EXPECT_EQ(stored("FORMAT", "MAINWINDOW_H"), le32(480));
  for (const char* prefix : {"MESSAGEWINDOW", "REPLYWINDOW", "PRINTWINDOW", "INFODLG"})
    for (const char* suffix : {"_X", "_Y", "_W", "_H"})
      EXPECT_FALSE(stored("FORMAT", (std::string(prefix) + suffix).c_str())) << prefix << suffix;
}

// A file that cannot be read as a profile makes both calls throw, and save() must not overwrite
// it: the text is still there afterwards. The caller has to be ready for IAccessError from either
// one.
TEST_F(SettingsTest, UnreadableProfileEndsLoadAndSave) {
  {
    std::ofstream out("KAPO.INI", std::ios::binary);
    out << "not a profile";
  }
  AppSettings settings;
  EXPECT_THROW(settings.load(), IAccessError);
  EXPECT_THROW(settings.save(), IAccessError);
  EXPECT_EQ(fileBytes("KAPO.INI"), "not a profile");

  // A present integer that is no 4-byte value.
  ASSERT_EQ(std::remove("KAPO.INI"), 0);
  // "64" is two characters and not a four-byte integer. A value of the wrong size makes load()
  // throw, whereas an absent "WIDTH" quietly gives 64.
  put("FORMAT", "WIDTH", "64");
  EXPECT_THROW(settings.load(), IAccessError);
}

}  // namespace
