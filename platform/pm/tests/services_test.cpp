// Frame extensions, subclassing and mouse input, pop-up menus, timers, the clipboard and the
// help manager.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/os/filefind.h"
#include "platform/os/files.h"
#include "platform/pm/tests/pmtest.h"

namespace {

// Window procedures are plain functions with no object behind them, so the tests reach them
// through these variables. A null log means that nothing is recorded.
std::vector<ULONG>* mouseLog = nullptr;
PFNWP buttonDefault = nullptr;
bool eatClicks = false;
POINTL lastMove{-1, -1};

// Put in front of the button's own procedure. It records a message before it decides whether to
// keep it, so a press that is eaten still shows in the log.
MRESULT EXPENTRY buttonSubclass(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (mouseLog && (msg == WM_MOUSEMOVE || msg == WM_BUTTON1DOWN || msg == WM_BUTTON1UP ||
                   msg == WM_BUTTON1CLICK))
    mouseLog->push_back(msg);
  // The halves of mp1 are unsigned. The cast to SHORT keeps a position left of or below the window
  // negative: 0xFFFF becomes -1, not 65535.
  if (msg == WM_MOUSEMOVE) lastMove = {static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
  // Returning without calling buttonDefault is what keeps the press from the button.
  if (eatClicks && msg == WM_BUTTON1DOWN) return MRFROMLONG(TRUE);
  return buttonDefault(hwnd, msg, mp1, mp2);
}

std::vector<std::pair<ULONG, USHORT>>* frameLog = nullptr;

// The procedure of the "Plain" class, so it sees what reaches the client windows, not what stays
// with their frames. For a command or a timer the logged low word of mp1 is its id.
MRESULT EXPENTRY plainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (frameLog && (msg == WM_COMMAND || msg == WM_TIMER || msg == HM_HELPSUBITEM_NOT_FOUND ||
                   msg == HM_EXT_HELP_UNDEFINED || msg == WM_CONTEXTMENU))
    frameLog->emplace_back(msg, SHORT1FROMMP(mp1));
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

PFNWP frameDefault = nullptr;
// Frames do not run plainProc, so a test that wants to see the help messages sent to a frame
// subclasses it with this. Both write to the same log, which keeps the order in which the messages
// came.
MRESULT EXPENTRY frameLogger(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (frameLog && (msg == HM_HELPSUBITEM_NOT_FOUND || msg == HM_EXT_HELP_UNDEFINED))
    frameLog->emplace_back(msg, SHORT1FROMMP(mp1));
  return frameDefault(hwnd, msg, mp1, mp2);
}

class ServicesTest : public PmTest {
 protected:
  // Runs before each test, so registering "Plain" must also succeed when an earlier test has
  // registered it. The log is connected before the windows exist, and so can already hold messages
  // from their creation.
  void SetUp() override {
    PmTest::SetUp();
    frameLog = &log;
    ASSERT_TRUE(WinRegisterClass(hab, "Plain", plainProc, 0, 0));
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    frame = keep(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "Plain", "枠", 0, testModule, 0,
                                    &client));
    // The layout test computes with this height of 200. A change here changes the positions it
    // expects.
    WinSetWindowPos(frame, HWND_TOP, 0, 0, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE);
  }
  // The base class goes first: it destroys the windows and serves events, and plainProc may still
  // write to the log meanwhile. The pointer is cleared afterwards, because the log ends with this
  // fixture.
  void TearDown() override {
    PmTest::TearDown();
    frameLog = nullptr;
    mouseLog = nullptr;
  }

  // The real file dialog, from the start given, while another thread works it until that
  // thread's work is done.
  FILEDLG runFileDialog(ULONG kind, const char* start, const std::function<void()>& work) {
    FILEDLG fd{};
    fd.cbSize = sizeof fd;
    fd.fl = kind;
    std::strcpy(fd.szFullFile, start);
    // With the automation on, the dialog would not really run. It stays off until the worker has
    // been joined, so that all of the work meets the real dialog.
    pm::automation::enable(false);
    std::atomic<bool> working{true};
    std::thread worker([&] {
      work();
      working = false;
    });
    EXPECT_NE(WinFileDlg(HWND_DESKTOP, frame, &fd), 0u);
    // Joining at once could hang: the worker may be inside a call that this thread has to serve,
    // and join serves nothing. The flag falls after the work has returned, so the join then has
    // next to nothing to wait for.
    wait([&] { return !working.load(); });  // its last call is served meanwhile
    worker.join();
    pm::automation::enable(true);
    return fd;
  }
  // The dialog may not be up yet when the worker starts, so the press is repeated until one is
  // accepted. Being static, it can be passed to runFileDialog as the whole work.
  static void pressCancel() {
    while (!PmPressFileDialogButton(DID_CANCEL)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::vector<std::pair<ULONG, USHORT>> log;
  HWND frame = 0, client = 0;
};

TEST_F(ServicesTest, ExtensionsSitAboveAndBelowTheClient) {
  // Both bars are created with no size and no position, so what is measured below comes from
  // PmSetFrameExtension alone.
  HWND bar = WinCreateWindow(frame, WC_CANVAS, nullptr, WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, 259, nullptr, nullptr);
  HWND info = WinCreateWindow(frame, WC_STATIC, "情報", WS_VISIBLE | SS_TEXT, 0, 0, 0, 0, frame, HWND_TOP, 260, nullptr, nullptr);
  ASSERT_TRUE(PmSetFrameExtension(frame, info, PMEXT_BELOW, 24, TRUE));
  ASSERT_TRUE(PmSetFrameExtension(frame, bar, PMEXT_ABOVE, 24, TRUE));
  SWP b, i, c;
  WinQueryWindowPos(bar, &b);
  WinQueryWindowPos(info, &i);
  WinQueryWindowPos(client, &c);
  EXPECT_EQ(b.cy, 24);
  // Positions count from the bottom, so the upper bar ends at the frame's full height.
  EXPECT_EQ(b.y + b.cy, 200);   // at the top
  EXPECT_EQ(i.y, 0);            // at the bottom
  // In numbers: the lower bar takes 0 to 24 and its line one more, so the client starts at 25.
  // From the top, 200 - 24 - 1 = 175, which leaves it 150 high.
  EXPECT_EQ(c.y, 24 + 1);       // the client between them, past the separator lines
  EXPECT_EQ(c.y + c.cy, 200 - 24 - 1);
  RECTL r{0, 0, 300, 200};
  WinCalcFrameRect(frame, &r, TRUE);
  EXPECT_EQ(r.yBottom, c.y);
  EXPECT_EQ(r.yTop, c.y + c.cy);
  // The way back: r still holds the client's rectangle from the call above, 25 to 175, and the
  // frame around it is again 200 high.
  WinCalcFrameRect(frame, &r, FALSE);
  EXPECT_EQ(r.yTop - r.yBottom, 200);
  // A new client takes the place of the old one, whatever its id.
  HWND list = WinCreateWindow(frame, WC_LISTBOX, nullptr, WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, 261, nullptr, nullptr);
  ASSERT_TRUE(PmSetFrameClient(frame, list));
  EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), list);
  SWP l;
  WinQueryWindowPos(list, &l);
  EXPECT_EQ(l.cy, c.cy);
}

TEST_F(ServicesTest, MouseInputPassesTheProcedureFirstAndASubclassCanKeepIt) {
  std::vector<ULONG> seen;
  mouseLog = &seen;
  HWND button = WinCreateWindow(client, WC_BUTTON, "押", WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 60, 30, client, HWND_TOP, 9, nullptr, nullptr);
  buttonDefault = WinSubclassWindow(button, buttonSubclass);
  ASSERT_NE(buttonDefault, nullptr);
  // lastMove starts at -1, -1, so 5 and 3 can only come from this move.
  pm::automation::mouseMove(button, 5, 3);
  EXPECT_EQ(lastMove.x, 5);  // in the window's own coordinates, from the bottom left
  EXPECT_EQ(lastMove.y, 3);
  pm::automation::click(button);
  // The command may arrive after click has returned, so the test waits for it instead of looking
  // at once.
  ASSERT_TRUE(wait([&] { return !log.empty(); }));
  // The first entry comes from the mouseMove above, the other three from the click, in the order
  // in which the procedure must see them.
  EXPECT_EQ(seen, (std::vector<ULONG>{WM_MOUSEMOVE, WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK}));
  EXPECT_EQ(log.back(), std::make_pair(static_cast<ULONG>(WM_COMMAND), USHORT{9}));
  // Kept by the subclass, the press never reaches the button: no command.
  eatClicks = true;
  log.clear();
  pm::automation::click(button);
  // Time for a command that should not come: without it the log could be empty only because
  // nothing had been served yet.
  pm::automation::processEvents(30);
  // The variable outlives this test, so it is set back before the result is looked at.
  eatClicks = false;
  EXPECT_TRUE(log.empty());
}

TEST_F(ServicesTest, ContextMenuRequestAndPopUpMenuCommandsGoToTheOwner) {
  pm::automation::click(client, 20, 20, 2);
  QMSG q;
  (void)q;
  HWND popup = WinLoadMenu(HWND_OBJECT, testModule, MENU_TEST);
  ASSERT_NE(popup, 0u);
  EXPECT_TRUE(WinPopupMenu(client, frame, popup, 20, 20, 0, PU_MOUSEBUTTON1 | PU_KEYBOARD));
  ASSERT_TRUE(pm::automation::chooseMenuItem(popup, CMD_OPEN_T));
  // The popup's owner is the frame, yet the log is written by the client's procedure, so the
  // command has to travel on to the client. Other messages, such as WM_CONTEXTMENU, may stand
  // before it, so the whole log is searched.
  ASSERT_TRUE(wait([&] {
    for (auto& e : log)
      if (e.first == WM_COMMAND && e.second == CMD_OPEN_T) return true;
    return false;
  }));
  WinDestroyWindow(popup);
}

TEST_F(ServicesTest, TimersPostTheirMessage) {
  ASSERT_EQ(WinStartTimer(hab, client, 3, 10), 3u);
  // Two entries, not one: the timer has to go on by itself after its first message.
  ASSERT_TRUE(wait([&] { return log.size() >= 2; }));
  EXPECT_EQ(log[0], std::make_pair(static_cast<ULONG>(WM_TIMER), USHORT{3}));
  EXPECT_TRUE(WinStopTimer(hab, client, 3));
}

TEST_F(ServicesTest, ClipboardKeepsShiftJisAndRefusesWhatHasNoForm) {
  ASSERT_TRUE(WinOpenClipbrd(hab));
  WinEmptyClipbrd(hab);
  const char* text = "複写した\r\n二行";
  ASSERT_TRUE(WinSetClipbrdData(hab, reinterpret_cast<ULONG>(text), CF_TEXT, CFI_POINTER));
  const char* back = reinterpret_cast<const char*>(WinQueryClipbrdData(hab, CF_TEXT));
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back, text);
  WinCloseClipbrd(hab);
  // Pasting text with a character that has no Shift-JIS form into an editor is refused.
  HWND mle = WinCreateWindow(client, WC_MLE, "", WS_VISIBLE | MLS_BORDER, 0, 0, 200, 100, client, HWND_TOP, 5, nullptr, nullptr);
  WinSetFocus(HWND_DESKTOP, mle);
  pm::automation::pasteText(mle, u"ok\u00e9");
  // The refusal is for the whole text: "ok" has a Shift-JIS form but is not inserted either. The
  // user gets one notice.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, 0, 0)), 0u);
  EXPECT_EQ(pm::automation::notices().size(), 1u);
  pm::automation::pasteText(mle, u"貼り付け");
  // The length counts bytes, not characters: four characters of two bytes each.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, 0, 0)), 8u);
}

