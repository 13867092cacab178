// IPopUpMenu: a pop-up menu from a menu resource; the commands of its items go to its owner.
#pragma once

#include "platform/iclui/IMenu.h"

class IPopUpMenu : public IMenu {
 public:
  IPopUpMenu(unsigned long resourceId, IWindow* owner);
  ~IPopUpMenu() override;

  // Shows the menu at position, in the coordinates of relativeTo (the owner when null), and
  // returns at once; the chosen item's command is posted to the owner.
  IPopUpMenu& show(const IPoint& position, const IWindow* relativeTo = nullptr);

 private:
  HWND owner_;
};
