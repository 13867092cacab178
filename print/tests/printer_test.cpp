// The printer settings: restoring them from the print profile, queue and form selection, and
// the printer, form, margins, zoom and font dialogs as the user answers them.
#include <cmath>
#include <cstring>

#include "platform/iclui/tests/list_view_check.h"
#include "print/Printer.h"
#include "print/tests/printtest.h"
#include "resources/dialogs_print.h"

namespace {

using pm::spooltest::Queue;

class PrinterTest : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    client = makeClient();
  }
  std::unique_ptr<Printer> makePrinter() { return std::make_unique<Printer>(client); }
  std::string selectedQueueName(Printer& p) {
    return p.selectedQueue() < 0 ? "" : p.queue(p.selectedQueue())->pszName;
  }
  // Presses a dialog button as the user does.
  static void press(HWND dialog, USHORT id) {
    WinSendMsg(dialog, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
  }
  static std::string itemText(HWND dialog, ULONG id) {
    char buffer[64] = "";
    WinQueryDlgItemText(dialog, id, sizeof buffer, buffer);
    return buffer;
  }
  // The items of a list or combination box.
  static std::vector<std::string> items(HWND dialog, ULONG id) {
    std::vector<std::string> list;
    LONG n = LONGFROMMR(WinSendDlgItemMsg(dialog, id, LM_QUERYITEMCOUNT, 0, 0));
    for (LONG i = 0; i < n; ++i) {
      char text[64];
      WinSendDlgItemMsg(dialog, id, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
      list.push_back(text);
    }
    return list;
  }
  HWND client = 0;
};

TEST_F(PrinterTest, ProfileKeysAndTheirDefaults) {
  storeFont();
  {
    auto p = makePrinter();
    EXPECT_EQ(p->margins().left, 25);
    EXPECT_EQ(p->margins().right, 25);
    EXPECT_EQ(p->margins().top, 25);
    EXPECT_EQ(p->margins().bottom, 15);
    EXPECT_EQ(p->margins().lineSpacing, 4);
    EXPECT_FLOAT_EQ(p->zoomFactor(), 0.5f);
    EXPECT_STREQ(p->faceName(), "IPAGothic");
  }
  // A 24-byte margins record is not the 20-byte one: ignored.
  unsigned char wide[24] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0};
  profile().writeData("SPOOL_MARGIN", wide, sizeof wide);
  EXPECT_EQ(makePrinter()->margins().left, 25);
  profile().writeData("SPOOL_MARGIN", wide, 20);
  EXPECT_EQ(makePrinter()->margins().bottom, 4);
  EXPECT_EQ(makePrinter()->margins().lineSpacing, 5);

  struct Scale {
    const char* stored;
    float zoom;
  } scales[] = {{"abc", 0.5f}, {"5", 0.5f}, {"10", 0.1f}, {"29", 0.29f}, {"2000", 20.0f}};
  for (const Scale& s : scales) {
    storeString("SPOOL_SCALE", s.stored);
    EXPECT_FLOAT_EQ(makePrinter()->zoomFactor(), s.zoom) << s.stored;
  }
}

