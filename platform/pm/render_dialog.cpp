// Renders a dialog with Japanese texts and every kind of control offscreen into a PNG file, so
// that its look can be checked: kapo_pm_render <file.png>.
#include <cstdio>
#include <cstdlib>

#include "platform/pm/automation.h"
#include "platform/pm/pm.h"
#include "platform/pm/tests/testresources.h"
#include "platform/pm/resourceregistry.h"

// Loads the dialog DLG_ALL, fills its controls by messages and grabs the result into the named
// file. The exit status is 2 for a wrong argument count, 1 when the dialog does not load or the
// picture cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <file.png>\n", argv[0]);
    return 2;
  }
  // Qt reads this variable when its application object is created, so it is set before any window
  // system call. The final 0 keeps a value the caller has already put in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  HAB hab = WinInitialize(0);
  HMQ hmq = WinCreateMsgQueue(hab, 0);
  // Must come before WinLoadDlg, which finds the dialog template through the same module number.
  registerResourceSet(testModule, &testResources());
  HWND dlg = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, testModule, DLG_ALL, nullptr);
  if (!dlg) {
    std::fprintf(stderr, "the dialog did not load\n");
    return 1;
  }
  // Fill every control so that the picture shows it at work.
  HWND list = WinWindowFromID(dlg, ID_LIST);
  for (const char* t : {"【雑談】今日の天気", "Re: 新製品について", "ﾊﾝｶｸの件名", "第３会議室"})
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(t));
  WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
  HWND drop = WinWindowFromID(dlg, ID_DROPLIST);
  for (const char* t : {"1.00", "1.25", "1.50"}) WinSendMsg(drop, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(t));
  WinSendMsg(drop, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
  WinSetDlgItemText(dlg, ID_COMBO, "ＮＩＦＴＹ");
  WinSetDlgItemText(dlg, ID_ENTRY, "入力欄ｶﾅ");
  WinSetDlgItemText(dlg, ID_MLE, "複数行の編集領域です。\r\n二行目：漢字かなカナ\r\n三行目");
  HWND spin = WinWindowFromID(dlg, ID_SPIN);
  // The upper limit goes first, then the lower: 10 to 1000. The limits must precede the value,
  // because a new spin button has the range 0 to 0 and would refuse 50.
  WinSendMsg(spin, SPBM_SETLIMITS, MPFROMLONG(1000), MPFROMLONG(10));
  WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(50), 0);
  HWND slider = WinWindowFromID(dlg, ID_SLIDER);
  WinSendMsg(slider, SLM_SETTICKSIZE, MPFROM2SHORT(SMA_SETALLTICKS, 3), 0);
  WinSendMsg(slider, SLM_SETSCALETEXT, MPFROMSHORT(0), MPFROMP("0%"));
  WinSendMsg(slider, SLM_SETSCALETEXT, MPFROMSHORT(50), MPFROMP("50%"));
  // Ticks count from 0, so with 100 increments the last one is 99; a text for tick 100 would be
  // refused.
  WinSendMsg(slider, SLM_SETSCALETEXT, MPFROMSHORT(99), MPFROMP("100%"));
  WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), MPFROMLONG(60));
  WinSendDlgItemMsg(dlg, ID_RADIO1, BM_SETCHECK, MPFROMSHORT(1), 0);
  WinSendDlgItemMsg(dlg, ID_CHECK, BM_SETCHECK, MPFROMSHORT(1), 0);
  HWND book = WinWindowFromID(dlg, ID_BOOK);
  for (const char* tab : {"整形", "署名他", "ﾌｧｲﾙ"}) {
    // BKA_LAST appends, so the tabs stand in the order of the array. The returned page id is what
    // the tab text is then attached to.
    ULONG page = LONGFROMMR(WinSendMsg(book, BKM_INSERTPAGE, 0, MPFROM2SHORT(BKA_MAJOR, BKA_LAST)));
    WinSendMsg(book, BKM_SETTABTEXT, MPFROMLONG(page), MPFROMP(tab));
  }
  HWND canvas = WinWindowFromID(dlg, ID_CANVAS);
  ULONG pale = 0xCCCCCC;
  WinSetPresParam(canvas, PP_BACKGROUNDCOLOR, sizeof pale, &pale);
  HWND text = WinWindowFromID(dlg, ID_TEXT);
  ULONG red = 0xFF0000;
  WinSetPresParam(text, PP_FOREGROUNDCOLOR, sizeof red, &red);
  WinShowWindow(dlg, TRUE);
  pm::automation::processEvents(100);
  // The outcome is kept until the windows and the queue are torn down, so that failure and success
  // go through the same cleanup.
  bool ok = pm::automation::grabToPng(dlg, argv[1]);
  WinDestroyWindow(dlg);
  WinDestroyMsgQueue(hmq);
  WinTerminate(hab);
  if (!ok) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  std::printf("wrote %s\n", argv[1]);
  return 0;
}
