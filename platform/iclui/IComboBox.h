// IComboBox: a combination box: an entry field (its text) with a list (the IBaseListBox
// operations).
#pragma once

#include "platform/iclui/IBaseListBox.h"

class IComboBox : public IBaseListBox {
 public:
  static ULONG defaultStyle() { return WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN; }

  IComboBox(unsigned long id, IWindow* parent);
  IComboBox(unsigned long id, IWindow* parent, IWindow* owner,
            const IRectangle& rectangle = IRectangle(), ULONG style = defaultStyle());
  ~IComboBox() override;

  // The entry field's text.
  IComboBox& setText(const IString& text) { IWindow::setText(text); return *this; }
  IComboBox& setLimit(unsigned long bytes);
  IComboBox& showList(bool show = true);
  bool isListShowing() const;
};
