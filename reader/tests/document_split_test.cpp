// The split worker after an Open: every sample log split for its service into the messages its
// README lists, with their title-list lines; the short ends (no log, the service question
// closed), OK without a service, Cancel, tiny logs; the windows kept disabled from the load's
// start to the split's end; and the document's answers to the windows afterwards.
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/iclui/IListBox.h"
#include "platform/text/cp932.h"
#include "reader/BBSProfile.h"
#include "reader/LogDocument.h"
#include "reader/References.h"
#include "reader/tests/document_fixture.h"
#include "resources/commands.h"
#include "resources/dialogs_document.h"

namespace {

// Splits the sample logs and compares the messages, the title list and the commands with what
// samples/README.md lists, which listedSamples parses into these structures. The answer to the
// service question is queued before the split, because openAndSplit returns only after the workers
// have ended. Tests that need the progress dialog reset the events, call open or split directly
// and act on the dialog before they wait. Commands are posted and may arrive after the workers'
// end, so the tests pump or wait before they compare them, and clear the recorders between steps.
struct ListedMessage {
  int firstLine, endLine, number;
  std::string id, title;  // Shift-JIS, stripped
};

struct ListedSample {
  std::string file, service;
  std::vector<ListedMessage> messages;
};

// Takes a table row apart: "| 1 | 24 | 31 |" gives "1", "24" and "31". substr(1) drops the leading
// bar, which would otherwise yield an empty first cell, and needs a row that is not empty; the
// caller checks that.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::stringstream in(row.substr(1));
  std::string cell;
  while (std::getline(in, cell, '|')) {
    // A cell of blanks alone has no first character to keep and becomes an empty string, as for a
    // message without a title.
    const size_t b = cell.find_first_not_of(' '), e = cell.find_last_not_of(' ');
    out.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
  }
  return out;
}

// The samples and their messages as samples/README.md lists them (UTF-8 there).
std::vector<ListedSample> listedSamples() {
  std::ifstream in(std::string(KAPO_SAMPLES_DIR) + "/README.md");
  std::vector<ListedSample> samples;
  const std::regex heading("^## `(.*)`$"), service("^Service \"([A-Z]+)\".*");
  std::string line;
  std::smatch match;
  while (std::getline(in, line)) {
    if (std::regex_match(line, match, heading)) {
      // A heading starts a sample; the service line and rows that follow go to the last one, so
      // whatever precedes the first heading is ignored.
      samples.push_back({match[1], "", {}});
    } else if (!samples.empty() && std::regex_match(line, match, service)) {
      samples.back().service = match[1];
    } else if (!samples.empty() && line.size() > 2 && line[0] == '|' && isdigit(line[2])) {
      // The digit required at index 2 skips the table's heading and separator rows. Cells 1 to 3
      // are the first line, the end line and the message number, cell 4 is the ID and cell 6 the
      // title.
      const std::vector<std::string> c = cells(line);
      ListedMessage m{std::stoi(c[1]), std::stoi(c[2]), std::stoi(c[3]), "", ""};
      // The document holds Shift-JIS bytes, so the README's UTF-8 is converted before anything is
      // compared.
      EXPECT_TRUE(cp932::fromUtf8(c[4], m.id));
      EXPECT_TRUE(cp932::fromUtf8(c[6], m.title));
      samples.back().messages.push_back(m);
    }
  }
  return samples;
}

int serviceIndex(const std::string& name) {
  for (int i = 0; i < bbsProfile->count(); ++i)
    if (name == bbsProfile->nameAt(i)) return i;
  // chooseService takes -1 as OK with nothing selected, so an unknown service leads to an empty
  // service name, which the callers' checks then show.
  return -1;
}

class SplitTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    buildProgram();
  }
  // The message list and the title list are filled by the same split and have to be empty
  // together.
  void expectEmptySplit() {
    EXPECT_EQ(logDocument->messageCount(), 0u);
    EXPECT_TRUE(titles().empty());
  }
};

