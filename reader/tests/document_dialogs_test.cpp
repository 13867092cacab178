// The document's dialogs: the progress dialog's indicator and Cancel, the service selection's
// OK and double click, the header selection, and BBSProfile's header choice and expansion over
// it. The modal dialogs run on the main thread here, answered through the automation.
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <atomic>

#include "platform/iclui/IProgressIndicator.h"
#include "platform/iclui/IWindow.h"
#include "reader/BBSProfile.h"
#include "reader/BBSSelectDialog.h"
#include "reader/HeaderSelectDialog.h"
#include "reader/LogDocument.h"
#include "reader/ProgressDialog.h"
#include "reader/References.h"
#include "reader/tests/document_fixture.h"
#include "resources/dialogs_document.h"

namespace {

class DialogsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    buildProgram(false);
  }
};

unsigned long armTick(HWND dialog) {
  return (unsigned long)LONGFROMMR(WinSendDlgItemMsg(
      dialog, ID_PROGRESS_INDICATOR, SLM_QUERYSLIDERINFO,
      MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), 0));
}

std::string tickText(HWND dialog, unsigned long tick) {
  char buffer[32] = {};
  WinSendDlgItemMsg(dialog, ID_PROGRESS_INDICATOR, SLM_QUERYSCALETEXT,
                    MPFROM2SHORT(tick, sizeof buffer), MPFROMP(buffer));
  return buffer;
}

TEST_F(DialogsTest, ProgressDialogMovesItsArmBelow100AndCancelOnlySetsTheFlag) {
  ProgressDialog* dialog = new ProgressDialog(nullptr);
  const HWND frame = dialog->handle();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->cancelled.load(), 0);
  dialog->setTitle(IString("ファイルを開く"));
  dialog->setText(IString("ファイル読み込み中．．．"));
  EXPECT_EQ(stringOf(dialog->text()), std::string("ファイルを開く"));
  char line[64] = {};
  WinQueryDlgItemText(frame, ID_PROGRESS_TEXT, sizeof line, line);
  EXPECT_EQ(std::string(line), std::string("ファイル読み込み中．．．"));
  EXPECT_EQ(tickText(frame, 0), "0%");
  EXPECT_EQ(tickText(frame, 50), "50%");
  EXPECT_EQ(tickText(frame, 99), "100%");

  dialog->show();
  EXPECT_TRUE(dialog->setProgress(42));
  EXPECT_EQ(armTick(frame), 42u);
  EXPECT_TRUE(dialog->setProgress(99));
  EXPECT_EQ(armTick(frame), 99u);
  EXPECT_FALSE(dialog->setProgress(100));
  EXPECT_FALSE(dialog->setProgress(250));
  EXPECT_EQ(armTick(frame), 99u);

  for (int press = 0; press < 2; ++press) {
    ASSERT_TRUE(pm::automation::click(WinWindowFromID(frame, 2)));
    pump();
  }
  EXPECT_EQ(dialog->cancelled.load(), 1);
  EXPECT_TRUE(dialog->isVisible());

  // The close request takes the window and, with it, the object.
  dialog->close();
  EXPECT_TRUE(waitFor([&] { return !WinIsWindow(0, frame); }));
  EXPECT_EQ(IWindow::windowWithHandle(frame), nullptr);
}

struct ServiceRun {
  unsigned long result;
  long index;
  std::string name;
};

// Runs the service selection over the four names with preselected (or none) selected.
ServiceRun runServiceSelection(const char* preselected,
                               std::function<void(HWND dialog)> script) {
  pm::automation::answerDialog(std::move(script));
  BBSSelectDialog dialog(nullptr);
  for (const char* name : {"NIFTY", "PCVAN", "GENIE", "PEOPLE"})
    dialog.addName(name, preselected && std::string(preselected) == name);
  ServiceRun run{dialog.showModally(), -2, "?"};
  // A close request takes the window with it: the caller then reads no name.
  if (run.result != DID_OK) return run;
  IString name("unchanged");
  run.index = dialog.selectedName(name);
  run.name = stringOf(name);
  return run;
}

