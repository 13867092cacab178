// IControl: the base of the control classes. A control object either creates its window as a
// child of a parent window, or takes over the child of a dialog (or any window) by its id.
#pragma once

#include "platform/iclui/IWindow.h"

class IControl : public IWindow {
 public:
  // Takes over the child with that id. IAccessError when the parent has none.
  IControl(unsigned long id, IWindow* parent);
  ~IControl() override;

 protected:
  IControl();
  // Creates the control's window (relative to the parent's bottom-left corner), owned by owner
  // (the parent when null), and starts handling its events. IAccessError when that fails.
  void create(unsigned long id, IWindow* parent, IWindow* owner, PCSZ windowClass,
              const IRectangle& rectangle, ULONG style, PCSZ text = "", PVOID controlData = nullptr);
  // Sets or clears style bits of the window.
  void setStyleBits(ULONG bits, bool on);
  bool hasStyleBits(ULONG bits) const;
};
