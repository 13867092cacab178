// IGraphicPushButton: a push button that shows a bitmap of the program's resources.
#pragma once

#include "platform/iclui/IPushButton.h"

class IGraphicPushButton : public IPushButton {
 public:
  // Combines the push button type with BS_BITMAP, which draws a bitmap in place of text. As the
  // constructor's default argument, it is replaced whole by a style given there, not added to it.
  static ULONG defaultStyle() { return WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP; }

  IGraphicPushButton(unsigned long id, IWindow* parent);
  IGraphicPushButton(unsigned long id, IWindow* parent, IWindow* owner, unsigned long bitmapId,
                     const IRectangle& rectangle = IRectangle(), ULONG style = defaultStyle());
  ~IGraphicPushButton() override;

  IGraphicPushButton& setGraphic(unsigned long bitmapId);
  unsigned long graphic() const { return bitmapId_; }

 private:
  unsigned long bitmapId_;
};
