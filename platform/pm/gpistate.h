// Inside the window system: the font state of a presentation space and its measuring.
#pragma once

#include <QFont>
#include <QFontMetricsF>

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
  QFont font;
  std::optional<QFontMetricsF> metrics;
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
// Start of each byte of text[0, count) from 0 (a trail byte gets its lead byte's), and the end
// at [count]; the result stays valid until the next call on this space.
const std::vector<double>& measure(PresentationSpace& ps, const char* text, LONG count);
bool fontExists(const std::string& faceSjis);
// The installed scalable fonts, Qt's family names.
std::vector<QString> scalableFamilies();

}  // namespace detail
}  // namespace pm