TEST_F(ServicesTest, HelpShowsPanelsOfTheLibraryAndTellsTheFrameWhatIsMissing) {
  {
    // The block closes the stream, so the file is complete on disk before the help instance opens
    // it.
    std::ofstream lib("PMTEST.HLP");
    lib << "KAPOHELP 1\n# test panels\n:panel 100 一般ヘルプ\n本文です。\n\n次の段落。\n:panel 1100 ファイル\nファイルの説明\n";
  }
  HELPINIT init{};
  init.cb = sizeof init;
  init.pszHelpWindowTitle = const_cast<PSZ>("KAPO ヘルプ");
  init.pszHelpLibraryName = const_cast<PSZ>("PMTEST.HLP");
  HWND help = WinCreateHelpInstance(hab, &init);
  ASSERT_NE(help, 0u);
  EXPECT_EQ(init.ulReturnCode, 0u);
  ASSERT_TRUE(WinAssociateHelpInstance(help, frame));
  // The instance was tied to the frame only; a query from the client finds it through the frame.
  EXPECT_EQ(WinQueryHelpInstance(client), help);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(help, HM_DISPLAY_HELP, MPFROMSHORT(1100), MPFROMSHORT(HM_RESOURCEID))), 0u);
  EXPECT_EQ(PmQueryHelpPanel(help), 1100u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(help, HM_DISPLAY_HELP, MPFROMSHORT(4242), MPFROMSHORT(HM_RESOURCEID))),
            static_cast<ULONG>(HMERR_PANEL_NOT_FOUND));
  // F1 with no help table: the frame hears that the item and its extended help are missing.
  frameDefault = WinSubclassWindow(frame, frameLogger);
  pm::automation::pressKey(client, VK_F1, KC_VIRTUALKEY);
  ASSERT_TRUE(wait([&] { return log.size() >= 2; }));
  EXPECT_EQ(log[0].first, static_cast<ULONG>(HM_HELPSUBITEM_NOT_FOUND));
  EXPECT_EQ(log[1].first, static_cast<ULONG>(HM_EXT_HELP_UNDEFINED));
  // A library that cannot be opened leaves the old one in use: the panels shown further down still
  // come from PMTEST.HLP.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(help, HM_SET_HELP_LIBRARY_NAME, MPFROMP("NOSUCH.HLP"), 0)),
            static_cast<ULONG>(HMERR_OPEN_LIB_FILE));
  // With the help table: the item in focus has its panel, the rest the frame's extended help.
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
  HWND inner = 0;
  // Unlike the fixture's frame, whose resource id is 0, this one has the id MENU_TEST, under which
  // the help table has an entry for it.
  HWND helped = keep(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "Plain", "h", 0,
                                        testModule, MENU_TEST, &inner));
  WinSendMsg(help, HM_LOAD_HELP_TABLE, MPFROM2SHORT(HELP_TABLE, 0xffff), MPFROMLONG(testModule));
  WinAssociateHelpInstance(help, helped);
  HWND button = WinCreateWindow(inner, WC_BUTTON, "?", WS_VISIBLE, 0, 0, 30, 20, inner, HWND_TOP, 9, nullptr, nullptr);
  WinSetFocus(HWND_DESKTOP, button);
  pm::automation::pressKey(button, VK_F1, KC_VIRTUALKEY);
  EXPECT_EQ(PmQueryHelpPanel(help), 1100u);
  WinSetFocus(HWND_DESKTOP, inner);
  pm::automation::pressKey(inner, VK_F1, KC_VIRTUALKEY);
  EXPECT_EQ(PmQueryHelpPanel(help), 100u);
  // Puts another panel up first. Panel 100 is still showing from the F1 above, so without this
  // step the check below would pass even if the system command did nothing.
  WinSendMsg(help, HM_DISPLAY_HELP, MPFROMSHORT(1100), MPFROMSHORT(HM_RESOURCEID));
  WinSendMsg(helped, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  EXPECT_EQ(PmQueryHelpPanel(help), 100u);
  EXPECT_TRUE(WinDestroyHelpInstance(help));
  std::remove("PMTEST.HLP");
}

