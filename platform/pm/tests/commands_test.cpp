// Commands from buttons, menus, accelerators and posted messages reach the right window
// procedure in order; a disabled frame takes no input.
#include "platform/pm/tests/pmtest.h"

namespace {

// One recorded message. id and source are the low halves of mp1 and mp2; for WM_USER, id is
// whatever number the test posted.
struct Seen {
  HWND hwnd;
  ULONG msg;
  USHORT id;
  USHORT source;
};
// Points to the running test's log. A window procedure is a plain function and cannot reach the
// fixture, hence the global; null means record nothing.
std::vector<Seen>* seen = nullptr;

// Records and then still runs the default handling, which the close test relies on for its quit
// message.
MRESULT EXPENTRY recordingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (seen && (msg == WM_COMMAND || msg == WM_SYSCOMMAND || msg == WM_USER))
    seen->push_back({hwnd, msg, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2)});
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class CommandTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    // Set before any window exists, so messages sent during creation already have a log.
    seen = &log;
    ASSERT_TRUE(WinRegisterClass(hab, "Recorder", recordingProc, 0, 0));
    // With FCF_MENU and FCF_ACCELTABLE the frame takes both its menu and its accelerators from the
    // resource id MENU_TEST.
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_ACCELTABLE | FCF_SIZEBORDER;
    frame = keep(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "Recorder", "命令",
                                    0, testModule, MENU_TEST, &client));
    ASSERT_NE(frame, 0u);
    WinSetWindowPos(frame, HWND_TOP, 10, 10, 300, 200, SWP_MOVE | SWP_SIZE | SWP_ACTIVATE);
    // The client is parent and owner alike, so the button's command 42 goes straight to it and not
    // through the frame.
    button = WinCreateWindow(client, WC_BUTTON, "押す", WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80,
                             24, client, HWND_TOP, 42, nullptr, nullptr);
    ASSERT_NE(button, 0u);
    WinSetFocus(HWND_DESKTOP, client);
  }
  // The base class goes first: messages sent while it tears down still find the log, which is a
  // member and lives on.
  void TearDown() override {
    PmTest::TearDown();
    seen = nullptr;
  }
  // Ids of the WM_COMMAND entries in order of arrival; WM_SYSCOMMAND and WM_USER entries are left
  // out.
  std::vector<USHORT> commandIds() {
    std::vector<USHORT> ids;
    for (auto& s : log)
      if (s.msg == WM_COMMAND) ids.push_back(s.id);
    return ids;
  }
  std::vector<Seen> log;
  HWND frame = 0, client = 0, button = 0;
};

// Four sources in turn, each with an id of its own, so the list of ids shows both that each
// arrived and in what order.
TEST_F(CommandTest, ButtonMenuAcceleratorAndPostArriveInOrderWithTheirSource) {
  pm::automation::click(button);
  HWND menu = WinWindowFromID(frame, FID_MENU);
  ASSERT_TRUE(pm::automation::chooseMenuItem(menu, CMD_OPEN_T));
  ASSERT_TRUE(pm::automation::pressKey(client, 'x', KC_CHAR | KC_ALT));
  WinPostMsg(client, WM_COMMAND, MPFROMSHORT(777), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
  ASSERT_TRUE(wait([&] { return commandIds().size() >= 4; }));
  EXPECT_EQ(commandIds(), (std::vector<USHORT>{42, CMD_OPEN_T, CMD_EXIT_T, 777}));
  // The button's command went to its owner (the client); the frame handed menu and key
  // commands to its client.
  for (auto& s : log) EXPECT_EQ(s.hwnd, client);
  // These index the whole log, not just the commands: a WM_SYSCOMMAND or WM_USER recorded among
  // them would shift the entries.
  EXPECT_EQ(log[0].source, CMDSRC_PUSHBUTTON);
  EXPECT_EQ(log[1].source, CMDSRC_MENU);
  EXPECT_EQ(log[2].source, CMDSRC_ACCELERATOR);
}

TEST_F(CommandTest, VirtualKeysMatchWithoutShiftAndDisabledItemsGiveNothing) {
  // Gives CMD_OPEN_T, the first of the two ids expected at the end.
  pm::automation::pressKey(client, VK_F5, KC_VIRTUALKEY);
  pm::automation::pressKey(client, VK_F5, KC_VIRTUALKEY | KC_SHIFT);  // no Shift+F5 entry
  HWND menu = WinWindowFromID(frame, FID_MENU);
  EXPECT_FALSE(pm::automation::chooseMenuItem(menu, CMD_SAVE_T));  // disabled in the template
  // The second pair is mask and value: MIA_DISABLED with 0 clears that bit and leaves the others,
  // while MIA_CHECKED twice, further down, sets one.
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(CMD_SAVE_T, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
  EXPECT_TRUE(pm::automation::chooseMenuItem(menu, CMD_SAVE_T));
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(CMD_SAVE_T, TRUE), MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(CMD_SAVE_T, TRUE), MPFROMSHORT(MIA_CHECKED))),
            static_cast<ULONG>(MIA_CHECKED));
  ASSERT_TRUE(wait([&] { return commandIds().size() >= 2; }));
  // The wait ends at two commands; the extra turn lets a wrong third one, say from Shift+F5,
  // arrive and fail the exact comparison.
  pm::automation::processEvents(20);
  EXPECT_EQ(commandIds(), (std::vector<USHORT>{CMD_OPEN_T, CMD_SAVE_T}));
}

