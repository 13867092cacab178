/*
 * Edits one header template, which is addressed by service and option name together. The
 * constructor copies in whatever texts the caller has, and save and remove read both names from
 * the controls again, so they act on what is shown at that moment and not on what the dialog was
 * opened with.
 */
#include "reader/HeaderOptionDialog.h"

#include "platform/iclui/IComboBox.h"
#include "platform/iclui/IEntryField.h"
#include "platform/iclui/IMultiLineEdit.h"
#include "reader/BBSProfile.h"
#include "reader/References.h"
#include "reader/SettingsPage.h"
#include "resources/dialogs_settings.h"

HeaderOptionDialog::HeaderOptionDialog(IWindow* owner, const IString* headerTemplate,
                                       const IString* optionName, const IString* bbsName)
    : IFrameWindow(DLG_HEADER_OPTION, owner),
      headerText(controlOf<IMultiLineEdit>(OPT_HEADER_TEXT, this)),
      optionEntry(controlOf<IEntryField>(OPT_OPTION_NAME, this)),
      bbsCombo(controlOf<IComboBox>(OPT_BBS, this)) {
  fillServiceBox(*bbsCombo, bbsName);
  if (optionName) optionEntry->setText(*optionName);
  if (headerTemplate) headerText->setText(*headerTemplate);
  ICommandHandler::handleEventsFor(this);
}

HeaderOptionDialog::~HeaderOptionDialog() {}

// A profile that cannot be written keeps the dialog open with what was typed.
void HeaderOptionDialog::save() {
  // setHeader returns silently when either name is empty, which counts as success here and closes
  // the dialog. A changed option name stores a second template under the new name; the old one
  // stays.
  if (runShowingFailure([&] {
        bbsProfile->setHeader(bbsCombo->text(), optionEntry->text(), headerText->text());
      }))
    dismiss(DID_OK);
}

void HeaderOptionDialog::remove() {
  IString service = bbsCombo->text(), option = optionEntry->text();
  // Declining the question, for one, makes the condition false without reaching deleteHeader, and
  // the dialog ends with 1. A failed deletion makes all of it true and keeps the dialog open.
  if (!service.isEmpty() && !option.isEmpty() &&
      confirmDelete(this, "BBS = " + service + ",  Option = " + option + "を削除します") &&
      !runShowingFailure([&] { bbsProfile->deleteHeader(service, option); }))
    return;
  dismiss(DID_OK);
}

bool HeaderOptionDialog::command(ICommandEvent& event) {
  return optionDialogCommand(*this, event.commandId());
}
