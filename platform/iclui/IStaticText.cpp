/*
 * Creates a WC_STATIC window and maps the colour areas onto the inherited foreground and
 * background colours.
 */
#include "platform/iclui/IStaticText.h"

IStaticText::IStaticText(unsigned long id, IWindow* parent) : IControl(id, parent) {}

IStaticText::IStaticText(unsigned long id, IWindow* parent, IWindow* owner,
                         const IRectangle& rectangle, ULONG style) {
  create(id, parent, owner, WC_STATIC, rectangle, style);
}

IStaticText::~IStaticText() {}

IStaticText& IStaticText::setColor(ColorArea area, const IColor& color) {
  // Whatever is not foreground sets the background, and fill does too because it has the same
  // value.
  if (area == foreground)
    setForegroundColor(color);
  else
    setBackgroundColor(color);
  return *this;
}

IColor IStaticText::color(ColorArea area) const {
  return area == foreground ? foregroundColor() : backgroundColor();
}
