/*
 * Edits the footer of one service. The constructor presets the service box and the text, command
 * passes the button's id to optionDialogCommand, and save and remove go through bbsProfile
 * straight to the profile.
 */
#include "reader/FooterOptionDialog.h"

#include "platform/iclui/IComboBox.h"
#include "platform/iclui/IMultiLineEdit.h"
#include "reader/BBSProfile.h"
#include "reader/References.h"
#include "reader/SettingsPage.h"
#include "resources/dialogs_settings.h"

FooterOptionDialog::FooterOptionDialog(IWindow* owner, const IString* footer,
                                       const IString* bbsName)
    : IFrameWindow(DLG_FOOTER_OPTION, owner),
      footerText(controlOf<IMultiLineEdit>(FOPT_FOOTER_TEXT, this)),
      bbsCombo(controlOf<IComboBox>(FOPT_BBS, this)) {
  fillServiceBox(*bbsCombo, bbsName);
  if (footer) footerText->setText(*footer);
  footerText->setFocus();
  ICommandHandler::handleEventsFor(this);
}

FooterOptionDialog::~FooterOptionDialog() {}

// A profile that cannot be written keeps the dialog open with what was typed.
void FooterOptionDialog::save() {
  if (runShowingFailure([&] { bbsProfile->setFooter(bbsCombo->text(), footerText->text()); }))
    dismiss(DID_OK);
}

// A missing service name or a declined question skips the deletion and still ends with 1. Only a
// deletion that was tried and failed returns early and keeps the dialog open. The question must
// come before the deletion in the condition, as && stops at the first false.
void FooterOptionDialog::remove() {
  IString service = bbsCombo->text();
  if (!service.isEmpty() && confirmDelete(this, "BBS = " + service + "  を削除します") &&
      !runShowingFailure([&] { bbsProfile->deleteFooter(service); }))
    return;
  dismiss(DID_OK);
}

bool FooterOptionDialog::command(ICommandEvent& event) {
  return optionDialogCommand(*this, event.commandId());
}
