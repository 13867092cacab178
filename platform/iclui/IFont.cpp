/*
 * Holds a font as a plain value and converts it to and from the presentation parameter text.
 * fromPresParamName is the centre: the default and window constructors build through it, and the
 * metrics use it to learn the dialog font's size. The metrics are scaled from that font, not
 * measured for the face. The vector-only and fixed-pitch choices have no place in the text, so
 * they do not survive a round trip.
 */
#include "platform/iclui/IFont.h"

#include "platform/iclui/IWindow.h"
#include "platform/iclui/pmcalls.h"

namespace {
const unsigned long kDefaultPointSize = 10;
}

IFont::IFont() : IFont(fromPresParamName(IString(PmDialogFontName()))) {}

// Delegating first makes the object the dialog font, which is what remains for a null window, one
// without a handle or one without the parameter.
IFont::IFont(const IWindow* window) : IFont() {
  if (!window || !window->handle()) return;
  char buffer[128] = {};
  ULONG found = 0;
  ULONG length = WinQueryPresParam(window->handle(), PP_FONTNAMESIZE, 0, &found,
                                   sizeof buffer - 1, buffer, 0);
  if (length > 0) *this = fromPresParamName(IString(buffer));
}

IFont::IFont(const IString& faceName, unsigned long pointSize)
    : name_(faceName), pointSize_(pointSize), bold_(false), italic_(false), vectorOnly_(false),
      nonPropOnly_(false) {}

bool IFont::isFixed() const { return nonPropOnly_; }

IFont& IFont::setName(const IString& faceName) {
  name_ = faceName;
  return *this;
}

IFont& IFont::setPointSize(unsigned long pointSize) {
  pointSize_ = pointSize;
  return *this;
}

IFont& IFont::setBold(bool bold) {
  bold_ = bold;
  return *this;
}

IFont& IFont::setItalic(bool italic) {
  italic_ = italic;
  return *this;
}

IFont& IFont::useVectorOnly(bool vectorOnly) {
  vectorOnly_ = vectorOnly;
  return *this;
}

IFont& IFont::useNonPropOnly(bool nonPropOnly) {
  nonPropOnly_ = nonPropOnly;
  return *this;
}

// The dialog font's metrics are the window system's dialog units (4 horizontal units are its
// average character width, 8 vertical ones its character height); other sizes scale from them.
// The window system reports no metrics of other faces, which are taken as alike.
namespace {
// Maps one cell of 4 by 8 dialog units to pixels. 7 and 14 stand in when the mapping gives nothing
// positive.
void dialogFontMetrics(long& width, long& height, unsigned long& pointSize) {
  POINTL units = {4, 8};
  WinMapDlgPoints(HWND_DESKTOP, &units, 1, TRUE);
  width = units.x > 0 ? units.x : 7;
  height = units.y > 0 ? units.y : 14;
  pointSize = IFont::fromPresParamName(IString(PmDialogFontName())).pointSize();
}

// Scales with rounding to nearest: value 14, size 12 and dialogSize 10 give (168 + 5) / 10 = 17. A
// size of 0 on either side returns the value unscaled, which also avoids dividing by zero; a
// scaled result is at least 1.
unsigned long scaled(long value, unsigned long size, unsigned long dialogSize) {
  if (!size || !dialogSize) return (unsigned long)value;
  unsigned long result = ((unsigned long)value * size + dialogSize / 2) / dialogSize;
  return result ? result : 1;
}
}  // namespace

unsigned long IFont::maxCharHeight() const {
  long width, height;
  unsigned long dialogSize;
  dialogFontMetrics(width, height, dialogSize);
  return scaled(height, pointSize_, dialogSize);
}

unsigned long IFont::avgCharWidth() const {
  long width, height;
  unsigned long dialogSize;
  dialogFontMetrics(width, height, dialogSize);
  return scaled(width, pointSize_, dialogSize);
}

IString IFont::presParamName() const {
  IString text = IString(pointSize_ ? pointSize_ : kDefaultPointSize) + "." + name_;
  if (bold_) text += ".Bold";
  if (italic_) text += ".Italic";
  return text;
}

IFont IFont::fromPresParamName(const IString& text) {
  IFont font(IString(), kDefaultPointSize);
  // Positions count from 1 and 0 means not found. Text without a dot is a bare face name at the
  // default size.
  unsigned dot = text.indexOf('.');
  if (!dot) {
    font.name_ = text;
    return font;
  }
  long size = text.subString(1, dot - 1).asInt();
  if (size > 0) font.pointSize_ = (unsigned long)size;
  IString face = text.subString(dot + 1);
  // Attributes follow the face, each after a dot.
  for (;;) {
    // Strips attributes from the end: "IPAGothic.Bold.Italic" loses Italic, then Bold. The first
    // unknown part stops the loop, so a face name that itself holds a dot stays whole.
    unsigned last = face.lastIndexOf('.');
    if (!last) break;
    IString attribute = face.subString(last + 1);
    if (attribute == "Bold")
      font.bold_ = true;
    else if (attribute == "Italic")
      font.italic_ = true;
    else
      break;
    face = face.subString(1, last - 1);
  }
  font.name_ = face;
  return font;
}