TEST_F(SplitTest, EverySampleSplitsIntoItsListedMessagesAndTitles) {
  const std::vector<ListedSample> samples = listedSamples();
  // Fails if a changed README layout makes the parser miss samples, which the loop below would
  // otherwise pass over in silence.
  ASSERT_EQ(samples.size(), 8u);
  for (const ListedSample& sample : samples) {
    SCOPED_TRACE(sample.file);
    for (auto& recorder : recorders_) recorder->clear();
    chooseService(serviceIndex(sample.service));
    ASSERT_TRUE(openAndSplit(samplePath(sample.file)));
    EXPECT_EQ(stringOf(bbsProfile->name()), sample.service);
    ASSERT_EQ(logDocument->messageCount(), sample.messages.size());
    // Number 12, ID "ABC12345" and title "Hello" make "12 : ABC12345  : Hello", with two blanks
    // after the ID.
    std::vector<std::string> expectedTitles;
    for (size_t m = 0; m < sample.messages.size(); ++m) {
      const ListedMessage& e = sample.messages[m];
      // The document counts messages from 1, the vector from 0.
      const MessageInfo& info = *logDocument->messages.at(int(m + 1));
      EXPECT_EQ(info.headerLine, e.firstLine) << "message " << m + 1;
      EXPECT_EQ(info.footerLine, e.endLine) << "message " << m + 1;
      EXPECT_EQ(info.messageNumber, e.number) << "message " << m + 1;
      // The default template "%M : %I% : %T": the "%" behind the ID becomes a blank.
      expectedTitles.push_back(std::to_string(e.number) + " : " + e.id + "  : " + e.title);
    }
    EXPECT_EQ(titles(), expectedTitles);
    // Waits for the second command, since the workers may have ended before it is delivered; the
    // next line then checks the order.
    EXPECT_TRUE(waitFor([&] { return commandsToMain().size() == 2; }));
    EXPECT_EQ(commandsToMain(), (std::vector<unsigned long>{CMD_LOG_OPENED, CMD_LOG_SPLIT}));
    expectSameCommandsEverywhere();
  }
  EXPECT_TRUE(failureBoxes().empty());
}

TEST_F(SplitTest, TheWindowsStayDisabledFromTheLoadsStartToTheSplitsEnd) {
  chooseService(serviceIndex("NIFTY"));
  ASSERT_TRUE(openAndSplit(samplePath("nifty-forum.log")));
  pump();
  // One disable and one enable for both workers together. Windows enabled between the load and the
  // split would record false, true, false, true.
  for (const auto& recorder : recorders_)
    EXPECT_EQ(recorder->enableChanges(), (std::vector<bool>{false, true}));
  for (size_t k = 0; k < 3; ++k) EXPECT_TRUE(window(k).isEnabled()) << k;
}

TEST_F(SplitTest, TheProgressAndTheServiceQuestionAreOwnedByTheWindowTheProgramNames) {
  pm::automation::clearShownModals();
  chooseService(serviceIndex("GENIE"));
  // openAndSplit would return after the progress dialog has done its work, so its steps are taken
  // singly here to catch the dialog in between.
  DosResetEventSem(loadDoneEvent);
  DosResetEventSem(splitDoneEvent);
  workersStarted_ = true;
  ASSERT_EQ(logDocument->open(IString(samplePath("genie.log").c_str())), 0);
  const HWND progress = findProgressDialog("ファイル読み込み中．．．");
  ASSERT_NE(progress, 0u);
  EXPECT_EQ(WinQueryWindow(progress, QW_OWNER), window(0).handle());
  // Asked for while the load is still pending, as this thread has not been back in its message
  // loop since open.
  ASSERT_EQ(logDocument->split(&titleList()), 0);
  ASSERT_TRUE(waitForWorkers());
  const auto shown = pm::automation::shownModals();
  // The service question is the one modal dialog; the progress dialog is not counted among them.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, ULONG(DLG_BBS_SELECT));
  EXPECT_EQ(shown[0].owner, window(0).handle());
}

TEST_F(SplitTest, ClosingTheServiceQuestionLeavesNoMessagesAndTellsOnlyOfTheLoad) {
  chooseService(serviceIndex("NIFTY"));
  ASSERT_TRUE(openAndSplit(samplePath("nifty-forum.log")));
  ASSERT_EQ(logDocument->messageCount(), 6u);
  for (auto& recorder : recorders_) recorder->clear();

  // Closes the question without OK, which must differ from OK with nothing selected: the service
  // name stays and no split is reported.
  pm::automation::answerDialog([](HWND dialog) { WinPostMsg(dialog, WM_CLOSE, 0, 0); });
  ASSERT_TRUE(openAndSplit(samplePath("nifty-mail.log")));
  expectEmptySplit();
  // The second log stays loaded although it was not split.
  EXPECT_EQ(logDocument->lines.count(), 71);
  EXPECT_EQ(stringOf(bbsProfile->name()), "NIFTY");
  // Gives a wrongly posted CMD_LOG_SPLIT time to arrive; without the pump the comparison could
  // pass too early.
  pump();
  EXPECT_EQ(commandsToMain(), std::vector<unsigned long>{CMD_LOG_OPENED});
  expectSameCommandsEverywhere();
}

