/*
 * Moves the signature and the quote mark between AppSettings and two controls: load fills them
 * when the page is built and again on Undo, and closed writes them back.
 */
#include "reader/SignaturePage.h"

#include "platform/iclui/IEntryField.h"
#include "platform/iclui/IMultiLineEdit.h"
#include "reader/AppSettings.h"
#include "reader/References.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"

SignaturePage::SignaturePage(IWindow* notebook)
    : SettingsPage(DLG_SIGNATURE_PAGE, notebook, PANEL_SIGNATURE_PAGE),
      signature(controlOf<IMultiLineEdit>(SIG_SIGNATURE, this)),
      quote(controlOf<IEntryField>(SIG_QUOTE, this)) {
  load();
}

SignaturePage::~SignaturePage() {}

void SignaturePage::load() {
  signature->setText(appSettings->signature());
  quote->setText(appSettings->quote());
}

void SignaturePage::setDefaults() {
  signature->removeAll();
  quote->setText(">>");
}

// Stores whatever the controls hold, including edits made before Cancel, which only hides the
// page.
bool SignaturePage::closed(IFrameEvent& event) {
  appSettings->setSignature(signature->text());
  appSettings->setQuote(quote->text());
  return IFrameHandler::closed(event);
}
