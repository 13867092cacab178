// ICanvas: a plain child window that holds other windows (a tool bar holds its buttons) and
// paints only its background. Every command that reaches a canvas is sent on to its owner,
// unless that owner is the desktop, so the commands of its buttons reach the frame.
#pragma once

#include "platform/iclui/IControl.h"

class ICanvas : public IControl {
 public:
  enum ColorArea { background };

  static ULONG defaultStyle() { return WS_VISIBLE | WS_CLIPCHILDREN; }

  ICanvas(unsigned long id, IWindow* parent, IWindow* owner,
          const IRectangle& rectangle = IRectangle(), ULONG style = defaultStyle());
  ~ICanvas() override;

  ICanvas& setColor(ColorArea area, const IColor& color);
  IColor color(ColorArea area = background) const;

  // Commands go on to the owner.
  MRESULT defaultProcedure(IEvent& event) override;
};
