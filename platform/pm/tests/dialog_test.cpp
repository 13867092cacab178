// A dialog template holding every control kind: loaded, filled and read through messages.
#include <cstring>
#include <functional>

#include "platform/pm/pmstddlg.h"
#include "platform/pm/tests/pmtest.h"

namespace {

struct DlgLog {
  HWND initFocus = 0;
  void* createParams = nullptr;
  std::vector<std::pair<USHORT, USHORT>> controls;  // (id, code) of WM_CONTROL
  std::vector<USHORT> commands;
  ULONG endOnListEnter = 0;  // when set, the list's Enter notification ends the dialog with it
};
// dlgProc is a plain function and can't see the fixture, so it finds the log through this pointer.
// It is null between tests, which is why dlgProc checks it before writing.
DlgLog* dlgLog = nullptr;

MRESULT EXPENTRY dlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      if (dlgLog) {
        dlgLog->initFocus = HWNDFROMMP(mp1);
        dlgLog->createParams = PVOIDFROMMP(mp2);
      }
      WinSetWindowULong(hwnd, QWL_USER, reinterpret_cast<ULONG>(PVOIDFROMMP(mp2)));
      return MRFROMLONG(FALSE);
    case WM_CONTROL:
      if (dlgLog) dlgLog->controls.emplace_back(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
      if (dlgLog && dlgLog->endOnListEnter && SHORT1FROMMP(mp1) == ID_LIST &&
          SHORT2FROMMP(mp1) == LN_ENTER)
        WinDismissDlg(hwnd, dlgLog->endOnListEnter);
      return 0;
    case WM_COMMAND:
      if (dlgLog) dlgLog->commands.push_back(SHORT1FROMMP(mp1));
      if (SHORT1FROMMP(mp1) == ID_GRAPHIC) return 0;  // kept: the dialog stays
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

class DialogTest : public PmTest {
 protected:
  // dlgLog has to be set before WinLoadDlg, because WM_INITDLG arrives during that call: the last
  // check already finds the marker's address in the log.
  void SetUp() override {
    PmTest::SetUp();
    dlgLog = &log;
    int marker = 0;
    dlg = keep(WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, dlgProc, testModule, DLG_ALL, &marker));
    ASSERT_NE(dlg, 0u);
    EXPECT_EQ(log.createParams, &marker);
  }
  // The base class destroys the dialog first, while log can still take messages sent on the way
  // down. The pointer is cleared after that, so that a later dialog can't write to a fixture that
  // is gone.
  void TearDown() override {
    PmTest::TearDown();
    dlgLog = nullptr;
  }
  HWND item(ULONG id) { return WinWindowFromID(dlg, id); }
  std::string text(ULONG id) {
    char buffer[512];
    WinQueryDlgItemText(dlg, id, sizeof buffer, buffer);
    return buffer;
  }
  // Finds a notification anywhere in the log. The log is not cleared within a test, so a true
  // result does not tell how often or when it came.
  bool notified(USHORT id, USHORT code) {
    for (auto& c : log.controls)
      if (c.first == id && c.second == code) return true;
    return false;
  }
  DlgLog log;
  HWND dlg = 0;
};

TEST_F(DialogTest, EveryControlOfTheTemplateExistsWithItsText) {
  // Lists the 19 ids of allControls in testresources.cpp; a control added there has to be added
  // here too, or its absence goes unnoticed.
  for (ULONG id : {ID_TEXT, ID_GROUP, ID_ICON, ID_OK, ID_CANCEL, ID_GRAPHIC, ID_RADIO1, ID_RADIO2,
                   ID_CHECK, ID_ENTRY, ID_READONLY, ID_MLE, ID_LIST, ID_DROPLIST, ID_COMBO, ID_SPIN,
                   ID_SLIDER, ID_CANVAS, ID_BOOK})
    EXPECT_NE(item(id), 0u) << "control " << id;
  EXPECT_EQ(text(ID_TEXT), "日本語の静的テキスト");
  EXPECT_EQ(text(ID_OK), "了　解");
  EXPECT_EQ(text(ID_READONLY), "読取専用");
  char title[64];
  WinQueryWindowText(dlg, sizeof title, title);
  EXPECT_STREQ(title, "すべての部品");
  EXPECT_EQ(WinQueryWindow(item(ID_ENTRY), QW_OWNER), dlg);
  // The first control that takes the tab stop got the focus offer.
  EXPECT_EQ(log.initFocus, item(ID_RADIO1));
  EXPECT_EQ(WinQueryWindowULong(dlg, QWL_USER), reinterpret_cast<ULONG>(log.createParams));
}

TEST_F(DialogTest, ControlsArePlacedInDialogUnitsFromTheBottomLeft) {
  // The size and the position of ID_OK as written in allControls. WinMapDlgPoints converts them in
  // place, so the checks need no pixel numbers, which would depend on the font.
  POINTL du[2] = {{40, 14}, {6, 4}};
  WinMapDlgPoints(dlg, du, 2, TRUE);
  SWP ok;
  ASSERT_TRUE(WinQueryWindowPos(item(ID_OK), &ok));
  EXPECT_EQ(ok.cx, du[0].x);
  EXPECT_EQ(ok.cy, du[0].y);
  EXPECT_EQ(ok.x, du[1].x);
  EXPECT_EQ(ok.y, du[1].y);
  SWP text;
  WinQueryWindowPos(item(ID_TEXT), &text);
  EXPECT_GT(text.y, ok.y);  // higher in the template is higher on the screen
}

TEST_F(DialogTest, EntryFieldLimitReadOnlyAndRefusedCharacters) {
  HWND entry = item(ID_ENTRY);
  ASSERT_TRUE(WinSetDlgItemText(dlg, ID_ENTRY, "12ab"));
  EXPECT_EQ(text(ID_ENTRY), "12ab");
  WinSetDlgItemText(dlg, ID_ENTRY, "");
  WinSendMsg(entry, EM_SETTEXTLIMIT, MPFROMSHORT(5), 0);
  WinShowWindow(dlg, TRUE);
  WinSetFocus(HWND_DESKTOP, entry);
  pm::automation::typeText(entry, u"abc漢字");  // 3 + 4 bytes: the second kanji is past the limit
  EXPECT_EQ(text(ID_ENTRY), "abc漢");
  EXPECT_TRUE(notified(ID_ENTRY, EN_CHANGE));
  // A longer text that the program set may still be shortened by the user.
  WinSetDlgItemText(dlg, ID_ENTRY, "0123456789");
  // The limit of 5 is still set. It does not cut the 10 characters given by the program, and the 9
  // left after the Backspace are accepted although they are still over it.
  pm::automation::pressKey(entry, VK_BACKSPACE, KC_VIRTUALKEY);
  EXPECT_EQ(text(ID_ENTRY), "012345678");
  // A character without a Shift-JIS form is refused with a notice, the text stays as it was.
  WinSetDlgItemText(dlg, ID_ENTRY, "");
  pm::automation::typeText(entry, u"a\u00e9");
  EXPECT_EQ(text(ID_ENTRY), "a");
  // SetUp cleared the notices, so one in total also shows that the kanji refused by the limit
  // above raised none.
  EXPECT_EQ(pm::automation::notices().size(), 1u);
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(item(ID_READONLY), EM_QUERYREADONLY, 0, 0)));
}

