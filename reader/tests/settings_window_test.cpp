// The settings window: its notebook and tabs, its size, its modal run and close, and the pages
// handing their values to AppSettings when it is destroyed.
#include "reader/tests/settings_fixture.h"

#include <cstdlib>
#include <vector>

#include "platform/iclui/IEntryField.h"
#include "platform/pm/pmhelp.h"
#include "reader/DirectoryPage.h"
#include "reader/FilesPage.h"
#include "reader/FooterPage.h"
#include "reader/FormatPage.h"
#include "reader/HeaderPage.h"
#include "reader/SignaturePage.h"
#include "reader/TitleListPage.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"

namespace {


// Every value the pages edit, changed behind their back.
void scribbleOverPageValues() {
  // A value that its page fails to hand back stays at this placeholder, so the next save writes it
  // and the byte comparison shows the loss.
  appSettings->setQuote("x");
  appSettings->setSignature("x");
  appSettings->setUploadType(UPLOAD_ASK);
  appSettings->setUploadName("x");
  // The braced list compiles only because these setters all share one member-function type. A
  // setter with another parameter type needs a call of its own, as the ones above have.
  for (auto setter : {&AppSettings::setUploadExtension, &AppSettings::setLogExtension,
                      &AppSettings::setMessageSaveExtension, &AppSettings::setAllSaveExtension,
                      &AppSettings::setUploadDirectory, &AppSettings::setDownloadDirectory,
                      &AppSettings::setMessageDirectory, &AppSettings::setAllSaveDirectory,
                      &AppSettings::setListText})
    (appSettings->*setter)("x");
  appSettings->setListSort(1);
  appSettings->setFormatOptions(FormatOptions(9, 9, 9, 99, 0, "x"));
}

// Opening the window and closing it at once stores what the pages showed, every value of
// them: saving gives the file that the loaded values give, byte for byte.
void expectOpenAndCloseChangesNothing(const std::function<std::unique_ptr<SettingsWindow>()>& open) {
  // Saving first gives a file made by the same writer as the later one, so the comparison is not
  // upset by a file that is missing or laid out differently.
  appSettings->save();
  std::string before = fileBytes("KAPO.INI");
  auto window = open();
  // The place of this call matters: before the opening, the pages would show the placeholders;
  // after the reset, it would overwrite what they had just stored.
  scribbleOverPageValues();
  // Destroying the window is what makes the pages store. No modal loop has run here, so the
  // storing cannot depend on one.
  window.reset();
  appSettings->save();
  EXPECT_EQ(fileBytes("KAPO.INI"), before);
}

TEST_F(SettingsWindowTest, OpeningAndClosingStoresWhatThePagesShowed) {
  // A missing "KAPO.INI": the defaults.
  expectOpenAndCloseChangesNothing([this] { return openWindow(); });
  // Every key stored.
  writeFullProfile();
  // Brings the written profile into memory. Otherwise the helper's first save would write the
  // earlier values over it.
  reloadSettings();
  std::string full = fileBytes("KAPO.INI");
  expectOpenAndCloseChangesNothing([this] { return openWindow(); });
  // The helper compares one save with another, so a key lost in both would pass there. This
  // compares with the file as it was before either save.
  EXPECT_EQ(fileBytes("KAPO.INI"), full);
}

TEST_F(SettingsWindowTest, SevenPagesInTabOrderWithTheirTabTexts) {
  auto window = openWindow();
  SettingsNotebook* book = window->notebook;
  EXPECT_EQ(window->client(), book);
  std::vector<std::pair<IWindow*, const char*>> expected = {
      {book->formatPage, "整形"},      {book->directoryPage, "ﾃﾞｨﾚｸﾄﾘ"},
      {book->filesPage, "ファイル"},   {book->titleListPage, "表題ﾘｽﾄ"},
      {book->headerPage, "ヘッダ"},    {book->footerPage, "フッタ"},
      {book->signaturePage, "署名他"}};
  // Fatal, because the loop below takes one step in the notebook for each expected entry and
  // relies on the counts agreeing.
  ASSERT_EQ(book->totalPages(), expected.size());
  unsigned long page = book->firstPage();
  // Inside the loop "window" is the expected page and hides the settings window of the same name.
  for (auto& [window, tab] : expected) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(book->pageWindow(page), window);
    EXPECT_EQ(book->tabText(page), tab);
    page = book->nextPage(page);
  }
}

