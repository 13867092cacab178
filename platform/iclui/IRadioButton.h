// IRadioButton: one radio button of a group; selecting it deselects the others of its group.
#pragma once

#include "platform/iclui/IControl.h"

class IRadioButton : public IControl {
 public:
  IRadioButton(unsigned long id, IWindow* parent);
  ~IRadioButton() override;

  IRadioButton& select();
  bool isSelected() const;
  // 0-based index of the selected button of this button's group, -1 when none is.
  long selectedIndex() const;
};
