// The load worker: the file read into chunks as fgets cuts them, the missing-file question,
// unreadable files and Cancel, each leaving the document as it should and telling the windows
// only of a load that was not cancelled.
#include <sys/stat.h>

#include <cstdio>

#include "platform/iclui/IMessageBox.h"
#include "reader/LogDocument.h"
#include "reader/References.h"
#include "reader/tests/document_fixture.h"
#include "resources/commands.h"

namespace {

// Runs the load without a split and checks its result in four places: the lines, the file name,
// the commands the three windows received and the boxes shown. Answers to boxes are queued before
// the load starts, because openOnly does not return until the worker has ended. Several tests load
// a small file first, so that a later failure or Cancel has lines and a name to remove, and then
// clear the recorders, because the command lists are compared whole. Tests that act on the
// progress dialog reset loadDoneEvent, call open themselves and wait afterwards.
class LoadTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    buildProgram();
  }
  // The document numbers its lines from 1, so the loop runs up to and including count().
  static std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (int i = 1; i <= logDocument->lines.count(); ++i)
      out.push_back(stringOf(*logDocument->lines.at(i)));
    return out;
  }
  // The chunks that fgets reads from the bytes with a buffer of 1,024, each cut at a NUL.
  static std::vector<std::string> fgetsChunks(const std::string& path) {
    // Reference result for the load. Binary mode keeps each CR, and building a string from the
    // buffer stops at the first NUL, although fgets itself reads on to the line end.
    std::vector<std::string> out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // fgets keeps one byte for its terminator, so a chunk holds at most 1,023 bytes.
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, file)) out.push_back(buffer);
    std::fclose(file);
    return out;
  }
  // Expects exactly one command since the recorders were last cleared; a test with an earlier load
  // has to clear them before the load it checks.
  void expectLoadedAndTold(const std::string& path) {
    EXPECT_EQ(stringOf(logDocument->fileName()), path);
    EXPECT_EQ(commandsToMain(), std::vector<unsigned long>{CMD_LOG_OPENED});
    expectSameCommandsEverywhere();
  }
};

TEST_F(LoadTest, ChunksAreCutAsFgetsCutsThem) {
  // The lengths sit around the limit of 1,023 bytes: 1,021 + CR LF just fits, 1,022 leaves room
  // for the CR and pushes the LF into a chunk of its own, and 1,023 fills the chunk before the
  // line end.
  const std::string a1021(1021, 'a'), a1022(1022, 'b'), a1023(1023, 'c');
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> expected;
  } cases[] = {
      {"1,021 bytes and CR LF: one chunk", a1021 + "\r\n", {a1021 + "\r\n"}},
      {"1,022 bytes and CR LF: the LF alone", a1022 + "\r\n", {a1022 + "\r", "\n"}},
      {"1,023 bytes and CR LF: the line end alone", a1023 + "\r\n", {a1023, "\r\n"}},
      {"a last line without line end", "x\r\n最後", {"x\r\n", "最後"}},
      {"an empty file", "", {}},
      {"a NUL ends the chunk's text", std::string("ab\0cd\r\nef\r\n", 11), {"ab", "ef\r\n"}},
      {"empty lines", "\r\n\n\r\n", {"\r\n", "\n", "\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases run in one test, so the command of the previous case must go before the next
    // comparison.
    recorders_[0]->clear();
    const std::string path = writeFile("chunks.log", c.bytes);
    ASSERT_TRUE(openOnly(path));
    EXPECT_EQ(lines(), c.expected);
    EXPECT_EQ(commandsToMain(), std::vector<unsigned long>{CMD_LOG_OPENED});
  }
  EXPECT_TRUE(failureBoxes().empty());
}

TEST_F(LoadTest, AFileOfSeveralBlocksGivesTheSameChunksAsFgets) {
  // Lines of every length around the chunk limit, so that chunks straddle the read blocks.
  std::string bytes;
  // Lengths run from 0 to 2,099 in steps of 37. For i = 56 the line has 2,072 bytes and CR LF,
  // which gives chunks of 1,023, 1,023 and 28 bytes. Every 97th line carries a NUL before its end
  // and every fifth ends with LF alone.
  for (int i = 0; bytes.size() < 3u * 1024 * 1024; ++i) {
    bytes += std::string(size_t(i * 37 % 2100), char('A' + i % 26));
    if (i % 97 == 0) bytes += '\0';
    bytes += i % 5 ? "\r\n" : "\n";
  }
  const std::string path = writeFile("blocks.log", bytes);
  ASSERT_TRUE(openOnly(path));
  const std::vector<std::string> expected = fgetsChunks(path);
  // Guards the comparison below: two short or empty lists could agree without testing anything.
  ASSERT_GT(expected.size(), 3000u);
  EXPECT_EQ(lines(), expected);
  expectLoadedAndTold(path);
}

TEST_F(LoadTest, AFileThatTellsNoSizeStillLoads) {
  // A file of the proc file system seeks to its end at 0 although it has lines.
  const std::string path = "/proc/self/status";
  ASSERT_TRUE(openOnly(path));
  EXPECT_GT(logDocument->lines.count(), 5);
  // rfind with position 0 can match at the start alone, so this is a prefix test.
  EXPECT_EQ(stringOf(*logDocument->lines.at(1)).rfind("Name:", 0), 0u);
  expectLoadedAndTold(path);
}

TEST_F(LoadTest, AMissingFileAnsweredYesIsAnEmptyLogUnderItsName) {
  ASSERT_TRUE(openOnly(writeFile("old.log", "old\r\nlines\r\n")));
  ASSERT_EQ(logDocument->lines.count(), 2);
  // openOnly makes no messages, so one is added by hand; without it setCurrent(1) would be refused
  // and the zero checks below would have nothing to reset.
  logDocument->messages.add(new MessageInfo);
  ASSERT_TRUE(logDocument->setCurrent(1));
  // Lets the command posted by setCurrent arrive before the recorders are cleared; arriving later,
  // it would spoil the comparison with a single command.
  pump();
  for (auto& recorder : recorders_) recorder->clear();
  pm::automation::clearShownModals();

  pm::automation::answerMessageBox(MBID_YES);
  const std::string path = (scratch_.path() / "new.log").string();
  ASSERT_TRUE(openOnly(path));
  EXPECT_EQ(logDocument->lines.count(), 0);
  EXPECT_EQ(logDocument->messageCount(), 0u);
  EXPECT_EQ(logDocument->current(), 0);
  expectLoadedAndTold(path);
  EXPECT_FALSE(std::filesystem::exists(path)) << "no file is made on disk";

  const auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, pm::automation::ModalKind::MessageBox);
  EXPECT_EQ(shown[0].title, "");
  EXPECT_EQ(shown[0].text, "ファイルが存在しません．新規作成しますか？");
  // MB_DEFBUTTON2 makes No the preselected button, so a stray Enter does not start a new log.
  EXPECT_EQ(shown[0].style & (MB_YESNO | MB_QUERY | MB_DEFBUTTON2),
            ULONG(MB_YESNO | MB_QUERY | MB_DEFBUTTON2));
  EXPECT_EQ(shown[0].owner, 0u);
}

