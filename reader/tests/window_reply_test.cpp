// The reply window: quoting, composing a new reply, the editing commands, and the upload file
// it takes up, saves and protects with the save question.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/os/tests/tiny_filesystem.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/MainWindow.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/tests/window_fixture.h"
#include "resources/commands.h"

namespace automation = pm::automation;

namespace {

std::string bytes(const IString& text) { return std::string(text, text.length()); }

class ReplyWindowTest : public ProgramWindowTest {
 protected:
  IMultiLineEdit& editor() { return replyWindow->editorWindow(); }
  std::string shown() { return bytes(editor().text()); }
};

TEST_F(ReplyWindowTest, QuotingGoesByLinesAndChunksOf254Bytes) {
  buildProgram();  // the quote mark is the default "＞"
  const std::string line300(300, 'x'), line253(253, 'y');
  const struct { std::string text, quoted; } cases[] = {
      {"", ""},
      {"a\r\nb", "＞a\r\n＞b"},
      {"a\nb\n", "＞a＞b"},
      {line300 + "\r\n", "＞" + line300.substr(0, 254) + "＞" + line300.substr(254) + "\r\n"},
      {line253 + "\r\nx\r\n", "＞" + line253 + "\r\n＞＞x\r\n"},
  };
  for (const auto& c : cases) {
    IString out("old");
    EXPECT_TRUE(replyWindow->quoteText(IString(c.text.c_str()), out));
    EXPECT_EQ(bytes(out), c.quoted) << c.text;
  }
  // Nothing after a zero byte is read.
  IString out;
  replyWindow->quoteText(IString("a") + IString('\0') + "b", out);
  EXPECT_EQ(bytes(out), "＞a");
}

TEST_F(ReplyWindowTest, QuoteInsertsWholeLinesInFrontOfTheCursorLine) {
  storeSettings([](AppSettings& s) { s.setQuote(">"); });
  buildProgram();
  replyWindow->quote("q\r\n");
  EXPECT_EQ(shown(), ">q\r\n");  // an empty editor takes the quote alone
  editor().setText("one\r\ntwo");
  editor().setCursorPosition(5);  // in "two": a line break counts one position
  replyWindow->quote("q");
  EXPECT_EQ(shown(), "one\r\n>q\r\ntwo");
  EXPECT_EQ(editor().cursorPosition(), 5u);  // the cursor keeps its position
  editor().setText("one\r\n");
  editor().setCursorPosition(4);  // the empty last line
  replyWindow->quote("q");
  EXPECT_EQ(shown(), "one\r\n\r\n>q");
}

TEST_F(ReplyWindowTest, ANewReplyJoinsQuoteSignatureAndFooterAndReturnsToTheCursorLine) {
  storeSettings([](AppSettings& s) { s.setSignature("sig\r\n"); });
  buildProgram();  // no service chosen yet: the empty name, without templates or footer
  automation::answerDialog(2);  // no header template
  replyWindow->newReply("a\r\nb\r\n");
  EXPECT_EQ(shown(), "＞a\r\n＞b\r\nsig\r\n");
  EXPECT_EQ(editor().cursorLinePosition(), 0u);
  EXPECT_TRUE(editor().isChanged());
  editor().setCursorLinePosition(1);
  automation::answerDialog(2);  // no header template
  replyWindow->newReply("");
  EXPECT_EQ(shown(), "＞a\r\n＞b\r\nsig\r\n\r\nsig\r\n");
  EXPECT_EQ(editor().cursorLinePosition(), 1u);
  EXPECT_EQ(editor().top(), 1u);
}

TEST_F(ReplyWindowTest, ATemplateFileThatCannotBeReadEndsNewReplyWithTheFailureBoxAndKeepsTheDraft) {
  buildProgram();
  ASSERT_TRUE(bbsProfile->setName("NIFTY"));
  bbsProfile->setFooter("NIFTY", "-- GCA01234\r\n");
  const std::string good = readFile("KAPOBBS.INI");
  const std::filesystem::path file = scratch_.path() / "KAPOBBS.INI";
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } damages[] = {
      {"cut short", good.substr(0, good.size() - 5), "KAPOBBS.INI：壊れています"},
      {"random bytes", "\x93\xfa\x96\x7b\x01\x02", "KAPOBBS.INI：プロファイルの形式ではありません"},
      {"a directory", "", "KAPOBBS.INI：通常のファイルではありません"},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.name);
    std::filesystem::remove(file);
    if (d.bytes.empty())
      std::filesystem::create_directory(file);
    else
      writeFile("KAPOBBS.INI", d.bytes);
    editor().setText("draft");
    automation::answerMessageBox(MBID_OK);
    command(messageWindow, CMD_NEW_REPLY);  // Alt+C
    EXPECT_EQ(automation::shownModals().back().title, "KAPO");
    EXPECT_NE(lastBoxText().find("\r\n" + std::string(d.reason)), std::string::npos);
    EXPECT_EQ(shown(), "draft");
    EXPECT_TRUE(replyWindow->isValid() && mainWindow->isValid());
  }
  // Read-only, it is read as ever.
  std::filesystem::remove(file);
  writeFile("KAPOBBS.INI", good);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  const size_t boxes = automation::shownModals().size();
  automation::answerDialog(2);  // no header template
  command(messageWindow, CMD_NEW_REPLY);
  EXPECT_EQ(shown(), "draft\r\n-- GCA01234\r\n");
  EXPECT_EQ(automation::shownModals().size(), boxes + 1);  // the header dialog alone
}