// --- help for menu items, owned frames and the index; the file dialog's questions ---

class HelpItemsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    {
      std::ofstream lib("PMITEMS.HLP");
      lib << "KAPOHELP 1\n:panel 100 一般\n全体\n:panel 1100 ファイル\n開く\n:panel 1400 オプション\n設定\n";
    }
    HELPINIT init{};
    init.cb = sizeof init;
    // The table is named by its id, not by an address: the number is packed into the pointer
    // field. The table is thus loaded with the instance, and no HM_LOAD_HELP_TABLE is needed.
    init.phtHelpTable = reinterpret_cast<PVOID>(static_cast<uintptr_t>(MAKEULONG(HELP_TABLE, 0xffff)));
    init.hmodHelpTableModule = testModule;
    init.pszHelpLibraryName = const_cast<PSZ>("PMITEMS.HLP");
    help = WinCreateHelpInstance(hab, &init);
    ASSERT_NE(help, 0u);
    // The main frame has a help table entry; the frame it owns has none of its own.
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
    main = keep(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "Plain", "main", 0, testModule, MENU_TEST,
                                   &mainClient));
    owned = keep(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "Plain", "owned", 0, testModule, 777,
                                    &ownedClient));
    // The link the tests rely on: the help instance is tied to main alone, and owned reaches it,
    // and main's table entry, through its owner.
    WinSetOwner(owned, main);
    ASSERT_TRUE(WinAssociateHelpInstance(help, main));
    // Only owned gets the logger, so a help message in the log that went to a frame went to this
    // one.
    frameDefault = WinSubclassWindow(owned, frameLogger);
  }
  // The help instance goes while its frames still exist; the base class then destroys those.
  void TearDown() override {
    WinDestroyHelpInstance(help);
    std::remove("PMITEMS.HLP");
    ServicesTest::TearDown();
  }
  // A pop-up menu of the owned frame: item 9 (panel 1100 in the subtable) first, then File.
  HWND popUp() {
    HWND menu = keep(WinLoadMenu(HWND_OBJECT, testModule, MENU_TEST));
    // Help for an item of the menu starts from the menu's owner, so this makes the owned frame the
    // one that is asked.
    WinSetOwner(menu, owned);
    MENUITEM mi{};
    // Position 0 puts the new item before those of the resource, so that the first Down lands on
    // it and the second on File.
    mi.iPosition = 0;
    mi.afStyle = MIS_TEXT;
    mi.id = 9;
    WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&mi), MPFROMP("九"));
    return menu;
  }
  HWND help = 0, main = 0, mainClient = 0, owned = 0, ownedClient = 0;
};

