// BBSSelectDialog: the modal choice of the online service whose log layout a split applies.
// Built, filled and run on the split worker, owned by the main window; OK or a double click on
// a name ends it with 1.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IListBox.h"
#include "platform/iclui/IMouseClickHandler.h"

class BBSSelectDialog : public IFrameWindow, public ICommandHandler, public IMouseClickHandler {
 public:
  explicit BBSSelectDialog(IWindow* owner);
  ~BBSSelectDialog() override;

  // Appends name to the list, selecting it when select is true.
  virtual BBSSelectDialog& addName(const IString& name, bool select);
  // The first selected item's index (-1 when none) and its text in name ("" when none).
  virtual long selectedName(IString& name);

 protected:
  bool command(ICommandEvent& event) override;
  bool mouseClicked(IMouseClickEvent& event) override;

 private:
  IListBox nameList;
  IString selection;
};
