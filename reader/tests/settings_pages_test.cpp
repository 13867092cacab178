// The five pages that edit AppSettings values: what they show from a full and from a missing
// "KAPO.INI", their Undo and Default buttons, their browse dialogs, and what they store when
// the settings window is destroyed.
#include "reader/tests/settings_fixture.h"

#include "platform/iclui/ICheckBox.h"
#include "platform/iclui/IEntryField.h"
#include "platform/iclui/IListBox.h"
#include "platform/iclui/IRadioButton.h"
#include "platform/iclui/ISpinButton.h"
#include "reader/DirectoryPage.h"
#include "reader/FilesPage.h"
#include "reader/FormatPage.h"
#include "reader/SignaturePage.h"
#include "reader/TitleListPage.h"

namespace {

// Each test drives one page of a real settings window. appSettings is filled first, openWindow()
// builds the pages from it, the test sends commands or text to the page, and window.reset() makes
// the page write its values back to appSettings. Checks of stored values must therefore come after
// the reset, and checks of shown values before it. "KAPO.INI" changes on appSettings->save(), not
// when the window closes.
class SettingsPagesTest : public SettingsWindowTest {
 public:
  // Public because operator<< below is a free function and names this type from outside the class.
  struct Format {
    long leftMargin, lineSpace, tabStop, width;
    std::string kinsoku;
    bool merge;
    bool operator==(const Format& o) const {
      return leftMargin == o.leftMargin && lineSpace == o.lineSpace && tabStop == o.tabStop &&
             width == o.width && kinsoku == o.kinsoku && merge == o.merge;
    }
  };

