// IColor: a colour as red, green and blue mixes, built from the values or from one of the
// window system's colour indexes (whose RGB values are those of the standard palette).
#pragma once

class IColor {
 public:
  // The window system's colour indexes.
  enum Color {
    white = -2, black = -1, background = 0, blue = 1, red = 2, pink = 3, green = 4, cyan = 5,
    yellow = 6, neutral = 7, darkGray = 8, darkBlue = 9, darkRed = 10, darkPink = 11,
    darkGreen = 12, darkCyan = 13, brown = 14, paleGray = 15
  };

  IColor(Color color);
  IColor(unsigned long red, unsigned long green, unsigned long blue);

  unsigned char redMix() const { return red_; }
  unsigned char greenMix() const { return green_; }
  unsigned char blueMix() const { return blue_; }
  // 0xRRGGBB
  unsigned long asRGBLong() const {
    return (unsigned long)red_ << 16 | (unsigned long)green_ << 8 | blue_;
  }
  static IColor fromRGBLong(unsigned long rgb) {
    return IColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }

  friend bool operator==(const IColor& a, const IColor& b) { return a.asRGBLong() == b.asRGBLong(); }
  friend bool operator!=(const IColor& a, const IColor& b) { return !(a == b); }

 private:
  unsigned char red_, green_, blue_;
};
