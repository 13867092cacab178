// KAPO from start to end as a user works it: the entry function runs with the windows answered
// through the automation, and the files it writes are compared byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/iclui/IFont.h"
#include "platform/iclui/tests/list_view_check.h"
#include "platform/profile/IProfile.h"
#include "platform/pm/automation.h"
#include "platform/pm/pm.h"
#include "print/PrintPreviewWindow.h"
#include "print/Printer.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/LogDocument.h"
#include "reader/MainWindow.h"
#include "reader/MessageInfoDialog.h"
#include "reader/MessageWindow.h"
#include "reader/Program.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/SplashWindow.h"
#include "resources/commands.h"
#include "resources/dialogs_document.h"
#include "resources/dialogs_print.h"
#include "resources/dialogs_program.h"
#include "testing/scratch_directory.h"

namespace automation = pm::automation;
namespace fs = std::filesystem;

namespace {

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string text(const IString& s) { return std::string(s, s.length()); }

// The log's lines with their own CR LF, 1-based: lines[0] is unused.
std::vector<std::string> linesOf(const std::string& log) {
  std::vector<std::string> lines(1);
  std::size_t start = 0;
  while (start < log.size()) {
    std::size_t end = log.find('\n', start);
    end = end == std::string::npos ? log.size() : end + 1;
    lines.push_back(log.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines, int first, int end) {
  std::string out;
  for (int n = first; n < end; ++n) out += lines[n];
  return out;
}

bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
  return automation::waitUntil(condition, milliseconds);
}

HWND button(IWindow* frame, ULONG id) { return WinWindowFromID(WinWindowFromID(frame->handle(), WID_TOOLBAR), id); }

void clickTool(IWindow* frame, ULONG id) { ASSERT_TRUE(automation::click(button(frame, id))) << id; }

void key(IWindow* frame, ULONG vk) { ASSERT_TRUE(automation::pressKey(frame->handle(), vk, KC_VIRTUALKEY)); }

void altKey(IWindow* frame, char c) {
  ASSERT_TRUE(automation::pressKey(frame->handle(), (unsigned char)c, KC_CHAR | KC_ALT));
}

void chooseListItem(ULONG listId, const char* item) {
  const std::string name(item);
  automation::answerDialog([listId, name](HWND dialog) {
    const MRESULT index = WinSendDlgItemMsg(dialog, listId, LM_SEARCHSTRING,
                                            MPFROM2SHORT(LSS_CASESENSITIVE, LIT_FIRST), MPFROMP(name.c_str()));
    WinSendDlgItemMsg(dialog, listId, LM_SELECTITEM, index, MPFROMLONG(TRUE));
    EXPECT_TRUE(viewShowsSelection(WinWindowFromID(dialog, listId), name.c_str()));
    automation::click(WinWindowFromID(dialog, DID_OK));
  });
}

// The last message box shown, Shift-JIS.
std::string lastBoxText() {
  const auto shown = automation::shownModals();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (it->kind == automation::ModalKind::MessageBox) return it->text;
  return "";
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("CUPS_SERVER", "/nonexistent/kapo-no-cups.sock", 1);  // the PDF queue is the default
    ASSERT_TRUE(scratch_.enter("kapo-program"));
    logPath_ = (scratch_.path() / "nifty-forum.log").string();
    fs::copy_file(fs::path(KAPO_SAMPLES_DIR) / "nifty-forum.log", logPath_);
    fs::create_directory(scratch_.path() / "pdf");
    setenv("KAPO_PDF_DIR", (scratch_.path() / "pdf").c_str(), 1);
    log_ = readBytes(logPath_);
    lines_ = linesOf(log_);
  }
  void TearDown() override { scratch_.leave(); }

  // KAPO.INI and KAPOBBS.INI as a user left them: the windows' places, the download folder,
  // a signature, and a header template and footer for NIFTY.
  void writeSettings() {
    AppSettings settings;
    settings.load();
    settings.setDownloadDirectory(IString(scratch_.path().string().c_str()) + "/");
    settings.setLogExtension("log");
    settings.setSignature("ぽっぽや\r\n");
    settings.setMainWindowRect(IRectangle(IPoint(10, 330), ISize(380, 260)));
    settings.setMessageWindowRect(IRectangle(IPoint(400, 250), ISize(390, 340)));
    settings.setReplyWindowRect(IRectangle(IPoint(400, 10), ISize(390, 220)));
    settings.save();
    BBSProfile profile;
    profile.setHeader("NIFTY", "挨拶", "%N さん、こんにちは。\r\n");
    profile.setFooter("NIFTY", "-- GCA01234\r\n");
  }

  std::vector<fs::path> pdfFiles() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(scratch_.path() / "pdf")) files.push_back(entry.path());
    return files;
  }
  // The text of a printed file, through poppler's pdftotext.
  static std::string pdfText(const fs::path& pdf) {
    const std::string out = pdf.string() + ".txt";
    const std::string command = "pdftotext '" + pdf.string() + "' '" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return readBytes(out);
  }

  std::string message(int n) const {
    static const int bounds[][2] = {{24, 35}, {37, 49}, {51, 60}, {62, 68}, {70, 77}, {79, 85}};
    return joined(lines_, bounds[n - 1][0], bounds[n - 1][1]);
  }

  ScratchDirectory scratch_;
  std::string logPath_, log_;
  std::vector<std::string> lines_;
};

