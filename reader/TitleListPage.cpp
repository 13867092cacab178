/*
 * Edits the title list's line template and its sort choice. The constructor has to add the choices
 * before it calls load, which checks the stored sort against their count; closed stores both
 * values.
 */
#include "reader/TitleListPage.h"

#include "platform/iclui/IEntryField.h"
#include "platform/iclui/IListBox.h"
#include "reader/AppSettings.h"
#include "reader/References.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"

TitleListPage::TitleListPage(IWindow* notebook)
    : SettingsPage(DLG_TITLE_LIST_PAGE, notebook, PANEL_TITLE_LIST_PAGE),
      listTextEntry(controlOf<IEntryField>(TITLE_LIST_TEXT, this)),
      sortList(controlOf<IListBox>(TITLE_LIST_SORT, this)) {
  // The position is the stored value: 0 for None, 1 for Message No., 2 for Ref.
  for (const char* choice : {"None", "Message No.", "Ref."}) sortList->addAsLast(choice);
  load();
}

TitleListPage::~TitleListPage() {}

void TitleListPage::load() {
  listTextEntry->setText(appSettings->listText());
  long sort = appSettings->listSort();
  // A stored sort outside 0 to 2 selects nothing, and closed then leaves that stored value as it
  // is.
  if (sort >= 0 && (unsigned long)sort < sortList->count()) sortList->select(sort);
  else sortList->deselectAll();
}

void TitleListPage::setDefaults() {
  listTextEntry->setText("%M : %I : %T");
  sortList->select(0);
}

bool TitleListPage::closed(IFrameEvent& event) {
  long sort = sortList->selection();
  appSettings->setListText(listTextEntry->text());
  if (sort != IListBox::notFound) appSettings->setListSort(sort);
  return IFrameHandler::closed(event);
}