TEST_F(SplitTest, OkWithoutAServiceStoresTheEmptyNameAndFindsNothing) {
  // Sets a name first, so that the empty one found below must come from the answer.
  ASSERT_TRUE(bbsProfile->setName("NIFTY"));
  chooseService(-1);
  ASSERT_TRUE(openAndSplit(samplePath("nifty-forum.log")));
  EXPECT_EQ(stringOf(bbsProfile->name()), "");
  expectEmptySplit();
  EXPECT_TRUE(waitFor([&] { return commandsToMain().size() == 2; }));
  EXPECT_EQ(commandsToMain(), (std::vector<unsigned long>{CMD_LOG_OPENED, CMD_LOG_SPLIT}));
}

TEST_F(SplitTest, WithoutALogTheSplitAsksNothingAndTellsNoOne) {
  // No answer is queued: a service question would fail the test.
  ASSERT_TRUE(splitAgain());
  expectEmptySplit();

  // A cancelled load leaves no file name either.
  DosResetEventSem(loadDoneEvent);
  DosResetEventSem(splitDoneEvent);
  workersStarted_ = true;
  ASSERT_EQ(logDocument->open(IString(samplePath("genie.log").c_str())), 0);
  // The split is already requested when the load is cancelled; it must then find no file name and
  // end without its question, for which no answer is queued here either.
  ASSERT_EQ(logDocument->split(&titleList()), 0);
  pressCancel(findProgressDialog("ファイル読み込み中．．．"));
  ASSERT_TRUE(waitForWorkers());
  EXPECT_EQ(stringOf(logDocument->fileName()), "");
  expectEmptySplit();
  pump();
  EXPECT_TRUE(commandsToMain().empty());
}

TEST_F(SplitTest, CancelDuringTheSplitEmptiesMessagesAndListAndTellsNothingOfIt) {
  chooseService(serviceIndex("GENIE"));
  ASSERT_TRUE(openAndSplit(samplePath("genie.log")));
  ASSERT_EQ(logDocument->messageCount(), 5u);
  for (auto& recorder : recorders_) recorder->clear();

  // The second split asks for the service again and needs an answer of its own.
  chooseService(serviceIndex("GENIE"));
  // Only the split's event is reset. No load runs here, and waitForWorkers waits for both workers,
  // so the load's event has to stay posted.
  DosResetEventSem(splitDoneEvent);
  ASSERT_EQ(logDocument->split(&titleList()), 0);
  pressCancel(findProgressDialog("ファイル分割中．．．"));
  ASSERT_TRUE(waitForWorkers());
  expectEmptySplit();
  EXPECT_EQ(logDocument->lines.count(), 76) << "the lines stay";
  pump();
  EXPECT_TRUE(commandsToMain().empty());
}

// A log that is open but has nothing to split still counts as split: both commands come, unlike
// after a closed question or without a log.
TEST_F(SplitTest, LogsOfNoneAndOneLineHaveNoMessagesButAreTold) {
  for (const char* bytes : {"", " ------------\r\n"}) {
    for (auto& recorder : recorders_) recorder->clear();
    chooseService(serviceIndex("GENIE"));
    ASSERT_TRUE(openAndSplit(writeFile("tiny.log", bytes)));
    expectEmptySplit();
    EXPECT_TRUE(waitFor([&] { return commandsToMain().size() == 2; }));
    EXPECT_EQ(commandsToMain(), (std::vector<unsigned long>{CMD_LOG_OPENED, CMD_LOG_SPLIT}));
  }
}

