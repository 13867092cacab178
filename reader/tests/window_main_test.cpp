// The main window: the windows' places from the stored rectangles, the information window,
// the document's notifications, Save all, the close sequence, the information area, and the
// small dialogs it shows.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/iclui/tests/list_view_check.h"
#include "platform/profile/IProfile.h"
#include "reader/AppSettings.h"
#include "reader/LogDocument.h"
#include "reader/MainWindow.h"
#include "reader/MessageInfo.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/SplashWindow.h"
#include "reader/ToolBar.h"
#include "reader/tests/window_fixture.h"
#include "resources/commands.h"
#include "resources/dialogs_document.h"
#include "resources/dialogs_program.h"

namespace automation = pm::automation;

namespace {

// The length is passed along, so a zero byte inside the text would not cut the copy short, and the
// Japanese texts are compared byte for byte.
std::string bytes(const IString& text) { return std::string(text, text.length()); }

// Tests here queue the answers to dialogs and boxes before the command that brings them up,
// because the command may only return once the modal has ended. shownModals() then lists what
// appeared, oldest first, until clearShownModals() empties it.
class MainWindowTest : public ProgramWindowTest {};

// The origin is at the bottom left. A place below zero moves to 0, a window that reaches past the
// right or top edge is made smaller, and a width of 50 is raised to 100. The message window, for
// example, starts at width - 200 and is 300 wide, so 100 would lie outside and 200 remain.
TEST_F(MainWindowTest, StoredRectanglesAreKeptOnTheScreen) {
  const long width = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const long height = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  storeSettings([&](AppSettings& s) {
    s.setMainWindowRect(IRectangle(IPoint(-20, 10), ISize(50, 400)));
    s.setMessageWindowRect(IRectangle(IPoint(width - 200, 0), ISize(300, 200)));
    s.setReplyWindowRect(IRectangle(IPoint(10, height - 150), ISize(200, 300)));
  });
  {
    // The information window's place is only read: written as a user's earlier run left it.
    IProfile profile("KAPO.INI");
    // X is outside the screen and Y inside it, so one value has to change and the other has to
    // stay. The stored 10 by 10 size must have no effect: the window keeps its own size, which the
    // check for a width above 10 confirms.
    for (const auto& [key, value] : {std::pair<const char*, long>{"INFODLG_X", -30}, {"INFODLG_Y", 40},
                                     {"INFODLG_W", 10}, {"INFODLG_H", 10}})
      profile.addOrReplaceElementWithKey(key, value, "FORMAT");
  }
  // The rectangles have to be stored before this call, since the windows are checked directly
  // after it with no further step that could place them.
  buildProgram();
  const ISize infoSize = mainWindow->infoWindow().size();
  EXPECT_EQ(mainWindow->infoWindow().rect(), IRectangle(IPoint(0, 40), infoSize));  // moved only
  EXPECT_GT(infoSize.width(), 10);
  EXPECT_EQ(mainWindow->rect(), IRectangle(IPoint(0, 10), ISize(100, 400)));
  EXPECT_EQ(messageWindow->rect(), IRectangle(IPoint(width - 200, 0), ISize(200, 200)));
  EXPECT_EQ(replyWindow->rect(), IRectangle(IPoint(10, height - 150), ISize(200, 150)));
}

// The menu command and the tool button switch the same window, and the check mark in the menu has
// to agree with its visibility after each of them.
TEST_F(MainWindowTest, TheInformationWindowFollowsItsCommandAndTheCurrentMessage) {
  buildProgram();
  MessageInfoDialog& info = mainWindow->infoWindow();
  EXPECT_EQ(bytes(info.field(ID_INFO_HEADER_LINE)->text()), "KEY");  // the template's texts
  EXPECT_EQ(bytes(info.field(ID_INFO_TITLE)->text()), "タイトル");
  // An empty message still writes every field checked here: the comment number becomes "0" and the
  // nickname becomes empty, so the template's texts do not stay behind.
  info.setMessage(emptyMessageInfo);
  EXPECT_EQ(bytes(info.field(ID_INFO_COMMENT_TO)->text()), "0");
  EXPECT_EQ(bytes(info.field(ID_INFO_NICKNAME)->text()), "");
  command(mainWindow, CMD_INFO_WINDOW);
  EXPECT_TRUE(info.isVisible());
  EXPECT_TRUE(mainWindow->menuBarWindow().isItemChecked(CMD_INFO_WINDOW));
  command(mainWindow, TOOL_INFO_WINDOW);
  EXPECT_FALSE(info.isVisible());
  EXPECT_FALSE(mainWindow->menuBarWindow().isItemChecked(CMD_INFO_WINDOW));
  // Its own command 1 hides it; any other leaves it up.
  info.show();
  // Hidden and closed are different states here: after either command the window must still be
  // valid, because the main window goes on using the same object.
  command(&info, 2);
  EXPECT_TRUE(info.isValid() && info.isVisible());
  command(&info, 1);
  EXPECT_TRUE(info.isValid() && !info.isVisible());

  ASSERT_TRUE(openSample("nifty-forum.log", "NIFTY"));
  EXPECT_EQ(bytes(info.field(ID_INFO_MESSAGE_NUMBER)->text()), "123");  // also while hidden
  // 707 past the title count changes neither the selection nor the window.
  command(mainWindow, CMD_LOG_SPLIT);
  // Selecting a title other than the first makes a wrong reaction visible: if the number 7 sent
  // below were limited to a valid one or taken as 0, the selection would leave 2.
  mainWindow->titleListWindow().select(2);
  mainWindow->sendEvent(WM_COMMAND, IEventParameter1((unsigned long)CMD_CURRENT_MESSAGE), IEventParameter2(7UL));
  EXPECT_EQ(mainWindow->titleListWindow().selection(), 2);
  EXPECT_TRUE(viewShowsSelection(mainWindow->titleListWindow().handle()));
  EXPECT_EQ(bytes(info.field(ID_INFO_MESSAGE_NUMBER)->text()), "123");
}

// A title that runs to the end of its log line keeps the line's CR LF: the field holds it, and
// shows the one line as it shows the same title without the line end.
TEST_F(MainWindowTest, TheInformationWindowShowsATitleWithItsLineEndOnOneLine) {
  buildProgram();
  MessageInfoDialog& info = mainWindow->infoWindow();
  info.show();
  // Sets a title in an otherwise empty message, lets the window paint while events are pumped, and
  // returns its pixels. The fields other than the title are the same in each picture, so two
  // pictures differ only through the title.
  const auto picture = [&](const char* title) {
    MessageInfo message = emptyMessageInfo;
    message.title = title;
    info.setMessage(message);
    pump(50);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(automation::grabPixels(info.handle(), pixels, width, height));
    return pixels;
  };
  const std::vector<uint32_t> plain = picture("Ｎゲージの室内レイアウト計画");
  const std::vector<uint32_t> withLineEnd = picture("Ｎゲージの室内レイアウト計画\r\n");
  // The field's text must still have the line end. Without this check the pictures could also
  // match because the CR LF had been dropped on the way in.
  EXPECT_EQ(bytes(info.field(ID_INFO_TITLE)->text()), "Ｎゲージの室内レイアウト計画\r\n");
  // Comparing inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would try to print the pixel
  // values.
  EXPECT_TRUE(plain == withLineEnd);
  EXPECT_FALSE(plain == picture(""));  // the picture shows the title at all
  info.hide();
}

TEST_F(MainWindowTest, OpenStartsInTheLogsFolderWithTheLogPattern) {
  buildProgram();
  // Opens the file dialog, cancels it and returns the name it started with. The list is emptied
  // first, so a dialog from an earlier call cannot be mistaken for this one, and "(no dialog)"
  // tells a missing dialog from an empty start name.
  const auto startName = [] {
    automation::clearShownModals();
    automation::cancelFileDialog();
    command(mainWindow, CMD_OPEN);
    const auto shown = automation::shownModals();
    return shown.empty() ? std::string("(no dialog)") : shown.back().text;
  };
  EXPECT_EQ(startName(), "*.DOC");  // no log yet, no download folder: the current folder
  ASSERT_TRUE(openSample("nifty-forum.log", "NIFTY"));
  const std::string log = bytes(logDocument->fileName());
  EXPECT_EQ(startName(), log.substr(0, log.rfind('/') + 1) + "*.DOC");
  EXPECT_EQ(bytes(logDocument->fileName()), log);  // Cancel opened nothing
}

TEST_F(MainWindowTest, TheDocumentsDialogsAreOwnedByTheMainWindow) {
  buildProgram();
  // Emptied before the log is opened, so that the dialogs of opening and those of newReply both
  // end up in the map below.
  automation::clearShownModals();
  ASSERT_TRUE(openSample("nifty-forum.log", "NIFTY"));
  automation::answerDialog(2);        // no header template
  automation::answerMessageBox(MBID_NO);  // the reply is not erased
  replyWindow->newReply("");
  std::map<ULONG, HWND> owners;
  for (const auto& modal : automation::shownModals())
    if (modal.kind == automation::ModalKind::Dialog) owners[modal.id] = modal.owner;
  const HWND main = mainWindow->handle();
  // Comparing the whole map also fails when a further dialog appears, not only when one of these
  // two has another owner. Message boxes were left out while the map was filled.
  EXPECT_EQ(owners, (std::map<ULONG, HWND>{{DLG_BBS_SELECT, main}, {DLG_HEADER_SELECT, main}}));
}

TEST_F(MainWindowTest, SaveAllWritesEveryMessageAndTellsWhenTheFileCannotBeOpened) {
  buildProgram();
  // No log yet: the file is made and stays empty.
  const std::string empty = (scratch_.path() / "empty.DOC").string();
  automation::answerFileDialog(empty.c_str());
  command(mainWindow, CMD_SAVE);
  EXPECT_TRUE(std::filesystem::exists(empty));
  EXPECT_EQ(readFile("empty.DOC"), "");
  // The folder "missing" is never made, so the file cannot be created and the error box has to
  // come up.
  automation::answerFileDialog((scratch_.path() / "missing" / "all.DOC").string().c_str());
  automation::answerMessageBox(MBID_OK);
  // Emptying the list leaves the queued answers in place. It is needed for front() below, which
  // would otherwise return the file dialog of the first save.
  automation::clearShownModals();
  command(mainWindow, TOOL_SAVE);
  EXPECT_EQ(lastBoxText(), "ファイルが開けません");
  // The dialog started in the folder of the file saved last, with its extension.
  EXPECT_EQ(automation::shownModals().front().text, (scratch_.path() / "*.DOC").string());
}

// Save all and Save message are one flow with texts of their own: both refuse the log and the
// upload file, and ask in their own words about a file that exists.
TEST_F(MainWindowTest, SaveAllAndSaveMessageRefuseTheLogAndTheUploadFileAndAskInTheirOwnWords) {
  buildProgram();
  ASSERT_TRUE(openSample("nifty-forum.log", "NIFTY"));
  const std::string existing = writeFile("old.TXT", "old\r\n");
  // The two questions differ in their line break, "\n" against "\r\n", and in their last word, so
  // text shared between the two windows would fail for one of them.
  const struct {
    IWindow* window;
    const char* question;
  } saves[] = {
      {mainWindow, "ファイルが存在します．上書きしますか？\n「いいえ」を選択すると追加保存になります"},
      {messageWindow, "ファイルが存在します．上書きしますか？\r\n「いいえ」を選択すると追加保存します"},
  };
  for (const auto& save : saves) {
    // Both names have to be refused before any file is opened. The upload file does not exist yet,
    // and the check at the end of the test that it still doesn't shows that the refusal left no
    // empty file behind.
    for (const IString& refused : {logDocument->fileName(), replyWindow->uploadFileName()}) {
      automation::answerFileDialog(refused);
      automation::answerMessageBox(MBID_OK);
      command(save.window, CMD_SAVE);
      EXPECT_EQ(lastBoxText(), "返答またはメッセージファイルの名前と同じです． \nこの文書は保存できません．")
          << bytes(refused);
    }
    // Emptied after the refusals, so that front() is the file dialog of this save and the last box
    // is the question about the existing file.
    automation::clearShownModals();
    automation::answerFileDialog(existing.c_str());
    automation::answerMessageBox(MBID_CANCEL);
    command(save.window, CMD_SAVE);
    EXPECT_EQ(automation::shownModals().front().title, "ファイルへ保存");
    EXPECT_EQ(lastBoxText(), save.question);
  }
  // Cancel was answered in both windows, so neither may have emptied the file or added to it.
  EXPECT_EQ(readFile("old.TXT"), "old\r\n");
  EXPECT_FALSE(std::filesystem::exists(bytes(replyWindow->uploadFileName())));
}

TEST_F(MainWindowTest, ClosingStoresThePlacesUnlessTheReplyQuestionIsCancelled) {
  buildProgram();
  mainWindow->show();
  messageWindow->show();
  replyWindow->show();
  mainWindow->moveSizeTo(IRectangle(IPoint(30, 40), ISize(300, 200)));
  messageWindow->moveSizeTo(IRectangle(IPoint(50, 60), ISize(310, 210)));
  // Text in the editor is what makes closing ask about the reply; the two queued answers, Cancel
  // and then No, are meant for that question.
  replyWindow->editorWindow().setText("draft");
  automation::answerMessageBox(MBID_CANCEL);
  mainWindow->close();
  // The answer being used up shows that the question appeared. The pump after it gives a wrongly
  // continued close time to happen before the windows are checked.
  ASSERT_TRUE(waitFor([] { return automation::pendingAnswers() == 0; }));
  pump(50);
  ASSERT_TRUE(mainWindow->isValid() && messageWindow->isValid() && replyWindow->isValid());
  // No lets the close go on without keeping the draft, and this time the windows must go away.
  automation::answerMessageBox(MBID_NO);
  mainWindow->close();
  ASSERT_TRUE(waitFor([] { return !mainWindow->isValid() && !messageWindow->isValid(); }));
  // A fresh object that loads from the profile is used, so the values prove that the places were
  // written to the file and not merely held in memory.
  AppSettings stored;
  stored.load();
  IRectangle main, message, reply, info, print;
  // The call fills five rectangles at once, but only the two windows moved above are compared.
  stored.windowRects(main, message, reply, info, print);
  EXPECT_EQ(main, IRectangle(IPoint(30, 40), ISize(300, 200)));
  EXPECT_EQ(message, IRectangle(IPoint(50, 60), ISize(310, 210)));
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheProgramStillCloses) {
  buildProgram();
  // A directory with the profile's name makes opening the file for writing fail, whatever rights
  // the user has. It is made after buildProgram, so the program starts normally and meets the
  // failure only on closing.
  std::filesystem::create_directory("KAPO.INI");  // nothing can be written there
  automation::answerMessageBox(MBID_OK);
  mainWindow->close();
  ASSERT_TRUE(waitFor([] { return !mainWindow->isValid(); }));
  ASSERT_FALSE(automation::shownModals().empty());
  EXPECT_EQ(automation::shownModals().back().title, "KAPO");
  // remove() deletes a directory only when it is empty, which it still is because nothing could be
  // written into it.
  std::filesystem::remove("KAPO.INI");
}

TEST_F(MainWindowTest, ASplashWindowClosedByTheUserIsNotClosedAgain) {
  splashWindow = new SplashWindow;
  EXPECT_TRUE(splashWindow->isVisible());
  splashWindow->close();
  ASSERT_TRUE(waitFor([] { return !splashWindow->isValid(); }));
  buildProgram();  // would fail with an exception when it closed the window again
  EXPECT_NE(mainWindow, nullptr);
  // The pointer is shared with the program, so it is cleared once the window it names has been
  // closed.
  splashWindow = nullptr;
}

TEST_F(MainWindowTest, TheSplashWindowIsCentredAndShowsTheTemplatesVersion) {
  SplashWindow splash;
  const IRectangle r = splash.rect();
  // Whole-number division, as for the bottom edge: a window 401 wide on a screen of 1024 starts at
  // (1024 - 401) / 2 = 311.
  EXPECT_EQ(r.left(), (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - r.width()) / 2);
  EXPECT_EQ(r.bottom(), (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - r.height()) / 2);
  char version[32] = "";
  WinQueryWindowText(WinWindowFromID(splash.handle(), ID_PRODUCT_VERSION), sizeof version, version);
  EXPECT_STREQ(version, "Ver. 2.04");
  EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(splash.handle(), DID_OK)));
  // The window object lives on the stack, so the close is handled here, before the object is
  // destroyed at the end of the test.
  splash.close();
  pump(50);
}