TEST_F(PrinterTest, QueueChosenByPrefixInTheSpoolersOrder) {
  storeFont();
  pm::spooltest::setQueues({testQueue("LPT1", "Laser"), testQueue("LPT10", "Ink"),
                            testQueue(SPL_PDF_QUEUE, "PDF")});
  // Nothing stored: the system's default ("KAPO_PDF;" without CUPS) by prefix.
  EXPECT_EQ(selectedQueueName(*makePrinter()), SPL_PDF_QUEUE);
  // Both LPT1 and LPT10 are prefixes of the stored name, neither is all of it: the first in
  // order wins.
  storeString("SPOOL_QUEUE", "LPT10;");
  EXPECT_EQ(selectedQueueName(*makePrinter()), "LPT1");
  // A stale name: the first queue, not the system's default.
  storeString("SPOOL_QUEUE", "GONE");
  auto p = makePrinter();
  EXPECT_EQ(selectedQueueName(*p), "LPT1");
  EXPECT_STREQ(p->queueDescription(), "Laser");

  // The dialog lists descriptions; OK stores the chosen queue's name.
  std::vector<std::string> listed;
  pm::automation::answerDialog([&](HWND d) {
    listed = items(d, DID_PRINTER_LIST);
    pm::automation::grabToPng(d, "dialog-printer.png");  // for a look by eye
    WinSendDlgItemMsg(d, DID_PRINTER_LIST, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    EXPECT_TRUE(viewShowsSelection(WinWindowFromID(d, DID_PRINTER_LIST), "Ink"));
    press(d, DID_OK);
  });
  p->choosePrinter();
  EXPECT_EQ(listed, (std::vector<std::string>{"Laser", "Ink", "PDF"}));
  EXPECT_EQ(selectedQueueName(*p), "LPT10");
  EXPECT_EQ(storedString("SPOOL_QUEUE"), "LPT10");
  EXPECT_TRUE(failures.empty());
}

TEST_F(PrinterTest, StoredQueueFoundByItsWholeNameBeforeAPrefix) {
  storeFont();
  // CUPS names a second queue of one printer X_2: the stored X_2 is not taken for X.
  pm::spooltest::setQueues({testQueue("office", "Office"), testQueue("office_2", "Office 2"),
                            testQueue(SPL_PDF_QUEUE, "PDF")});
  storeString("SPOOL_QUEUE", "office_2");
  EXPECT_EQ(selectedQueueName(*makePrinter()), "office_2");
  // A name that matches no queue whole still goes by prefix.
  storeString("SPOOL_QUEUE", "office_3");
  EXPECT_EQ(selectedQueueName(*makePrinter()), "office");
}

TEST_F(PrinterTest, NoQueuesAtAll) {
  storeFont();
  pm::spooltest::setQueues({});
  auto p = makePrinter();
  EXPECT_EQ(p->numberOfQueues(), 0);
  EXPECT_EQ(p->selectedQueue(), -1);
  EXPECT_EQ(p->numberOfForms(), 0);
  pm::automation::answerDialog([&](HWND d) {
    EXPECT_EQ(LONGFROMMR(WinSendDlgItemMsg(d, DID_PRINTER_LIST, LM_QUERYITEMCOUNT, 0, 0)), 0u);
    press(d, DID_OK);
  });
  EXPECT_EQ(p->choosePrinter(), 0);
  EXPECT_EQ(storedString("SPOOL_QUEUE"), "");
  // The form query fails with the spooler's answer; nothing can print.
  EXPECT_EQ(p->selectForm(false), static_cast<int>(NERR_QNotFound));
  EXPECT_NE(p->print("text"), 0);
}

TEST_F(PrinterTest, FormSelection) {
  storeFont();
  Queue q = testQueue("LPT1", "Laser");
  pm::spooltest::setQueues({q});
  auto p = makePrinter();  // the current form
  EXPECT_EQ(p->numberOfForms(), 3);
  EXPECT_EQ(p->selectedForm(), 0);
  EXPECT_STREQ(p->currentForm()->szFormname, "A4");
  EXPECT_EQ(p->currentForm()->xLeftClip, 4);

  storeString("SPOOL_FORM", "Letter");
  EXPECT_EQ(makePrinter()->selectedForm(), 2);
  storeString("SPOOL_FORM", "B9");  // none matching: none selected, the current one laid out
  p = makePrinter();
  EXPECT_EQ(p->selectedForm(), -1);
  EXPECT_EQ(p->currentForm(), nullptr);
  MarginRecord m = p->effectiveMargins();
  EXPECT_EQ(m.left, 25);
  // No form marked current and none stored: none selected.
  for (auto& f : q.forms) f.current = false;
  pm::spooltest::setQueues({q});
  storeString("SPOOL_FORM", "");
  EXPECT_EQ(makePrinter()->selectedForm(), -1);

  // The dialog lists the forms with the selection; OK stores the chosen form's name.
  pm::spooltest::setQueues({testQueue("LPT1", "Laser")});
  p = makePrinter();
  pm::automation::answerDialog([&](HWND d) {
    EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(d, DID_FORM_LIST, LM_QUERYSELECTION,
                                                                MPFROMSHORT(LIT_FIRST), 0))), 0);
    WinSendDlgItemMsg(d, DID_FORM_LIST, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
    EXPECT_TRUE(viewShowsSelection(WinWindowFromID(d, DID_FORM_LIST), "A5"));
    pm::automation::grabToPng(d, "dialog-form.png");
    press(d, DID_OK);
  });
  p->chooseForm();
  EXPECT_EQ(p->selectedForm(), 1);
  EXPECT_EQ(storedString("SPOOL_FORM"), "A5");
  EXPECT_TRUE(failures.empty());
}

