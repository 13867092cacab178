// IStaticText: a static text control: one line of text with its alignment and colours.
#pragma once

#include "platform/iclui/IControl.h"

// Adds a creating constructor to IControl and setters that return this type, so text and colour
// calls can be chained.
class IStaticText : public IControl {
 public:
  enum ColorArea { foreground, background, fill = background };

  // A style passed to the constructor replaces this whole set, so the caller must repeat the bits
  // it still wants.
  static ULONG defaultStyle() { return WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER; }

  IStaticText(unsigned long id, IWindow* parent);
  IStaticText(unsigned long id, IWindow* parent, IWindow* owner,
              const IRectangle& rectangle = IRectangle(), ULONG style = defaultStyle());
  ~IStaticText() override;

  IStaticText& setText(const IString& text) { IWindow::setText(text); return *this; }
  IStaticText& setText(const char* text) { IWindow::setText(IString(text)); return *this; }
  IStaticText& setColor(ColorArea area, const IColor& color);
  IColor color(ColorArea area) const;
};