// WM_USER is recorded but is no command, so the log itself is counted. Posts run from 1 and the
// log from 0: log[0] holds 1 and log[49] holds 50.
TEST_F(CommandTest, PostsFromTheMainThreadKeepTheirOrder) {
  for (USHORT i = 1; i <= 50; ++i) WinPostMsg(client, WM_USER, MPFROMSHORT(i), 0);
  ASSERT_TRUE(wait([&] { return log.size() >= 50; }));
  for (USHORT i = 0; i < 50; ++i) EXPECT_EQ(log[i].id, i + 1);
}

TEST_F(CommandTest, ADisabledFrameTakesNoInput) {
  ASSERT_TRUE(WinEnableWindow(frame, FALSE));
  pm::automation::click(button);
  pm::automation::pressKey(client, 'x', KC_CHAR | KC_ALT);
  pm::automation::pressKey(client, VK_F5, KC_VIRTUALKEY);
  EXPECT_FALSE(pm::automation::chooseMenuItem(WinWindowFromID(frame, FID_MENU), CMD_OPEN_T));
  // Nothing is expected, so there is no condition to wait for; time is given for a wrong command
  // to show up.
  pm::automation::processEvents(50);
  EXPECT_TRUE(commandIds().empty());
  // Program code still reaches it, and input works again once it is enabled.
  WinPostMsg(client, WM_COMMAND, MPFROMSHORT(5), 0);
  // The post was made while the frame was disabled and the click comes after enabling, so 5 must
  // precede 42.
  WinEnableWindow(frame, TRUE);
  pm::automation::click(button);
  ASSERT_TRUE(wait([&] { return commandIds().size() >= 2; }));
  EXPECT_EQ(commandIds(), (std::vector<USHORT>{5, 42}));
}

TEST_F(CommandTest, SystemCommandsRestoreAndClose) {
  // Without SWP_MOVE and SWP_SIZE the zeros are not used as position and size.
  WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_MINIMIZE);
  SWP swp;
  WinQueryWindowPos(frame, &swp);
  EXPECT_TRUE(swp.fl & SWP_MINIMIZE);
  WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
  // The restore command was posted, not sent, so the state is queried again on each try.
  EXPECT_TRUE(wait([&] {
    WinQueryWindowPos(frame, &swp);
    return !(swp.fl & SWP_MINIMIZE);
  }));
  // With Close disabled in the system menu the frame ignores the close command.
  HWND sys = WinWindowFromID(frame, FID_SYSMENU);
  ASSERT_NE(sys, 0u);
  WinSendMsg(sys, MM_SETITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  // Sent, so it has been handled by the time the queue is examined for a quit message.
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  QMSG q;
  EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE));  // no quit
  // Enabled, close reaches the client, whose default posts the quit message.
  WinSendMsg(sys, MM_SETITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  // WinGetMsg returns FALSE for WM_QUIT, which is how the close shows here.
  EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0));
  EXPECT_EQ(q.msg, static_cast<ULONG>(WM_QUIT));
}