TEST_F(PrinterTest, ManyFormsKeepTheCurrentOneAmongTheTen) {
  storeFont();
  Queue q{"LPT1", "Laser", {}};
  for (int i = 0; i < 12; ++i) q.forms.push_back({"Custom" + std::to_string(i), 100 + i, 150, false});
  q.forms.push_back({"Legal", 216, 356, false});
  q.forms.push_back({"B5", 182, 257, true});
  q.forms.push_back({"A4", 210, 297, false});
  q.forms.push_back({"Letter", 216, 279, false});
  pm::spooltest::setQueues({q});
  auto p = makePrinter();
  ASSERT_EQ(p->numberOfForms(), 10);
  const char* order[] = {"B5", "A4", "Letter", "Legal", "Custom0", "Custom1"};
  for (int i = 0; i < 6; ++i) EXPECT_STREQ(p->form(i).szFormname, order[i]) << i;
  EXPECT_EQ(p->selectedForm(), 0);
  EXPECT_TRUE(p->form(0).flAttributes & HCAPS_CURRENT);
}

TEST_F(PrinterTest, MarginsDialog) {
  storeFont();
  struct Case {
    int32_t stored;
    const char* selected;  // the line-spacing entry selected when the dialog opens
  } cases[] = {{4, "1.00"}, {7, "1.75"}, {12, "3.00"}, {2, ""}};
  for (const Case& c : cases) {
    MarginRecord m;
    m.lineSpacing = c.stored;
    auto bytes = packMargins(m);
    profile().writeData("SPOOL_MARGIN", bytes.data(), marginRecordSize);
    auto p = makePrinter();
    std::vector<std::string> entries;
    std::string selected;
    pm::automation::answerDialog([&](HWND d) {
      entries = items(d, DID_LINE_SPACING);
      selected = itemText(d, DID_LINE_SPACING);
      EXPECT_EQ(itemText(d, DID_MARGIN_LEFT), "25");
      EXPECT_EQ(itemText(d, DID_MARGIN_BOTTOM), "15");
      WinSetDlgItemText(d, DID_MARGIN_LEFT, "12ab");
      WinSetDlgItemText(d, DID_MARGIN_TOP, "ab");
      WinSetDlgItemText(d, DID_MARGIN_RIGHT, " -3");
      pm::automation::grabToPng(d, "dialog-margins.png");
      press(d, DID_OK);
    });
    p->chooseMargins();
    EXPECT_EQ(entries, (std::vector<std::string>{"1.00", "1.25", "1.50", "1.75", "2.00", "2.25",
                                                 "2.50", "2.75", "3.00"}));
    EXPECT_EQ(selected, c.selected) << c.stored;
    unsigned char back[marginRecordSize];
    ASSERT_TRUE(profile().readData("SPOOL_MARGIN", back, marginRecordSize));
    MarginRecord stored = unpackMargins(back);
    EXPECT_EQ(stored.left, 12);
    EXPECT_EQ(stored.top, 0);
    EXPECT_EQ(stored.right, -3);
    EXPECT_EQ(stored.bottom, 15);
    // OK without an entry chosen stores line spacing 0.
    EXPECT_EQ(stored.lineSpacing, c.stored == 2 ? 0 : c.stored) << c.stored;
  }
  // A stored margin too long for the field's 5 characters is shown whole.
  MarginRecord huge;
  huge.left = 1234567;
  auto bytes = packMargins(huge);
  profile().writeData("SPOOL_MARGIN", bytes.data(), marginRecordSize);
  auto p = makePrinter();
  pm::automation::answerDialog([&](HWND d) {
    EXPECT_EQ(itemText(d, DID_MARGIN_LEFT), "1234567");
    press(d, DID_OK);
  });
  p->chooseMargins();
  EXPECT_EQ(p->margins().left, 1234567);  // kept, not cut to 5 characters
  EXPECT_TRUE(failures.empty());
}