TEST_F(DialogTest, ListBoxInsertsSelectsAndAnswers) {
  HWND list = item(ID_LIST);
  // Sorted by the bytes: "abc" < "b" < "いろは".
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP("いろは"))), 0u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP("abc"))), 0u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING), MPFROMP("b"))), 1u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)), 3u);
  EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0))),
            LIT_NONE);
  WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0)), 2u);
  EXPECT_TRUE(notified(ID_LIST, LN_SELECT));
  // The view shows the items in order and the selection where the list holds it.
  EXPECT_EQ(pm::automation::listViewRows(list), 3u);
  EXPECT_EQ(pm::automation::listViewText(list, 0), "abc");
  EXPECT_EQ(pm::automation::listViewText(list, 2), "いろは");
  EXPECT_EQ(pm::automation::listViewSelection(list), 2);
  // A single-selection list keeps one selected item.
  WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0)), 0u);
  EXPECT_EQ(pm::automation::listViewSelection(list), 0);
  EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(0), 0))), LIT_NONE);
  char buffer[32];
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(2, sizeof buffer), buffer)),
            std::strlen("いろは"));
  EXPECT_STREQ(buffer, "いろは");
  EXPECT_EQ(static_cast<LONG>(LONGFROMMR(WinSendMsg(list, LM_SEARCHSTRING, MPFROM2SHORT(LSS_PREFIX, LIT_FIRST), MPFROMP("いろ")))), 2);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), 0)), 2u);
  WinSendMsg(list, LM_DELETEALL, 0, 0);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0)), 0u);
  // A double click on an item is the enter notification.
  WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("one"));
  WinShowWindow(dlg, TRUE);
  pm::automation::processEvents(20);
  RECTL r;
  WinQueryWindowRect(list, &r);
  pm::automation::doubleClick(list, 10, r.yTop - 8);
  EXPECT_TRUE(notified(ID_LIST, LN_ENTER));
}