TEST_F(MainWindowTest, TheProductInformationShowsTheCallersVersionAndTheLibrarysLines) {
  buildProgram();
  std::string version;
  // Runs while the dialog is up. The version has to be copied out here, because the dialog's
  // controls are gone once the command returns.
  automation::answerDialog([&version](HWND dialog) {
    char text[32] = "";
    WinQueryWindowText(WinWindowFromID(dialog, ID_PRODUCT_VERSION), sizeof text, text);
    version = text;
    automation::click(WinWindowFromID(dialog, 2));
    automation::click(WinWindowFromID(dialog, 2));  // again: the dialog stayed open
    automation::click(WinWindowFromID(dialog, DID_OK));
  });
  // One OK for each of the two clicks on button 2; each click brings up a box of its own.
  automation::answerMessageBox(MBID_OK);
  automation::answerMessageBox(MBID_OK);
  command(mainWindow, CMD_PRODUCT_INFO);
  EXPECT_EQ(version, "Version 2.04");
  const auto shown = automation::shownModals();
  // The order is the dialog first and then the two boxes. The count is asserted, so that the
  // indexes below cannot run past the end.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].title, "製品情報：ＤＬＬ");
  EXPECT_EQ(shown[1].text, shown[2].text);
  EXPECT_NE(shown[1].text.find("\r\n"), std::string::npos);
}