TEST_F(ReplyWindowTest, WithUploadTypeAskEveryNewReplyAsksWhetherToEraseTheReply) {
  storeSettings([](AppSettings& s) { s.setUploadType(UPLOAD_ASK); });
  buildProgram();
  // Each new reply: the header choice (none), then the question.
  const auto newReply = [](const char* selection, ULONG answer) {
    automation::answerDialog(2);
    automation::answerMessageBox(answer);
    replyWindow->newReply(selection);
  };
  newReply("", MBID_NO);  // asked also in an empty editor
  editor().setText("kept");
  newReply("", MBID_NO);
  EXPECT_EQ(shown(), "kept\r\n");
  newReply("x", MBID_YES);
  EXPECT_EQ(shown(), "＞x");
  EXPECT_EQ(lastBoxText(), "リプライウインドウの内容を消去しますか");
}

TEST_F(ReplyWindowTest, EditingCommandsActOnTheSelectionAndTheClipboard) {
  buildProgram();
  editor().setText("abc");
  command(replyWindow, CMD_SELECT_ALL);
  command(replyWindow, CMD_CUT);
  EXPECT_EQ(shown(), "");
  command(replyWindow, CMD_PASTE);
  EXPECT_EQ(shown(), "abc");
  command(replyWindow, CMD_SELECT_ALL);
  command(replyWindow, CMD_DELETE);
  EXPECT_EQ(shown(), "");
  command(replyWindow, CMD_PASTE);  // Delete left the clipboard alone
  EXPECT_EQ(shown(), "abc");
  command(replyWindow, CMD_UNDO);
  EXPECT_EQ(shown(), "");
  command(replyWindow, CMD_FORMAT);  // no selection: nothing
  EXPECT_EQ(shown(), "");
}

TEST_F(ReplyWindowTest, TheAutomaticUploadFileIsTheLogWithTheUploadExtension) {
  const struct { const char* log; const char* upload; } cases[] = {
      {"/log/N0101.DOC", "/log/N0101.TXT"},
      {"/log.d/MAIL", "/log.d/MAIL.TXT"},
      {"LOG.", "LOG.TXT"},
      {"ログ/会議室.log", "ログ/会議室.TXT"},
  };
  for (const auto& c : cases) EXPECT_EQ(bytes(ReplyWindow::uploadNameFor(c.log, "TXT")), c.upload) << c.log;
}

TEST_F(ReplyWindowTest, TakingUpAnUploadFileImportsItWholeLessAFinalEndOfFileMark) {
  buildProgram();
  const std::string upload = writeFile("reply.TXT", "line 1\r\nline 2\r\n\x1a");
  EXPECT_EQ(replyWindow->loadFile(upload.c_str()), 1);
  EXPECT_EQ(shown(), "line 1\r\nline 2\r\n");
  EXPECT_FALSE(editor().isChanged());
  EXPECT_EQ(editor().cursorPosition(), 0u);
  editor().removeAll();
  editor().resetChangedFlag();
  EXPECT_EQ(replyWindow->loadFile(writeFile("whole.TXT", "no mark at the end").c_str()), 1);
  EXPECT_EQ(shown(), "no mark at the end");
  EXPECT_EQ(automation::shownModals().size(), 0u);  // no short-read box
}