TEST_F(DialogTest, CombinationBoxesSpinButtonAndSlider) {
  HWND drop = item(ID_DROPLIST);
  for (const char* s : {"1.00", "1.25", "1.50"})
    WinSendMsg(drop, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(s));
  EXPECT_EQ(text(ID_DROPLIST), "");  // adding selects nothing
  WinSendMsg(drop, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
  EXPECT_EQ(text(ID_DROPLIST), "1.25");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(drop, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0)), 1u);
  HWND combo = item(ID_COMBO);
  WinSetWindowText(combo, "自由入力");
  EXPECT_EQ(text(ID_COMBO), "自由入力");

  HWND spin = item(ID_SPIN);
  // The upper limit comes first: the range is 10 to 1000, so 29 is taken and 5 refused.
  WinSendMsg(spin, SPBM_SETLIMITS, MPFROMLONG(1000), MPFROMLONG(10));
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(29), 0)));
  LONG value = 0;
  // A buffer length of 0 asks for the value as a LONG instead of a string. SPBQ_UPDATEIFVALID
  // makes the displayed text the current value when it is within the limits, which the 250 below
  // relies on.
  WinSendMsg(spin, SPBM_QUERYVALUE, &value, MPFROM2SHORT(0, SPBQ_UPDATEIFVALID));
  EXPECT_EQ(value, 29);
  EXPECT_FALSE(LONGFROMMR(WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(5), 0)));  // below
  // The typed text counts when it is valid.
  WinSetWindowText(spin, "250");
  WinSendMsg(spin, SPBM_QUERYVALUE, &value, MPFROM2SHORT(0, SPBQ_UPDATEIFVALID));
  EXPECT_EQ(value, 250);

  HWND slider = item(ID_SLIDER);
  WinSendMsg(slider, SLM_SETSCALETEXT, MPFROMSHORT(0), MPFROMP("0%"));
  WinSendMsg(slider, SLM_SETSCALETEXT, MPFROMSHORT(99), MPFROMP("100%"));
  // SMA_INCREMENTVALUE counts the arm position in ticks instead of pixels, from 0 to 99 here.
  // SLS_READONLY on this slider stops the user, not the program.
  WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPFROMLONG(42));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(slider, SLM_QUERYSLIDERINFO,
                                  MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), 0)),
            42u);
  char tick[8];
  WinSendMsg(slider, SLM_QUERYSCALETEXT, MPFROM2SHORT(99, sizeof tick), tick);
  EXPECT_STREQ(tick, "100%");
}

