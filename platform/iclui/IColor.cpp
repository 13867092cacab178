/*
 * Builds a colour's three mixes either from a palette index or from given values, bringing
 * whatever is out of range to a valid colour instead of failing.
 */
#include "platform/iclui/IColor.h"

namespace {
struct Mix { unsigned char r, g, b; };
// Indexes -2 .. 15 of the standard palette.
const Mix kPalette[] = {
    {255, 255, 255}, {0, 0, 0},     {255, 255, 255}, {0, 0, 255},   {255, 0, 0},   {255, 0, 255},
    {0, 255, 0},     {0, 255, 255}, {255, 255, 0},   {0, 0, 0},     {128, 128, 128}, {0, 0, 128},
    {128, 0, 0},     {128, 0, 128}, {0, 128, 0},     {0, 128, 128}, {128, 128, 0}, {204, 204, 204},
};
}  // namespace

IColor::IColor(Color color) {
  // The table begins at index -2, so red (2) is entry 4 and paleGray (15) is the last, entry 17.
  // An index of 16 would be entry 18 and becomes black.
  int index = int(color) + 2;
  if (index < 0 || index >= int(sizeof kPalette / sizeof kPalette[0])) index = 1;  // black
  red_ = kPalette[index].r;
  green_ = kPalette[index].g;
  blue_ = kPalette[index].b;
}

// Values above 255 are cut, not wrapped: 300 gives 255, where a plain cast would give 44.
IColor::IColor(unsigned long red, unsigned long green, unsigned long blue)
    : red_(red > 255 ? 255 : (unsigned char)red),
      green_(green > 255 ? 255 : (unsigned char)green),
      blue_(blue > 255 ? 255 : (unsigned char)blue) {}
