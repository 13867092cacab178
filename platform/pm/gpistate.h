// Inside the window system: the font state of a presentation space and its measuring.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/pm/paint.h"
#include "platform/pm/pmgpi.h"

namespace pm {
namespace detail {

// The face a space uses until a logical font is chosen.
constexpr const char* defaultFontFace = "IPAGothic";
constexpr int defaultFontPoints = 10;

struct FontState {
  std::map<LONG, FATTRS> logicalFonts;  // by local identifier
  LONG charSet = 0;                     // 0: the default font
  SIZEF box{0, 0};                      // 0 by 0: the default font's size
  bool dirty = true;
  // The font at its exact size in pels, whole or not: its point size is that size at 72 pels
  // per inch (fontForDevice turns it to a device's resolution).
  QFont font;
  double pels = 0;
  // Measured at referencePels and scaled to the size in use, as no hinting makes advances
  // proportional to the size: so a 43.75-pel box advances 43.75 pels, not a whole-pel 44.
  std::optional<QFontMetricsF> metrics;
  double scale = 1;
  // The font's glyphs at the exact size, for drawing each character where it was measured.
  std::optional<QRawFont> raw;
  // Advances of the characters measured so far, in pels: single bytes and double-byte codes.
  double single[256];
  bool singleKnown[256];
  std::unordered_map<unsigned, double> dbcs;
  // The last string measured and where each of its bytes starts (and the end), so that
  // measuring a line again after one more character costs only that character.
  std::string lastText;
  std::vector<double> lastStarts;
  bool lastLoneLead = false;
};

// The space, or null with PMERR_INV_HPS.
PresentationSpace* spaceOrError(HPS hps);
FontState& fontState(PresentationSpace& ps);
// The font the space draws with (rebuilt after a font call).
const QFont& currentFont(PresentationSpace& ps);
// That font for a device of the given resolution, at the same size in pels.
QFont fontForDevice(PresentationSpace& ps, int dotsPerInch);
// Draws text[0, count) with each character at starts[its first byte] from the baseline's
// origin, in the painter's pels; false (nothing drawn) when the font lacks one of them.
bool drawAtPositions(PresentationSpace& ps, QPainter& painter, QPointF origin, const char* text,
                     LONG count, const std::vector<double>& starts);
// Start of each byte of text[0, count) from 0 (a trail byte gets its lead byte's), and the end
// at [count]; the result stays valid until the next call on this space.
const std::vector<double>& measure(PresentationSpace& ps, const char* text, LONG count);
bool fontExists(const std::string& faceSjis);
// The installed scalable fonts, Qt's family names.
std::vector<QString> scalableFamilies();

}  // namespace detail
}  // namespace pm
