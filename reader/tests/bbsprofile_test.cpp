// BBSProfile: the stored service name, the ten-line window over a log's lines, the checks into
// a MessageInfo, and the templates and footers of "KAPOBBS.INI". Each test runs in a
// temporary current directory, where the profiles are opened by their bare names.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "logformat/tests/log_walk.h"
#include "platform/iclui/IException.h"
#include "platform/profile/ProfileStore.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/LineStore.h"
#include "reader/References.h"
#include "testing/scratch_directory.h"

namespace {

// The length is passed along, so a NUL byte inside the text is compared too instead of cutting the
// string short there.
std::string stringOf(const IString& text) { return std::string(text, text.length()); }

// The samples lie beside the sources; __FILE__ is the absolute path of this file.
std::string samplePath(const char* name) {
  return (std::filesystem::path(__FILE__).parent_path() / "../../samples" / name).string();
}

// A log held as the document holds it: one IString per line, CR LF kept.
void loadLines(const std::string& bytes, PtrArray<IString>& lines) {
  // Cuts behind each LF, so a CR LF stays with its line. "a\r\nb" gives "a\r\n" and "b": a last
  // line without a line end is taken as it is, and empty input adds no line.
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    lines.add(new IString(bytes.data() + start, unsigned(end - start)));
    start = end;
  }
}

// Binary mode keeps every CR. A file that cannot be opened gives the empty string, which is why
// the tests over the samples assert that the bytes are not empty, or that the expected number of
// messages was found.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test its own empty current directory, so that a profile written by one test is not
// found by the next.
class BBSProfileTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps gtest from running the test body, so without the scratch
  // directory no test writes its profiles into the directory the runner was started in.
  void SetUp() override { ASSERT_TRUE(scratch_.enter("kapo-bbsprofile")); }
  void TearDown() override { scratch_.leave(); }

  // Goes to the file through a store of its own and not through BBSProfile, so the tests control
  // and see what the file holds.
  static void storeName(const std::string& value) {
    ProfileStore("KAPO.INI").write("PMKAP", "BBSNAME", value);
  }
  // An absent entry answers nullopt and an empty one the empty text; the write-back tests depend
  // on that difference.
  static std::optional<std::string> storedName() {
    return ProfileStore("KAPO.INI").read("PMKAP", "BBSNAME");
  }

  ScratchDirectory scratch_;
};

// The constructor reads the stored name and the destructor writes it back. Lower case, an unknown
// name and "PEOPLE-MAIL" are forgotten, while "PC" and "P*" are kept as stored although nameAt
// lists neither.
TEST_F(BBSProfileTest, StoredNameRules) {
  const struct {
    std::optional<std::string> stored;
    const char* loaded;
  } cases[] = {
      {std::nullopt, ""}, {"", ""},       {"nifty", ""}, {"PCVAN", "PCVAN"},
      {"PC", "PC"},       {"P*", "P*"},   {"XYZ", ""},   {"PEOPLE-MAIL", ""},
  };
  for (const auto& c : cases) {
    // Without this the nullopt case, or any later case without a stored name, would read what the
    // case before wrote back.
    std::filesystem::remove("KAPO.INI");
    if (c.stored) storeName(*c.stored);
    {
      // The inner block ends the profile's life, and with it comes the write-back, before the
      // entry is read again.
      BBSProfile profile;
      EXPECT_EQ(stringOf(profile.name()), c.loaded) << c.stored.value_or("(absent)");
    }
    // Written back always, a forgotten name as the empty text.
    EXPECT_EQ(storedName(), std::optional<std::string>(c.loaded)) << c.stored.value_or("(absent)");
  }
}