TEST_F(LoadTest, AMissingFileAnsweredNoEndsLikeACancelledLoad) {
  ASSERT_TRUE(openOnly(writeFile("old.log", "old\r\n")));
  for (auto& recorder : recorders_) recorder->clear();
  pm::automation::answerMessageBox(MBID_NO);
  ASSERT_TRUE(openOnly((scratch_.path() / "missing.log").string()));
  // The name of old.log must go too: after No the document has neither the old log nor the missing
  // one.
  EXPECT_EQ(stringOf(logDocument->fileName()), "");
  EXPECT_EQ(logDocument->lines.count(), 0);
  EXPECT_EQ(logDocument->current(), 0);
  EXPECT_TRUE(commandsToMain().empty());
  expectSameCommandsEverywhere();
}

TEST_F(LoadTest, AFileThatCannotBeReadIsReportedWithItsErrorText) {
  // A read that fails after the open: the lines before it would stay; the load is told.
  const std::string unreadable = "/proc/self/mem";
  pm::automation::answerMessageBox(MBID_OK);
  ASSERT_TRUE(openOnly(unreadable));
  // The very first read fails, so there are no lines, but the file was opened: its name stays and
  // the windows are told, unlike after a failed open.
  EXPECT_EQ(logDocument->lines.count(), 0);
  expectLoadedAndTold(unreadable);
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, unreadable + ": Input/output error\n");
  EXPECT_EQ(shown[0].style & (MB_OK | MB_ERROR), ULONG(MB_OK | MB_ERROR));
}

TEST_F(LoadTest, AFileThatCannotBeOpenedEndsLikeACancelledLoad) {
  const std::string locked = "/proc/1/environ";  // even root may not open it in a container
  // Whether this file opens depends on the rights of the test process, so it is tried first and
  // the test skipped if the open succeeds.
  if (std::FILE* file = std::fopen(locked.c_str(), "rb")) {
    std::fclose(file);
    GTEST_SKIP() << "this machine lets the test open " << locked;
  }
  ASSERT_TRUE(openOnly(writeFile("old.log", "old\r\n")));
  for (auto& recorder : recorders_) recorder->clear();
  pm::automation::clearShownModals();
  pm::automation::answerMessageBox(MBID_OK);
  ASSERT_TRUE(openOnly(locked));
  EXPECT_EQ(stringOf(logDocument->fileName()), "");
  EXPECT_EQ(logDocument->lines.count(), 0);
  EXPECT_TRUE(commandsToMain().empty());
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, locked + ": Permission denied\n");
}

