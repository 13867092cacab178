/*
 * Keeps two dependent lists: selecting a service refills the options from bbsProfile. Creating and
 * editing both go through runOptionDialog, which rebuilds the lists after a dialog that ended with
 * 1 and then restores the selection by name, since positions may have shifted.
 */
#include "reader/HeaderPage.h"

#include "platform/iclui/IListBox.h"
#include "reader/BBSProfile.h"
#include "reader/HeaderOptionDialog.h"
#include "reader/References.h"
#include "reader/SettingsPage.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"

HeaderPage::HeaderPage(IWindow* notebook)
    : IFrameWindow(DLG_HEADER_PAGE, notebook, notebook),
      bbsList(controlOf<IListBox>(HDR_BBS_LIST, this)),
      optionList(controlOf<IListBox>(HDR_OPTION_LIST, this)) {
  ICommandHandler::handleEventsFor(this);
  ISelectHandler::handleEventsFor(this);
  fillBBSList();
}

HeaderPage::~HeaderPage() {}

IString HeaderPage::selectedText(const IListBox* list) {
  long index = list->selection();
  return index == IListBox::notFound ? IString() : list->itemText(index);
}

void HeaderPage::fillBBSList() {
  bbsList->removeAll();
  // When the services cannot be read the options go too, as they would belong to a service no
  // longer listed.
  if (!runShowingFailure([&] { bbsProfile->listBBSNames(*bbsList); })) {
    optionList->removeAll();
    return;
  }
  if (!bbsList->isEmpty()) bbsList->select(0);
  fillOptionList();
}

void HeaderPage::fillOptionList() {
  // listHeaders appends to what is there, so without this the options of the former service would
  // remain.
  optionList->removeAll();
  if (bbsList->selection() != IListBox::notFound)
    runShowingFailure([&] { bbsProfile->listHeaders(selectedText(bbsList), *optionList); });
  if (!optionList->isEmpty()) optionList->select(0);
}

void HeaderPage::runOptionDialog(const IString* text, const IString* option,
                                 const IString* service) {
  // Taken before the dialog, because fillBBSList moves both selections to item 0.
  IString oldService = selectedText(bbsList), oldOption = selectedText(optionList);
  HeaderOptionDialog dialog(this, text, option, service);
  if (dialog.showModally() != DID_OK) return;
  fillBBSList();
  reselect(oldService, oldOption);
}

void HeaderPage::newOption() { runOptionDialog(nullptr, nullptr, nullptr); }

void HeaderPage::editOption() {
  IString service = selectedText(bbsList), option = selectedText(optionList), text;
  // With no option selected getHeader does nothing and the dialog opens with an empty template.
  // After a failed read it must not open, or OK could overwrite the stored template with an empty
  // one.
  if (!runShowingFailure([&] { bbsProfile->getHeader(service, option, text); })) return;
  runOptionDialog(&text, &option, &service);
}

// The service has to be selected first, since the option is searched for in that service's list.
// If option "A" was deleted but its service is still listed, the service is selected again with
// its first option; if the service has gone as well, the first service is taken.
void HeaderPage::reselect(const IString& service, const IString& option) {
  long at = bbsList->locateText(service);
  if (at != IListBox::notFound) {
    bbsList->select(at);  // refills the options through selected
    long optionAt = optionList->locateText(option);
    if (optionAt != IListBox::notFound) optionList->select(optionAt);
    else if (!optionList->isEmpty()) optionList->select(0);
  } else if (!bbsList->isEmpty()) {
    bbsList->select(0);
    if (!optionList->isEmpty()) optionList->select(0);
  }
}

bool HeaderPage::command(ICommandEvent& event) {
  switch (event.commandId()) {
    case BTN_HELP:
      showSettingsHelp(PANEL_HEADER_PAGE);
      return true;
    case BTN_NEW:
      newOption();
      return true;
    default:
      return false;
  }
}

bool HeaderPage::selected(IControlEvent& event) {
  // Selections in the option list change nothing else on the page, so they are left to the base
  // class.
  if (event.controlId() != HDR_BBS_LIST) return ISelectHandler::selected(event);
  fillOptionList();
  return false;
}

bool HeaderPage::enter(IControlEvent& event) {
  // Enter on a service is accepted without effect; controls other than the two lists go to the
  // base class.
  if (event.controlId() == HDR_OPTION_LIST) editOption();
  else if (event.controlId() != HDR_BBS_LIST) return ISelectHandler::enter(event);
  return false;
}