TEST_F(HelpItemsTest, F1OnAHighlightedMenuItemShowsTheItemsPanelAndEndsTheMenu) {
  HWND menu = popUp();
  ASSERT_TRUE(WinPopupMenu(ownedClient, owned, menu, 10, 10, 0, PU_KEYBOARD));
  ASSERT_TRUE(wait([&] { return WinIsWindowVisible(menu) != 0; }));
  pm::automation::pressKey(menu, VK_DOWN, KC_VIRTUALKEY);  // the first item, 9
  pm::automation::pressKey(menu, VK_F1, KC_VIRTUALKEY);
  EXPECT_EQ(PmQueryHelpPanel(help), 1100u);
  EXPECT_TRUE(wait([&] { return !WinIsWindowVisible(menu); }));

  // An item without a panel: the frame hears of the menu item, then the extended help shows.
  WinSendMsg(help, HM_DISMISS_WINDOW, 0, 0);
  ASSERT_TRUE(WinPopupMenu(ownedClient, owned, menu, 10, 10, 0, PU_KEYBOARD));
  ASSERT_TRUE(wait([&] { return WinIsWindowVisible(menu) != 0; }));
  pm::automation::pressKey(menu, VK_DOWN, KC_VIRTUALKEY);
  pm::automation::pressKey(menu, VK_DOWN, KC_VIRTUALKEY);  // File, a submenu
  // Cleared only now, so that the first entry is what this F1 causes and not something left from
  // opening the menu.
  log.clear();
  pm::automation::pressKey(menu, VK_F1, KC_VIRTUALKEY);
  // Panel 100 is the extended help of main, reached from a menu whose owner has no entry.
  EXPECT_EQ(PmQueryHelpPanel(help), 100u);
  ASSERT_FALSE(log.empty());
  // The low word of mp1 names the kind of place the help was asked from, here a menu.
  EXPECT_EQ(log[0], std::make_pair(static_cast<ULONG>(HM_HELPSUBITEM_NOT_FOUND), static_cast<USHORT>(HLPM_MENU)));
}

