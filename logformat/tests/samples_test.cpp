/*
 * Splits whole sample logs into messages with the walker and compares the boundaries and key
 * fields with a table. This exercises the two checks in turn, as the walker switches between
 * searching for a header and for an end, and offers the line that ended a message again as a
 * possible header. A second test walks logs under the wrong service and expects no message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "log_walk.h"
#include "window.h"

namespace {

// Lines are 1-based and endLine is the first line behind the message. Lines between one endLine
// and the next firstLine, such as 35 and 36 in the NIFTY forum log, belong to no message.
struct Expected {
  int firstLine;
  int endLine;
  int number;
  const char* id;
};

struct Sample {
  const char* file;
  const char* service;
  std::vector<Expected> messages;
};

const Sample kSamples[] = {
    {"nifty-forum.log", "NIFTY",
     {{24, 35, 123, "GCA01234"}, {37, 49, 124, "HGB03210"}, {51, 60, 125, "PFG02356"},
      {62, 68, 126, "GCA01234"}, {70, 77, 127, "MHC00753"}, {79, 85, 130, "KGH05521"}}},
    {"nifty-mail.log", "NIFTY",
     {{19, 31, 1, "GCA01234"}, {33, 39, 2, "KGH05521"}, {41, 49, 3, "MHC00753"},
      {51, 65, 4, "SDI00010"}}},
    {"pcvan-board.log", "PCVAN",
     {{20, 32, 31, "PCS12345"}, {32, 43, 32, "KAE54321"}, {43, 54, 33, "MTZ08812"},
      {54, 64, 35, "RKN30017"}, {64, 72, 36, "PCS12345"}}},
    {"pcvan-mail.log", "PCVAN",
     {{15, 33, 1, "KAE54321"}, {33, 46, 2, "MTZ08812"}, {46, 64, 3, "SIG00001"},
      {64, 75, 4, "KAE54321"}}},
    {"genie.log", "GENIE",
     {{24, 34, 45, "T.YAMADA"}, {33, 45, 46, "K.BROWN7"}, {44, 53, 47, "J.MILLER3"},
      {52, 60, 48, "T.YAMADA"}, {59, 69, 12, "S.ITO"}}},
    {"people-forum.log", "PEOPLE",
     {{16, 26, 118, "KXB01234"}, {27, 36, 119, "RMC22001"}, {37, 47, 120, "TNS00457"},
      {48, 56, 122, "KXB01234"}}},
    {"people-asahi.log", "PEOPLE",
     {{15, 23, 45, "HAB01234"}, {24, 35, 46, "JCQ70215"}, {36, 44, 47, "HAB01234"},
      {45, 54, 49, "LSV00890"}}},
    {"people-mail.log", "PEOPLE",
     {{15, 26, 1, "RMC22001"}, {26, 36, 2, "TNS00457"}, {36, 47, 3, "SYS00001"},
      {47, 54, 4, "RMC22001"}}},
};

std::string stripped(const char* field, size_t width) {
  std::string s = text(field, width);
  const size_t begin = s.find_first_not_of(" \t\r\n");
  const size_t end = s.find_last_not_of(" \t\r\n");
  // A field of blanks has no first character to keep, and substr would throw on that position.
  return begin == std::string::npos ? "" : s.substr(begin, end - begin + 1);
}

TEST(Samples, EachLogSplitsIntoItsMessages) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.file);
    LogLines log = LogLines::fromFile(std::string(KAPO_SAMPLES_DIR) + "/" + sample.file);
    ASSERT_GT(log.count(), 0);
    // A log saved with other line ends fails here instead of through puzzling boundaries later.
    for (const std::string& line : log.texts)
      ASSERT_TRUE(line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0);
    const std::vector<WalkedMessage> found = walkLog(log, sample.service);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(found.size(), sample.messages.size());
    for (size_t m = 0; m < found.size(); ++m) {
      const Expected& e = sample.messages[m];
      EXPECT_EQ(found[m].firstLine, e.firstLine) << "message " << m + 1;
      EXPECT_EQ(found[m].endLine, e.endLine) << "message " << m + 1;
      EXPECT_EQ(found[m].info.messageNumber, e.number) << "message " << m + 1;
      EXPECT_EQ(stripped(found[m].info.id, sizeof found[m].info.id), e.id) << "message " << m + 1;
      // The table holds no dates, so this only requires that one was found.
      EXPECT_NE(found[m].info.date[0], 0) << "message " << m + 1;
    }
  }
}

// Another service's rules find nothing in a log: the layouts do not mistake each other.
TEST(Samples, OtherServicesFindNoHeaders) {
  const struct {
    const char* file;
    const char* service;
  } pairs[] = {{"nifty-forum.log", "PCVAN"}, {"pcvan-board.log", "NIFTY"},
               {"genie.log", "PEOPLE"},      {"people-forum.log", "GENIE"},
               {"people-mail.log", "NIFTY"}};
  for (const auto& p : pairs) {
    LogLines log = LogLines::fromFile(std::string(KAPO_SAMPLES_DIR) + "/" + p.file);
    // With no header found, the walker reaches the end of the log without calling the footer
    // check, so this tests header recognition alone.
    EXPECT_TRUE(walkLog(log, p.service).empty()) << p.file << " as " << p.service;
  }
}

}  // namespace