TEST_F(DialogTest, MultiLineEditorCountsLinesAndBytes) {
  HWND mle = item(ID_MLE);
  WinSetWindowText(mle, "");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYLINECOUNT, 0, 0)), 1u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, 0, 0)), 0u);
  WinSetWindowText(mle, "abc");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYLINECOUNT, 0, 0)), 1u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, 0, 0)), 3u);
  WinSetWindowText(mle, "abc\r\n");  // the empty last line counts in the editor's own count
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYLINECOUNT, 0, 0)), 2u);
  // A line break counts as one character here although the window text writes it as CR LF: 3 + 1 =
  // 4.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, 0, 0)), 4u);
  WinSetWindowText(mle, "一行目\r\n二行目");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, 0, 0)), 13u);
  EXPECT_EQ(text(ID_MLE), "一行目\r\n二行目");
  // Changed flag, insert at the cursor, selection text, undo.
  WinSendMsg(mle, MLM_SETCHANGED, MPFROMSHORT(FALSE), 0);
  EXPECT_FALSE(LONGFROMMR(WinSendMsg(mle, MLM_QUERYCHANGED, 0, 0)));
  // Lines are numbered from 0, so this asks for the start of the second line: 6 bytes and the
  // break put it at 7.
  IPT second = static_cast<IPT>(LONGFROMMR(WinSendMsg(mle, MLM_CHARFROMLINE, MPFROMLONG(1), 0)));
  EXPECT_EQ(second, 7);
  WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(second), MPFROMLONG(second));
  WinSendMsg(mle, MLM_INSERT, MPFROMP("＞"), 0);
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(mle, MLM_QUERYCHANGED, 0, 0)));
  EXPECT_EQ(text(ID_MLE), "一行目\r\n＞二行目");
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_LINEFROMCHAR, MPFROMLONG(second + 2), 0)), 1u);
  WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(0), MPFROMLONG(6));
  char sel[32];
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_QUERYSELTEXT, sel, 0)), 6u);
  EXPECT_STREQ(sel, "一行目");
  WinSendMsg(mle, MLM_CLEAR, 0, 0);  // the selection goes, the clipboard stays
  EXPECT_EQ(text(ID_MLE), "\r\n＞二行目");
  // Undo brings back the cleared text and stops there: the ＞ inserted earlier stays.
  EXPECT_TRUE(LONGFROMMR(WinSendMsg(mle, MLM_UNDO, 0, 0)));
  EXPECT_EQ(text(ID_MLE), "一行目\r\n＞二行目");
  // Import as CR LF text at a position, and the bytes taken.
  char in[] = "追加\r\n";
  // The buffer has to be named before MLM_IMPORT reads from it. sizeof in - 1 leaves out the
  // terminator: 4 bytes of text and CR LF make 6.
  WinSendMsg(mle, MLM_SETIMPORTEXPORT, in, MPFROMLONG(sizeof in - 1));
  IPT at = 0;
  EXPECT_EQ(LONGFROMMR(WinSendMsg(mle, MLM_IMPORT, &at, MPFROMLONG(sizeof in - 1))), sizeof in - 1);
  // The import counts 6 bytes in the buffer, but the position moves by 5, since the break is one
  // character in the editor.
  EXPECT_EQ(at, 5);
  EXPECT_EQ(text(ID_MLE), "追加\r\n一行目\r\n＞二行目");
}

TEST_F(DialogTest, ButtonsCheckRadioAndCommands) {
  HWND r1 = item(ID_RADIO1), r2 = item(ID_RADIO2), check = item(ID_CHECK);
  WinShowWindow(dlg, TRUE);
  WinSendMsg(r1, BM_SETCHECK, MPFROMSHORT(1), 0);
  pm::automation::click(r2);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(r2, BM_QUERYCHECK, 0, 0)), 1u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(r1, BM_QUERYCHECK, 0, 0)), 0u);  // one group
  // The answer is the position of the checked button within the group, from 0, whichever member is
  // asked. The group starts at WS_GROUP on ID_RADIO1 and ends before the next WS_GROUP, on
  // ID_CHECK.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(r1, BM_QUERYCHECKINDEX, 0, 0)), 1u);
  pm::automation::click(check);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(check, BM_QUERYCHECK, 0, 0)), 1u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(r2, BM_QUERYCHECK, 0, 0)), 1u);  // its own group
  EXPECT_TRUE(notified(ID_CHECK, BN_CLICKED));
  // A push button posts its command; the graphic button leaves the focus where it was.
  HWND entry = item(ID_ENTRY);
  WinSetFocus(HWND_DESKTOP, entry);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry);
  pm::automation::click(item(ID_GRAPHIC));
  // The command is posted, so it is not in the log until messages have been processed. dlgProc
  // keeps ID_GRAPHIC from the default procedure, so the dialog is still there for the focus check.
  EXPECT_TRUE(wait([&] { return !log.commands.empty(); }));
  EXPECT_EQ(log.commands.front(), ID_GRAPHIC);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), entry);
}