TEST_F(BBSProfileTest, SetNameAcceptsWhatTheLibraryKnowsAndWritesItBack) {
  // An entry of another owner in the same section; writing the name back must not lose it.
  ProfileStore("KAPO.INI").write("PMKAP", "QUOTE", ">>");
  {
    BBSProfile profile;
    // A refused name leaves the one set before: after "PEOPLE-MAIL" and "genie" the name is still
    // "GENIE".
    EXPECT_TRUE(profile.setName("GENIE"));
    EXPECT_FALSE(profile.setName("PEOPLE-MAIL"));
    EXPECT_FALSE(profile.setName("genie"));
    EXPECT_EQ(stringOf(profile.name()), "GENIE");
    EXPECT_TRUE(profile.setName("PEOPLE"));
  }
  EXPECT_EQ(storedName(), std::optional<std::string>("PEOPLE"));
  EXPECT_EQ(ProfileStore("KAPO.INI").read("PMKAP", "QUOTE"), std::optional<std::string>(">>"));
  {
    BBSProfile profile;
    EXPECT_EQ(stringOf(profile.name()), "PEOPLE");
    EXPECT_TRUE(profile.setName(""));  // the library accepts the empty name
  }
  // The empty name is written as an empty entry; the entry is not removed.
  EXPECT_EQ(storedName(), std::optional<std::string>(""));
}

TEST_F(BBSProfileTest, DamagedSettingsFileIsReportedAndLeftAlone) {
  { std::ofstream("KAPO.INI", std::ios::binary) << "not a profile"; }
  // The constructor itself throws, so no object comes to be and no destructor runs that could
  // write a name over the damaged file.
  EXPECT_THROW(BBSProfile{}, IAccessError);
  EXPECT_EQ(fileBytes("KAPO.INI"), "not a profile");
}

TEST_F(BBSProfileTest, ListsTheLibrarysServices) {
  BBSProfile profile;
  // Fatal, since the loop below reads exactly four names.
  ASSERT_EQ(profile.count(), 4);
  const char* expected[] = {"NIFTY", "PCVAN", "GENIE", "PEOPLE"};
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(profile.nameAt(i), expected[i]);
  // Both ends of the range are tried: 4 is one past the last index, -1 one before the first. Each
  // answers a null pointer, not an empty text.
  EXPECT_EQ(profile.nameAt(4), nullptr);
  EXPECT_EQ(profile.nameAt(-1), nullptr);
}

TEST_F(BBSProfileTest, WindowShowsEmptyTextsFromTheLastLineOn) {
  PtrArray<IString> lines(0, 1);
  for (int k = 1; k <= 12; ++k) lines.add(new IString("line " + IString(k) + "\r\n"));
  BBSProfile profile;
  MessageInfo info;
  // Marks that a failed check must leave standing. They are set once and compared after all the
  // rounds.
  info.title = "untouched";
  info.headerLine = 77;

  const struct {
    int first;
    int linesShown;  // entries 0 .. linesShown-1 are lines first, first+1, ...
  } cases[] = {{1, 10}, {2, 10}, {3, 9}, {10, 2}, {11, 1}, {12, 0}, {13, 0}, {2, 10}, {3, 9}};
  // Alone, and within a walk, where the window moves on from the last check's.
  for (bool walk : {false, true}) {
    if (walk) profile.beginWalk();
    for (const auto& c : cases) {
      auto expectWindow = [&](const char* check) {
        // EXPECT_EQ on character pointers compares addresses, so a shown entry has to point into
        // the stored line itself, not at a copy with the same text. The empty entries are compared
        // by content.
        for (int j = 0; j < headerWindowLength; ++j) {
          if (j < c.linesShown)
            EXPECT_EQ(headerLineWindow[j], static_cast<const char*>(*lines.at(c.first + j)))
                << check << " at " << c.first << ", entry " << j;
          else
            EXPECT_STREQ(headerLineWindow[j], "")
                << check << " at " << c.first << ", entry " << j;
        }
      };
      // Neither check matches such lines, yet both must set the window, so it is examined after
      // each of them.
      EXPECT_FALSE(profile.checkHeader(lines, c.first, "NIFTY", info));
      expectWindow("header");
      EXPECT_FALSE(profile.checkFooter(lines, c.first, "NIFTY", info));
      expectWindow("footer");
    }
    // Called in the first round too, where no walk was begun.
    profile.endWalk();
  }
  // No match changes nothing.
  EXPECT_EQ(stringOf(info.title), "untouched");
  EXPECT_EQ(info.headerLine, 77);
}