TEST_F(ReplyWindowTest, AnUploadFileThatCannotBeReadIsNamedAndTheEditorStaysEmpty) {
  buildProgram();
  const std::string folder = (scratch_.path() / "folder.TXT").string();
  std::filesystem::create_directory(folder);  // there, with a size, and unreadable as a file
  automation::answerMessageBox(MBID_OK);
  EXPECT_EQ(replyWindow->loadFile(folder.c_str()), 1);
  EXPECT_EQ(shown(), "");
  EXPECT_NE(lastBoxText().find(folder), std::string::npos);
  ASSERT_TRUE(automation::typeText(editor().handle(), u"続き"));
  EXPECT_EQ(shown(), "続き");
}

TEST_F(ReplyWindowTest, SavingWritesOnlyAChangedReplyAndReportsWhatFailed) {
  buildProgram();
  const std::string target = (scratch_.path() / "up.TXT").string();
  // Unchanged: the dialog comes first (no upload file yet), then nothing is written.
  automation::answerFileDialog(target.c_str());
  EXPECT_EQ(replyWindow->saveUploadFile(), 0);
  EXPECT_FALSE(std::filesystem::exists(target));
  // Changed: written with CR LF, and the file becomes the upload file.
  editor().setText("a\r\nb");
  automation::answerFileDialog(target.c_str());
  EXPECT_EQ(replyWindow->saveUploadFile(), 1);
  EXPECT_EQ(readFile("up.TXT"), "a\r\nb");
  EXPECT_FALSE(editor().isChanged());
  EXPECT_EQ(bytes(replyWindow->uploadFileName()), target);
  // Automatic type: an existing upload file is overwritten without a question.
  editor().setText("c");
  EXPECT_EQ(replyWindow->saveUploadFile(), 1);
  EXPECT_EQ(readFile("up.TXT"), "c");
  // A file that cannot be opened: the box, and the reply stays changed.
  std::filesystem::remove(target);
  std::filesystem::create_directory(target);
  editor().setText("d");
  automation::answerMessageBox(MBID_OK);
  EXPECT_EQ(replyWindow->saveUploadFile(), 0);
  EXPECT_EQ(lastBoxText(), "ファイルが開けません");
  EXPECT_TRUE(editor().isChanged());
}

TEST_F(ReplyWindowTest, TheSaveQuestionNamesTheUploadFileAndDecidesWhetherTheCallerGoesOn) {
  buildProgram();
  editor().setText("draft");
  automation::answerMessageBox(MBID_CANCEL);
  EXPECT_EQ(replyWindow->closeReply(), 0);
  EXPECT_EQ(shown(), "draft");
  EXPECT_EQ(lastBoxText(), "内容が変更されています。保存しますか");  // no upload file: the text alone
  automation::answerMessageBox(MBID_YES);
  automation::cancelFileDialog();
  EXPECT_EQ(replyWindow->closeReply(), 0);  // Yes, then the save dialog cancelled
  EXPECT_EQ(shown(), "draft");
  automation::answerMessageBox(MBID_NO);
  EXPECT_EQ(replyWindow->closeReply(), 1);
  EXPECT_EQ(shown(), "");
  EXPECT_FALSE(editor().isChanged());
}

TEST_F(ReplyWindowTest, AFixedUploadNameIsTakenUpStrippedAndOnlyTheFirstNewReplyAsks) {
  const std::string upload = writeFile("fixed.TXT", "kept\r\n");
  storeSettings([&](AppSettings& s) {
    s.setUploadType(UPLOAD_FIXED);
    s.setUploadName(IString(("  " + upload + " \t").c_str()));
  });
  buildProgram();
  command(replyWindow, CMD_LOG_OPENED);
  EXPECT_EQ(bytes(replyWindow->uploadFileName()), upload);
  EXPECT_EQ(bytes(replyWindow->IWindow::text()), "KAPO - " + upload);
  EXPECT_EQ(replyWindow->isUploadLoaded(), 1);
  EXPECT_EQ(shown(), "kept\r\n");
  // The save question names the file, the text following it without a separator.
  editor().setText("kept\r\nmore");
  automation::answerMessageBox(MBID_CANCEL);
  EXPECT_EQ(replyWindow->closeReply(), 0);
  EXPECT_EQ(lastBoxText(), upload + "内容が変更されています。保存しますか");
  editor().setText("kept\r\n");
  editor().resetChangedFlag();
  automation::answerDialog(2);  // no header template
  automation::answerMessageBox(MBID_NO);
  replyWindow->newReply("x");
  EXPECT_EQ(lastBoxText(), "リプライウインドウの内容を消去しますか");
  EXPECT_EQ(replyWindow->isUploadLoaded(), 0);
  const size_t boxes = automation::shownModals().size();
  automation::answerDialog(2);
  replyWindow->newReply("y");  // no question the second time
  EXPECT_EQ(automation::shownModals().size(), boxes + 1);
  EXPECT_EQ(shown(), "kept\r\n\r\n＞x\r\n＞y");
}