TEST_F(SettingsWindowTest, SizedToTheNotebookThatHoldsItsLargestPageAndTabs) {
  EXPECT_EQ(SettingsNotebook::majorTabSize(ISize(7, 13)), ISize(84, 19));
  auto window = openWindow();
  SettingsNotebook* book = window->notebook;
  ISize minimum = book->minimumSize();
  long widest = 0, tallest = 0;
  // The casts give the braced list a single element type; the pages are of different classes, and
  // the loop could not deduce one from them.
  for (IWindow* page : {(IWindow*)book->formatPage, (IWindow*)book->directoryPage,
                        (IWindow*)book->filesPage, (IWindow*)book->titleListPage,
                        (IWindow*)book->headerPage, (IWindow*)book->footerPage,
                        (IWindow*)book->signaturePage}) {
    widest = std::max(widest, page->size().width());
    tallest = std::max(tallest, page->size().height());
  }
  IFont font(book);
  // The tabs stand beside the page, so the width must hold the widest page plus one tab, while the
  // height needs only the tallest page. Both are lower bounds, leaving room for the notebook's own
  // margins.
  EXPECT_GE(minimum.width(), widest + SettingsNotebook::majorTabSize(
                                          ISize(font.avgCharWidth(), font.maxCharHeight())).width());
  EXPECT_GE(minimum.height(), tallest);
  // Turns the frame's outer rectangle into the client area inside it. Equality means that the
  // borders and title bar were added around the notebook's minimum, not taken out of it.
  IRectangle client = window->clientRectFor(window->rect());
  EXPECT_EQ(client.size(), minimum);
}