 protected:
  // The braces fill Format by position, so the reads must keep the order of the fields. The first
  // four are all longs, and a swapped pair would still compile.
  static Format shownFormat(IWindow* page) {
    return {control<ISpinButton>(page, FMT_LEFT_MARGIN).value(),
            control<ISpinButton>(page, FMT_LINE_SPACE).value(),
            control<ISpinButton>(page, FMT_TAB_STOP).value(),
            control<ISpinButton>(page, FMT_WIDTH).value(), stringOf(textOf(page, FMT_KINSOKU)),
            control<ICheckBox>(page, FMT_MERGE).isSelected()};
  }
  // The same picture taken from appSettings, so one Format can be compared with both the page and
  // the settings. Any nonzero merge counts as true, as the check box has just two states.
  static Format storedFormat() {
    FormatOptions o;
    appSettings->getFormatOptions(o);
    return {o.leftMargin, o.lineSpace, o.tabStop, o.width, stringOf(o.kinsoku), o.merge != 0};
  }
  // appSettings loaded from a "KAPO.INI" whose format values are these.
  void storeFormat(long leftMargin, long lineSpace, long tabStop, long width) {
    // Merge is off and kinsoku empty here, which is why the Formats compared after this call end
    // in "" and false. The values go in without regard to the limits of the spin buttons.
    appSettings->setFormatOptions(FormatOptions(leftMargin, lineSpace, tabStop, width, 0, ""));
    appSettings->save();
    reloadSettings();
  }
};

// Lets the test library print a readable Format in failures and in SCOPED_TRACE instead of its raw
// bytes. The bool prints as a digit: the values 4, 2, 4, 72 with merge on end in ",1".
std::ostream& operator<<(std::ostream& os, const SettingsPagesTest::Format& f) {
  return os << f.leftMargin << "," << f.lineSpace << "," << f.tabStop << "," << f.width << ",\""
            << f.kinsoku << "\"," << f.merge;
}

TEST_F(SettingsPagesTest, FormatPageShowsDefaultsAndUndoesAndStores) {
  writeFullProfile();
  reloadSettings();
  // Has to agree with the format values writeFullProfile() puts in the file. Every field differs
  // from byDefault, so neither button can pass by leaving a field alone.
  const Format stored{4, 2, 4, 72, "。、", true};
  const Format byDefault{0, 1, 8, 64, "，．、。）」", false};
  auto window = openWindow();
  IWindow* page = window->notebook->formatPage;
  EXPECT_EQ(shownFormat(page), stored);
  command(page, BTN_DEFAULT);
  EXPECT_EQ(shownFormat(page), byDefault);
  command(page, BTN_UNDO);
  EXPECT_EQ(shownFormat(page), stored);
  // Default is pressed again so that the page differs from the settings when it closes. After the
  // Undo alone, the last check could not tell storing from doing nothing.
  command(page, BTN_DEFAULT);
  window.reset();
  EXPECT_EQ(storedFormat(), byDefault);

  // A missing "KAPO.INI" shows the values the settings load without it.
  std::remove("KAPO.INI");
  // Removing the file does not touch the values already in memory, so the settings have to be
  // loaded anew before the window opens.
  reloadSettings();
  window = openWindow();
  // The numbers equal byDefault but kinsoku is empty: the Default button fills in a character list
  // that the settings do not have when the file is missing.
  EXPECT_EQ(shownFormat(window->notebook->formatPage), (Format{0, 1, 8, 64, "", false}));
}

// Limits belong to the page, not to the settings, which load a left margin of 99 as it is. Opening
// and closing the window is thus enough to change a value: a stored width of 200 is shown as 128,
// and 128 is what appSettings holds afterwards, with no button pressed.
TEST_F(SettingsPagesTest, FormatSpinButtonsShowOnlyValuesWithinTheirBounds) {
  struct Case {
    Format stored, shown;
  } cases[] = {
      {{20, 1, 8, 64, "", false}, {16, 1, 8, 64, "", false}},   // left margin over 16
      {{0, 1, 12, 64, "", false}, {0, 1, 8, 64, "", false}},    // tab stop spins to 16, shows 8
      {{0, 1, 8, 200, "", false}, {0, 1, 8, 128, "", false}},   // width over 128
      {{0, 1, 8, 20, "", false}, {0, 1, 8, 32, "", false}},     // width under 32
      {{-3, 0, -1, 64, "", false}, {0, 1, 0, 64, "", false}},   // below the lowest
      {{16, 8, 8, 128, "", false}, {16, 8, 8, 128, "", false}}, // the highest shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.stored));
    storeFormat(c.stored.leftMargin, c.stored.lineSpace, c.stored.tabStop, c.stored.width);
    auto window = openWindow();
    EXPECT_EQ(shownFormat(window->notebook->formatPage), c.shown);
    // Closes this case's window before the settings are read and before the next case replaces
    // them.
    window.reset();
    EXPECT_EQ(storedFormat(), c.shown);  // closing stores what the buttons show
  }
}

// Undo is not the same as opening the page again. Opening with a stored tab stop of 12 shows 8,
// while Undo skips the out-of-bounds 12 and leaves whatever the button holds. The width, stored as
// 64 and within bounds, is the counterexample that does go back.
TEST_F(SettingsPagesTest, UndoLeavesASpunValueWhoseStoredValueIsOutOfBounds) {
  storeFormat(0, 1, 12, 64);
  auto window = openWindow();
  IWindow* page = window->notebook->formatPage;
  ISpinButton& tabStop = control<ISpinButton>(page, FMT_TAB_STOP);
  ISpinButton& width = control<ISpinButton>(page, FMT_WIDTH);
  // 13 can be reached by spinning, as the limit is 16, and differs from both the stored 12 and the
  // 8 shown at opening, so the check after Undo tells all three outcomes apart.
  tabStop.spinTo(13);
  width.spinTo(100);
  command(page, BTN_UNDO);
  EXPECT_EQ(tabStop.value(), 13);  // stored 12 is not shown, so nothing is put there
  EXPECT_EQ(width.value(), 64);
  // Numeric, read-only buttons whose values change by spinning; the width spins fast.
  EXPECT_EQ(tabStop.upperLimit(), 16);
  for (unsigned long id : {FMT_LEFT_MARGIN, FMT_LINE_SPACE, FMT_TAB_STOP, FMT_WIDTH}) {
    ISpinButton& spin = control<ISpinButton>(page, id);
    EXPECT_FALSE(spin.isWriteable());
    EXPECT_TRUE(spin.isNumericOnly());
    EXPECT_EQ(spin.alignment(), ISpinButton::right);
    EXPECT_EQ(spin.isFastSpinEnabled(), id == FMT_WIDTH);
  }
}

TEST_F(SettingsPagesTest, SignaturePageShowsDefaultsAndUndoesAndStores) {
  writeFullProfile();
  reloadSettings();
  auto window = openWindow();
  IWindow* page = window->notebook->signaturePage;
  EXPECT_EQ(textOf(page, SIG_SIGNATURE), "署名の一行目\r\n二行目");
  EXPECT_EQ(textOf(page, SIG_QUOTE), "＞＞");
  command(page, BTN_DEFAULT);
  EXPECT_EQ(textOf(page, SIG_SIGNATURE), "");
  EXPECT_EQ(textOf(page, SIG_QUOTE), ">>");
  command(page, BTN_UNDO);
  EXPECT_EQ(textOf(page, SIG_QUOTE), "＞＞");
  // The text ends in a line break to show that closing stores it unchanged, without trimming the
  // end.
  setTextOf(page, SIG_SIGNATURE, "新しい署名\r\n");
  setTextOf(page, SIG_QUOTE, "");
  window.reset();
  EXPECT_EQ(stringOf(appSettings->signature()), "新しい署名\r\n");
  EXPECT_EQ(stringOf(appSettings->quote()), "");  // an empty quote mark is stored as it is
}

// The type and the name are held back until the next start, while the extension on the same page
// applies at once. The test needs both stages for that: appSettings right after closing, then
// again after save() and reloadSettings().
TEST_F(SettingsPagesTest, FilesPageStoresTheUploadTypeForTheNextStart) {
  writeFullProfile();  // type 2 with a fixed name
  reloadSettings();
  auto window = openWindow();
  IWindow* page = window->notebook->filesPage;
  EXPECT_TRUE(control<IRadioButton>(page, FILES_FIXED).isSelected());
  EXPECT_TRUE(WinIsWindowEnabled(item(page, FILES_UPLOAD_NAME)));
  EXPECT_EQ(textOf(page, FILES_UPLOAD_NAME), "up/REPLY.TXT");
  // The first entry spells out std::pair so that the list's element type can be deduced; the plain
  // braces after it convert to that type.
  for (auto [id, text] : {std::pair{FILES_LOG_EXTENSION, "LOG"}, {FILES_UPLOAD_EXTENSION, "UPL"},
                          {FILES_MESSAGE_EXTENSION, "MSG"}, {FILES_ALL_EXTENSION, "ALL"}})
    EXPECT_EQ(textOf(page, id), text);
  // Brings the page to the front before the mouse clicks below. Tests that send commands straight
  // to a page do without this.
  showPage(*window, page);
  // The user's choice of "自動" disables the name, which keeps its text; "固定" enables it.
  ASSERT_TRUE(pm::automation::click(item(page, FILES_AUTOMATIC)));
  // The state is polled because the window need not have handled the click by the time click()
  // returns.
  EXPECT_TRUE(pm::automation::waitUntil([&] { return !WinIsWindowEnabled(item(page, FILES_UPLOAD_NAME)); }, 3000));
  ASSERT_TRUE(pm::automation::click(item(page, FILES_FIXED)));
  EXPECT_TRUE(pm::automation::waitUntil([&] { return WinIsWindowEnabled(item(page, FILES_UPLOAD_NAME)); }, 3000));
  // Leaves "自動" selected at closing, so the type goes from the stored 2 to automatic while the
  // name field still holds its text.
  ASSERT_TRUE(pm::automation::click(item(page, FILES_AUTOMATIC)));
  pump();
  EXPECT_EQ(textOf(page, FILES_UPLOAD_NAME), "up/REPLY.TXT");
  setTextOf(page, FILES_UPLOAD_EXTENSION, "");
  window.reset();
  // This run goes on with the type and name it started with; the next start has the new ones.
  EXPECT_EQ(appSettings->uploadType(), UPLOAD_FIXED);
  // The emptied extension is already in effect here, unlike the type checked just above. Empty is
  // a value of its own and is not replaced by "TXT".
  EXPECT_EQ(stringOf(appSettings->uploadExtension()), "");
  appSettings->save();
  reloadSettings();
  EXPECT_EQ(appSettings->uploadType(), UPLOAD_AUTOMATIC);
  // The name outlives the switch to automatic, so choosing "固定" later finds it again.
  EXPECT_EQ(stringOf(appSettings->uploadName()), "up/REPLY.TXT");
}

TEST_F(SettingsPagesTest, FilesPageDefaults) {
  writeFullProfile();
  reloadSettings();
  auto window = openWindow();
  IWindow* page = window->notebook->filesPage;
  command(page, BTN_DEFAULT);
  EXPECT_EQ(textOf(page, FILES_UPLOAD_NAME), "");
  EXPECT_FALSE(WinIsWindowEnabled(item(page, FILES_UPLOAD_NAME)));
  EXPECT_TRUE(control<IRadioButton>(page, FILES_AUTOMATIC).isSelected());
  // The same four extensions that AppSettings loads when the file is missing.
  for (auto [id, text] : {std::pair{FILES_LOG_EXTENSION, "DOC"}, {FILES_UPLOAD_EXTENSION, "TXT"},
                          {FILES_MESSAGE_EXTENSION, "TXT"}, {FILES_ALL_EXTENSION, "DOC"}})
    EXPECT_EQ(textOf(page, id), text);
  command(page, BTN_UNDO);
  EXPECT_TRUE(control<IRadioButton>(page, FILES_FIXED).isSelected());
  EXPECT_EQ(textOf(page, FILES_LOG_EXTENSION), "LOG");
}

TEST_F(SettingsPagesTest, FilesPageBrowsesForTheUploadFile) {
  appSettings->setUploadDirectory("up/");
  appSettings->setUploadExtension("TXT");
  auto window = openWindow();
  // Keeps the page's own type, as browseUploadFile() is called on it below; the other tests get by
  // with IWindow*.
  auto* page = window->notebook->filesPage;
  // An empty name starts in the upload directory with the upload extension.
  pm::automation::answerFileDialog("up/NEW.TXT");
  // The answer must be queued before this call, because the modal dialog opens inside it. This
  // goes through the button's command, the second time through the method directly.
  command(page, BTN_BROWSE);
  EXPECT_EQ(textOf(page, FILES_UPLOAD_NAME), "up/NEW.TXT");
  // A name starts there; Cancel changes nothing.
  pm::automation::cancelFileDialog();
  page->browseUploadFile();
  EXPECT_EQ(textOf(page, FILES_UPLOAD_NAME), "up/NEW.TXT");
  auto shown = pm::automation::shownModals();
  // Fatal on a mismatch, since the lines below index into the list. The cancelled dialog counts
  // too.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "up/*.TXT");
  EXPECT_EQ(shown[1].text, "up/NEW.TXT");
  EXPECT_EQ(shown[0].owner, page->handle());
}

// The list has three items, so a stored 7 selects nothing. Closing must then leave the 7 alone
// instead of storing IListBox::notFound over it, whereas 0 and 2 are selected and stored back
// unchanged.
TEST_F(SettingsPagesTest, TitleListPageKeepsASortIndexThatNamesNoItem) {
  struct Case {
    long stored, selected, storedAfter;
  } cases[] = {{2, 2, 2}, {0, 0, 0}, {7, IListBox::notFound, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    appSettings->setListSort(c.stored);
    appSettings->setListText("%M %T");
    auto window = openWindow();
    IWindow* page = window->notebook->titleListPage;
    IListBox& sort = control<IListBox>(page, TITLE_LIST_SORT);
    ASSERT_EQ(sort.count(), 3u);
    EXPECT_EQ(sort.itemText(1), "Message No.");
    EXPECT_EQ(sort.selection(), c.selected);
    EXPECT_EQ(textOf(page, TITLE_LIST_TEXT), "%M %T");
    EXPECT_FALSE(WinIsWindowVisible(item(page, TITLE_LIST_SORT)));  // never shown
    window.reset();
    EXPECT_EQ(appSettings->listSort(), c.storedAfter);
  }
  // The defaults, stored.
  auto window = openWindow();
  // The loop ended with sort 7 and text "%M %T", so both values checked below have to come from
  // the button, not from what was there before.
  command(window->notebook->titleListPage, BTN_DEFAULT);
  window.reset();
  EXPECT_EQ(stringOf(appSettings->listText()), "%M : %I : %T");
  EXPECT_EQ(appSettings->listSort(), 0);
}

// Directory entries react to the keyboard focus: leaving one completes its text, and browsing
// fills the one that has it. The fixture therefore brings the page to the front and moves the
// focus with focus(), which the tests use as their main input.
class DirectoryPageTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    appSettings->setUploadDirectory("up/");
    window = openWindow();
    page = window->notebook->directoryPage;
    showPage(*window, page);
  }
  // The window goes first because its pages write to appSettings as they are destroyed. Resetting
  // it a second time, after a test has already closed it, does nothing.
  void TearDown() override {
    window.reset();
    SettingsWindowTest::TearDown();
  }
  // The messages are pumped so that the entry losing the focus has completed its text before the
  // caller reads it.
  void focus(unsigned long id) {
    WinSetFocus(HWND_DESKTOP, item(page, id));
    pump();
  }
  std::unique_ptr<SettingsWindow> window;
  // Belongs to the window and must not be used after window.reset(); from then on the tests read
  // appSettings instead.
  DirectoryPage* page = nullptr;
};

