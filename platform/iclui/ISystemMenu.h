// ISystemMenu: the system menu of a frame (restore, move, size, minimise, maximise, close as
// SC_* items).
#pragma once

#include "platform/iclui/IMenu.h"

class ISystemMenu : public IMenu {
 public:
  explicit ISystemMenu(IWindow* frame);
  ~ISystemMenu() override;
};