// The split's walk over a sample log, through BBSProfile, against the library's own walk.
std::vector<MessageInfo> splitThroughProfile(BBSProfile& profile, PtrArray<IString>& lines,
                                             const IString& service) {
  // Alternates between two searches, one for a header and one for the end of that message, and
  // collects one record for each header found.
  std::vector<MessageInfo> found;
  // Both searches stop below n, so the last line is not checked itself.
  const int n = lines.count();
  int i = 1;
  MessageInfo info;
  while (i < n) {
    bool matched = false;
    while (!matched && i < n) {
      // The record is emptied before each header check, so no field of the message before can
      // reach the next one.
      info.clear();
      const int k = i++;
      matched = profile.checkHeader(lines, k, service, info);
    }
    if (!matched) break;
    bool ended = false;
    while (!ended && i < n) {
      const int k = i++;
      // The same record goes on to the footer checks, which add the end to the fields the header
      // check filled in.
      ended = profile.checkFooter(lines, k, service, info);
    }
    // Steps back onto the line that ended the message, because the end of one message can be the
    // header of the next and must be checked as such.
    --i;
    // No end was found before the log ran out: the message reaches to its end, and the number past
    // the last line says so.
    if (!ended) info.footerLine = n + 1;
    found.push_back(info);
  }
  return found;
}

// Both walks read the same bytes, one through BBSProfile and one straight through the library, so
// a difference comes from the profile's conversion into a MessageInfo or from its line window.
TEST_F(BBSProfileTest, ChecksOverSampleLogsGiveLineNumbersAndFields) {
  const struct {
    const char* file;
    const char* service;
  } logs[] = {{"nifty-forum.log", "NIFTY"}, {"nifty-mail.log", "NIFTY"},
              {"pcvan-board.log", "PCVAN"}, {"pcvan-mail.log", "PCVAN"},
              {"genie.log", "GENIE"},       {"people-forum.log", "PEOPLE"},
              {"people-mail.log", "PEOPLE"}, {"people-asahi.log", "PEOPLE"}};
  BBSProfile profile;
  for (const auto& log : logs) {
    const std::string bytes = fileBytes(samplePath(log.file));
    ASSERT_FALSE(bytes.empty()) << log.file;
    PtrArray<IString> lines(0, 1);
    loadLines(bytes, lines);
    LogLines reference(bytes);
    const std::vector<WalkedMessage> expected = walkLog(reference, log.service);
    const std::vector<MessageInfo> got = splitThroughProfile(profile, lines, log.service);
    // An empty reference would let the comparison pass without having compared a message.
    ASSERT_FALSE(expected.empty()) << log.file;
    // Fatal, because the loop indexes both lists with the same number.
    ASSERT_EQ(got.size(), expected.size()) << log.file;
    for (size_t m = 0; m < got.size(); ++m) {
      const BBSHeaderInfo& e = expected[m].info;
      const MessageInfo& g = got[m];
      EXPECT_EQ(g.headerLine, expected[m].firstLine) << log.file << " #" << m + 1;
      EXPECT_EQ(g.footerLine, expected[m].endLine) << log.file << " #" << m + 1;
      EXPECT_EQ(stringOf(g.title), std::string(e.title)) << log.file << " #" << m + 1;
      EXPECT_EQ(stringOf(g.nickname), std::string(e.nickname));
      EXPECT_EQ(stringOf(g.forum), std::string(e.forum));
      EXPECT_EQ(stringOf(g.board), std::string(e.board));
      EXPECT_EQ(stringOf(g.id), std::string(e.id));
      // The date field can be full to its last byte with no NUL behind it, so its length is
      // bounded by the size of the field. The other texts are read up to their NUL.
      EXPECT_EQ(stringOf(g.date), std::string(e.date, strnlen(e.date, sizeof e.date)));
      EXPECT_EQ(stringOf(g.time), std::string(e.time));
      EXPECT_EQ(g.messageNumber, e.messageNumber);
      EXPECT_EQ(g.boardNumber, e.boardNumber);
      EXPECT_EQ(g.commentTo, e.commentTo);
    }
  }
}

