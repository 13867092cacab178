// ICheckBox and IRadioButton: a check box, and a radio button of a group (exactly one of a
// group's radio buttons is selected).
#pragma once

#include "platform/iclui/IControl.h"

class ICheckBox : public IControl {
 public:
  ICheckBox(unsigned long id, IWindow* parent);
  ~ICheckBox() override;

  ICheckBox& select(bool select = true);
  ICheckBox& deselect() { return select(false); }
  bool isSelected() const;
};