TEST_F(DialogsTest, ServiceSelectionEndsWithOkOrADoubleClickOnAName) {
  const auto pressOk = [](HWND dialog) { pm::automation::click(WinWindowFromID(dialog, DID_OK)); };
  ServiceRun run = runServiceSelection("GENIE", pressOk);
  EXPECT_EQ(run.result, 1u);
  EXPECT_EQ(run.index, 2);
  EXPECT_EQ(run.name, "GENIE");

  // A stored name that is none of the listed ones selects nothing: OK gives -1 and "".
  run = runServiceSelection("nifty", pressOk);
  EXPECT_EQ(run.result, 1u);
  EXPECT_EQ(run.index, -1);
  EXPECT_EQ(run.name, "");

  // Button 2 on the list and button 1 on the label do not end it; button 1 on a name does.
  bool stillUp = false;
  run = runServiceSelection("PEOPLE", [&stillUp](HWND dialog) {
    const HWND list = WinWindowFromID(dialog, ID_BBS_LIST);
    const HWND label = WinWindowFromID(dialog, ID_BBS_LABEL);
    SWP place;
    WinQueryWindowPos(list, &place);
    pm::automation::doubleClick(list, 5, place.cy - 6, 2);
    pm::automation::doubleClick(label, 3, 3, 1);
    pm::automation::processEvents(50);
    stillUp = WinIsWindow(0, dialog) && WinIsWindowVisible(dialog);
    pm::automation::doubleClick(list, 5, place.cy - 6, 1);
  });
  EXPECT_TRUE(stillUp);
  EXPECT_EQ(run.result, 1u);
  EXPECT_EQ(run.index, 0);
  EXPECT_EQ(run.name, "NIFTY");

  // A close request ends it with 2.
  run = runServiceSelection("PCVAN", [](HWND dialog) { WinPostMsg(dialog, WM_CLOSE, 0, 0); });
  EXPECT_EQ(run.result, 2u);
}

// The split worker fills and runs the selection on its own thread: the dialog shows every name
// and the stored one selected from its first picture, and a click on a row chooses that name.
TEST_F(DialogsTest, ServiceSelectionOfAWorkerShowsItsNamesAndTakesAClickedRow) {
  std::vector<std::string> shown;
  LONG shownSelection = -2;
  int darkPixels = 0;
  pm::automation::answerDialog([&](HWND dialog) {
    const HWND list = WinWindowFromID(dialog, ID_BBS_LIST);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(pm::automation::grabPixels(list, pixels, width, height));
    for (uint32_t p : pixels)
      if (((p >> 16) & 0xff) < 0x80 && ((p >> 8) & 0xff) < 0x80 && (p & 0xff) < 0x80) ++darkPixels;
    for (ULONG row = 0; row < pm::automation::listViewRows(list); ++row)
      shown.push_back(pm::automation::listViewText(list, row));
    shownSelection = pm::automation::listViewSelection(list);
    SWP place;
    WinQueryWindowPos(list, &place);
    pm::automation::click(list, 5, place.cy - 6);  // the first row
    pm::automation::click(WinWindowFromID(dialog, DID_OK));
  });
  std::atomic<bool> done{false};
  ServiceRun run{0, -2, "?"};
  std::thread worker([&] {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    {
      BBSSelectDialog dialog(nullptr);
      for (const char* name : {"NIFTY", "PCVAN", "GENIE", "PEOPLE"})
        dialog.addName(name, std::string(name) == "GENIE");
      run.result = dialog.showModally();
      IString name;
      run.index = dialog.selectedName(name);
      run.name = stringOf(name);
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    done = true;
  });
  EXPECT_TRUE(waitFor([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(shown, (std::vector<std::string>{"NIFTY", "PCVAN", "GENIE", "PEOPLE"}));
  EXPECT_EQ(shownSelection, 2);
  EXPECT_GT(darkPixels, 20);
  EXPECT_EQ(run.result, 1u);
  EXPECT_EQ(run.index, 0);
  EXPECT_EQ(run.name, "NIFTY");
}

class HeaderChoiceTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    bbsProfile->setHeader("NIFTY", "B", "ヘッダ B");
    bbsProfile->setHeader("NIFTY", "A", "%%F %F %T さんへ\r\n");
    bbsProfile->setHeader("NIFTY", "C", "ヘッダ C");
    bbsProfile->setFooter("NIFTY", "フッタ");
  }
  static std::vector<std::string> listed(HWND dialog) {
    const HWND list = WinWindowFromID(dialog, ID_HEADER_LIST);
    std::vector<std::string> names;
    const LONG count = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
    for (LONG i = 0; i < count; ++i) {
      char text[64] = {};
      WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, sizeof text), MPFROMP(text));
      names.push_back(text);
    }
    return names;
  }
  // What the list's view shows, which must be what the list holds.
  static std::vector<std::string> shown(HWND dialog) {
    const HWND list = WinWindowFromID(dialog, ID_HEADER_LIST);
    std::vector<std::string> names;
    for (ULONG row = 0; row < pm::automation::listViewRows(list); ++row)
      names.push_back(pm::automation::listViewText(list, row));
    return names;
  }
  static LONG selected(HWND dialog) {
    return LONGFROMMR(WinSendDlgItemMsg(dialog, ID_HEADER_LIST, LM_QUERYSELECTION,
                                        MPFROMLONG(LIT_FIRST), 0));
  }
  static LONG shownSelection(HWND dialog) {
    return pm::automation::listViewSelection(WinWindowFromID(dialog, ID_HEADER_LIST));
  }
};

