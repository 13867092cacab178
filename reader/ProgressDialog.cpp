/*
 * Puts a text line and a percent scale into a frame and turns the Cancel command into a flag for
 * the worker; the setters forward to the child controls.
 */
#include "reader/ProgressDialog.h"

#include "platform/iclui/IProgressIndicator.h"
#include "platform/iclui/IStaticText.h"
#include "resources/dialogs_document.h"

namespace {

enum : unsigned long { cancelButton = 2, lastTick = 99 };

}  // namespace

ProgressDialog::ProgressDialog(IWindow* owner)
    : IFrameWindow(DLG_PROGRESS, owner), cancelled(0), textLine(nullptr), indicator(nullptr) {
  handleEventsFor(this);
  textLine = new IStaticText(ID_PROGRESS_TEXT, this);
  textLine->setAutoDeleteObject();
  indicator = new IProgressIndicator(ID_PROGRESS_INDICATOR, this);
  indicator->setAutoDeleteObject();
  indicator->setTickText(0, "0%");
  indicator->setTickText(50, "50%");
  // The ticks run from 0 to 99, so the last one carries the 100% label.
  indicator->setTickText(lastTick, "100%");
  hide();
  setAutoDeleteObject();
}

ProgressDialog::~ProgressDialog() { stopHandlingEventsFor(this); }

ProgressDialog& ProgressDialog::setTitle(const IString& title) {
  IWindow::setText(title);
  return *this;
}

ProgressDialog& ProgressDialog::setText(const IString& text) {
  textLine->setText(text);
  return *this;
}

bool ProgressDialog::setProgress(unsigned long percent) {
  // percent is unsigned, so a negative argument arrives as a huge value and is refused too.
  if (percent > lastTick) return false;
  indicator->moveArmToTick(percent);
  return true;
}

bool ProgressDialog::command(ICommandEvent& event) {
  if (event.commandId() == cancelButton) cancelled = 1;
  return false;
}
