// A generated NIFTY forum log of more than a million lines and 17 MB, longer than one block of
// every store the load and the split use, split into the records and title lines that a small
// fixture keeps (a sample of them verbatim, their count and a digest of all).
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "reader/BBSProfile.h"
#include "reader/LogDocument.h"
#include "reader/MessageInfo.h"
#include "reader/References.h"
#include "reader/tests/document_fixture.h"

namespace {

// The sample's opening (log-in and menus) and then messages of every kind: titles and fields
// with "%", blanks and double-byte text, comments, body lines cut at 1,023 bytes, a NUL in a
// line, a line ended by LF alone, and many short lines.
std::string generatedLog(const std::string& opening) {
  const char* const titles[] = {
      "Ｎゲージの室内レイアウト計画", "RE:Ｎゲージの室内レイアウト計画", "50% off の話",
      "%05M", "  前後に空白  ", "%T and %30T", "%%", "ＨＯゲージ 100%", "", "x"};
  const char* const nicks[] = {"ぽっぽや", "やまびこ", "%N", "とき", "あさま　　"};
  const std::string body[] = {
      "こんにちは。先日の運転会ではお世話になりました。\r\n",
      "ok\r\n",
      "\r\n",
      "> 引用された前の発言の一行です。\r\n",
      "a\r\n",
  };
  std::string log = opening;
  char buffer[128];
  size_t lines = 0;
  for (int n = 1; lines < 1100000 || log.size() < (17u << 20); ++n) {
    const std::string nick = nicks[n % 5];
    std::snprintf(buffer, sizeof buffer, "%05d/%05d GCA%05d  ", n % 100000, n % 99991 + 7,
                  (n * 37) % 100000);
    log += buffer + nick + std::string(nick.size() < 16 ? 16 - nick.size() : 0, ' ') + " " +
           titles[n % 10] + "\r\n";
    std::snprintf(buffer, sizeof buffer, "(%d)  96/%02d/%02d %02d:%02d", n % 40 + 1, n % 12 + 1,
                  n % 28 + 1, n % 24, n % 60);
    log += buffer;
    if (n % 3 == 0) {
      std::snprintf(buffer, sizeof buffer, "  %05dへのコメント", (n - 1) % 100000);
      log += buffer;
    }
    log += "\r\n";
    const int bodyLines = 12 + n % 11;
    for (int l = 0; l < bodyLines; ++l) log += body[(n + l) % 5];
    if (n % 17 == 0) log += std::string(1500, 'L') + "\r\n";          // cut into two chunks
    if (n % 19 == 0) log += std::string(1022, 'M') + "\r\n";          // CR and LF apart
    if (n % 23 == 0) log += std::string("nul\0lost\r\n", 10);         // text ends at the NUL
    if (n % 29 == 0) log += "LF alone\n";
    log += "電子会議 (1:発言  改行のみ: 読む)\r\n＞\r\n";
    lines += size_t(bodyLines) + 4 + (n % 17 == 0) * 2 + (n % 19 == 0) * 2 + (n % 23 == 0) +
             (n % 29 == 0);
  }
  return log;
}

// One record and its title line as one text line: bytes outside printable ASCII as \xHH.
std::string dump(const MessageInfo& m, const std::string& title) {
  std::ostringstream out;
  out << m.headerLine << ' ' << m.footerLine << ' ' << m.messageNumber << ' ' << m.boardNumber
      << ' ' << m.commentTo;
  for (const IString* field : {&m.forum, &m.board, &m.id, &m.nickname, &m.title, &m.date, &m.time})
    out << '|' << stringOf(*field);
  out << '|' << title;
  std::string escaped;
  for (unsigned char c : out.str()) {
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      escaped += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      escaped += hex;
    }
  }
  return escaped;
}

unsigned long long fnv1a(unsigned long long hash, const std::string& text) {
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ULL;
  return (hash ^ '\n') * 1099511628211ULL;
}

struct Fixture {
  size_t records = 0;
  int lines = 0;
  unsigned long long digest = 0;
  std::map<size_t, std::string> kept;  // record number (1-based) to its dump
};

Fixture readFixture(const std::string& path) {
  Fixture f;
  std::ifstream in(path);
  std::string word;
  in >> word >> f.records >> word >> f.lines >> word >> std::hex >> f.digest >> std::dec;
  for (size_t number; in >> number;) {
    in.get();
    std::getline(in, f.kept[number]);
  }
  return f;
}

class LargeSplitTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    buildProgram();
  }
};

TEST_F(LargeSplitTest, AGeneratedLogOfManyBlocksSplitsIntoTheRecordsOfTheFixture) {
  std::ifstream sample(samplePath("nifty-forum.log"), std::ios::binary);
  std::stringstream opening;
  opening << sample.rdbuf();
  const std::string path = writeFile("large.log", generatedLog(opening.str().substr(0, opening.str().find("00123/"))));
  ASSERT_TRUE(bbsProfile->setName("NIFTY"));
  for (int i = 0; i < bbsProfile->count(); ++i)
    if (std::string(bbsProfile->nameAt(i)) == "NIFTY") chooseService(i);
  // As openAndSplit, with time for a million lines under a sanitizer.
  DosResetEventSem(loadDoneEvent);
  DosResetEventSem(splitDoneEvent);
  workersStarted_ = true;
  ASSERT_EQ(logDocument->open(IString(path.c_str())), 0);
  ASSERT_EQ(logDocument->split(&titleList()), 0);
  ASSERT_TRUE(waitForWorkers(240000));

  const std::vector<std::string> lines = titles();
  ASSERT_EQ(lines.size(), logDocument->messageCount());
  Fixture found;
  found.records = logDocument->messageCount();
  found.lines = logDocument->lines.count();
  found.digest = 14695981039346656037ULL;
  std::vector<std::string> dumps;
  for (size_t k = 1; k <= found.records; ++k) {
    dumps.push_back(dump(*logDocument->messages.at(int(k)), lines[k - 1]));
    found.digest = fnv1a(found.digest, dumps.back());
  }
  if (const char* out = std::getenv("KAPO_WRITE_SPLIT_FIXTURE")) {
    std::ofstream fixture(out);
    char digest[20];
    std::snprintf(digest, sizeof digest, "%016llx", found.digest);
    fixture << "records " << found.records << " lines " << found.lines << " digest " << digest
            << "\n";
    for (size_t k = 1; k <= found.records; ++k)
      if (k <= 40 || k % 997 == 0 || k + 20 > found.records)
        fixture << k << ' ' << dumps[k - 1] << "\n";
  }

  const Fixture expected = readFixture(KAPO_SPLIT_FIXTURE);
  ASSERT_GT(expected.kept.size(), 40u);
  EXPECT_EQ(found.lines, expected.lines);
  ASSERT_EQ(found.records, expected.records);
  for (const auto& [number, line] : expected.kept)
    EXPECT_EQ(dumps[number - 1], line) << "record " << number;
  EXPECT_EQ(found.digest, expected.digest) << "a record outside the kept sample differs";
}

}  // namespace