TEST_F(DialogTest, NotebookPagesAndCanvas) {
  HWND book = item(ID_BOOK);
  ULONG p1 = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
  ULONG p2 = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR | BKA_AUTOPAGESIZE, BKA_LAST)));
  ASSERT_NE(p1, 0u);
  ASSERT_NE(p2, p1);
  WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(p1), MPFROMP("整形"));
  HWND page = WinCreateWindow(book, WC_STATIC, "頁", SS_TEXT, 0, 0, 10, 10, book, HWND_TOP, 900, nullptr, nullptr);
  WinSendMsg(book, BKM_SETPAGEWINDOWHWND, MPFROMLONG(p2), MPFROMHWND(page));
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(p2), 0)), page);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGECOUNT, 0, 0)), 2u);
  WinSendMsg(book, BKM_TURNTOPAGE, MPFROMLONG(p2), 0);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, 0, MPFROM2SHORT(BKA_TOP, 0))), p2);
  EXPECT_TRUE(notified(ID_BOOK, BKN_PAGESELECTED));
  HWND canvas = item(ID_CANVAS);
  std::uint32_t pale = 0xCCCCCC;
  EXPECT_TRUE(WinSetPresParam(canvas, PP_BACKGROUNDCOLOR, sizeof pale, &pale));
  std::uint32_t back = 0;
  EXPECT_EQ(WinQueryPresParam(canvas, PP_BACKGROUNDCOLOR, 0, nullptr, sizeof back, &back, 0), 4u);
  EXPECT_EQ(back, pale);
}