TEST_F(HeaderChoiceTest, ListsTheServicesTemplatesSortedWithTheFirstSelected) {
  std::vector<std::string> names, onScreen;
  LONG first = -2, firstOnScreen = -2;
  pm::automation::answerDialog([&](HWND dialog) {
    names = listed(dialog);
    first = selected(dialog);
    onScreen = shown(dialog);
    firstOnScreen = shownSelection(dialog);
    pm::automation::click(WinWindowFromID(dialog, DID_OK));
  });
  HeaderSelectDialog dialog(nullptr, "NIFTY");
  EXPECT_EQ(dialog.showModally(), 1u);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(onScreen, names);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(firstOnScreen, 0);
  IString name;
  EXPECT_EQ(dialog.selectedHeader(name), 0);
  EXPECT_EQ(stringOf(name), "A");
}

TEST_F(HeaderChoiceTest, EnterOrADoubleClickOnANameChoosesIt) {
  LONG onScreen = -2;
  pm::automation::answerDialog([&](HWND dialog) {
    const HWND list = WinWindowFromID(dialog, ID_HEADER_LIST);
    WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(2), MPFROMLONG(TRUE));
    onScreen = shownSelection(dialog);
    pm::automation::pressKey(list, VK_NEWLINE, KC_VIRTUALKEY);
  });
  EXPECT_EQ(stringOf(bbsProfile->chooseHeaderTemplate("NIFTY")), std::string("ヘッダ C"));
  EXPECT_EQ(onScreen, 2);

  pm::automation::answerDialog([](HWND dialog) {
    const HWND list = WinWindowFromID(dialog, ID_HEADER_LIST);
    WinSendMsg(list, LM_SELECTITEM, MPFROMLONG(2), MPFROMLONG(TRUE));
    SWP place;
    WinQueryWindowPos(list, &place);
    pm::automation::doubleClick(list, 5, place.cy - 6, 1);  // the first row
  });
  EXPECT_EQ(stringOf(bbsProfile->chooseHeaderTemplate("NIFTY")),
            std::string("%%F %F %T さんへ\r\n"));
}

