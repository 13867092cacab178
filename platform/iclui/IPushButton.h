// IPushButton: a push button; a click posts its id as a command (WM_COMMAND) to its owner.
#pragma once

#include "platform/iclui/IControl.h"

class IPushButton : public IControl {
 public:
  static ULONG defaultStyle() { return WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON; }

  IPushButton(unsigned long id, IWindow* parent);
  IPushButton(unsigned long id, IWindow* parent, IWindow* owner,
              const IRectangle& rectangle = IRectangle(), ULONG style = defaultStyle());
  ~IPushButton() override;

  IPushButton& setText(const IString& text) { IWindow::setText(text); return *this; }
  // As if the user clicked it.
  IPushButton& click();
  // A button that takes no focus when clicked with the mouse leaves the focus where it was.
  IPushButton& enableNoPointerFocus(bool enable = true);
  IPushButton& disableNoPointerFocus() { return enableNoPointerFocus(false); }
  bool isNoPointerFocus() const;
  IPushButton& enableDefault(bool enable = true);
  bool isDefault() const;

 protected:
  IPushButton();
};
