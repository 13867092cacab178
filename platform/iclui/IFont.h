// IFont: a screen font as the class library describes it: face name, size in points, bold and
// italic, and the choices of outline (vector) fonts only and fixed-pitch fonts only.
//
// A window's font is its font presentation parameter ("10.IPAGothic" form, with ".Bold" and
// ".Italic" after the face when the font has them), inherited from its parents, else the
// dialog font.
#pragma once

#include "platform/text/IString.h"

class IWindow;

class IFont {
 public:
  // The dialog font.
  IFont();
  // The font of the window (the dialog font when it has none).
  explicit IFont(const IWindow* window);
  IFont(const IString& faceName, unsigned long pointSize);

  IString name() const { return name_; }
  unsigned long pointSize() const { return pointSize_; }
  bool isBold() const { return bold_; }
  bool isItalic() const { return italic_; }
  bool isVectorOnly() const { return vectorOnly_; }
  bool isNonPropOnly() const { return nonPropOnly_; }
  // Fixed pitch: a font chosen among fixed-pitch fonts only, or a face the system knows as one.
  bool isFixed() const;

  IFont& setName(const IString& faceName);
  IFont& setPointSize(unsigned long pointSize);
  IFont& setBold(bool bold = true);
  IFont& setItalic(bool italic = true);
  IFont& useVectorOnly(bool vectorOnly = true);
  IFont& useNonPropOnly(bool nonPropOnly = true);

  // Character metrics in pixels.
  unsigned long avgCharWidth() const;
  unsigned long maxCharHeight() const;

  // The font presentation parameter for this font, and the font that one names.
  IString presParamName() const;
  static IFont fromPresParamName(const IString& text);

 private:
  IString name_;
  unsigned long pointSize_;
  bool bold_, italic_, vectorOnly_, nonPropOnly_;
};