TEST_F(HelpItemsTest, AFrameWithoutAnEntryOfItsOwnGetsTheHelpOfItsOwner) {
  // The id 9 is what counts: the entry for it belongs to main, though the button stands in the
  // owned frame.
  HWND button = WinCreateWindow(ownedClient, WC_BUTTON, "?", WS_VISIBLE, 0, 0, 30, 20, ownedClient, HWND_TOP, 9,
                                nullptr, nullptr);
  WinSetFocus(HWND_DESKTOP, button);
  pm::automation::pressKey(button, VK_F1, KC_VIRTUALKEY);
  EXPECT_EQ(PmQueryHelpPanel(help), 1100u);
  WinSetFocus(HWND_DESKTOP, ownedClient);
  pm::automation::pressKey(ownedClient, VK_F1, KC_VIRTUALKEY);
  EXPECT_EQ(PmQueryHelpPanel(help), 100u);
  // The general help asked for while the owned frame is active.
  WinSendMsg(help, HM_DISMISS_WINDOW, 0, 0);
  // HM_EXT_HELP carries no window, so the help manager has to be told beforehand which frame is
  // active.
  WinSendMsg(help, HM_SET_ACTIVE_WINDOW, MPFROMHWND(owned), MPFROMHWND(owned));
  WinSendMsg(help, HM_EXT_HELP, 0, 0);
  EXPECT_EQ(PmQueryHelpPanel(help), 100u);
}