// Fixed numbers, because the comparison with the library's walk would still pass if both walks
// went wrong in the same way.
TEST_F(BBSProfileTest, KnownMessagesOfTheSamples) {
  BBSProfile profile;
  {
    PtrArray<IString> lines(0, 1);
    loadLines(fileBytes(samplePath("nifty-forum.log")), lines);
    const std::vector<MessageInfo> got = splitThroughProfile(profile, lines, "NIFTY");
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0].headerLine, 24);
    EXPECT_EQ(got[0].footerLine, 35);
    EXPECT_EQ(got[0].messageNumber, 123);
    // The id is stripped for the comparison, and on a copy, since got is constant.
    EXPECT_EQ(stringOf(IString(got[0].id).strip()), "GCA01234");
    // 123 is the message number of got[0]: the second message is a comment to the first.
    EXPECT_EQ(got[1].commentTo, 123);
    EXPECT_EQ(got[5].headerLine, 79);
    EXPECT_EQ(got[5].footerLine, 85);
  }
  {
    // GEnie ends after the separator line (footerLine 1) and its dates fill all 12 bytes.
    PtrArray<IString> lines(0, 1);
    loadLines(fileBytes(samplePath("genie.log")), lines);
    const std::vector<MessageInfo> got = splitThroughProfile(profile, lines, "GENIE");
    ASSERT_EQ(got.size(), 5u);
    for (size_t m = 0; m + 1 < got.size(); ++m)
      EXPECT_EQ(got[m].footerLine, got[m + 1].headerLine + 1) << m;
    for (const MessageInfo& m : got) {
      EXPECT_EQ(m.date.length(), 12u);
      // IString counts positions from 1, so 0 means that no colon was found.
      EXPECT_EQ(m.date.indexOf(':'), 0u) << stringOf(m.date);  // nothing of the time behind it
    }
  }
}

// A list box stand-in that keeps its items sorted, as the list box does at sortAscending.
struct SortedList {
  // The listing methods accept this type in place of a list box, so it has to offer the enumerator
  // and an add of the same form.
  enum : long { sortAscending = -3 };
  std::vector<std::string> items;
  unsigned long add(long index, const IString& text) {
    EXPECT_EQ(index, long(sortAscending));
    const std::string item = stringOf(text);
    // Sorts by bytes, upper case before lower case, and puts an equal item behind those already
    // there.
    auto at = std::upper_bound(items.begin(), items.end(), item);
    return unsigned(items.insert(at, item) - items.begin());
  }
};

TEST_F(BBSProfileTest, TemplatesAndFootersRoundTrip) {
  BBSProfile profile;
  profile.setHeader("NIFTY", "返信", "%N さん\r\n");
  // An empty text is a template like any other and does not delete the entry.
  profile.setHeader("NIFTY", "短い", "");
  profile.setFooter("NIFTY", "-- \r\nぽっぽや\r\n");
  profile.setHeader("GENIE", "A", "genie");

  // The getters change the text when they find an entry, so "kept" shows afterwards whether one
  // was found.
  IString text("kept");
  profile.getHeader("NIFTY", "返信", text);
  EXPECT_EQ(stringOf(text), "%N さん\r\n");
  // A stored empty text replaces the caller's text, unlike a missing entry, which leaves it.
  profile.getHeader("NIFTY", "短い", text);
  EXPECT_EQ(stringOf(text), "");
  profile.getFooter("NIFTY", text);
  EXPECT_EQ(stringOf(text), "-- \r\nぽっぽや\r\n");
  // Template names are exact; what is missing leaves the caller's text.
  text = "kept";
  profile.getHeader("NIFTY", "返信 ", text);
  profile.getHeader("GENIE", "a", text);
  profile.getHeader("PCVAN", "返信", text);
  profile.getFooter("GENIE", text);
  EXPECT_EQ(stringOf(text), "kept");

  profile.setHeader("NIFTY", "返信", "replaced");
  profile.getHeader("NIFTY", "返信", text);
  EXPECT_EQ(stringOf(text), "replaced");
  // Fixes the form in the file: the service is the section, and the key is "HEADER_" followed by
  // the template's name.
  EXPECT_EQ(ProfileStore("KAPOBBS.INI").read("NIFTY", "HEADER_返信"),
            std::optional<std::string>("replaced"));

  profile.deleteHeader("NIFTY", "返信");
  profile.deleteHeader("NIFTY", "gone");  // nothing there: nothing happens
  profile.deleteFooter("NIFTY");
  profile.deleteFooter("PCVAN");
  text = "kept";
  profile.getHeader("NIFTY", "返信", text);
  profile.getFooter("NIFTY", text);
  EXPECT_EQ(stringOf(text), "kept");
  // Deleting one template must leave the others of the service in place, the empty one included.
  EXPECT_EQ(ProfileStore("KAPOBBS.INI").read("NIFTY", "HEADER_短い"), std::optional<std::string>(""));
}