TEST_F(SplitTest, SetCurrentTellsTheWindowsOnlyOfAMessageThatExists) {
  chooseService(serviceIndex("PCVAN"));
  ASSERT_TRUE(openAndSplit(samplePath("pcvan-board.log")));
  ASSERT_EQ(logDocument->messageCount(), 5u);
  pump();
  for (auto& recorder : recorders_) recorder->clear();

  // Valid numbers run from 1 to the message count, here 5. A refused number leaves the current one
  // as it was.
  EXPECT_FALSE(logDocument->setCurrent(0));
  EXPECT_FALSE(logDocument->setCurrent(6));
  EXPECT_EQ(logDocument->current(), 0);
  // Compares addresses: with no current message the document returns this one shared object, not a
  // copy of it.
  EXPECT_EQ(&logDocument->currentMessage(), &emptyMessageInfo);
  EXPECT_TRUE(logDocument->setCurrent(5));
  EXPECT_TRUE(logDocument->setCurrent(5));  // the same number is told again
  EXPECT_EQ(logDocument->current(), 5);
  // 36 is the number the message carries in the log; 5 is its position in the document, which is
  // also what the command's parameter holds.
  EXPECT_EQ(logDocument->currentMessage().messageNumber, 36);
  pump();
  const auto entries = recorders_[0]->entries();
  std::vector<std::pair<unsigned long, unsigned long>> told;
  for (const auto& e : entries)
    if (e.command) told.emplace_back(e.command, e.parameter);
  EXPECT_EQ(told, (std::vector<std::pair<unsigned long, unsigned long>>{
                      {CMD_CURRENT_MESSAGE, 5}, {CMD_CURRENT_MESSAGE, 5}}));
  expectSameCommandsEverywhere();

  // A later split that finds fewer messages leaves the current number pointing at none.
  chooseService(serviceIndex("PCVAN"));
  ASSERT_TRUE(openAndSplit(samplePath("pcvan-mail.log")));
  EXPECT_EQ(logDocument->messageCount(), 4u);
  // The current number is still 5 from above, past the 4 messages of this log.
  EXPECT_EQ(&logDocument->currentMessage(), &emptyMessageInfo);
}

TEST_F(SplitTest, MessageTextJoinsTheMessagesLinesAndRunsToTheEndWithoutAnEndMark) {
  std::ifstream in(samplePath("nifty-forum.log"), std::ios::binary);
  std::vector<std::string> lines;
  // getline removes the LF but, in binary mode, leaves the CR, so adding the LF restores the
  // file's bytes.
  for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
  // The first message (header at 24) without the lines that end it.
  std::string cut;
  for (int k = 0; k < 30; ++k) cut += lines[k];
  chooseService(serviceIndex("NIFTY"));
  ASSERT_TRUE(openAndSplit(writeFile("cut.log", cut)));
  ASSERT_EQ(logDocument->messageCount(), 1u);
  EXPECT_EQ(logDocument->messages.at(1)->footerLine, 31);

  IString text("unchanged");
  // Numbers outside 1 to 1 are refused and the caller's text is left untouched.
  EXPECT_FALSE(logDocument->messageText(0, text));
  EXPECT_FALSE(logDocument->messageText(2, text));
  EXPECT_EQ(stringOf(text), "unchanged");
  ASSERT_TRUE(logDocument->messageText(1, text));
  std::string expected;
  for (int k = 23; k < 30; ++k) expected += lines[k];
  EXPECT_EQ(stringOf(text), expected) << "lines 24 to 30, the log's last line included";
}

TEST_F(SplitTest, TheWindowManagersCloseLeavesTheProgressDialogAndTheSplitGoesOn) {
  chooseService(serviceIndex("GENIE"));
  ASSERT_TRUE(openAndSplit(samplePath("genie.log")));
  for (auto& recorder : recorders_) recorder->clear();

  chooseService(serviceIndex("GENIE"));
  DosResetEventSem(splitDoneEvent);
  ASSERT_EQ(logDocument->split(&titleList()), 0);
  const HWND dialog = findProgressDialog("ファイル分割中．．．");
  ASSERT_NE(dialog, 0u);
  ASSERT_TRUE(pm::automation::closeFromWindowManager(dialog));
  ASSERT_TRUE(waitForWorkers());
  // All five messages are there, so the close did not act as Cancel.
  EXPECT_EQ(logDocument->messageCount(), 5u);
  // No load ran in this step, so the split's command must stand alone.
  EXPECT_TRUE(waitFor([&] { return commandsToMain() == std::vector<unsigned long>{CMD_LOG_SPLIT}; }));
}

}  // namespace