TEST_F(ProgramTest, AUserReadsALogAnswersItAndEndsTheProgram) {
  writeSettings();
  const std::string messagePath = (scratch_.path() / "saved.txt").string();
  const std::string allPath = (scratch_.path() / "all.txt").string();
  const std::string uploadPath = (scratch_.path() / "nifty-forum.TXT").string();
  std::string allMessages;
  for (int n = 1; n <= 6; ++n) allMessages += message(n);
  std::string replyAtExit;
  IRectangle mainAtExit, messageAtExit;

  // No print profile yet: the printer asks for its font before any window is placed.
  automation::answerFontDialog("IPAGothic", 12);
  const int code = kapoMain([&] {
    EXPECT_EQ(automation::shownModals().front().kind, automation::ModalKind::FontDialog);
    // Start: the splash is still up when the three windows stand at their stored places.
    ASSERT_TRUE(splashWindow->isValid());
    EXPECT_TRUE(mainWindow->isVisible() && messageWindow->isVisible() && replyWindow->isVisible());
    EXPECT_EQ(mainWindow->rect(), IRectangle(IPoint(10, 330), ISize(380, 260)));
    EXPECT_EQ(messageWindow->rect(), IRectangle(IPoint(400, 250), ISize(390, 340)));
    EXPECT_EQ(replyWindow->rect(), IRectangle(IPoint(400, 10), ISize(390, 220)));
    ASSERT_TRUE(waitFor([] { return !splashWindow->isValid(); }));

    // Open (F5): the file dialog starts in the download folder with the log pattern.
    automation::clearShownModals();
    automation::answerFileDialog(logPath_.c_str());
    chooseListItem(ID_BBS_LIST, "NIFTY");
    key(mainWindow, VK_F5);
    ASSERT_TRUE(waitFor([] { return !logDocument->workersRunning() && mainWindow->titleListWindow().count() == 6 &&
                                    logDocument->current() == 1 &&
                                    messageWindow->editorWindow().textLength() > 0; }, 10000));
    EXPECT_EQ(automation::shownModals()[0].text, scratch_.path().string() + "/*.log");
    EXPECT_EQ(text(mainWindow->text()), "KAPO:Main - " + logPath_);
    EXPECT_EQ(text(messageWindow->text()), "KAPO - " + logPath_);
    EXPECT_EQ(text(replyWindow->text()), "KAPO - " + uploadPath);
    EXPECT_EQ(text(messageWindow->editorWindow().text()), message(1));

    // Walking: next, first, previous at the start (box 8211), last, next at the end (8212).
    const auto shows = [](unsigned long n) { return [n] { return (unsigned long)logDocument->current() == n; }; };
    clickTool(messageWindow, TOOL_NEXT_MESSAGE);
    ASSERT_TRUE(waitFor(shows(2)));
    ASSERT_TRUE(waitFor([&] { return text(messageWindow->editorWindow().text()) == message(2); }));
    EXPECT_EQ(mainWindow->titleListWindow().selection(), 1);
    altKey(messageWindow, 'p');
    ASSERT_TRUE(waitFor(shows(1)));
    automation::answerMessageBox(MBID_OK);
    clickTool(messageWindow, TOOL_PREVIOUS_MESSAGE);
    ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0; }));
    EXPECT_EQ(lastBoxText(), "これより前のメッセージはありません");
    clickTool(messageWindow, TOOL_LAST_MESSAGE);
    ASSERT_TRUE(waitFor(shows(6)));
    automation::answerMessageBox(MBID_OK);
    altKey(messageWindow, 'N');
    ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0; }));
    EXPECT_EQ(lastBoxText(), "これより後のメッセージはありません");
    EXPECT_EQ(logDocument->current(), 6);

    // A double click on the first title shows message 1 and gives the message window the focus.
    IListBox& titles = mainWindow->titleListWindow();
    ASSERT_TRUE(automation::doubleClick(titles.handle(), 30, titles.size().height() - 8));
    ASSERT_TRUE(waitFor([&] { return text(messageWindow->editorWindow().text()) == message(1); }));
    EXPECT_TRUE(messageWindow->editorWindow().hasFocus());

    // The information window with the current message's fields.
    clickTool(mainWindow, TOOL_INFO_WINDOW);
    ASSERT_TRUE(waitFor([] { return mainWindow->infoWindow().isVisible(); }));
    EXPECT_TRUE(mainWindow->menuBarWindow().isItemChecked(CMD_INFO_WINDOW));
    const MessageInfoDialog& info = mainWindow->infoWindow();
    EXPECT_EQ(text(info.field(ID_INFO_MESSAGE_NUMBER)->text()), "123");
    EXPECT_EQ(text(info.field(ID_INFO_ID)->text()), "GCA01234");
    EXPECT_EQ(text(info.field(ID_INFO_DATE)->text()), "96/01/20");
    EXPECT_EQ(text(info.field(ID_INFO_HEADER_LINE)->text()), "24");

    // Save message, then Append of message 2 to the same file: CR LF line ends as in the log.
    automation::answerFileDialog(messagePath.c_str());
    clickTool(messageWindow, TOOL_SAVE);
    ASSERT_TRUE(waitFor([&] { return readBytes(messagePath) == message(1); }));
    clickTool(messageWindow, TOOL_NEXT_MESSAGE);
    ASSERT_TRUE(waitFor(shows(2)));
    ASSERT_TRUE(waitFor([&] { return text(messageWindow->editorWindow().text()) == message(2); }));
    clickTool(messageWindow, TOOL_APPEND_SAVE);
    ASSERT_TRUE(waitFor([&] { return readBytes(messagePath) == message(1) + message(2); }));

    // Save all: a new file, then overwritten (Yes), then appended to (No); the log refused.
    automation::answerFileDialog(allPath.c_str());
    key(mainWindow, VK_F2);
    ASSERT_TRUE(waitFor([&] { return readBytes(allPath) == allMessages; }));
    automation::answerFileDialog(allPath.c_str());
    automation::answerMessageBox(MBID_YES);
    clickTool(mainWindow, TOOL_SAVE);
    ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0; }));
    EXPECT_EQ(readBytes(allPath), allMessages);
    automation::answerFileDialog(allPath.c_str());
    automation::answerMessageBox(MBID_NO);
    clickTool(mainWindow, TOOL_SAVE);
    ASSERT_TRUE(waitFor([&] { return readBytes(allPath) == allMessages + allMessages; }));
    automation::answerFileDialog(logPath_.c_str());
    automation::answerMessageBox(MBID_OK);
    clickTool(mainWindow, TOOL_SAVE);
    ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0; }));
    EXPECT_EQ(lastBoxText(), "返答またはメッセージファイルの名前と同じです． \nこの文書は保存できません．");
    EXPECT_EQ(readBytes(logPath_), log_);

    // New reply (Alt+C) on the first two lines of message 2: the header template, the quote,
    // the signature and the footer; the reply window asks first whether to erase its text.
    IMultiLineEdit& shown = messageWindow->editorWindow();
    // Editor offsets count a line break as one byte: up to the second line's end, without it.
    shown.selectRange(0, (unsigned long)(lines_[37].size() - 1 + lines_[38].size() - 2));
    chooseListItem(ID_HEADER_LIST, "挨拶");
    automation::answerMessageBox(MBID_YES);
    altKey(messageWindow, 'c');
    IMultiLineEdit& reply = replyWindow->editorWindow();
    const std::string expectedReply = "やまびこ さん、こんにちは。\r\n＞" + lines_[37] + "＞" +
                                      lines_[38].substr(0, lines_[38].size() - 2) + "ぽっぽや\r\n-- GCA01234\r\n";
    ASSERT_TRUE(waitFor([&] { return text(reply.text()) == expectedReply; })) << text(reply.text());
    EXPECT_TRUE(reply.hasFocus());

    // Quote (Alt+Q) with the cursor on the reply's first line puts the quote in front of it.
    shown.selectRange(0, (unsigned long)lines_[37].size() - 2);
    reply.setCursorPosition(0);
    altKey(messageWindow, 'q');
    const std::string quote = "＞" + lines_[37].substr(0, lines_[37].size() - 2) + "\r\n";
    ASSERT_TRUE(waitFor([&] { return text(reply.text()) == quote + expectedReply; }));

    // Format (F6) of the whole reply, then Save (F2) to the upload file.
    clickTool(replyWindow, TOOL_SELECT_ALL);
    IString formatted;
    appSettings->formatText(reply.text() + IString('\0'), formatted);
    key(replyWindow, VK_F6);
    ASSERT_TRUE(waitFor([&] { return text(reply.text()) == text(formatted); }));
    key(replyWindow, VK_F2);
    ASSERT_TRUE(waitFor([&] { return readBytes(uploadPath) == text(formatted); }));
    EXPECT_FALSE(reply.isChanged());

    // The save question on Open: Cancel keeps the reply and the log; No drops the reply.
    ASSERT_TRUE(automation::typeText(reply.handle(), u"追伸"));
    ASSERT_TRUE(waitFor([&] { return reply.isChanged(); }));
    const std::string changed = text(reply.text());
    automation::answerFileDialog(logPath_.c_str());
    automation::answerMessageBox(MBID_CANCEL);
    clickTool(mainWindow, TOOL_OPEN);
    ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0; }));
    EXPECT_EQ(lastBoxText(), uploadPath + "内容が変更されています。保存しますか");
    EXPECT_EQ(text(reply.text()), changed);
    automation::answerFileDialog(logPath_.c_str());
    automation::answerMessageBox(MBID_NO);
    chooseListItem(ID_BBS_LIST, "NIFTY");
    clickTool(mainWindow, TOOL_OPEN);
    ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0 && !logDocument->workersRunning() &&
                                    mainWindow->IWindow::isEnabled() && logDocument->current() == 1; }, 10000));
    // The upload file saved before is taken up again for the newly opened log.
    ASSERT_TRUE(waitFor([&] { return text(reply.text()) == text(formatted); }));
    EXPECT_EQ(readBytes(uploadPath), text(formatted));
    // Yes saves the changed reply first, and the log opens again with it.
    ASSERT_TRUE(automation::typeText(reply.handle(), u"＊"));
    ASSERT_TRUE(waitFor([&] { return reply.isChanged(); }));
    const std::string saved = text(reply.text());
    automation::answerFileDialog(logPath_.c_str());
    automation::answerMessageBox(MBID_YES);
    chooseListItem(ID_BBS_LIST, "NIFTY");
    key(mainWindow, VK_F5);
    ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0 && !logDocument->workersRunning() &&
                                    mainWindow->IWindow::isEnabled() && logDocument->current() == 1; }, 10000));
    EXPECT_EQ(readBytes(uploadPath), saved);
    ASSERT_TRUE(waitFor([&] { return text(reply.text()) == saved; }));

    // The font, changed from the message window's tool, goes to all three windows.
    automation::answerFontDialog("IPAGothic", 14);
    clickTool(messageWindow, TOOL_FONT);
    ASSERT_TRUE(waitFor([] { return IFont(&mainWindow->titleListWindow()).pointSize() == 14; }));
    EXPECT_EQ(IFont(&messageWindow->editorWindow()).pointSize(), 14u);
    EXPECT_EQ(IFont(&replyWindow->editorWindow()).pointSize(), 14u);

    // Settings from the main window's tool: the settings window runs modally and closes.
    automation::answerDialog([](HWND frame) { WinPostMsg(frame, WM_CLOSE, 0, 0); });
    clickTool(mainWindow, TOOL_SETTINGS);
    ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0; }));
    // Product information from the reply window's tool: the main window shows it; its DLL
    // button shows the library's two lines, and OK ends it.
    automation::answerDialog([](HWND dialog) {
      automation::click(WinWindowFromID(dialog, 2));
      automation::click(WinWindowFromID(dialog, DID_OK));
    });
    automation::answerMessageBox(MBID_OK);
    clickTool(replyWindow, TOOL_PRODUCT_INFO);
    ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0; }));
    EXPECT_NE(lastBoxText().find("\r\n"), std::string::npos);

    // Print from the main window: the titles, each with CR LF, in the print window; its Print
    // writes them through the PDF queue.
    clickTool(mainWindow, TOOL_PRINT);
    std::string titleLines;
    for (unsigned long i = 0; i < titles.count(); ++i) titleLines += text(titles.itemText(i)) + "\r\n";
    ASSERT_TRUE(waitFor([&] { return printPreviewWindow->keptText() && printPreviewWindow->keptText() == titleLines; }));
    EXPECT_TRUE(WinIsWindowVisible(printPreviewWindow->frameHandle()));
    automation::answerDialog([](HWND) {});  // the abort dialog, ended by the job
    WinSendMsg(printPreviewWindow->frameHandle(), WM_COMMAND, MPFROMSHORT(CMD_PRINT), 0);
    ASSERT_TRUE(waitFor([&] { return !pdfFiles().empty(); }, 20000));
    EXPECT_NE(pdfText(pdfFiles().front()).find("123 : GCA01234"), std::string::npos);
    // Print from a text window hands over its editor's text.
    clickTool(messageWindow, TOOL_PRINT);
    ASSERT_TRUE(waitFor([&] { return std::string(printPreviewWindow->keptText()) == text(shown.text()); }));

    // Exit (F3 in the reply window) with a changed reply: Cancel keeps the program running;
    // then Yes saves the reply and the program ends.
    ASSERT_TRUE(automation::typeText(reply.handle(), u"。"));
    ASSERT_TRUE(waitFor([&] { return reply.isChanged(); }));
    automation::answerMessageBox(MBID_CANCEL);
    key(replyWindow, VK_F3);
    ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0; }));
    automation::processEvents(100);
    EXPECT_TRUE(mainWindow->isValid() && replyWindow->isVisible());
    replyAtExit = text(reply.text());
    mainWindow->moveTo(IPoint(30, 300));
    mainAtExit = mainWindow->rect();
    messageAtExit = messageWindow->rect();
    automation::answerMessageBox(MBID_YES);
    key(replyWindow, VK_F3);
  });

  EXPECT_EQ(code, 0);
  EXPECT_EQ(automation::pendingAnswers(), 0u);
  EXPECT_EQ(mainWindow, nullptr);
  EXPECT_EQ(readBytes(uploadPath), replyAtExit);
  // The places and the font are stored for the next start, the service is written back.
  AppSettings stored;
  stored.load();
  IRectangle main, messageRect, replyRect, info, print;
  stored.windowRects(main, messageRect, replyRect, info, print);
  EXPECT_EQ(main, mainAtExit);
  EXPECT_EQ(messageRect, messageAtExit);
  EXPECT_EQ(text(stored.font().faceName), "IPAGothic");
  EXPECT_EQ(stored.font().pointSize, 14);
  EXPECT_EQ(text(IProfile("KAPO.INI").elementWithKey("BBSNAME", "PMKAP")), "NIFTY");
}

