/*
 * Shows a modal list of names and ends with DID_OK on the OK command or a double click in the
 * list. The caller fills it through addName and, once it has ended, reads the choice through
 * selectedName.
 */
#include "reader/BBSSelectDialog.h"

#include "reader/ChoiceDialog.h"
#include "resources/dialogs_document.h"

BBSSelectDialog::BBSSelectDialog(IWindow* owner)
    : IFrameWindow(DLG_BBS_SELECT, owner), nameList(ID_BBS_LIST, this) {
  ICommandHandler::handleEventsFor(this);
  IMouseClickHandler::handleEventsFor(this);
}

BBSSelectDialog::~BBSSelectDialog() {
  IMouseClickHandler::stopHandlingEventsFor(this);
  ICommandHandler::stopHandlingEventsFor(this);
}

BBSSelectDialog& BBSSelectDialog::addName(const IString& name, bool select) {
  const unsigned long index = nameList.addAsLast(name);
  if (select) nameList.select(index);
  return *this;
}

long BBSSelectDialog::selectedName(IString& name) { return chosenItem(nameList, selection, name); }

bool BBSSelectDialog::command(ICommandEvent& event) { return dismissOnOk(*this, event); }

bool BBSSelectDialog::mouseClicked(IMouseClickEvent& event) {
  // All three tests must hold: a double click elsewhere in the dialog, or with another button, is
  // reported as not handled.
  if (event.mouseButton() != IMouseClickEvent::button1 ||
      event.mouseAction() != IMouseClickEvent::doubleClick ||
      event.windowUnderPointer() != &nameList)
    return false;
  dismiss(DID_OK);
  return true;
}
