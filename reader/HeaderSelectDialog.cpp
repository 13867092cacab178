/*
 * Lists one service's templates through bbsProfile and keeps the choice for the caller, which
 * reads it with selectedHeader after showModally has returned DID_OK. An empty service name leaves
 * the list unfilled.
 */
#include "reader/HeaderSelectDialog.h"

#include "reader/BBSProfile.h"
#include "reader/References.h"
#include "reader/ChoiceDialog.h"
#include "resources/dialogs_document.h"

HeaderSelectDialog::HeaderSelectDialog(IWindow* owner, const IString& service)
    : IFrameWindow(DLG_HEADER_SELECT, owner), headerList(ID_HEADER_LIST, this) {
  ICommandHandler::handleEventsFor(this);
  ISelectHandler::handleEventsFor(this);
  if (!service.isEmpty()) {
    headerList.removeAll();
    bbsProfile->listHeaders(service, headerList);
    // With a first item selected, OK yields a name even if the user never touches the list.
    if (headerList.count() > 0) headerList.select(0);
  }
}

HeaderSelectDialog::~HeaderSelectDialog() {
  // The handlers are detached here while headerList still exists, as members are destroyed after
  // this body.
  ISelectHandler::stopHandlingEventsFor(this);
  ICommandHandler::stopHandlingEventsFor(this);
}

long HeaderSelectDialog::selectedHeader(IString& name) { return chosenItem(headerList, selection, name); }

bool HeaderSelectDialog::command(ICommandEvent& event) { return dismissOnOk(*this, event); }

bool HeaderSelectDialog::enter(IControlEvent& event) {
  if (event.controlId() != ID_HEADER_LIST) return ISelectHandler::enter(event);
  dismiss(DID_OK);
  return false;
}