// The window manager's close acts as each frame's system menu: where there is none, or its Close
// is disabled, the frame offers no close button and stays; the product information ends.
TEST_F(MainWindowTest, TheWindowManagersCloseDoesWhatEachFramesSystemMenuDoes) {
  buildProgram();
  MessageInfoDialog& info = mainWindow->infoWindow();
  command(mainWindow, CMD_INFO_WINDOW);
  messageWindow->show();
  replyWindow->show();
  EXPECT_TRUE(automation::offersCloseButton(mainWindow->handle()));
  for (IFrameWindow* frame : std::vector<IFrameWindow*>{messageWindow, replyWindow, &info}) {
    EXPECT_FALSE(automation::offersCloseButton(frame->handle()));
    // The request counts as delivered even though the frame ignores it, so the real check is that
    // the frame is still valid and visible after the pump.
    ASSERT_TRUE(automation::closeFromWindowManager(frame->handle()));
    pump(50);
    EXPECT_TRUE(frame->isValid() && frame->isVisible());
  }
  // The information window still answers its command.
  command(mainWindow, CMD_INFO_WINDOW);
  EXPECT_FALSE(info.isVisible());
  command(mainWindow, TOOL_INFO_WINDOW);
  EXPECT_TRUE(info.isVisible());
  EXPECT_TRUE(mainWindow->menuBarWindow().isItemChecked(CMD_INFO_WINDOW));
  // The text windows are kept above their owner.
  EXPECT_EQ(automation::keptAbove(messageWindow->handle()), mainWindow->handle());
  EXPECT_EQ(automation::keptAbove(info.handle()), 0u);

  // Set from inside the dialog's answer, since the dialog can only be asked while it is open.
  // Closing it there is also what lets the command return.
  bool offered = false;
  automation::answerDialog([&offered](HWND dialog) {
    offered = automation::offersCloseButton(dialog);
    automation::closeFromWindowManager(dialog);
  });
  command(mainWindow, CMD_PRODUCT_INFO);
  EXPECT_TRUE(offered);
  // A single entry for the whole test: the ignored close requests brought up no box either.
  EXPECT_EQ(automation::shownModals().size(), 1u);
}