// The window manager's close: the system menu's Close where the frame has one that is enabled;
// refused otherwise, and then the frame shows no close button.
int closesSeen = 0;
// Swallows WM_CLOSE: the default would post a quit message, while here the window must survive to
// be checked after the request.
MRESULT EXPENTRY closeCountingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CLOSE) {
    ++closesSeen;
    return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Of the four frames, just the one with a system menu whose Close is enabled may close. One has
// the item disabled, and two have no system menu, with or without minimize and maximize buttons.
TEST_F(CommandTest, TheWindowManagersCloseIsTheSystemMenusClose) {
  ASSERT_TRUE(WinRegisterClass(hab, "CloseCounter", closeCountingProc, 0, 0));
  struct Case {
    ULONG flags;
    bool closeDisabled;
    bool closes;
  } cases[] = {
      {FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER, false, true},
      {FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_SIZEBORDER, true, false},
      {FCF_TITLEBAR | FCF_DLGBORDER, false, false},
      {FCF_TITLEBAR | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_SIZEBORDER, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // A copy, since the call takes a pointer to changeable flags and the case is const.
    ULONG flags = c.flags;
    HWND client = 0;
    HWND f = keep(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "CloseCounter", "閉じる", 0, 0,
                                     0, &client));
    ASSERT_NE(f, 0u);
    // Done while the frame is still hidden, so this checks the button a frame is first shown with;
    // the next test changes the item on a visible frame.
    if (c.closeDisabled)
      WinSendMsg(WinWindowFromID(f, FID_SYSMENU), MM_SETITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE),
                 MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    WinShowWindow(f, TRUE);
    EXPECT_EQ(pm::automation::offersCloseButton(f), c.closes);
    closesSeen = 0;
    // The request itself must succeed in every case; whether the client hears of it is told by the
    // count.
    ASSERT_TRUE(pm::automation::closeFromWindowManager(f));
    pm::automation::processEvents(50);
    EXPECT_EQ(closesSeen, c.closes ? 1 : 0);
    // Holds for the accepted close too, as the client only counts it.
    EXPECT_TRUE(WinIsWindow(hab, f));
  }
}

TEST_F(CommandTest, AShownFramesCloseButtonFollowsItsSystemMenu) {
  HWND sys = WinWindowFromID(frame, FID_SYSMENU);
  EXPECT_TRUE(pm::automation::offersCloseButton(frame));
  WinSendMsg(sys, MM_SETITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE), MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
  EXPECT_FALSE(pm::automation::offersCloseButton(frame));
  EXPECT_TRUE(WinIsWindowVisible(frame));  // told in place, not hidden and shown again
  WinSendMsg(sys, MM_SETITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
  EXPECT_TRUE(pm::automation::offersCloseButton(frame));
  // Deleting the item has the same effect as disabling it. It comes last because the steps before
  // it need the item.
  WinSendMsg(sys, MM_DELETEITEM, MPFROM2SHORT(SC_CLOSE, TRUE), 0);
  EXPECT_FALSE(pm::automation::offersCloseButton(frame));
}

// The owner set is the client, yet the window kept below is its frame. The second frame has no
// owner and must give 0, so being shown later is not enough to be kept above.
TEST_F(CommandTest, AnOwnedFrameIsKeptAboveTheFrameOfItsOwner) {
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
  HWND owned = keep(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "従", 0, 0, 0, nullptr));
  HWND free = keep(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "独", 0, 0, 0, nullptr));
  ASSERT_TRUE(WinSetOwner(owned, client));  // a window inside the frame owns it
  WinShowWindow(owned, TRUE);
  WinShowWindow(free, TRUE);
  EXPECT_EQ(pm::automation::keptAbove(owned), frame);
  EXPECT_EQ(pm::automation::keptAbove(free), 0u);
  EXPECT_EQ(pm::automation::keptAbove(frame), 0u);
}

}  // namespace
