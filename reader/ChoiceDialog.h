// What the two choice dialogs of the document (service and header template) share: OK ends
// them with 1, and the chosen name is the list's first selected item.
#pragma once

#include "platform/iclui/ICommandEvent.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IListBox.h"

// Ends the modal dialog with 1 on OK (command 1); any other command is left alone (false).
inline bool dismissOnOk(IFrameWindow& dialog, ICommandEvent& event) {
  if (event.commandId() != DID_OK) return false;
  dialog.dismiss(DID_OK);
  return true;
}

// The first selected item's index (-1 when none); selection and name get its text, or "".
inline long chosenItem(const IListBox& list, IString& selection, IString& name) {
  const long index = list.selection();
  selection = index >= 0 ? list.itemText(static_cast<unsigned long>(index)) : IString();
  name = selection;
  return index;
}