TEST_F(DialogTest, ModalLoopEndsWithTheDismissResult) {
  // The answer has to be registered first, because WinProcessDlg returns only after the dialog is
  // dismissed.
  pm::automation::answerDialog([](HWND d) {
    WinSetDlgItemText(d, ID_ENTRY, "入力");
    WinPostMsg(d, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
  });
  EXPECT_EQ(WinProcessDlg(dlg), static_cast<ULONG>(DID_OK));
  // Dismissing hides the dialog but does not destroy it, so its controls can still be read and the
  // same window runs again below.
  EXPECT_EQ(text(ID_ENTRY), "入力");
  EXPECT_FALSE(WinIsWindowVisible(dlg));
  // Esc is Cancel, a close request too.
  pm::automation::answerDialog([this](HWND d) {
    WinSetFocus(HWND_DESKTOP, item(ID_ENTRY));
    pm::automation::pressKey(d, VK_ESC, KC_VIRTUALKEY);
  });
  EXPECT_EQ(WinProcessDlg(dlg), static_cast<ULONG>(DID_CANCEL));
  pm::automation::answerDialog([](HWND d) { WinPostMsg(d, WM_CLOSE, 0, 0); });
  EXPECT_EQ(WinProcessDlg(dlg), static_cast<ULONG>(DID_CANCEL));
  // Enter is the default push button.
  pm::automation::answerDialog([this](HWND) {
    WinSetFocus(HWND_DESKTOP, item(ID_ENTRY));
    pm::automation::pressKey(item(ID_ENTRY), VK_NEWLINE, KC_VIRTUALKEY);
  });
  EXPECT_EQ(WinProcessDlg(dlg), static_cast<ULONG>(ID_OK));
  // The failure handler from SetUp collects the automation's messages in failures; none may have
  // come from the four runs above.
  EXPECT_TRUE(failures.empty());
}

// Enter as it comes to the control in focus of a dialog with a default push button. A control
// that does not use the key leaves it to the dialog, which presses the default button (a list
// tells its owner first); the multi-line editor keeps it for a new line, and a push button in
// focus is pressed itself.
TEST_F(DialogTest, EnterPressesTheDefaultButtonUnlessTheControlInFocusUsesIt) {
  const ULONG stayed = 99;
  struct Case {
    ULONG focus;
    ULONG key;
    USHORT command;  // the one command the dialog got, 0 for none
    ULONG result;
  };
  const Case cases[] = {
      {ID_LIST, VK_NEWLINE, ID_OK, ID_OK},
      {ID_LIST, VK_ENTER, ID_OK, ID_OK},
      {ID_ENTRY, VK_NEWLINE, ID_OK, ID_OK},
      {ID_READONLY, VK_NEWLINE, ID_OK, ID_OK},
      {ID_CHECK, VK_NEWLINE, ID_OK, ID_OK},
      {ID_RADIO1, VK_NEWLINE, ID_OK, ID_OK},
      {ID_DROPLIST, VK_NEWLINE, ID_OK, ID_OK},
      {ID_COMBO, VK_ENTER, ID_OK, ID_OK},
      {ID_SPIN, VK_NEWLINE, ID_OK, ID_OK},
      {ID_SLIDER, VK_NEWLINE, ID_OK, ID_OK},
      {ID_MLE, VK_NEWLINE, 0, stayed},
      {ID_CANCEL, VK_NEWLINE, ID_CANCEL, ID_CANCEL},
      {ID_OK, VK_ENTER, ID_OK, ID_OK},
      {ID_GRAPHIC, VK_NEWLINE, ID_GRAPHIC, stayed},  // its command is kept: the dialog stays
  };
  HWND list = item(ID_LIST);
  WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("一"));
  WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
  for (const Case& c : cases) {
    log.controls.clear();
    log.commands.clear();
    HWND focus = 0;
    pm::automation::answerDialog([&](HWND d) {
      WinSetFocus(HWND_DESKTOP, item(c.focus));
      focus = WinQueryFocus(HWND_DESKTOP);
      pm::automation::pressKey(focus, c.key, KC_VIRTUALKEY);
      pm::automation::processEvents(30);
      if (WinIsWindowVisible(d)) WinDismissDlg(d, stayed);
    });
    const std::string row = "Enter " + std::to_string(c.key) + " in control " + std::to_string(c.focus);
    EXPECT_EQ(WinProcessDlg(dlg), c.result) << row;
    EXPECT_EQ(focus, item(c.focus)) << row;
    EXPECT_EQ(log.commands, c.command ? std::vector<USHORT>{c.command} : std::vector<USHORT>{}) << row;
    // Only the list tells its owner of Enter.
    EXPECT_EQ(notified(ID_LIST, LN_ENTER), c.focus == ID_LIST) << row;
  }
  EXPECT_EQ(text(ID_MLE), "\r\n");  // the editor's new line
  EXPECT_TRUE(failures.empty());
}

// A dialog without a default button stays at Enter in its list, which only tells its owner; so
// does a double click in the list of any dialog. A dialog that ends on the list's Enter keeps
// its own result: the default button is not pressed after it.
TEST_F(DialogTest, EnterInAListWithoutADefaultButtonOrThatEndsTheDialogItself) {
  const ULONG stayed = 99;
  HWND list = item(ID_LIST);
  WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("一"));
  const auto run = [&](const std::function<void()>& input) {
    log.controls.clear();
    log.commands.clear();
    pm::automation::answerDialog([&](HWND d) {
      WinSetFocus(HWND_DESKTOP, list);
      input();
      pm::automation::processEvents(30);
      if (WinIsWindowVisible(d)) WinDismissDlg(d, stayed);
    });
    return WinProcessDlg(dlg);
  };
  const auto enter = [&] { pm::automation::pressKey(list, VK_NEWLINE, KC_VIRTUALKEY); };

  log.endOnListEnter = 7;
  EXPECT_EQ(run(enter), 7u);
  EXPECT_TRUE(notified(ID_LIST, LN_ENTER));
  EXPECT_TRUE(log.commands.empty());
  log.endOnListEnter = 0;

  EXPECT_EQ(run([&] {
              RECTL r;
              WinQueryWindowRect(list, &r);
              pm::automation::doubleClick(list, 10, r.yTop - 8);
            }),
            stayed);
  EXPECT_TRUE(notified(ID_LIST, LN_ENTER));
  EXPECT_TRUE(log.commands.empty());

  WinSendMsg(item(ID_OK), BM_SETDEFAULT, MPFROMSHORT(FALSE), 0);
  EXPECT_EQ(run(enter), stayed);
  EXPECT_TRUE(notified(ID_LIST, LN_ENTER));
  EXPECT_TRUE(log.commands.empty());
  EXPECT_TRUE(failures.empty());
}