TEST_F(HelpItemsTest, TheIndexListsEveryPanelAndEachEntryLeadsToItsPanel) {
  WinSendMsg(main, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPINDEX), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  // Room for more than the three panels of the library, so that an entry too many would show in
  // the count.
  ULONG panels[8] = {};
  ASSERT_EQ(PmQueryHelpLinks(help, panels, 8), 3u);
  EXPECT_EQ(std::vector<ULONG>(panels, panels + 3), (std::vector<ULONG>{100, 1100, 1400}));
  for (ULONG i = 0; i < 3; ++i) {
    // Following a link leaves the index, so it is opened again on each turn. Entry i has to lead
    // to the panel read at place i.
    WinSendMsg(help, HM_HELP_INDEX, 0, 0);
    ASSERT_TRUE(PmClickHelpLink(help, i));
    EXPECT_EQ(PmQueryHelpPanel(help), panels[i]);
  }
  // The index is no panel of its own: shown again, it lists the same three.
  WinSendMsg(help, HM_HELP_INDEX, 0, 0);
  // With no array and room for none, the call still returns the number of links.
  EXPECT_EQ(PmQueryHelpLinks(help, nullptr, 0), 3u);
}

TEST_F(ServicesTest, TheSavingFileDialogAsksNothingAboutAnExistingFile) {
  { std::ofstream("EXISTING.TXT") << "kept\n"; }
  // The dialog really runs; another thread presses OK in it and answers any question with No,
  // then gives up with Cancel.
  pm::automation::enable(false);
  std::atomic<bool> ended{false};
  std::atomic<int> questions{0};
  std::atomic<bool> watching{true};
  // Looks every 20 ms, at most 250 times, so it ends after about 5 seconds even if the dialog
  // never does.
  std::thread watcher([&] {
    bool pressed = false;
    for (int tick = 0; tick < 250 && !ended; ++tick) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (pm::automation::messageBoxUp()) {
        ++questions;
        PmPressFileDialogButton(DID_CANCEL);
      } else if (!pressed) {
        // Repeated until a press is accepted, as the dialog may not be up yet, and then not again.
        pressed = PmPressFileDialogButton(DID_OK);
      } else if (tick > 50) {
        // Past tick 50, about one second, the dialog is taken to be stuck. Cancel ends it, and the
        // check for DID_OK then fails instead of the test hanging.
        PmPressFileDialogButton(DID_CANCEL);
      }
    }
    watching = false;
  });
  FILEDLG fd{};
  fd.cbSize = sizeof fd;
  fd.fl = FDS_SAVEAS_DIALOG;
  fd.pszTitle = const_cast<PSZ>("ファイルへ保存");
  std::strcpy(fd.szFullFile, "EXISTING.TXT");
  EXPECT_NE(WinFileDlg(HWND_DESKTOP, frame, &fd), 0u);
  ended = true;
  wait([&] { return !watching.load(); });  // its last call is served meanwhile
  watcher.join();
  pm::automation::enable(true);
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
  // The dialog may put a folder before the name, so only the name is looked for.
  EXPECT_NE(std::string(fd.szFullFile).find("EXISTING.TXT"), std::string::npos) << fd.szFullFile;
  std::remove("EXISTING.TXT");
}

