/*
 * Shows the footer of whichever service is selected and lets a double click edit it. The list is
 * filled once, by the constructor, and each selection then reads its footer afresh from bbsProfile
 * through showFooterOf. After an edit that ended with 1 the footer alone is read again; the list
 * of services stays as it was.
 */
#include "reader/FooterPage.h"

#include "platform/iclui/IListBox.h"
#include "platform/iclui/IMultiLineEdit.h"
#include "reader/BBSProfile.h"
#include "reader/FooterOptionDialog.h"
#include "reader/References.h"
#include "reader/SettingsPage.h"

FooterPage::FooterPage(IWindow* notebook)
    : IFrameWindow(DLG_FOOTER_PAGE, notebook, notebook),
      bbsList(controlOf<IListBox>(FTR_BBS_LIST, this)),
      footerText(controlOf<IMultiLineEdit>(FTR_TEXT, this)) {
  footerText->disableDataUpdate();
  ICommandHandler::handleEventsFor(this);
  IMouseClickHandler::handleEventsFor(this);
  ISelectHandler::handleEventsFor(this);
  fill();
}

FooterPage::~FooterPage() {}

// getFooter leaves its text alone for an empty service, or one without a footer, so the fresh
// local is what clears the previous service's footer from the view. A failed read also shows "".
void FooterPage::showFooterOf(const IString& service) {
  IString footer;
  runShowingFailure([&] { bbsProfile->getFooter(service, footer); });
  footerText->setText(footer);
}

void FooterPage::fill() {
  bbsList->removeAll();
  // listBBSNames appends, hence the removeAll before it. A failed read and an empty profile end
  // alike, with no footer text; past this test item 0 exists.
  if (!runShowingFailure([&] { bbsProfile->listBBSNames(*bbsList); }) || bbsList->isEmpty()) {
    footerText->removeAll();
    return;
  }
  bbsList->select(0);
  showFooterOf(bbsList->itemText(0));
}

void FooterPage::editFooter() {
  long index = bbsList->selection();
  if (index == IListBox::notFound) return;
  IString service = bbsList->itemText(index), footer;
  // A failed read must stop here: the dialog would otherwise open with an empty text, and OK would
  // store that over the footer.
  if (!runShowingFailure([&] { bbsProfile->getFooter(service, footer); })) return;
  FooterOptionDialog dialog(this, &footer, &service);
  if (dialog.showModally() != DID_OK) return;
  // The service still selected here, whatever name the dialog saved under.
  index = bbsList->selection();
  if (index != IListBox::notFound) showFooterOf(bbsList->itemText(index));
}

bool FooterPage::command(ICommandEvent& event) {
  switch (event.commandId()) {
    case BTN_HELP:
      showSettingsHelp(PANEL_FOOTER_PAGE);
      return true;
    case BTN_NEW:
      return true;
    default:
      return false;
  }
}

bool FooterPage::mouseClicked(IMouseClickEvent& event) {
  if (event.mouseButton() == IMouseClickEvent::button1 &&
      event.mouseAction() == IMouseClickEvent::doubleClick)
    editFooter();
  // False even after the dialog has run, so the click still goes on to its normal handling.
  return false;
}

bool FooterPage::selected(IControlEvent& event) {
  if (event.controlId() == FTR_BBS_LIST) {
    long index = bbsList->selection();
    showFooterOf(index == IListBox::notFound ? IString() : bbsList->itemText(index));
  }
  return false;
}
