// The header and footer pages and their option dialogs: templates and footers created,
// changed and deleted in "KAPOBBS.INI" at once, and what the pages show after each dialog.
#include "reader/tests/settings_fixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/iclui/IComboBox.h"
#include "platform/iclui/IListBox.h"
#include "platform/iclui/IMultiLineEdit.h"
#include "platform/iclui/tests/list_view_check.h"
#include "platform/pm/pmhelp.h"
#include "reader/FooterPage.h"
#include "reader/HeaderPage.h"

namespace {

// Keeps one settings window open, unshown, for each test. The helpers read two sides: text(),
// items() and selectedItem() what the controls show, header() and footer() what the profile holds,
// so a test can tell a saved change from a displayed one.
class OptionPagesTest : public SettingsWindowTest {
 protected:
  static std::string text(HWND dialog, unsigned long id) {
    char buffer[1024] = {};
    WinQueryWindowText(WinWindowFromID(dialog, id), sizeof buffer, buffer);
    return buffer;
  }
  static void set(HWND dialog, unsigned long id, const char* value) {
    WinSetWindowText(WinWindowFromID(dialog, id), value);
  }
  static void press(HWND dialog, unsigned long id) {
    // Posted, not sent: the dialog handles the button only when its message loop runs again, after
    // the script has returned or when the script itself processes events.
    WinPostMsg(dialog, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
  }
  static std::vector<std::string> items(const IBaseListBox& list) {
    std::vector<std::string> texts;
    for (unsigned long i = 0; i < list.count(); ++i) texts.push_back(stringOf(list.itemText(i)));
    return texts;
  }
  static std::string selectedItem(const IBaseListBox& list) {
    // A list without a selection gives "(none)", so a failed comparison reads clearly and itemText
    // is not asked for an invalid index.
    long at = list.selection();
    return at == IListBox::notFound ? "(none)" : stringOf(list.itemText(at));
  }
  static std::string header(const char* service, const char* option) {
    // The text stays "(absent)" when the profile has no such entry, which tells a missing template
    // from an empty one.
    IString text = "(absent)";
    bbsProfile->getHeader(service, option, text);
    return stringOf(text);
  }
  static std::string footer(const char* service) {
    IString text = "(absent)";
    bbsProfile->getFooter(service, text);
    return stringOf(text);
  }
  // The option dialog's service box: the library's services, whatever the profile holds.
  static void expectServiceBox(HWND dialog, unsigned long id) {
    auto* box = dynamic_cast<IComboBox*>(IWindow::windowWithHandle(WinWindowFromID(dialog, id)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(items(*box), (std::vector<std::string>{"NIFTY", "PCVAN", "GENIE", "PEOPLE"}));
  }
  void SetUp() override {
    // The base comes first because the window needs the owner frame and the program-wide settings
    // and profile that it creates.
    SettingsWindowTest::SetUp();
    window = openWindow();
  }
  void TearDown() override {
    // The window goes before the base destroys its owner frame and the objects behind the
    // program-wide references.
    window.reset();
    SettingsWindowTest::TearDown();
  }
  // Looked up on each call, so it follows reopen(). A page pointer or control reference taken
  // before reopen() belongs to the destroyed window and must be fetched again.
  IListBox& bbsList() { return control<IListBox>(window->notebook->headerPage, HDR_BBS_LIST); }
  IListBox& optionList() { return control<IListBox>(window->notebook->headerPage, HDR_OPTION_LIST); }
  // A fresh window over the profile as it stands.
  void reopen() {
    // Destroyed first; the assignment alone would build the new window while the old one still
    // existed.
    window.reset();
    window = openWindow();
  }

  std::unique_ptr<SettingsWindow> window;
};

TEST_F(OptionPagesTest, ANewOptionIsWrittenAtOnceAndSelected) {
  HeaderPage* page = window->notebook->headerPage;
  EXPECT_TRUE(bbsList().isEmpty());
  EXPECT_TRUE(optionList().isEmpty());
  // The answer must be queued before the command: the dialog is modal, and command() returns only
  // after it has ended.
  pm::automation::answerDialog([](HWND d) {
    EXPECT_EQ(text(d, OPT_BBS), "NIFTY");  // the current service
    EXPECT_EQ(text(d, OPT_OPTION_NAME), "");
    EXPECT_EQ(text(d, OPT_HEADER_TEXT), "");
    expectServiceBox(d, OPT_BBS);
    set(d, OPT_OPTION_NAME, "A");
    set(d, OPT_HEADER_TEXT, "%N さんへ\r\n");
    press(d, DID_OK);
  });
  command(page, BTN_NEW);
  // The placeholder %N is stored as typed, not replaced when the option is saved.
  EXPECT_EQ(header("NIFTY", "A"), "%N さんへ\r\n");
  // The next New reply finds it.
  EXPECT_EQ(bbsProfile->headerNames("NIFTY"), std::vector<IString>{"A"});
  EXPECT_EQ(selectedItem(bbsList()), "NIFTY");
  EXPECT_EQ(selectedItem(optionList()), "A");
  auto shown = pm::automation::shownModals();
  // Only the dialog itself was shown: saving a new option asks no question.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, (ULONG)DLG_HEADER_OPTION);
  EXPECT_EQ(shown[0].title, "ヘッダオプションの設定");
}

TEST_F(OptionPagesTest, EditingAnOptionKeepsTheSelectionAndCancelChangesNothing) {
  bbsProfile->setHeader("NIFTY", "A", "a\r\n");
  bbsProfile->setHeader("NIFTY", "B", "b\r\n");
  bbsProfile->setHeader("PCVAN", "X", "x\r\n");
  // The window made by SetUp read the profile while it was empty, so the entries written above
  // appear only in a new one.
  reopen();
  HeaderPage* page = window->notebook->headerPage;
  EXPECT_EQ(items(bbsList()), (std::vector<std::string>{"NIFTY", "PCVAN"}));
  EXPECT_EQ(items(optionList()), (std::vector<std::string>{"A", "B"}));
  // Indexes start at 0, so this is PCVAN, and the option list changes from A and B to X.
  bbsList().select(1);  // the options follow the service
  EXPECT_TRUE(viewShowsSelection(bbsList().handle(), "PCVAN"));
  EXPECT_EQ(items(optionList()), std::vector<std::string>{"X"});
  pm::automation::answerDialog([](HWND d) {
    EXPECT_EQ(text(d, OPT_BBS), "PCVAN");
    EXPECT_EQ(text(d, OPT_OPTION_NAME), "X");
    EXPECT_EQ(text(d, OPT_HEADER_TEXT), "x\r\n");
    set(d, OPT_HEADER_TEXT, "%M への返事\r\n");
    press(d, DID_OK);
  });
  page->editOption();
  EXPECT_EQ(header("PCVAN", "X"), "%M への返事\r\n");
  // The lists are filled again after OK, yet the selection stays on the edited service and option
  // and does not fall back to the first, NIFTY.
  EXPECT_EQ(selectedItem(bbsList()), "PCVAN");
  EXPECT_EQ(selectedItem(optionList()), "X");

  // Cancel (Esc) writes nothing and leaves the page as it is.
  pm::automation::answerDialog([](HWND d) {
    set(d, OPT_HEADER_TEXT, "捨てる");
    // Esc reaches the dialog through a control inside it, as when the user types in the name
    // field.
    pm::automation::pressKey(WinWindowFromID(d, OPT_OPTION_NAME), VK_ESC, KC_VIRTUALKEY);
  });
  page->editOption();
  EXPECT_EQ(header("PCVAN", "X"), "%M への返事\r\n");
  EXPECT_EQ(selectedItem(bbsList()), "PCVAN");
}

TEST_F(OptionPagesTest, DeletingAsksAndTheListsAreReadAgainWhateverTheAnswer) {
  bbsProfile->setHeader("NIFTY", "A", "a");
  bbsProfile->setHeader("NIFTY", "B", "b");
  bbsProfile->setHeader("PCVAN", "X", "x");
  reopen();
  HeaderPage* page = window->notebook->headerPage;
  optionList().select(1);  // NIFTY / B
  EXPECT_TRUE(viewShowsSelection(optionList().handle(), "B"));
  auto pressDelete = [](HWND d) { press(d, BTN_DELETE); };
  pm::automation::answerDialog(pressDelete);
  // The question opens from inside the option dialog, so each deletion needs two answers: one for
  // the dialog, which presses Delete, and one for the box.
  pm::automation::answerMessageBox(MBID_CANCEL);
  page->editOption();
  // Cancel in the question keeps the template but still ends the dialog; otherwise editOption()
  // would not have returned.
  EXPECT_EQ(header("NIFTY", "B"), "b");
  EXPECT_EQ(selectedItem(optionList()), "B");
  auto shown = pm::automation::shownModals();
  // The dialog is entry 0 and the question entry 1, in the order they opened.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].kind, pm::automation::ModalKind::MessageBox);
  EXPECT_EQ(shown[1].title, "DIrovoro－v－");
  EXPECT_EQ(shown[1].text, "BBS = NIFTY,  Option = Bを削除します");
  // Tests the one bit, since the style also carries the box's buttons and other flags.
  EXPECT_TRUE(shown[1].style & MB_WARNING);

  pm::automation::answerDialog(pressDelete);
  pm::automation::answerMessageBox(MBID_ENTER);
  page->editOption();
  EXPECT_EQ(header("NIFTY", "B"), "(absent)");
  EXPECT_EQ(selectedItem(bbsList()), "NIFTY");
  EXPECT_EQ(selectedItem(optionList()), "A");  // the first one left

  // The last option of a service takes the service with it; the first service is selected.
  pm::automation::answerDialog(pressDelete);
  // NIFTY has only A left, so deleting it also removes NIFTY from the service list. PCVAN and its
  // X become the selection, and the next round deletes them without a new select().
  pm::automation::answerMessageBox(MBID_ENTER);
  page->editOption();
  EXPECT_EQ(items(bbsList()), std::vector<std::string>{"PCVAN"});
  EXPECT_EQ(selectedItem(optionList()), "X");
  pm::automation::answerDialog(pressDelete);
  pm::automation::answerMessageBox(MBID_ENTER);
  page->editOption();
  EXPECT_TRUE(bbsList().isEmpty());
  EXPECT_TRUE(optionList().isEmpty());  // no options of a service that is gone
}

TEST_F(OptionPagesTest, EmptyNamesWriteNothingAndAskNothing) {
  HeaderPage* page = window->notebook->headerPage;
  pm::automation::answerDialog([](HWND d) {
    set(d, OPT_HEADER_TEXT, "本文だけ");
    press(d, DID_OK);
  });
  command(page, BTN_NEW);
  pm::automation::answerDialog([](HWND d) {
    set(d, OPT_BBS, "");
    set(d, OPT_OPTION_NAME, "A");
    press(d, DID_OK);
  });
  command(page, BTN_NEW);
  // A delete without an option name asks nothing (no box is expected) and ends with 1.
  pm::automation::answerDialog([](HWND d) { press(d, BTN_DELETE); });
  command(page, BTN_NEW);
  EXPECT_TRUE(bbsProfile->bbsNames().empty());
  // Three dialogs and no message box: neither the incomplete saves nor the delete without a name
  // brought up a question or an error.
  EXPECT_EQ(pm::automation::shownModals().size(), 3u);
}

TEST_F(OptionPagesTest, FooterPageShowsAndEditsTheSelectedServicesFooter) {
  bbsProfile->setFooter("NIFTY", "ではまた。\r\n");
  bbsProfile->setFooter("PCVAN", "PCVAN より");
  reopen();
  FooterPage* page = window->notebook->footerPage;
  IListBox& list = control<IListBox>(page, FTR_BBS_LIST);
  IMultiLineEdit& shownFooter = control<IMultiLineEdit>(page, FTR_TEXT);
  // The page only displays the footer; changes go through the dialog.
  EXPECT_FALSE(shownFooter.isWriteable());
  EXPECT_EQ(selectedItem(list), "NIFTY");
  EXPECT_EQ(stringOf(shownFooter.text()), "ではまた。\r\n");
  list.select(1);
  EXPECT_TRUE(viewShowsSelection(list.handle(), "PCVAN"));
  EXPECT_EQ(stringOf(shownFooter.text()), "PCVAN より");
  command(page, BTN_NEW);  // no action, no dialog

  // A double click anywhere on the page edits the selected service's footer. Saved under
  // another service, the page goes on showing the selected one's.
  showPage(*window, page);
  pm::automation::answerDialog([](HWND d) {
    EXPECT_EQ(text(d, FOPT_BBS), "PCVAN");
    EXPECT_EQ(text(d, FOPT_FOOTER_TEXT), "PCVAN より");
    expectServiceBox(d, FOPT_BBS);
    set(d, FOPT_BBS, "GENIE");
    set(d, FOPT_FOOTER_TEXT, "GENIE より");
    press(d, DID_OK);
  });
  ISize size = page->size();
  // Aims 4 units inside the right edge at half height, at the page itself and not at a control on
  // it.
  ASSERT_TRUE(pm::automation::doubleClick(page->handle(), size.width() - 4, size.height() / 2));
  // The click is handled through the message loop, so the test waits up to 3 seconds until the new
  // footer is in the profile.
  EXPECT_TRUE(pm::automation::waitUntil([] { return footer("GENIE") == "GENIE より"; }, 3000));
  // The footer is written while the dialog is still ending; this lets the page finish its own
  // update before it is checked.
  pump();
  EXPECT_EQ(stringOf(shownFooter.text()), "PCVAN より");
  EXPECT_EQ(list.count(), 2u);  // the list is read again only at the next opening

  // Deleting the selected service's footer empties the text.
  pm::automation::answerDialog([](HWND d) { press(d, BTN_DELETE); });
  pm::automation::answerMessageBox(MBID_ENTER);
  // The selection is still PCVAN although the last save went to GENIE, so PCVAN's footer is the
  // one deleted.
  page->editFooter();
  EXPECT_EQ(footer("PCVAN"), "(absent)");
  EXPECT_EQ(stringOf(shownFooter.text()), "");
  auto shown = pm::automation::shownModals();
  ASSERT_FALSE(shown.empty());
  // A footer has no option name, so the question names only the service, unlike the one for
  // headers.
  EXPECT_EQ(shown.back().text, "BBS = PCVAN  を削除します");
  EXPECT_EQ(shown[0].title, "フッタオプションの設定");
}

TEST_F(OptionPagesTest, EnterOnAnOptionEditsIt) {
  bbsProfile->setHeader("NIFTY", "A", "a");
  reopen();
  HeaderPage* page = window->notebook->headerPage;
  showPage(*window, page);
  pm::automation::answerDialog([](HWND d) {
    EXPECT_EQ(text(d, OPT_OPTION_NAME), "A");
    // "？" shows the option dialogs' panel.
    WinSendMsg(d, WM_COMMAND, MPFROMSHORT(BTN_HELP), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    // Can be read at once because the help command was sent, not posted, and so has been handled
    // by now.
    EXPECT_EQ(PmQueryHelpPanel(helpWindow->handle()), (ULONG)PANEL_OPTION_DIALOG);
    press(d, DID_CANCEL);
  });
  WinSetFocus(HWND_DESKTOP, optionList().handle());
  pm::automation::pressKey(optionList().handle(), VK_NEWLINE, KC_VIRTUALKEY);
  // The queue becomes empty when the dialog takes its answer, which shows that Enter opened it.
  EXPECT_TRUE(pm::automation::waitUntil([] { return pm::automation::pendingAnswers() == 0; }, 3000));
  // Enter on a service opens nothing.
  WinSetFocus(HWND_DESKTOP, bbsList().handle());
  pm::automation::pressKey(bbsList().handle(), VK_NEWLINE, KC_VIRTUALKEY);
  // Gives a wrongly opened dialog time to appear; without it the count below could pass too early.
  pump(50);
  EXPECT_EQ(pm::automation::shownModals().size(), 1u);
}

TEST_F(OptionPagesTest, OptionDialogsRenderToPictures) {
  const char* dir = std::getenv("KAPO_SETTINGS_PNG");
  // Without the environment variable the pictures go to the scratch directory and are removed with
  // it after the test.
  std::string out = dir ? dir : ".";
  bbsProfile->setHeader("NIFTY", "返信", "%N さん、こんにちは。\r\n%M への返事です。\r\n");
  bbsProfile->setFooter("NIFTY", "それでは。\r\nＫＡＰＯ");
  reopen();
  for (const char* name : {"header", "footer"}) {
    std::string path = out + "/settings_" + name + "_option.png";
    pm::automation::answerDialog([path](HWND d) {
      // Lets the dialog paint before its picture is taken.
      pm::automation::processEvents(50);
      EXPECT_TRUE(pm::automation::grabToPng(d, path.c_str()));
      press(d, DID_CANCEL);
    });
    if (name[0] == 'h') window->notebook->headerPage->editOption();
    else window->notebook->footerPage->editFooter();
    // Only a lower bound on the file size; what the picture shows is not compared.
    EXPECT_GT(fileBytes(path.c_str()).size(), 1000u);
  }
}

TEST_F(OptionPagesTest, FooterPageWithoutServicesOpensNothing) {
  FooterPage* page = window->notebook->footerPage;
  EXPECT_TRUE(control<IListBox>(page, FTR_BBS_LIST).isEmpty());
  EXPECT_EQ(textOf(page, FTR_TEXT), "");
  showPage(*window, page);
  ISize size = page->size();
  ASSERT_TRUE(pm::automation::doubleClick(page->handle(), size.width() - 4, size.height() / 2));
  pump(50);
  // The direct call must also open nothing, so the check for a selected service cannot lie in the
  // mouse handling alone.
  page->editFooter();
  EXPECT_TRUE(pm::automation::shownModals().empty());
}

// A "KAPOBBS.INI" that cannot be read or written: each command that touches it shows the
// failure box and goes on, and the file stays as it is.
class BrokenTemplateFileTest : public OptionPagesTest {
 protected:
  void SetUp() override {
    OptionPagesTest::SetUp();
    // The list is static and outlives each test, so boxes from an earlier test are dropped.
    boxes().clear();
    // The lambda captures nothing and reaches the record through the static boxes().
    previous_ = setFailureBoxPresenter([](IWindow*, const FailureBox& box) {
      boxes().push_back(stringOf(box.title) + ": " + stringOf(box.text));
    });
  }
  void TearDown() override {
    // Put back before the base tears down, so a failure while the window closes goes to the
    // earlier presenter. The mode is then made writable again for a file that a test left
    // read-only.
    setFailureBoxPresenter(previous_);
    ::chmod("KAPOBBS.INI", 0644);
    OptionPagesTest::TearDown();
  }
  static std::vector<std::string>& boxes() {
    static std::vector<std::string> shown;
    return shown;
  }
  // Whether every box shown since the last call names the file with reason, and there was one.
  static bool reported(const std::string& reason) {
    // Starts false when no box was shown, so silence counts as a failure to report.
    bool all = !boxes().empty();
    for (const std::string& box : boxes())
      all = all && box.rfind("KAPO: エラーが発生しましたIAccessError", 0) == 0 &&
            box.find("\r\nKAPOBBS.INI：" + reason) != std::string::npos;
    // Emptied on each call, so the next call judges only the boxes shown after this one.
    boxes().clear();
    return all;
  }
  // Answers the next option dialog: typed into the text field, OK that fails and leaves the
  // dialog open with the text, then Cancel.
  static void typeThenFailingOk(unsigned long field, const char* typed) {
    // Copied into a string that the lambda keeps, because the dialog opens after this function has
    // returned.
    const std::string text = typed;
    pm::automation::answerDialog([field, text](HWND dialog) {
      set(dialog, field, text.c_str());
      press(dialog, DID_OK);
      // Handles the posted OK now, inside the script. Without it the checks below would look at
      // the dialog before OK had been tried.
      pm::automation::processEvents(50);
      EXPECT_TRUE(WinIsWindowVisible(dialog));
      // The captured string hides the helper of the same name, hence the qualified call.
      EXPECT_EQ(OptionPagesTest::text(dialog, field), text);
      press(dialog, DID_CANCEL);
    });
  }
  FailureBoxPresenter previous_ = nullptr;
};

TEST_F(BrokenTemplateFileTest, ADamagedFileIsReportedAndThePagesOpenEmpty) {
  bbsProfile->setHeader("NIFTY", "A", "a");
  bbsProfile->setFooter("NIFTY", "ではまた。\r\n");
  // Taken while the file is whole; the first case is this content without its last 7 bytes.
  const std::string good = fileBytes("KAPOBBS.INI");
  // Each entry is the content put in the file's place and the reason the box must give. Empty
  // bytes stand for a directory under that name.
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } damages[] = {
      {"cut short", good.substr(0, good.size() - 7), "壊れています"},
      {"random bytes", std::string("\x8d\x01\xfe\x7f\x00\x33", 6), "プロファイルの形式ではありません"},
      {"a directory", "", "通常のファイルではありません"},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.name);
    // Clears the previous round's file, since a directory cannot be created while a file has the
    // name.
    std::filesystem::remove("KAPOBBS.INI");
    if (d.bytes.empty())
      std::filesystem::create_directory("KAPOBBS.INI");
    else
      std::ofstream("KAPOBBS.INI", std::ios::binary) << d.bytes;
    reopen();  // オプション → 設定
    // Also empties the record, so the check after the dialog below covers only the failed save.
    EXPECT_TRUE(reported(d.reason));
    EXPECT_TRUE(bbsList().isEmpty());
    EXPECT_TRUE(optionList().isEmpty());
    EXPECT_TRUE(control<IListBox>(window->notebook->footerPage, FTR_BBS_LIST).isEmpty());
    EXPECT_EQ(textOf(window->notebook->footerPage, FTR_TEXT), "");
    // A new option's OK: the box, and the dialog stays open with what was typed.
    typeThenFailingOk(OPT_OPTION_NAME, "B");
    command(window->notebook->headerPage, BTN_NEW);
    EXPECT_TRUE(reported(d.reason));
    // A directory has no content to compare; for the other two cases the failed save must leave
    // the damaged bytes exactly as they were.
    if (!d.bytes.empty()) {
      EXPECT_EQ(fileBytes("KAPOBBS.INI"), d.bytes);
    }
  }
  // The last round leaves a directory under the file's name; it is removed before the window and
  // the fixture are taken down.
  std::filesystem::remove("KAPOBBS.INI");
}

TEST_F(BrokenTemplateFileTest, AReadOnlyFileIsShownButEditsAreReportedAndNotWritten) {
  bbsProfile->setHeader("NIFTY", "A", "a");
  bbsProfile->setFooter("NIFTY", "ではまた。\r\n");
  const std::string good = fileBytes("KAPOBBS.INI");
  // Mode 0444 leaves the file readable, so the page opens filled and only saving fails.
  ASSERT_EQ(::chmod("KAPOBBS.INI", 0444), 0);
  reopen();
  // Opening the window only reads the file, so nothing is reported yet.
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(selectedItem(optionList()), "A");
  FooterPage* footers = window->notebook->footerPage;
  EXPECT_EQ(textOf(footers, FTR_TEXT), "ではまた。\r\n");
  // 設定 → フッタ, NIFTY's footer edited, 了解: the box; Cancel then ends the dialog.
  typeThenFailingOk(FOPT_FOOTER_TEXT, "さようなら");
  footers->editFooter();
  // Checked after each edit separately, so a report for the footer cannot stand in for a missing
  // one for the header.
  EXPECT_TRUE(reported("書き込みが許されていません"));
  typeThenFailingOk(OPT_HEADER_TEXT, "changed");
  window->notebook->headerPage->editOption();
  EXPECT_TRUE(reported("書き込みが許されていません"));
  EXPECT_EQ(fileBytes("KAPOBBS.INI"), good);
  // The page still shows the stored footer and not the text typed into the dialog whose OK failed.
  EXPECT_EQ(textOf(footers, FTR_TEXT), "ではまた。\r\n");
}

}  // namespace