// Enter in the list of each dialog of the program with a list, as a user gives it: the first row
// clicked, Down to the item wanted, then the key, all to the window in focus. A dialog with a
// default push button ends as that button ends it, with the item chosen; the printer dialog has
// none and stays; the header selection has none either and ends once, through its own handling
// of the list's Enter.
TEST_F(ProgramTest, EnterInADialogsListEndsItAsItsDefaultButtonDoes) {
  writeSettings();
  BBSProfile().setHeader("NIFTY", "別件", "%N さん、別件です。\r\n");
  struct Row {
    const char* dialog;
    ULONG listId;
    const char* item;
    ULONG key;
    bool ends;
    std::function<void()> before, after;  // answers for what comes up before and after the dialog
    std::function<void()> open;
    std::function<bool()> chosen;  // the item took effect; none for a dialog that stays
  };
  const auto form = [](const char* name) {
    return [name] {
      const Printer* printer = printPreviewWindow->printerObject();
      return printer->selectedForm() >= 0 &&
             std::string(printer->form(printer->selectedForm()).szFormname) == name;
    };
  };
  const auto printMenu = [](USHORT command) {
    return [command] { WinSendMsg(printPreviewWindow->frameHandle(), WM_COMMAND, MPFROMSHORT(command), 0); };
  };
  const auto nothing = [] {};
  const auto preview = [] {
    if (!printPreviewWindow->keptText()) clickTool(mainWindow, TOOL_PRINT);
  };
  const std::vector<Row> rows = {
      {"service", ID_BBS_LIST, "NIFTY", VK_NEWLINE, true, [&] { automation::answerFileDialog(logPath_.c_str()); }, nothing,
       [] { key(mainWindow, VK_F5); },
       [] {
         return waitFor([] { return !logDocument->workersRunning() && logDocument->current() == 1 &&
                                    mainWindow->titleListWindow().count() == 6; }, 10000);
       }},
      {"form", DID_FORM_LIST, "A3", VK_NEWLINE, true, preview, nothing, printMenu(CMD_PRINT_FORM), form("A3")},
      {"form", DID_FORM_LIST, "B5", VK_ENTER, true, preview, nothing, printMenu(CMD_PRINT_FORM), form("B5")},
      {"printer", DID_PRINTER_LIST, "PDF ファイル", VK_NEWLINE, false, preview, nothing, printMenu(CMD_PRINT_PRINTER), nullptr},
      {"header", ID_HEADER_LIST, "別件", VK_NEWLINE, true,
       nothing, [] { automation::answerMessageBox(MBID_YES); },  // the reply's text may be erased
       [] { altKey(messageWindow, 'c'); },
       [&] {
         return waitFor([&] { return text(replyWindow->editorWindow().text()).find(" さん、別件です。\r\n") != std::string::npos; });
       }},
  };

  automation::answerFontDialog("IPAGothic", 12);
  const int code = kapoMain([&] {
    ASSERT_TRUE(waitFor([] { return !splashWindow->isValid(); }));
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(row.dialog) + " " + row.item + ", key " + std::to_string(row.key));
      bool ended = false, focused = false, selected = false;
      row.before();
      automation::answerDialog([&](HWND dialog) {
        const HWND list = WinWindowFromID(dialog, row.listId);
        const LONG index = LONGFROMMR(WinSendMsg(list, LM_SEARCHSTRING, MPFROM2SHORT(LSS_CASESENSITIVE, LIT_FIRST),
                                                 MPFROMP(row.item)));
        // A list filled from another thread shows its items a moment later.
        EXPECT_TRUE(waitFor([&] {
          return automation::listViewRows(list) == LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
        }));
        // A click gives the list the focus on a desktop; the automation's click does not.
        WinSetFocus(HWND_DESKTOP, list);
        SWP place;
        WinQueryWindowPos(list, &place);
        automation::click(list, 10, place.cy - 6);
        for (LONG i = 0; i < index; ++i) automation::pressKey(list, VK_DOWN, KC_VIRTUALKEY);
        focused = WinQueryFocus(HWND_DESKTOP) == list;
        selected = viewShowsSelection(list, row.item);
        automation::pressKey(list, row.key, KC_VIRTUALKEY);
        automation::processEvents(100);
        ended = !WinIsWindowVisible(dialog);
        if (!ended) WinDismissDlg(dialog, DID_CANCEL);
      });
      row.after();
      row.open();
      ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0; }));
      EXPECT_TRUE(focused && selected) << "the item was not chosen by the click and the keys";
      EXPECT_EQ(ended, row.ends);
      if (row.chosen) {
        EXPECT_TRUE(row.chosen());
      }
    }
    automation::answerMessageBox(MBID_NO);  // the reply is not saved
    key(replyWindow, VK_F3);
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(automation::pendingAnswers(), 0u);
}