// Each focus() call does two jobs: it leaves the entry edited before and enters the next one.
// Setting the text does not add the separator by itself, so every check follows a move away from
// the entry.
TEST_F(DirectoryPageTest, AnEntryThatLosesTheFocusEndsInTheSeparator) {
  focus(DIR_DOWNLOAD);
  setTextOf(page, DIR_DOWNLOAD, "logs");
  focus(DIR_UPLOAD);
  EXPECT_EQ(textOf(page, DIR_DOWNLOAD), "logs/");
  focus(DIR_MESSAGE);
  EXPECT_EQ(textOf(page, DIR_UPLOAD), "up/");  // already ends in it
  setTextOf(page, DIR_MESSAGE, "メッセージ");    // a double-byte last character
  focus(DIR_ALL_SAVE);
  EXPECT_EQ(textOf(page, DIR_MESSAGE), "メッセージ/");
  focus(DIR_DOWNLOAD);
  EXPECT_EQ(textOf(page, DIR_ALL_SAVE), "");  // an empty entry stays empty
  // The focus is on the download entry, which already reads "logs/"; closing stores it without a
  // second separator.
  window.reset();
  EXPECT_EQ(stringOf(appSettings->downloadDirectory()), "logs/");
  EXPECT_EQ(stringOf(appSettings->messageDirectory()), "メッセージ/");
  EXPECT_EQ(stringOf(appSettings->allSaveDirectory()), "");
}