TEST_F(SettingsWindowTest, TheFramesCloseEndsOnlyTheModalLoopAndThePagesStore) {
  struct Way {
    const char* name;
    std::function<void(SettingsWindow&)> close;
  } ways[] = {
      {"system menu", [](SettingsWindow& w) {
         // Posted, not sent: the message waits in the queue until the loop fetches it, after this
         // function has returned.
         WinPostMsg(w.handle(), WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, TRUE));
       }},
      {"Alt+F4", [](SettingsWindow& w) {
         // The key goes to a page, not to the frame, so it has to find its way up from the child
         // window.
         pm::automation::pressKey(w.notebook->formatPage->handle(), VK_F4, KC_VIRTUALKEY | KC_ALT);
       }},
      {"close request", [](SettingsWindow& w) { w.close(); }},
      {"window manager", [](SettingsWindow& w) {
         EXPECT_TRUE(pm::automation::offersCloseButton(w.handle()));
         // No title is set: the title bar stays empty rather than naming the executable.
         EXPECT_EQ(pm::automation::titleBarText(w.handle()).find_first_not_of(' '), std::string::npos);
         pm::automation::closeFromWindowManager(w.handle());
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    unsigned long result = runModally([&way](SettingsWindow& w) {
      // Each round stores its own name. If the "Alt+F4" round stored nothing, "system menu" would
      // still be there from the round before and the comparison below would fail.
      setTextOf(w.notebook->formatPage, FMT_KINSOKU, way.name);
      way.close(w);
    });
    // Each way of closing ends with the cancel result, yet the values are stored all the same:
    // here cancel does not mean discard.
    EXPECT_EQ(result, (unsigned long)DID_CANCEL);
    FormatOptions stored;
    appSettings->getFormatOptions(stored);
    EXPECT_EQ(stringOf(stored.kinsoku), way.name);
    // The program goes on: its frame is there and enabled.
    EXPECT_TRUE(owner_->isValid());
    EXPECT_TRUE(owner_->isEnabled());
  }
}

TEST_F(SettingsWindowTest, ASecondOpeningShowsWhatTheFirstStored) {
  runModally([](SettingsWindow& w) {
    setTextOf(w.notebook->signaturePage, SIG_QUOTE, "》");
    setTextOf(w.notebook->directoryPage, DIR_UPLOAD, "replies/");
    w.close();
  });
  // A newly built window, so its fields can have these texts only by way of the settings.
  auto window = openWindow();
  EXPECT_EQ(textOf(window->notebook->signaturePage, SIG_QUOTE), "》");
  EXPECT_EQ(textOf(window->notebook->directoryPage, DIR_UPLOAD), "replies/");
}

TEST_F(SettingsWindowTest, EscHidesAPageThatStillStoresItsValues) {
  runModally([](SettingsWindow& w) {
    IWindow* page = w.notebook->formatPage;
    setTextOf(page, FMT_KINSOKU, "。");
    // The field gets the focus first, as it would have when a user presses Esc while typing in it.
    WinSetFocus(HWND_DESKTOP, item(page, FMT_KINSOKU));
    pm::automation::pressKey(item(page, FMT_KINSOKU), VK_ESC, KC_VIRTUALKEY);
    // The key takes effect through message processing, so the test waits for the page to vanish,
    // at most three seconds.
    EXPECT_TRUE(pm::automation::waitUntil([page] { return !page->isVisible(); }, 3000));
    EXPECT_TRUE(w.isValid());  // only the page went
    w.close();
  });
  FormatOptions stored;
  appSettings->getFormatOptions(stored);
  EXPECT_EQ(stringOf(stored.kinsoku), "。");
}

TEST_F(SettingsWindowTest, EveryPagesHelpButtonShowsItsPanel) {
  auto window = openWindow();
  SettingsNotebook* book = window->notebook;
  struct {
    IWindow* page;
    ULONG panel;
  } pages[] = {{book->formatPage, PANEL_FORMAT_PAGE},       {book->signaturePage, PANEL_SIGNATURE_PAGE},
               {book->filesPage, PANEL_FILES_PAGE},         {book->headerPage, PANEL_HEADER_PAGE},
               {book->titleListPage, PANEL_TITLE_LIST_PAGE}, {book->directoryPage, PANEL_DIRECTORY_PAGE},
               {book->footerPage, PANEL_FOOTER_PAGE}};
  for (auto& p : pages) {
    // Each round starts with the help window hidden, so that the button has to bring the help up
    // itself.
    help_->hide();
    // Sent straight to the page without turning the notebook to it, so a page must answer even
    // when it is not on top.
    command(p.page, BTN_HELP);
    EXPECT_EQ(PmQueryHelpPanel(helpWindow->handle()), p.panel);
  }
}

TEST_F(SettingsWindowTest, EveryPageRendersToAPicture) {
  writeFullProfile();
  reloadSettings();
  // Headers and footers are set before the window is built, so that those pages have texts to show
  // in their pictures.
  bbsProfile->setHeader("NIFTY", "返信", "%N さん、こんにちは。\r\n");
  bbsProfile->setHeader("NIFTY", "引用", "%I の %M より\r\n");
  bbsProfile->setFooter("NIFTY", "それでは。\r\nＫＡＰＯ");
  bbsProfile->setFooter("PCVAN", "ＰＣＶＡＮより");
  auto window = openWindow();
  window->show();
  pump();
  // The variable names the directory for the pictures; without it they go to the current
  // directory.
  const char* dir = std::getenv("KAPO_SETTINGS_PNG");
  std::string out = dir ? dir : ".";
  SettingsNotebook* book = window->notebook;
  int n = 0;
  // A page id of 0 ends the walk, so the number of pictures follows the notebook and is checked
  // only afterwards.
  for (unsigned long page = book->firstPage(); page; page = book->nextPage(page)) {
    book->turnToPage(page);
    // Lets the newly turned page paint before its picture is taken.
    pump(50);
    // The number is raised before use, so the files run from settings_page1.png to
    // settings_page7.png.
    std::string path = out + "/settings_page" + std::to_string(++n) + ".png";
    ASSERT_TRUE(pm::automation::grabToPng(window->handle(), path.c_str())) << path;
    EXPECT_GT(fileBytes(path.c_str()).size(), 1000u);
  }
  EXPECT_EQ(n, 7);
}

TEST_F(SettingsWindowTest, AnUnknownCommandChangesNothingOnAPage) {
  auto window = openWindow();
  IWindow* page = window->notebook->signaturePage;
  setTextOf(page, SIG_QUOTE, "≫");
  // The text set above has not been stored yet, so a page that reloaded or cleared its fields on a
  // strange command would lose it.
  command(page, 4711);
  command(page, BTN_NEW);  // the header page's; nothing here
  EXPECT_EQ(textOf(page, SIG_QUOTE), "≫");
}

}  // namespace