TEST_F(ServicesTest, ANameWithAWaveDashTypedInTheFileDialogReachesTheFile) {
  // Folder and file as an input method on Linux names them (U+301C WAVE DASH); the program
  // holds the folder in code page 932, whose 0x81 0x60 converts back to U+FF5E.
  const std::string folder = std::filesystem::current_path().string() + u8"/波\u301C";
  std::filesystem::create_directories(folder);
  { std::ofstream(folder + u8"/波\u301Cダッシュ.log", std::ios::binary) << "log\r\n"; }
  const std::u16string typed = u"波\u301Cダッシュ.log";
  const std::string start = std::filesystem::current_path().string() + "/波\x81\x60/*.log";
  FILEDLG fd = runFileDialog(FDS_OPEN_DIALOG, start.c_str(), [&] {
    while (!pm::automation::pressKeyInModal(typed[0], KC_CHAR)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // From the second character on: the first was sent by the loop above, which repeats it until
    // the dialog takes it.
    for (size_t i = 1; i < typed.size(); ++i) pm::automation::pressKeyInModal(typed[i], KC_CHAR);
    PmPressFileDialogButton(DID_OK);
  });
  ASSERT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
  const std::string chosen = fd.szFullFile;
  // Folder and name both come back with the bytes 0x81 0x60, the form the program can hold.
  EXPECT_EQ(chosen, std::filesystem::current_path().string() + "/波\x81\x60/波\x81\x60ダッシュ.log");
  // What the program does with it: asks whether it exists, then reads it.
  FILEFINDBUF3 found;
  HDIR hdir = HDIR_SYSTEM;
  ULONG count = 1;
  // The name on disk has U+301C while these bytes convert to U+FF5E, so a plain conversion would
  // find no such file.
  EXPECT_EQ(DosFindFirst(chosen.c_str(), &hdir, FILE_NORMAL, &found, sizeof found, &count, FIL_STANDARD), NO_ERROR);
  FILE* file = openFile(chosen.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  char content[8] = {};
  // "log\r\n" is 5 bytes, written in binary. The buffer has room for 8, so a longer file would
  // show.
  EXPECT_EQ(std::fread(content, 1, sizeof content, file), 5u);
  std::fclose(file);
  std::filesystem::remove_all(folder);
}

TEST_F(ServicesTest, AFileNameTooLongIsRefusedForItsLength) {
  // A plain ASCII path of 323 bytes, typed in a long folder: it has a Shift-JIS form, only too
  // many bytes of it.
  const std::string folder = std::filesystem::current_path().string() + "/" + std::string(200, 'f') + "/";
  // Also keeps the length below from going under zero: with a folder of 299 bytes, 323 - 299 - 4
  // leaves 20 letters.
  ASSERT_LT(folder.size(), 300u) << "the test folder leaves no room for the name";
  std::filesystem::create_directories(folder);
  const std::string typed = std::string(323 - folder.size() - 4, 'a') + ".log";
  pm::automation::clearNotices();
  FILEDLG fd = runFileDialog(FDS_OPEN_DIALOG, folder.c_str(), [&] {
    bool refused = false;
    while (!pm::automation::pressKeyInModal('a', KC_CHAR)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (size_t i = 1; i < typed.size(); ++i) pm::automation::pressKeyInModal(static_cast<unsigned char>(typed[i]), KC_CHAR);
    PmPressFileDialogButton(DID_OK);
    // The message box comes some time after OK. The loop stops once it has been closed, or after
    // about 5 seconds.
    for (int tick = 0; tick < 250 && !refused; ++tick) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (pm::automation::messageBoxUp()) refused = pm::automation::escapeMessageBox();
    }
    // The refusal leaves the file dialog open, so it still has to be ended.
    pressCancel();
  });
  EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
  const auto notices = pm::automation::notices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "このファイル名はフォルダーを含めて長すぎるため使えません（323 バイト，最大 259 バイト）:\n" +
                            folder + typed);
  std::filesystem::remove_all(folder);
}

TEST_F(ServicesTest, TheFileDialogsDetailColumnsShowTheirWholeTextsInJapanese) {
  std::filesystem::create_directories("DETAILS/sub");
  { std::ofstream("DETAILS/a679.TXT") << std::string(679, 'x'); }
  // Written by the worker and read here only after runFileDialog has joined it, so they need no
  // lock.
  std::string file, folder;
  // The rows come before their columns are sized (the file system is read in the background):
  // the watcher reads them again until they show whole texts, or gives up.
  auto shown = [](const std::string& row) { return !row.empty() && row.find("…") == std::string::npos; };
  FILEDLG fd = runFileDialog(FDS_OPEN_DIALOG, "DETAILS/*.*", [&] {
    char row[256];
    for (int tick = 0; tick < 150 && !(shown(file) && shown(folder)); ++tick) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (PmQueryFileDialogRow("a679.TXT", row, sizeof row)) file = row;
      if (PmQueryFileDialogRow("sub", row, sizeof row)) folder = row;
    }
    pressCancel();
  });
  EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
  // Tabs separate the columns. The last one is the time of the file, different in each run, so it
  // is cut off here.
  EXPECT_EQ(file.substr(0, file.rfind('\t')), "679 バイト\tTXT ファイル");
  // A folder has no size, so its row starts with an empty column.
  EXPECT_EQ(folder.substr(0, folder.rfind('\t')), "\tフォルダー");
  for (const std::string& row : {file, folder}) {
    EXPECT_EQ(row.find("…"), std::string::npos) << row;
    // Of the time only the length is checked: 16 characters, which a shortened text would not
    // have.
    EXPECT_EQ(row.size() - row.rfind('\t') - 1, std::string("2026/12/31 01:42").size()) << row;
  }
  std::filesystem::remove_all("DETAILS");
}