// The entry with the focus decides the dialog's title, its starting pattern and where the result
// goes. The chosen name is cut after its last separator, so "up/old/A.TXT" becomes "up/old/".
TEST_F(DirectoryPageTest, BrowseTakesTheDirectoryOfTheChosenFile) {
  focus(DIR_UPLOAD);
  pm::automation::answerFileDialog("up/old/A.TXT");
  // The button takes no focus when clicked, so the entry keeps it.
  ASSERT_TRUE(pm::automation::click(item(page, BTN_BROWSE)));
  EXPECT_TRUE(pm::automation::waitUntil([&] { return textOf(page, DIR_UPLOAD) == "up/old/"; }, 3000));
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "アップロード・ディレクトリ");
  EXPECT_EQ(shown[0].text, "up/*.*");

  focus(DIR_DOWNLOAD);
  pm::automation::cancelFileDialog();
  page->browseDirectory();
  EXPECT_EQ(textOf(page, DIR_DOWNLOAD), "");
  // With no separator there is nothing to take, so the entry is left as it was, just as after
  // Cancel.
  pm::automation::answerFileDialog("A.TXT");  // no directory in the name
  page->browseDirectory();
  EXPECT_EQ(textOf(page, DIR_DOWNLOAD), "");
  shown = pm::automation::shownModals();
  // One dialog from the click and two from the direct calls. The cancelled one started from an
  // empty entry, hence the bare "*.*" with no directory before it.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].title, "ダウンロード・ディレクトリ");
  EXPECT_EQ(shown[1].text, "*.*");

  // With the focus on the button itself (reached by keyboard) nothing opens.
  focus(BTN_BROWSE);
  // The button is not a directory entry, so there is no target to fill. The count staying at 3
  // shows that no dialog was opened.
  page->browseDirectory();
  EXPECT_EQ(pm::automation::shownModals().size(), 3u);
}

TEST_F(DirectoryPageTest, DefaultsAreEmptyAndStoredSo) {
  command(page, BTN_DEFAULT);
  for (unsigned long id : {DIR_DOWNLOAD, DIR_UPLOAD, DIR_MESSAGE, DIR_ALL_SAVE})
    EXPECT_EQ(textOf(page, id), "");
  command(page, BTN_UNDO);
  EXPECT_EQ(textOf(page, DIR_UPLOAD), "up/");
  // Pressed again after Undo, so the empty text has to replace the "up/" from SetUp when the
  // window closes.
  command(page, BTN_DEFAULT);
  window.reset();
  EXPECT_EQ(stringOf(appSettings->uploadDirectory()), "");
}

}  // namespace