TEST_F(MainWindowTest, TheInformationAreaFollowsThePointer) {
  buildProgram();
  for (TextWindow* text : {(TextWindow*)messageWindow, (TextWindow*)replyWindow}) text->show();
  mainWindow->show();
  pump();
  // Sends a pointer move to a point in the given window and waits until the area shows the
  // expected text, because the text may arrive only with later events.
  const auto follows = [](IWindow* over, LONG x, LONG y, InfoArea& area, const char* shown) {
    EXPECT_TRUE(automation::mouseMove(over->handle(), x, y));
    EXPECT_TRUE(waitFor([&] { return bytes(area.text()) == shown; })) << shown;
  };
  InfoArea& mainArea = mainWindow->infoAreaWindow();
  follows(&mainWindow->titleListWindow(), 20, 20, mainArea, "0　メッセージ");
  follows(IWindow::windowWithId(TOOL_OPEN, &mainWindow->toolBarWindow()), 5, 5, mainArea,
          "ダウンロードしたメッセージファイルを開きます");
  follows(&mainWindow->toolBarWindow(), 400, 5, mainArea, "「ツールバー」って呼んでね");
  follows(&mainArea, 20, 5, mainArea, "「情報表示エリア」なんです");
  InfoArea& replyArea = replyWindow->infoAreaWindow();
  IMultiLineEdit& reply = replyWindow->editorWindow();
  follows(&reply, 20, 20, replyArea, "0行／0バイト");
  reply.setText("abc");
  follows(&reply, 21, 20, replyArea, "1行／3バイト");
  // The line end counts as one byte, so "abc\r\n" makes 3 + 1 = 4, and the empty line after it is
  // not counted. An editor with no text at all gives 0 lines, not 1.
  reply.setText("abc\r\n");
  follows(&reply, 22, 20, replyArea, "1行／4バイト");
  follows(IWindow::windowWithId(TOOL_FORMAT, &replyWindow->toolBarWindow()), 5, 5, replyArea,
          "選択部分を整形します");
  // Changed text would bring up the question about the reply when the program closes, and no
  // answer is queued for it here.
  reply.resetChangedFlag();
}

}  // namespace

