/*
 * Builds, for each settings-window test, the surroundings that the window expects, and takes them
 * down again. SetUp enters a scratch directory, writes a small help library there, creates the
 * objects and points the program-wide references at them; the fixture owns the objects and the
 * references only borrow them. Tests then open a window, directly or through runModally, and reach
 * its controls by page and id. TearDown clears each reference before destroying its object and
 * leaves the directory last.
 */
#include "reader/tests/settings_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/iclui/ICurrentApplication.h"
#include "platform/pm/resourceregistry.h"
#include "reader/References.h"
#include "resources/programResources.h"

std::string stringOf(const IString& text) { return std::string(text, text.length()); }

std::string fileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

namespace {
// One panel for each page and for the option dialogs.
const char kHelpLibrary[] =
    "KAPOHELP 1\n"
    ":panel 110 設定\n設定の窓です。\n"
    ":panel 2110 整形\n整形の頁\n:panel 2120 署名他\n署名の頁\n:panel 2130 ファイル\nファイルの頁\n"
    ":panel 2140 ヘッダ\nヘッダの頁\n:panel 2150 表題リスト\n表題の頁\n"
    ":panel 2160 ディレクトリ\nディレクトリの頁\n:panel 2170 フッタ\nフッタの頁\n"
    ":panel 3030 オプション\nオプションの設定\n";
}  // namespace

void SettingsWindowTest::SetUpTestSuite() {
  registerResourceSet(0, &programResources());  // as the entry function does
  ICurrentApplication::current();
}

void SettingsWindowTest::SetUp() {
  // Answers and shown modals are kept program-wide, so what an earlier test left there is dropped
  // first.
  pm::automation::clearAnswers();
  pm::automation::clearShownModals();
  // Entered before any file is made, because the names used below are relative to the current
  // directory.
  ASSERT_TRUE(scratch_.enter("kapo-settings-window"));
  std::FILE* f = std::fopen("KAPO.HLP", "w");
  ASSERT_TRUE(f);
  std::fputs(kHelpLibrary, f);
  std::fclose(f);

  owner_ = std::make_unique<IFrameWindow>(0x7100, IFrameWindow::defaultStyle());
  settings_ = std::make_unique<AppSettings>();
  // The directory is still without a "KAPO.INI", so the test starts from the defaults.
  settings_->load();
  appSettings = settings_.get();
  profile_ = std::make_unique<BBSProfile>();
  profile_->setName("NIFTY");
  bbsProfile = profile_.get();
  help_ = std::make_unique<IHelpWindow>(HELP_TABLE_MAIN);
  help_->addLibraries("KAPO.HLP");
  helpWindow = help_.get();
}

void SettingsWindowTest::TearDown() {
  // An answer still queued means that a dialog or box the test expected did not open.
  EXPECT_EQ(pm::automation::pendingAnswers(), 0u) << "an answer was queued for nothing";
  pm::automation::clearAnswers();
  helpWindow = nullptr;
  help_.reset();
  bbsProfile = nullptr;
  profile_.reset();
  appSettings = nullptr;
  settings_.reset();
  owner_.reset();
  pump();
  scratch_.leave();
}

// Works on its own AppSettings, so appSettings does not show these values until reloadSettings().
void SettingsWindowTest::writeFullProfile() {
  AppSettings s;
  s.load();
  s.setQuote("＞＞");
  s.setSignature("署名の一行目\r\n二行目");
  s.setUploadType(UPLOAD_FIXED);
  s.setUploadName("up/REPLY.TXT");
  s.setUploadExtension("UPL");
  s.setLogExtension("LOG");
  s.setMessageSaveExtension("MSG");
  s.setAllSaveExtension("ALL");
  s.setUploadDirectory("up/");
  s.setDownloadDirectory("logs/");
  s.setMessageDirectory("msg/");
  s.setAllSaveDirectory("all/");
  s.setListText("%M %T");
  s.setListSort(2);
  s.setFormatOptions(FormatOptions(4, 2, 4, 72, 1, "。、"));
  for (auto setter : {&AppSettings::setMainWindowRect, &AppSettings::setMessageWindowRect,
                      &AppSettings::setReplyWindowRect, &AppSettings::setPrintWindowRect})
    (s.*setter)(IRectangle(10, 20, 410, 320));
  s.save();
}

void SettingsWindowTest::reloadSettings() {
  settings_ = std::make_unique<AppSettings>();
  settings_->load();
  appSettings = settings_.get();
}

std::unique_ptr<SettingsWindow> SettingsWindowTest::openWindow() {
  return std::make_unique<SettingsWindow>(owner_.get());
}

unsigned long SettingsWindowTest::runModally(const std::function<void(SettingsWindow&)>& script) {
  auto window = openWindow();
  SettingsWindow* shown = window.get();
  // Queued before showModally, whose modal loop runs it. The lambda holds a plain pointer because
  // the unique_ptr cannot be copied into it.
  pm::automation::answerDialog([shown, script](HWND) { script(*shown); });
  unsigned long result = window->showModally();
  // Destroyed before returning, so the caller's checks also see what closing the window does.
  window.reset();
  return result;
}

void SettingsWindowTest::command(IWindow* page, unsigned long id) {
  page->sendEvent(WM_COMMAND, id, IEventParameter((unsigned short)CMDSRC_PUSHBUTTON, 0));
}

HWND SettingsWindowTest::item(IWindow* page, unsigned long id) {
  return WinWindowFromID(page->handle(), id);
}

IString SettingsWindowTest::textOf(IWindow* page, unsigned long id) {
  // Holds 1,023 bytes and the terminating zero; a longer text comes back cut.
  char buffer[1024] = {};
  WinQueryWindowText(item(page, id), sizeof buffer, buffer);
  return IString(buffer);
}

void SettingsWindowTest::setTextOf(IWindow* page, unsigned long id, const char* text) {
  WinSetWindowText(item(page, id), text);
}

void SettingsWindowTest::showPage(SettingsWindow& window, IWindow* page) {
  window.show();
  SettingsNotebook* book = window.notebook;
  // An id of 0 ends the walk through the pages.
  for (unsigned long id = book->firstPage(); id; id = book->nextPage(id))
    if (book->pageWindow(id) == page) book->turnToPage(id);
  pump(50);
}