// A start-up failure (a damaged KAPO.INI) is shown in the exception box, which names the file
// and what is wrong with it, and ends with code 1; the main window is never shown.
TEST_F(ProgramTest, AStartUpFailureEndsWithExitCode1) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::ofstream("KAPO.INI", std::ios::binary) << "this is no profile";
  EXPECT_EXIT(
      {
        std::atexit([] {
          for (const auto& shown : automation::shownModals())
            std::fprintf(stderr, "shown: %s, %s\n", shown.title.c_str(),
                         shown.text.find("\r\nKAPO.INI：プロファイルの形式ではありません") != std::string::npos
                             ? "names the file and its damage"
                             : "names no file");
          std::fprintf(stderr, "main window: %s\n", mainWindow ? "built" : "none");
        });
        automation::answerMessageBox(MBID_OK);
        kapoMain();
      },
      ::testing::ExitedWithCode(1), "shown: KAPO, names the file and its damage\nmain window: none");
}

// A KAPO.INI that the user made read-only is not replaced at exit: the box says why, and the
// run still ends normally.
TEST_F(ProgramTest, AReadOnlyKapoIniIsReportedAtExitAndLeftAsItIs) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  writeSettings();
  ASSERT_EQ(::chmod("KAPO.INI", 0444), 0);
  const std::string before = readBytes("KAPO.INI");
  EXPECT_EXIT(
      {
        automation::answerFontDialog("IPAGothic", 12);
        automation::answerMessageBox(MBID_OK);
        const int code = kapoMain([] { key(mainWindow, VK_F3); });
        const bool named =
            lastBoxText().find("\r\nKAPO.INI：書き込みが許されていません") != std::string::npos;
        std::fprintf(stderr, "box names the file: %s\n", named ? "yes" : "no");
        std::fprintf(stderr, "file kept: %s\n", readBytes("KAPO.INI") == before ? "yes" : "no");
        std::exit(code);
      },
      ::testing::ExitedWithCode(0), "box names the file: yes\nfile kept: yes");
}

}  // namespace