TEST_F(DialogTest, MissingTemplateFails) {
  EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, 0, dlgProc, testModule, 9999, nullptr), 0u);
  // Read at once, since the next call may set another error.
  EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_RESOURCE_NOT_FOUND);
  EXPECT_EQ(WinDlgBox(HWND_DESKTOP, 0, dlgProc, testModule, 9999, nullptr), static_cast<ULONG>(DID_ERROR));
}

// --- the owner of a modal window, and its end while one runs ---

std::vector<USHORT>* ownerCommands = nullptr;
std::function<void()> modalProbe;

MRESULT EXPENTRY modalOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_COMMAND && ownerCommands) ownerCommands->push_back(SHORT1FROMMP(mp1));
  if (msg == WM_TIMER && modalProbe) modalProbe();
  if (msg == WM_COMMAND || msg == WM_TIMER) return 0;
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Every kind of modal window, run for real over an owner that has the test accelerators
// (F5 -> 311, Alt+X -> 313); a timer of another window looks at it from inside the loop.
class ModalOwnerTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    pm::automation::enable(false);
    ownerCommands = &commands;
    ASSERT_TRUE(WinRegisterClass(hab, "ModalOwner", modalOwnerProc, 0, 0));
    ULONG flags = FCF_TITLEBAR | FCF_ACCELTABLE;
    owner = keep(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "ModalOwner", "owner", 0,
                                    testModule, ACCEL_TEST, &ownerClient));
    flags = FCF_TITLEBAR;
    keep(WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "ModalOwner", "probe", 0, 0, 0, &probe));
    ASSERT_NE(ownerClient, 0u);
    ASSERT_NE(probe, 0u);
  }
  void TearDown() override {
    WinStopTimer(hab, probe, 1);
    modalProbe = nullptr;
    ownerCommands = nullptr;
    pm::automation::enable(true);
    PmTest::TearDown();
  }

  struct Kind {
    const char* name;
    std::function<ULONG(HWND owner)> run;  // the answer the window gives
  };
  static std::vector<Kind> kinds() {
    return {
        {"dialog",
         [](HWND o) { return WinDlgBox(HWND_DESKTOP, o, nullptr, testModule, DLG_SMALL, nullptr); }},
        {"message box",
         [](HWND o) { return WinMessageBox(HWND_DESKTOP, o, "本文", "題", 0, MB_OKCANCEL); }},
        {"file dialog",
         [](HWND o) {
           FILEDLG fd{};
           fd.cbSize = sizeof fd;
           fd.fl = FDS_OPEN_DIALOG;
           return WinFileDlg(HWND_DESKTOP, o, &fd) ? static_cast<ULONG>(fd.lReturn) : 0u;
         }},
        {"font dialog",
         [](HWND o) {
           char family[32] = "IPAGothic";
           FONTDLG fd{};
           fd.cbSize = sizeof fd;
           fd.pszFamilyname = family;
           fd.usFamilyBufLen = sizeof family;
           return WinFontDlg(HWND_DESKTOP, o, &fd) ? static_cast<ULONG>(fd.lReturn) : 0u;
         }},
    };
  }

  // Runs kind over the owner; the probe runs once on each tick while a modal window is up.
  ULONG runWithProbe(const Kind& kind, std::function<void(int tick)> probeFn) {
    int tick = 0;
    modalProbe = [&] {
      if (pm::automation::modalWindowUp()) probeFn(tick++);
    };
    WinStartTimer(hab, probe, 1, 30);
    ULONG answer = kind.run(owner);
    WinStopTimer(hab, probe, 1);
    modalProbe = nullptr;
    return answer;
  }

  std::vector<USHORT> commands;
  HWND owner = 0, ownerClient = 0, probe = 0;
};

