// The message window: walking the messages, saving the shown message and appending it, and
// handing the selection to the reply window.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/os/tests/tiny_filesystem.h"
#include "reader/LogDocument.h"
#include "reader/MainWindow.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/tests/window_fixture.h"
#include "resources/commands.h"

namespace automation = pm::automation;

namespace {

// Copies by length and not up to a zero byte, which matters for the damaged text further down.
std::string bytes(const IString& text) { return std::string(text, text.length()); }

class MessageWindowTest : public ProgramWindowTest {
 protected:
  IMultiLineEdit& editor() { return messageWindow->editorWindow(); }
  // The start name the last file dialog showed.
  static std::string dialogStart() {
    // Searched from the end, because a message box often follows the file dialog and back() would
    // then return the box. With no file dialog in the list the result is empty.
    const auto shown = automation::shownModals();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
      if (it->kind == automation::ModalKind::FileDialog) return it->text;
    return "";
  }
};

// Only two answers are queued, one for each end box. First, Last and F2 get none, and the number
// of modals has to stay at 2 after them.
TEST_F(MessageWindowTest, WithoutMessagesTheWalkShowsItsEndBoxesAndFirstAndLastDoNothing) {
  buildProgram();
  automation::answerMessageBox(MBID_OK);
  command(messageWindow, CMD_PREVIOUS_MESSAGE);
  EXPECT_EQ(lastBoxText(), "これより前のメッセージはありません");
  automation::answerMessageBox(MBID_OK);
  command(messageWindow, CMD_NEXT_MESSAGE);
  EXPECT_EQ(lastBoxText(), "これより後のメッセージはありません");
  command(messageWindow, CMD_FIRST_MESSAGE);
  command(messageWindow, CMD_LAST_MESSAGE);
  pump();
  EXPECT_EQ(automation::shownModals().size(), 2u);
  EXPECT_FALSE(messageWindow->showMessage(0));
  EXPECT_FALSE(messageWindow->showMessage(1));
  // F2 has no key in this window, although its menu shows one: no dialog opens.
  ASSERT_TRUE(automation::pressKey(messageWindow->handle(), VK_F2, KC_VIRTUALKEY));
  pump();
  EXPECT_EQ(automation::shownModals().size(), 2u);
}

// The file goes through each answer in turn: "old" plus the message after No, the message alone
// after Yes, unchanged after Cancel, and the message twice after Append. The start name moves from
// a bare "*.TXT" to the folder of the first save.
TEST_F(MessageWindowTest, SaveMessageStartsWhereItLastSavedAndAsksBeforeAnExistingFile) {
  buildProgram();
  ASSERT_TRUE(openSample("nifty-forum.log", "NIFTY"));
  const std::string shown = bytes(editor().text());
  const std::string target = writeFile("A.TXT", "old\r\n");
  automation::answerFileDialog(target.c_str());
  automation::answerMessageBox(MBID_NO);  // append
  command(messageWindow, CMD_SAVE);
  EXPECT_EQ(dialogStart(), "*.TXT");
  EXPECT_EQ(readFile("A.TXT"), "old\r\n" + shown);
  automation::answerFileDialog(target.c_str());
  automation::answerMessageBox(MBID_YES);  // overwrite
  command(messageWindow, TOOL_SAVE);
  EXPECT_EQ(dialogStart(), (scratch_.path() / "*.TXT").string());
  EXPECT_EQ(readFile("A.TXT"), shown);
  automation::answerFileDialog(target.c_str());
  automation::answerMessageBox(MBID_CANCEL);
  command(messageWindow, CMD_SAVE);
  EXPECT_EQ(readFile("A.TXT"), shown);
  // Append adds the shown message unchanged, without asking.
  command(messageWindow, CMD_APPEND_SAVE);
  EXPECT_EQ(readFile("A.TXT"), shown + shown);
}

TEST_F(MessageWindowTest, TheLogAndTheUploadFileAreRefusedAndAFailedAppendIsReported) {
  buildProgram();
  ASSERT_TRUE(openSample("nifty-forum.log", "NIFTY"));
  // A refused name must not be remembered as the last saved file either; the Append further down
  // still opens the file dialog, which shows that it wasn't.
  for (const IString& refused : {logDocument->fileName(), replyWindow->uploadFileName()}) {
    automation::answerFileDialog(refused);
    automation::answerMessageBox(MBID_OK);
    command(messageWindow, CMD_SAVE);
    EXPECT_EQ(lastBoxText(), "返答またはメッセージファイルの名前と同じです． \nこの文書は保存できません．");
  }
  EXPECT_FALSE(std::filesystem::exists(bytes(replyWindow->uploadFileName())));
  // Append before any save is Save message.
  const std::string target = (scratch_.path() / "sub" / "m.TXT").string();
  std::filesystem::create_directory(scratch_.path() / "sub");
  automation::answerFileDialog(target.c_str());
  // With no file saved yet this needs a file name, which the queued dialog answer gives. From then
  // on that name is the target, so the second Append goes there without a dialog.
  command(messageWindow, CMD_APPEND_SAVE);
  EXPECT_EQ(bytes(messageWindow->lastSaveFileName()), target);
  // The folder goes away: Append tells so instead of failing silently.
  std::filesystem::remove_all(scratch_.path() / "sub");
  automation::answerMessageBox(MBID_OK);
  command(messageWindow, TOOL_APPEND_SAVE);
  EXPECT_EQ(lastBoxText(), "ファイルが開けません");
}

TEST_F(MessageWindowTest, QuoteNeedsASelectionWhileNewReplyGoesToTheReplyWindowInAnyCase) {
  buildProgram();
  messageWindow->show();
  replyWindow->show();
  editor().setText("line\r\n");
  messageWindow->setFocus();
  pump();
  // With nothing selected the command must change nothing: the reply stays empty and the focus
  // stays in the message window's editor.
  command(messageWindow, CMD_QUOTE);
  pump();
  EXPECT_EQ(replyWindow->editorWindow().textLength(), 0u);
  EXPECT_TRUE(editor().hasFocus());
  // Characters 0 to 4 are "line" without its CR LF, so the quoted text is the mark and the word
  // with no line end.
  editor().selectRange(0, 4);
  command(messageWindow, CMD_QUOTE);
  EXPECT_EQ(bytes(replyWindow->editorWindow().text()), "＞line");
  EXPECT_TRUE(replyWindow->editorWindow().hasFocus());
  messageWindow->setFocus();
  // An empty range removes the selection, so the new reply cannot depend on one.
  editor().selectRange(0, 0);
  automation::answerDialog(2);  // no header template
  command(messageWindow, CMD_NEW_REPLY);
  EXPECT_TRUE(replyWindow->editorWindow().hasFocus());
}

TEST_F(MessageWindowTest, BytesWithoutACharacterAreSavedAndQuotedAsTheLogHasThem) {
  // The first message of a sample, damaged: bytes that no character has in the middle of a
  // line, and a lone lead byte at the end of its last line.
  std::string log;
  {
    // Read in binary mode, so that the bytes, line ends included, reach the string unchanged.
    std::ifstream in(samplePath("nifty-forum.log"), std::ios::binary);
    log.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (const auto& [line, damaged] : {std::pair<std::string, std::string>{
           "勾配が急になりすぎないか心配です。", "勾配が急に\x80\xFD\x85\x40なりすぎないか心配です。"},
       {"ぽっぽや (GCA01234)", "ぽっぽや (GCA01234) 来\x8C"}}) {
    const size_t at = log.find(line);
    // Stops the test if the sample no longer has the line; replace() with npos as its position
    // would throw.
    ASSERT_NE(at, std::string::npos) << line;
    log.replace(at, line.size(), damaged);
  }
  buildProgram();
  ASSERT_TRUE(openSample(writeFile("DAMAGED.LOG", log), "NIFTY"));
  IString message;
  ASSERT_TRUE(logDocument->messageText(1, message));
  ASSERT_NE(bytes(message).find("\x80\xFD\x85\x40"), std::string::npos);
  // The lone lead byte stands directly before CR LF. Code that took the next byte as its second
  // half would swallow the CR, so this checks that the message still has all three bytes before
  // the windows are tested with it.
  ASSERT_NE(bytes(message).find("来\x8C\r\n"), std::string::npos);
  EXPECT_EQ(bytes(editor().text()), bytes(message));

  // The file is made empty first, so the save has to ask and the queued Yes is used.
  automation::answerFileDialog(writeFile("SAVED.TXT", "").c_str());
  automation::answerMessageBox(MBID_YES);  // overwrite
  command(messageWindow, CMD_SAVE);
  EXPECT_EQ(readFile("SAVED.TXT"), bytes(message));
  command(messageWindow, CMD_APPEND_SAVE);
  EXPECT_EQ(readFile("SAVED.TXT"), bytes(message) + bytes(message));

  IString quoted;
  // The expected quote is made from the log's own text, without the editor. Comparing it with the
  // reply shows that the way through the selection and the command loses no byte.
  replyWindow->quoteText(message, quoted);
  editor().selectAll();
  EXPECT_EQ(bytes(editor().selectedText()), bytes(message));
  command(messageWindow, CMD_QUOTE);
  EXPECT_EQ(bytes(replyWindow->editorWindow().text()), bytes(quoted));
}

TEST_F(MessageWindowTest, ASaveOnAFullDiskKeepsTheOldFileAndStaysTheTargetOfAppend) {
  TinyFileSystem disk(256 * 1024);
  if (!disk.available()) GTEST_SKIP() << "no file system can be mounted here";
  buildProgram();
  // The line is 18 bytes long, so this makes 600 lines and exactly 10800 bytes. That is no
  // multiple of 512, so the last block of the file normally has some room left, and a partly
  // written append would show.
  std::string old;
  while (old.size() < 10800) old += "an older message\r\n";
  disk.write("A.TXT", old);
  // Filled only after the old file is written, which would otherwise find no room itself.
  disk.fill();
  // 1053 lines of 19 bytes make 20007 bytes, well over the old file's size, so the new text cannot
  // fit into the space the old one holds.
  std::string shown;
  while (shown.size() < 20000) shown += "the shown message\r\n";
  editor().setText(shown.c_str());
  const std::string target = disk.path("A.TXT");
  automation::answerFileDialog(target.c_str());
  automation::answerMessageBox(MBID_YES);  // overwrite
  automation::answerMessageBox(MBID_OK);
  command(messageWindow, CMD_SAVE);
  EXPECT_EQ(lastBoxText(), "ファイルの保存に失敗しました");
  EXPECT_EQ(disk.read("A.TXT"), old);
  // The failed save still sets the name, and the Append below relies on that.
  EXPECT_EQ(bytes(messageWindow->lastSaveFileName()), target);
  const size_t shownBoxes = automation::shownModals().size();
  automation::answerMessageBox(MBID_OK);
  command(messageWindow, CMD_APPEND_SAVE);  // no dialog: straight to the same file
  ASSERT_EQ(automation::shownModals().size(), shownBoxes + 1);
  EXPECT_EQ(automation::shownModals().back().kind, automation::ModalKind::MessageBox);
  EXPECT_EQ(lastBoxText(), "ファイルの保存に失敗しました");
  EXPECT_EQ(disk.read("A.TXT"), old);
}

// Opening a FIFO for writing waits for a reader, and /dev/full opens but fails on each write. Both
// must give the text for a file that cannot be opened, so the target's kind has to be noticed
// before anything is written.
TEST_F(MessageWindowTest, AFifoOrADeviceAsTheTargetIsRefusedAtOnce) {
  buildProgram();
  editor().setText("text\r\n");
  const std::string fifo = (scratch_.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A save that waits for a reader of the FIFO would hang here; end the test instead.
  ::alarm(20);
  for (const std::string& target : {fifo, std::string("/dev/full")}) {
    SCOPED_TRACE(target);
    automation::answerFileDialog(target.c_str());
    automation::answerMessageBox(MBID_OK);  // no overwrite question: it is no file
    command(messageWindow, CMD_SAVE);
    EXPECT_EQ(lastBoxText(), "ファイルが開けません");
  }
  // Append, after a FIFO took the place of the file saved last.
  const std::string target = writeFile("m.TXT", "");
  automation::answerFileDialog(target.c_str());
  automation::answerMessageBox(MBID_YES);  // overwrite
  command(messageWindow, CMD_SAVE);
  ASSERT_EQ(readFile("m.TXT"), "text\r\n");
  // mkfifo fails when the name exists, so the saved file has to go first. The name itself is still
  // the target of Append.
  std::filesystem::remove(target);
  ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
  automation::answerMessageBox(MBID_OK);
  command(messageWindow, CMD_APPEND_SAVE);
  EXPECT_EQ(lastBoxText(), "ファイルが開けません");
  ::alarm(0);
}

}  // namespace
