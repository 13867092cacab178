/*
 * Builds the settings notebook with its seven tabbed pages. The constructor calls one add method
 * per page; each creates its page as a child of the notebook, keeps the pointer and passes the
 * page to append. Since append inserts at the end, the order of those calls is the order of the
 * tabs. The tab size is worked out last, from the notebook's own font.
 */
#include "reader/SettingsNotebook.h"

#include "platform/iclui/IFont.h"
#include "reader/DirectoryPage.h"
#include "reader/FilesPage.h"
#include "reader/FooterPage.h"
#include "reader/FormatPage.h"
#include "reader/HeaderPage.h"
#include "reader/References.h"
#include "reader/SignaturePage.h"
#include "reader/TitleListPage.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"

SettingsNotebook::SettingsNotebook(IWindow* settingsWindow)
    : INotebook(WID_SETTINGS_NOTEBOOK, settingsWindow, settingsWindow, IRectangle(),
                WS_VISIBLE | spiralBinding),
      formatPage(nullptr), signaturePage(nullptr), filesPage(nullptr), headerPage(nullptr),
      footerPage(nullptr), titleListPage(nullptr), directoryPage(nullptr) {
  setColor(pageBackground, IColor(IColor::paleGray));
  setColor(majorTabBackground, IColor(IColor::paleGray));
  setAutoDeleteObject();
  addFormatPage();
  addDirectoryPage();
  addFilesPage();
  addTitleListPage();
  addHeaderPage();
  addFooterPage();
  addSignaturePage();
  IFont font(this);
  setMajorTabSize(majorTabSize(ISize(font.avgCharWidth(), font.maxCharHeight())));
}

// There is nothing to delete here: append marks each page to be deleted with its window, and the
// page pointers do not own.
SettingsNotebook::~SettingsNotebook() {}

// Gives room for eight average characters across and one line down, each enlarged by half. A
// character of 8 by 16 gives 96 by 24; one of 7 by 15 gives 84 by 22, as the cast drops the
// fraction of 22.5.
ISize SettingsNotebook::majorTabSize(const ISize& characterSize) {
  double width = characterSize.width() * 8 * 1.5, height = characterSize.height() * 1.5;
  return ISize(ISize::Coord(width), ISize::Coord(height));
}

ISize SettingsNotebook::minimumSize() const { return calcMinimumSize(); }

void SettingsNotebook::append(IWindow* page, const IString& tabText) {
  // From here on the page belongs to its window, so the caller must not delete it.
  page->setAutoDeleteObject();
  insertPageInfo(PageSettings(PageSettings::majorTab).setTabText(tabText), page, atEnd);
}

void SettingsNotebook::addFormatPage() {
  formatPage = new FormatPage(this);
  append(formatPage, resourceLibrary.loadText(IDS_TAB_FORMAT));
}

void SettingsNotebook::addDirectoryPage() {
  directoryPage = new DirectoryPage(this);
  append(directoryPage, resourceLibrary.loadText(IDS_TAB_DIRECTORY));
}

void SettingsNotebook::addFilesPage() {
  filesPage = new FilesPage(this);
  append(filesPage, resourceLibrary.loadText(IDS_TAB_FILES));
}

void SettingsNotebook::addTitleListPage() {
  titleListPage = new TitleListPage(this);
  append(titleListPage, resourceLibrary.loadText(IDS_TAB_TITLE_LIST));
}

void SettingsNotebook::addHeaderPage() {
  headerPage = new HeaderPage(this);
  append(headerPage, resourceLibrary.loadText(IDS_TAB_HEADER));
}

void SettingsNotebook::addFooterPage() {
  footerPage = new FooterPage(this);
  append(footerPage, "フッタ");  // no string of its own
}

void SettingsNotebook::addSignaturePage() {
  signaturePage = new SignaturePage(this);
  append(signaturePage, resourceLibrary.loadText(IDS_TAB_SIGNATURE));
}