TEST_F(BBSProfileTest, EmptyNamesDoNothing) {
  BBSProfile profile;
  profile.setHeader("NIFTY", "", "x");
  profile.setHeader("", "A", "x");
  profile.setFooter("", "x");
  // None of the three calls may have written, not even an empty file.
  EXPECT_FALSE(std::filesystem::exists("KAPOBBS.INI"));

  // These are the entries that an empty template or service name would lead to. With them in
  // place, a get or delete that let an empty name through would change the text or remove an
  // entry.
  ProfileStore("KAPOBBS.INI").write("NIFTY", "HEADER_", "bare");
  ProfileStore("KAPOBBS.INI").write("", "FOOTER", "nameless");
  profile.deleteFooter("");
  profile.deleteHeader("NIFTY", "");
  IString text("kept");
  profile.getHeader("NIFTY", "", text);
  profile.getFooter("", text);
  EXPECT_EQ(stringOf(text), "kept");
  EXPECT_EQ(ProfileStore("KAPOBBS.INI").read("NIFTY", "HEADER_"), std::optional<std::string>("bare"));
  EXPECT_EQ(ProfileStore("KAPOBBS.INI").read("", "FOOTER"), std::optional<std::string>("nameless"));
}

TEST_F(BBSProfileTest, ListsServicesAndTemplateNamesSorted) {
  BBSProfile profile;
  SortedList none;
  profile.listBBSNames(none);  // no file yet
  EXPECT_TRUE(none.items.empty());

  ProfileStore store("KAPOBBS.INI");
  store.write("PEOPLE", "FOOTER", "f");
  store.write("NIFTY", "FOOTER", "f");
  store.write("NIFTY", "HEADER_b", "2");
  // The bare prefix is a template with an empty name. "HEAD" is shorter than the prefix and
  // "header_c" differs in case, so neither counts as a template.
  store.write("NIFTY", "HEADER_", "empty name");
  store.write("NIFTY", "HEADER_A", "1");
  store.write("NIFTY", "HEAD", "short key");
  store.write("NIFTY", "header_c", "lower case");
  // Any section of the file is listed as a service, also one that the library does not know.
  store.write("MYNET", "HEADER_x", "any application");

  SortedList services;
  services.items.push_back("ZZZ");  // the list is not emptied first
  profile.listBBSNames(services);
  EXPECT_EQ(services.items, (std::vector<std::string>{"MYNET", "NIFTY", "PEOPLE", "ZZZ"}));

  SortedList templates;
  profile.listHeaders("NIFTY", templates);
  // The names come without their prefix. The empty name is listed here although getHeader does not
  // read it.
  EXPECT_EQ(templates.items, (std::vector<std::string>{"", "A", "b"}));
  SortedList others;
  // Three ways to have no templates: a section with just a footer, the empty service name, and a
  // service without a section.
  profile.listHeaders("PEOPLE", others);
  profile.listHeaders("", others);
  profile.listHeaders("GENIE", others);
  EXPECT_TRUE(others.items.empty());
}