TEST_F(ModalOwnerTest, AModalWindowDisablesItsOwnerAndItsAcceleratorsUntilItEnds) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    commands.clear();
    BOOL ownerEnabled = TRUE;
    size_t commandsDuring = 99;
    ULONG answer = runWithProbe(kind, [&](int tick) {
      if (tick == 0) {
        ownerEnabled = WinIsWindowEnabled(owner);
        pm::automation::pressKeyInModal(VK_F5, KC_VIRTUALKEY);
        pm::automation::pressKeyInModal('x', KC_CHAR | KC_ALT);
      } else if (tick == 2) {
        commandsDuring = commands.size();
        pm::automation::pressKeyInModal(VK_ESC, KC_VIRTUALKEY);
      }
    });
    EXPECT_EQ(answer, static_cast<ULONG>(DID_CANCEL));
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(commandsDuring, 0u);
    EXPECT_TRUE(WinIsWindowEnabled(owner));
  }
  // The owner's accelerators work again afterwards.
  commands.clear();
  WinSetFocus(HWND_DESKTOP, ownerClient);
  pm::automation::pressKey(ownerClient, VK_F5, KC_VIRTUALKEY);
  pm::automation::processEvents(20);
  EXPECT_EQ(commands, std::vector<USHORT>{CMD_OPEN_T});

  // An owner disabled before the loop stays disabled after it.
  WinEnableWindow(owner, FALSE);
  runWithProbe(kinds()[0], [](int) { pm::automation::pressKeyInModal(VK_ESC, KC_VIRTUALKEY); });
  EXPECT_FALSE(WinIsWindowEnabled(owner));
}

// Disabling the owner disables the box inside it for a moment: Enter must still press the box's
// own default button, not the first one.
TEST_F(ModalOwnerTest, EnterInABoxOverItsOwnerPressesTheBoxsDefaultButton) {
  for (const auto& [style, expected] : {std::pair<ULONG, ULONG>{MB_YESNO | MB_DEFBUTTON2, MBID_NO},
                                        {MB_YESNO, MBID_YES},
                                        {MB_YESNOCANCEL | MB_DEFBUTTON3, MBID_CANCEL}}) {
    SCOPED_TRACE(style);
    const Kind box{"box", [style](HWND o) { return WinMessageBox(HWND_DESKTOP, o, "本文", "題", 0, style); }};
    EXPECT_EQ(runWithProbe(box, [](int tick) {
                if (tick == 1) pm::automation::pressKeyInModal(VK_ENTER, KC_VIRTUALKEY);
              }),
              expected);
  }
}

TEST_F(ModalOwnerTest, DestroyingTheOwnerEndsTheModalLoopOverIt) {
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    HWND doomed = keep(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, nullptr, "ModalOwner", "doomed",
                                          0, 0, 0, nullptr));
    ASSERT_NE(doomed, 0u);
    int ticks = 0;
    int tick = 0;
    modalProbe = [&] {
      if (!pm::automation::modalWindowUp()) return;
      ++ticks;
      if (tick++ == 0) WinDestroyWindow(doomed);
      else pm::automation::pressKeyInModal(VK_ESC, KC_VIRTUALKEY);  // a loop that ran on
    };
    WinStartTimer(hab, probe, 1, 30);
    ULONG answer = kind.run(doomed);
    WinStopTimer(hab, probe, 1);
    modalProbe = nullptr;
    pm::automation::processEvents(20);  // the destroyed window's widgets go
    EXPECT_FALSE(WinIsWindow(hab, doomed));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(answer, static_cast<ULONG>(DID_CANCEL));
  }
}

}  // namespace