TEST_F(LoadTest, AFifoOrADirectoryIsReportedAsNoRegularFileAndEndsLikeACancelledLoad) {
  const std::string fifo = (scratch_.path() / "fifo.log").string();
  // Nothing opens this fifo for writing. A blocking open for reading would wait for a writer, so
  // that the load ends at all is part of the check.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, scratch_.path().string()}) {
    SCOPED_TRACE(path);
    // Loaded again in each round, because the round before has left the document empty.
    ASSERT_TRUE(openOnly(writeFile("old.log", "old\r\n")));
    for (auto& recorder : recorders_) recorder->clear();
    pm::automation::clearShownModals();
    pm::automation::answerMessageBox(MBID_OK);
    ASSERT_TRUE(openOnly(path));
    EXPECT_EQ(stringOf(logDocument->fileName()), "");
    EXPECT_EQ(logDocument->lines.count(), 0);
    EXPECT_TRUE(commandsToMain().empty());
    auto shown = pm::automation::shownModals();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, path + ": 通常のファイルではありません\n");
    EXPECT_EQ(shown[0].style & (MB_OK | MB_ERROR), ULONG(MB_OK | MB_ERROR));
  }
}

TEST_F(LoadTest, CancelEmptiesTheDocumentAndTellsNoOne) {
  ASSERT_TRUE(openOnly(writeFile("old.log", "old\r\n")));
  for (auto& recorder : recorders_) recorder->clear();
  // Makes 98 chunks (97 full ones and a rest of 769 bytes with CR LF), so a load that ignored
  // Cancel would leave lines behind.
  const std::string path = writeFile("big.log", std::string(100000, 'x') + "\r\n");

  // The event stays posted from the load of old.log; without the reset the wait below could return
  // before this load has ended.
  DosResetEventSem(loadDoneEvent);
  ASSERT_EQ(logDocument->open(IString(path.c_str())), 0);
  // The worker cannot pass its first step before this thread is back in its loop: Cancel is
  // pressed before the first chunk has been read.
  const HWND dialog = findProgressDialog("ファイル読み込み中．．．");
  ASSERT_NE(dialog, 0u);
  // The dialog exists as soon as open returns but is not shown yet, so it has to be found while
  // hidden.
  EXPECT_FALSE(WinIsWindowVisible(dialog));
  pressCancel(dialog);
  ASSERT_TRUE(waitForWorkers());
  EXPECT_EQ(stringOf(logDocument->fileName()), "");
  EXPECT_EQ(logDocument->lines.count(), 0);
  EXPECT_EQ(logDocument->current(), 0);
  EXPECT_TRUE(commandsToMain().empty());
  expectSameCommandsEverywhere();
  // The dialog went with its close request.
  EXPECT_TRUE(waitFor([&] { return !WinIsWindow(0, dialog); }));
}

TEST_F(LoadTest, TheWindowManagersCloseLeavesTheProgressDialogAndTheLoadGoesOn) {
  ASSERT_TRUE(openOnly(writeFile("old.log", "old\r\n")));
  for (auto& recorder : recorders_) recorder->clear();
  // Long enough to be closed while it reads.
  std::string text;
  // 98 bytes and CR LF make 100 bytes, well below the chunk limit: 300,000 lines give 30 MB and
  // exactly 300,000 chunks.
  const std::string line = std::string(98, 'x') + "\r\n";
  for (int i = 0; i < 300000; ++i) text += line;
  const std::string path = writeFile("long.log", text);
  DosResetEventSem(loadDoneEvent);
  ASSERT_EQ(logDocument->open(IString(path.c_str())), 0);
  const HWND dialog = findProgressDialog("ファイル読み込み中．．．");
  ASSERT_NE(dialog, 0u);
  ASSERT_TRUE(waitFor([&] { return WinIsWindowVisible(dialog) != FALSE; }));
  // The dialog has no system menu: the user cannot close it, only its worker does.
  EXPECT_FALSE(pm::automation::offersCloseButton(dialog));
  ASSERT_TRUE(pm::automation::closeFromWindowManager(dialog));
  // Gives the close request time to be handled; checked at once, the dialog would still exist
  // whatever it did with the request.
  pm::automation::processEvents(20);
  EXPECT_TRUE(WinIsWindow(0, dialog));
  ASSERT_TRUE(waitForWorkers());
  // The full count shows that the close was not taken for Cancel and cost no lines.
  EXPECT_EQ(logDocument->lines.count(), 300000);
  expectLoadedAndTold(path);
  EXPECT_TRUE(waitFor([&] { return !WinIsWindow(0, dialog); }));
}

}  // namespace
