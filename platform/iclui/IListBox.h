// IListBox: a list box (also usable over the list of a combination box, which takes the same
// list messages).
#pragma once

#include "platform/iclui/IBaseListBox.h"

class IListBox : public IBaseListBox {
 public:
  static ULONG defaultStyle() { return WS_VISIBLE | WS_TABSTOP; }

  IListBox(unsigned long id, IWindow* parent);
  IListBox(unsigned long id, IWindow* parent, IWindow* owner,
           const IRectangle& rectangle = IRectangle(), ULONG style = defaultStyle());
  ~IListBox() override;

  enum ColorArea { foreground, background };
  IListBox& setColor(ColorArea area, const IColor& color);
};
