// IMenuBar: the menu bar of a frame, loaded from a menu resource.
#pragma once

#include "platform/iclui/IMenu.h"

class IMenuBar : public IMenu {
 public:
  IMenuBar(unsigned long resourceId, IWindow* frame);
  ~IMenuBar() override;
};