TEST_F(BBSProfileTest, SignatureIsTheSettingsSignature) {
  AppSettings settings;
  settings.setSignature("ぽっぽや\r\nGCA01234\r\n");
  AppSettings* before = appSettings;
  appSettings = &settings;
  BBSProfile profile;
  IString text("old");
  profile.signature(text);
  // Restored before the check and before settings goes out of scope, so the global is not left
  // pointing at a dead object.
  appSettings = before;
  EXPECT_EQ(stringOf(text), "ぽっぽや\r\nGCA01234\r\n");
}

// findHeader and findFooter answer the first line from first on, below end, at which the
// check of that line answers true, with the record as that check leaves it; end when none.
TEST_F(BBSProfileTest, FindingAHeaderOrAnEndIsTheFirstLineWhoseCheckAnswers) {
  const struct {
    const char* file;
    const char* service;
  } logs[] = {{"nifty-forum.log", "NIFTY"}, {"pcvan-board.log", "PCVAN"},
              {"genie.log", "GENIE"}, {"people-mail.log", "PEOPLE"}};
  BBSProfile profile;
  for (const auto& log : logs) {
    const std::string bytes = fileBytes(samplePath(log.file));
    ASSERT_FALSE(bytes.empty()) << log.file;
    LineStore lines;
    for (size_t start = 0; start < bytes.size();) {
      size_t end = bytes.find('\n', start);
      end = end == std::string::npos ? bytes.size() : end + 1;
      // The checks and searches run over a LineStore here, where the tests above use an array of
      // IString.
      ASSERT_TRUE(lines.add(bytes.data() + start, end - start));
      start = end;
    }
    const int n = lines.count();
    const IString service(log.service);
    int headers = 0, ends = 0;
    // Runs up to n itself, where there is no line left to check and the search has to answer the
    // end.
    for (int first = 1; first <= n; ++first) {
      // Line by line, as far as the log goes.
      MessageInfo expected;
      int at = first;
      while (at < n && !profile.checkHeader(lines, at, service, expected)) ++at;
      // Ends below, at and past the line found.
      for (int end : {n, at, std::min(n, at + 1)}) {
        MessageInfo got;
        // If at is 24, an end of 24 and one of 25 both answer 24: the first time as the end with
        // nothing found, the second time as the matching line.
        const int found = at < end ? at : end;
        ASSERT_EQ(profile.findHeader(lines, first, end, service, got), found)
            << log.file << " header from " << first << " below " << end;
        // The record tells those two answers apart, as it stays empty when nothing was found.
        EXPECT_EQ(got.headerLine, found < end ? expected.headerLine : 0);
        EXPECT_EQ(stringOf(got.title), found < end ? stringOf(expected.title) : "");
      }
      // Without a header below n there is no message whose end could be searched for.
      if (at == n) continue;
      ++headers;
      // The end of that message; the footer checks read the header last matched.
      profile.checkHeader(lines, at, service, expected);
      int endAt = at + 1;
      while (endAt < n && !profile.checkFooter(lines, endAt, service, expected)) ++endAt;
      for (int end : {n, endAt, std::min(n, endAt + 1)}) {
        MessageInfo got;
        // Every search begins with a fresh record and with the header matched anew, so it does not
        // depend on where the search before it stopped.
        profile.checkHeader(lines, at, service, got);
        const int found = endAt < end ? endAt : end;
        ASSERT_EQ(profile.findFooter(lines, at + 1, end, service, got), found)
            << log.file << " end from " << at + 1 << " below " << end;
        EXPECT_EQ(got.footerLine, found < end ? expected.footerLine : 0);
      }
      if (endAt < n) ++ends;
    }
    // At least one header and one end must have turned up, or the loops above would have proved
    // little.
    EXPECT_GT(headers, 0) << log.file;
    EXPECT_GT(ends, 0) << log.file;
  }
}

}  // namespace