// The toolkit would keep the dialogs' visited folders, side bar and view in the user's
// configuration; KAPO writes nothing outside its folder.
TEST_F(ServicesTest, TheFileDialogsLeaveNothingInTheUsersConfiguration) {
  namespace fs = std::filesystem;
  // Absolute, because HOME must name the same folder whatever the current directory is.
  const fs::path home = fs::absolute("HOME-OF-DIALOGS");
  fs::remove_all(home);
  fs::create_directories(home);
  fs::create_directories("VISITED/sub");
  const char* oldHome = std::getenv("HOME");
  // A copy, because setenv may make the pointer from getenv invalid.
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", home.c_str(), 1);
  // If set, this variable would take precedence over HOME, and the dialogs' files would go where
  // the test does not look.
  unsetenv("XDG_CONFIG_HOME");
  for (ULONG kind : {FDS_OPEN_DIALOG, FDS_SAVEAS_DIALOG})
    EXPECT_EQ(runFileDialog(kind, "VISITED/sub/*.*", pressCancel).lReturn, static_cast<LONG>(DID_CANCEL));
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
  std::vector<std::string> written;
  // Folders are listed as well as files, so even an empty configuration folder would be found.
  for (const auto& entry : fs::recursive_directory_iterator(home)) written.push_back(entry.path());
  EXPECT_EQ(written, std::vector<std::string>{});
  fs::remove_all(home);
  fs::remove_all("VISITED");
}

}  // namespace