namespace {

TEST(HelpLibraryTest, EveryPanelTheProgramShowsIsInTheLibrary) {
  std::ifstream library("KAPO.HLP");  // beside the test, as beside the program
  ASSERT_TRUE(library.is_open());
  std::string line;
  std::getline(library, line);
  EXPECT_EQ(line, "KAPOHELP 1");
  std::set<unsigned long> panels;
  // Only lines that begin with ":panel " count. The mark is 7 characters long, so ":panel 120"
  // leaves "120" and puts 120 into the set; stoul stops at the first character that is not a
  // digit.
  while (std::getline(library, line))
    if (line.rfind(":panel ", 0) == 0) panels.insert(std::stoul(line.substr(7)));
  // A set holds each number once, so the count is 0 for a missing panel and 1 for a present one,
  // however often the library names it.
  for (unsigned long id : {PANEL_MAIN_WINDOW, PANEL_SETTINGS_WINDOW, PANEL_FILE_MENU, PANEL_OPTIONS_MENU,
                           PANEL_HELP_MENU, PANEL_HELP_USAGE, PANEL_KEYS_HELP, PANEL_FORMAT_PAGE,
                           PANEL_SIGNATURE_PAGE, PANEL_FILES_PAGE, PANEL_HEADER_PAGE, PANEL_TITLE_LIST_PAGE,
                           PANEL_DIRECTORY_PAGE, PANEL_FOOTER_PAGE, PANEL_OPTION_DIALOG})
    EXPECT_EQ(panels.count(id), 1u) << id;
}

}  // namespace

namespace {

class OwnedFramesTest : public ProgramWindowTest {};

TEST_F(OwnedFramesTest, OwnedFramesMoveWithTheMainWindowButTheTextWindowsStay) {
  buildProgram();
  mainWindow->moveTo(IPoint(100, 100));
  messageWindow->moveTo(IPoint(300, 300));
  mainWindow->show();
  messageWindow->show();
  IFrameWindow owned(9000, IWindow::desktopWindow(), mainWindow);  // a frame without the flag
  owned.moveSizeTo(IRectangle(IPoint(200, 150), ISize(150, 100)));
  owned.show();
  pump(50);
  // The move is 30 to the right and 20 down, so the owned frame has to go from (200, 150) to (230,
  // 130).
  mainWindow->moveTo(IPoint(130, 80));
  // Waiting for the owned frame first gives the next check its meaning: by then the move has been
  // passed on, and the message window was left out of it.
  ASSERT_TRUE(waitFor([&] { return owned.position() == IPoint(230, 130); }));
  EXPECT_EQ(messageWindow->position(), IPoint(300, 300));
  // The frame is a local object owned by the main window, so its close is handled before it goes
  // out of scope.
  owned.close();
  pump(50);
}

}  // namespace
