// IMenu: a menu window (menu bar, pop-up menu, system menu): its items' check marks and whether
// they can be chosen. Items are found by id, in submenus too.
#pragma once

#include "platform/iclui/IWindow.h"

class IMenu : public IWindow {
 public:
  ~IMenu() override;

  IMenu& enableItem(unsigned long itemId, bool enable = true);
  IMenu& disableItem(unsigned long itemId) { return enableItem(itemId, false); }
  bool isItemEnabled(unsigned long itemId) const;
  IMenu& checkItem(unsigned long itemId, bool check = true);
  IMenu& uncheckItem(unsigned long itemId) { return checkItem(itemId, false); }
  bool isItemChecked(unsigned long itemId) const;
  IString itemText(unsigned long itemId) const;
  unsigned long numberOfItems() const;

 protected:
  IMenu();
  explicit IMenu(HWND menu);
};