TEST_F(PrinterTest, ZoomDialogLimitsAndRounding) {
  storeFont();
  storeString("SPOOL_SCALE", "29");
  auto p = makePrinter();
  LONG shown = 0, upper = 0;
  pm::automation::answerDialog([&](HWND d) {
    WinSendDlgItemMsg(d, DID_ZOOM_SPIN, SPBM_QUERYVALUE, MPFROMP(&shown), MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    // Beyond the upper limit: the spin button stays inside its limits.
    WinSendDlgItemMsg(d, DID_ZOOM_SPIN, SPBM_SETCURRENTVALUE, MPFROMLONG(5000), 0);
    WinSendDlgItemMsg(d, DID_ZOOM_SPIN, SPBM_QUERYVALUE, MPFROMP(&upper), MPFROM2SHORT(0, SPBQ_DONOTUPDATE));
    WinSendDlgItemMsg(d, DID_ZOOM_SPIN, SPBM_SETCURRENTVALUE, MPFROMLONG(29), 0);
    pm::automation::grabToPng(d, "dialog-zoom.png");
    press(d, DID_OK);
  });
  p->chooseZoom();
  EXPECT_EQ(shown, 29);  // 0.29 as a float is 28.99...: rounded, not cut
  EXPECT_GE(upper, 10);
  EXPECT_LE(upper, 1000);
  EXPECT_EQ(storedString("SPOOL_SCALE"), "29");
  EXPECT_FLOAT_EQ(p->zoomFactor(), 0.29f);
  EXPECT_TRUE(failures.empty());
}

TEST_F(PrinterTest, ZoomTypedIsTakenAsAWhole) {
  storeFont();
  struct Case {
    const char* typed;
    float zoom;  // after OK
  } cases[] = {{"2000", 0.29f}, {"5", 0.29f}, {"150", 1.5f}, {"1000", 10.0f}};
  for (const Case& c : cases) {
    storeString("SPOOL_SCALE", "29");
    auto p = makePrinter();
    LONG width = 0, needed = 0;
    pm::automation::answerDialog([&](HWND d) {
      HWND spin = WinWindowFromID(d, DID_ZOOM_SPIN);
      SWP pos{};
      WinQueryWindowPos(spin, &pos);
      width = pos.cx;
      // The shown "29" erased key by key, then the new value typed.
      WinSetFocus(HWND_DESKTOP, spin);
      pm::automation::pressKey(spin, VK_END, KC_VIRTUALKEY);
      for (int i = 0; i < 2; ++i) pm::automation::pressKey(spin, VK_BACKSPACE, KC_VIRTUALKEY);
      pm::automation::typeText(spin, std::u16string(c.typed, c.typed + std::strlen(c.typed)));
      pm::automation::processEvents(10);
      if (std::strcmp(c.typed, "1000") == 0) {
        pm::automation::grabToPng(d, "dialog-zoom-1000.png");  // for a look by eye
        needed = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL) + 4 * 8;  // arrows, 4 digits
      }
      press(d, DID_OK);
    });
    p->chooseZoom();
    EXPECT_FLOAT_EQ(p->zoomFactor(), c.zoom) << c.typed;
    EXPECT_GE(width, needed);
  }
  EXPECT_TRUE(failures.empty());
}

TEST_F(PrinterTest, FontDialogAtFirstStart) {
  // No printer font stored: the dialog comes with the printer's default font; Cancel keeps
  // that font for this run only.
  pm::automation::cancelFontDialog();
  auto p = makePrinter();
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, pm::automation::ModalKind::FontDialog);
  EXPECT_EQ(shown[0].text, "IPAGothic");
  EXPECT_EQ(shown[0].style & FNTS_CENTER, static_cast<ULONG>(FNTS_CENTER));
  EXPECT_STREQ(p->faceName(), "IPAGothic");
  EXPECT_EQ(p->font().pointSize, MAKEFIXED(10, 0));
  EXPECT_EQ(p->font().foreColor, CLR_BLACK);
  unsigned char record[fontRecordSize];
  EXPECT_FALSE(profile().readData("SPOOL_FONT", record, fontRecordSize));

  // The next start asks again; OK stores the 100-byte record.
  pm::automation::answerFontDialog("IPAMincho", 12);
  p = makePrinter();
  EXPECT_STREQ(p->faceName(), "IPAMincho");
  ASSERT_TRUE(profile().readData("SPOOL_FONT", record, fontRecordSize));
  FontRecord stored = unpackFont(record);
  EXPECT_STREQ(stored.attrs.szFacename, "IPAMincho");
  EXPECT_STREQ(stored.familyName, "IPAMincho");
  EXPECT_EQ(stored.pointSize, MAKEFIXED(12, 0));
  EXPECT_EQ(stored.foreColor, CLR_BLACK);
  EXPECT_EQ(stored.backColor, CLR_BACKGROUND);
  // Measured in the printer's pels (300 per inch): 12 points are 50 pels high.
  EXPECT_GE(stored.attrs.lMaxBaselineExt, 50);
  // Stored now: the third start shows no dialog.
  pm::automation::clearShownModals();
  makePrinter();
  EXPECT_TRUE(pm::automation::shownModals().empty());
  EXPECT_TRUE(failures.empty());
}

}  // namespace