TEST_F(ReplyWindowTest, AFixedUploadNameOfBlanksTakesUpNothing) {
  storeSettings([](AppSettings& s) {
    s.setUploadType(UPLOAD_FIXED);
    s.setUploadName("   ");
  });
  buildProgram();
  editor().setText("draft");
  editor().resetChangedFlag();
  command(replyWindow, CMD_LOG_OPENED);
  EXPECT_EQ(shown(), "");  // emptied, then nothing taken up
  EXPECT_TRUE(replyWindow->uploadFileName().isEmpty());
  EXPECT_EQ(bytes(replyWindow->IWindow::text()), "KAPO : Reply");
  EXPECT_EQ(replyWindow->isUploadLoaded(), 0);
}

TEST_F(ReplyWindowTest, WithUploadTypeAskEverySaveChoosesTheFileAndAnExistingOneIsAskedAbout) {
  storeSettings([](AppSettings& s) { s.setUploadType(UPLOAD_ASK); });
  buildProgram();
  const std::string target = writeFile("ask.TXT", "old\r\n");
  const auto save = [&](const char* text, ULONG answer) {
    editor().setText(text);
    automation::answerFileDialog(target.c_str());
    automation::answerMessageBox(answer);
    return replyWindow->saveUploadFile();
  };
  EXPECT_EQ(save("a", MBID_NO), 1);  // append
  EXPECT_EQ(readFile("ask.TXT"), "old\r\na");
  EXPECT_EQ(lastBoxText(), "ファイルが存在します．上書きしますか？\r\n   「いいえ」を選択すると追加保存します");
  EXPECT_EQ(save("b", MBID_CANCEL), 0);
  EXPECT_EQ(readFile("ask.TXT"), "old\r\na");
  EXPECT_TRUE(editor().isChanged());
  EXPECT_EQ(save("c\r\n", MBID_YES), 1);  // overwrite, the upload file known by now
  EXPECT_EQ(readFile("ask.TXT"), "c\r\n");
  EXPECT_EQ(bytes(replyWindow->IWindow::text()), "KAPO : Reply");  // saving keeps the title
}

TEST_F(ReplyWindowTest, FormatReflowsOnlyTheSelectionInItsPlace) {
  storeSettings([](AppSettings& s) { s.setFormatOptions(FormatOptions(0, 1, 8, 4, 1, IString(""))); });
  buildProgram();
  editor().setText("keep\r\nab\r\ncdef\r\ntail");
  editor().selectRange(5, 13);  // "ab", break, "cdef", break: a line break counts one position
  command(replyWindow, TOOL_FORMAT);
  EXPECT_EQ(shown(), "keep\r\nabcd\r\nef\r\ntail");
  EXPECT_TRUE(editor().isChanged());
}

TEST_F(ReplyWindowTest, AFailingWriteKeepsTheReplyChangedAndNamesTheFileForTheNextSave) {
  TinyFileSystem disk(64 * 1024);
  if (!disk.available()) GTEST_SKIP() << "no file system can be mounted here";
  buildProgram();
  disk.write("UP.TXT", "the upload as it was\r\n");
  disk.fill();
  const std::string target = disk.path("UP.TXT");
  editor().setText("draft");
  automation::answerFileDialog(target.c_str());
  automation::answerMessageBox(MBID_OK);
  EXPECT_EQ(replyWindow->saveUploadFile(), 0);
  EXPECT_EQ(lastBoxText(), "ファイルの保存に失敗しました");
  EXPECT_TRUE(editor().isChanged());
  EXPECT_EQ(bytes(replyWindow->uploadFileName()), target);
  EXPECT_EQ(disk.read("UP.TXT"), "the upload as it was\r\n");
  // So the save question's Yes fails too, and the caller does not go on.
  automation::answerMessageBox(MBID_YES);
  automation::answerMessageBox(MBID_OK);
  EXPECT_EQ(replyWindow->closeReply(), 0);
  EXPECT_EQ(shown(), "draft");
}

}  // namespace
