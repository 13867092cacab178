// HeaderSelectDialog: the modal choice of a header template for a new reply, listing the
// templates stored for one service. The button, Enter or a double click on a name end it
// with 1; the system menu's Close with 2.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IListBox.h"
#include "platform/iclui/ISelectHandler.h"

class HeaderSelectDialog : public IFrameWindow, public ICommandHandler, public ISelectHandler {
 public:
  // Lists the template names of service in ascending order, the first one selected.
  HeaderSelectDialog(IWindow* owner, const IString& service);
  ~HeaderSelectDialog() override;

  // The first selected item's index (-1 when none) and its text in name ("" when none).
  virtual long selectedHeader(IString& name);

 protected:
  bool command(ICommandEvent& event) override;
  bool enter(IControlEvent& event) override;

 private:
  IListBox headerList;
  IString selection;
};