TEST_F(HeaderChoiceTest, NoChoiceGivesTheEmptyText) {
  // Closed from its system menu.
  pm::automation::answerDialog([](HWND dialog) { WinPostMsg(dialog, WM_CLOSE, 0, 0); });
  EXPECT_EQ(stringOf(bbsProfile->chooseHeaderTemplate("NIFTY")), "");

  // A service without templates, and the empty name (which the library knows), still get the
  // dialog, with nothing listed.
  for (const char* service : {"GENIE", ""}) {
    std::vector<std::string> names{"?"};
    pm::automation::answerDialog([&](HWND dialog) {
      names = listed(dialog);
      pm::automation::click(WinWindowFromID(dialog, DID_OK));
    });
    EXPECT_EQ(stringOf(bbsProfile->chooseHeaderTemplate(service)), "") << service;
    EXPECT_TRUE(names.empty()) << service;
  }

  // A name that is no service of the library gets no dialog at all.
  pm::automation::clearShownModals();
  EXPECT_EQ(stringOf(bbsProfile->chooseHeaderTemplate("PEOPLE-MAIL")), "");
  EXPECT_TRUE(pm::automation::shownModals().empty());
}

TEST_F(HeaderChoiceTest, ExpandHeaderFillsTheChosenTemplateFromTheCurrentMessage) {
  ASSERT_TRUE(bbsProfile->setName("NIFTY"));
  MessageInfo* message = new MessageInfo;
  message->forum = "FORUM1 ";
  message->title = " Hello\r\n";
  logDocument->messages.add(message);
  ASSERT_TRUE(logDocument->setCurrent(1));

  const auto pressOk = [](HWND dialog) { pm::automation::click(WinWindowFromID(dialog, DID_OK)); };
  pm::automation::answerDialog(pressOk);
  IString text("old");
  bbsProfile->expandHeader(text);
  EXPECT_EQ(stringOf(text), std::string("%%F FORUM1 Hello さんへ\r\n"));

  // Without a current message the fields are empty.
  delete logDocument->messages.at(1);
  logDocument->messages.clear();
  pm::automation::answerDialog(pressOk);
  bbsProfile->expandHeader(text);
  EXPECT_EQ(stringOf(text), std::string("%%F   さんへ\r\n"));
}

// The three dialogs as the user sees them, as PNG files in the folder that KAPO_PICTURES
// names (the test's own folder otherwise).
TEST_F(HeaderChoiceTest, TheDialogsRenderToPictures) {
  const char* folder = std::getenv("KAPO_PICTURES");
  const std::string out = folder ? folder : scratch_.path().string();
  const auto grab = [&](HWND window, const char* name) {
    const std::string path = out + "/" + name;
    EXPECT_TRUE(pm::automation::grabToPng(window, path.c_str())) << name;
    EXPECT_GT(std::filesystem::file_size(path), 100u) << name;
  };

  ProgressDialog* progress = new ProgressDialog(nullptr);
  progress->setTitle("ファイルを開く");
  progress->setText("ファイル分割中．．．");
  progress->show();
  progress->setProgress(42);
  pump(50);
  grab(progress->handle(), "progress-dialog.png");
  progress->close();

  pm::automation::answerDialog([&](HWND dialog) {
    pm::automation::processEvents(50);
    grab(dialog, "service-selection.png");
    pm::automation::click(WinWindowFromID(dialog, DID_OK));
  });
  BBSSelectDialog select(nullptr);
  for (const char* name : {"NIFTY", "PCVAN", "GENIE", "PEOPLE"})
    select.addName(name, std::string(name) == "PCVAN");
  EXPECT_EQ(select.showModally(), 1u);

  pm::automation::answerDialog([&](HWND dialog) {
    pm::automation::processEvents(50);
    grab(dialog, "header-selection.png");
    pm::automation::click(WinWindowFromID(dialog, DID_OK));
  });
  EXPECT_EQ(stringOf(bbsProfile->chooseHeaderTemplate("NIFTY")), "%%F %F %T さんへ\r\n");
}

}  // namespace
