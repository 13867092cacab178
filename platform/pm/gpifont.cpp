// Logical fonts of presentation spaces: GpiCreateLogFont, GpiSetCharSet, GpiSetCharBox,
// GpiQueryFontMetrics, and the measuring behind GpiQueryCharStringPos.
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/pm/core.h"
#include "platform/pm/gpistate.h"
#include "platform/pm/qtext.h"
#include "platform/text/cp932.h"

namespace pm {
namespace detail {

namespace {

// Metrics come from a copy of the font at this many pels and are multiplied by FontState::scale,
// which shrinks any rounding in them. At 20 pels the scale is 0.02, so a reference advance of 500
// becomes 10.
constexpr int referencePels = 1000;

// Drops all that was computed from the font: metrics, advances, the last measured string and the
// raw font. Whatever changes charSet, box or the logical font in use has to call it, or measure
// would go on adding up the old font's advances.
void invalidate(FontState& f) {
  f.dirty = true;
  f.metrics.reset();
  std::fill(std::begin(f.singleKnown), std::end(f.singleKnown), false);
  f.dbcs.clear();
  f.lastText.clear();
  f.lastStarts.clear();
  f.lastLoneLead = false;
  f.raw.reset();
}

// Advance of one character of 1 or 2 bytes, measured on first use and then taken from single or
// dbcs. It reads f.metrics unchecked, so currentFont has to run first.
double advanceOf(FontState& f, const unsigned char* p, int length) {
  if (length == 1) {
    if (!f.singleKnown[*p]) {
      std::u16string u = cp932::toUtf16Lossy(std::string_view(reinterpret_cast<const char*>(p), 1));
      f.single[*p] = f.metrics->horizontalAdvance(QString::fromStdU16String(u)) * f.scale;
      f.singleKnown[*p] = true;
    }
    return f.single[*p];
  }
  // Lead byte high, trail byte low: 0x82 0xA0 gives the key 0x82A0.
  unsigned code = (unsigned(p[0]) << 8) | p[1];
  auto it = f.dbcs.find(code);
  if (it != f.dbcs.end()) return it->second;
  std::u16string u = cp932::toUtf16Lossy(std::string_view(reinterpret_cast<const char*>(p), 2));
  double a = f.metrics->horizontalAdvance(QString::fromStdU16String(u)) * f.scale;
  f.dbcs.emplace(code, a);
  return a;
}

}  // namespace

PresentationSpace* spaceOrError(HPS hps) {
  PresentationSpace* ps = findPS(hps);
  if (!ps) setError(PMERR_INV_HPS);
  return ps;
}

FontState& fontState(PresentationSpace& ps) {
  if (!ps.font) {
    ps.font = std::make_shared<FontState>();
    // The arrays single and singleKnown have no initializers, so a new state must pass through
    // here before its flags are read.
    invalidate(*ps.font);
  }
  return *ps.font;
}

// Rebuilds only when dirty, and then sets font, metrics, scale and pels together; code that reads
// those fields calls this first. The reference is to the cached font, which the next rebuild
// overwrites.
const QFont& currentFont(PresentationSpace& ps) {
  FontState& f = fontState(ps);
  if (!f.dirty) return f.font;
  std::string face = defaultFontFace;
  USHORT selection = 0;
  auto it = f.logicalFonts.find(f.charSet);
  if (f.charSet != 0 && it != f.logicalFonts.end()) {
    face = it->second.szFacename;
    selection = it->second.fsSelection;
  }
  // The box is in 16.16 fixed point, so 65536 is one pel. Without a height, 10 points at 96 pels
  // per inch give 10 * 96 / 72 = 13.33 pels; without a width, the characters are as wide as high.
  double height = f.box.cy > 0 ? f.box.cy / 65536.0 : defaultFontPoints * ps.resolution / 72.0;
  double width = f.box.cx > 0 ? f.box.cx / 65536.0 : height;
  QFont font(toQ(face));
  // The height divides the width below and goes to setPointSizeF, which takes only sizes above
  // zero.
  height = std::max(0.01, height);
  // Qt takes the stretch in percent, from 1 to 4000: a box 32 pels wide and 64 high gives 50.
  // Equal sides leave the font unstretched.
  if (std::fabs(width - height) > 0.01)
    font.setStretch(std::clamp(static_cast<int>(std::lround(100 * width / height)), 1, 4000));
  font.setBold(selection & FATTR_SEL_BOLD);
  font.setItalic(selection & FATTR_SEL_ITALIC);
  font.setUnderline(selection & FATTR_SEL_UNDERSCORE);
  font.setStrikeOut(selection & FATTR_SEL_STRIKEOUT);
  // Positions are sums of character advances: no kerning and no hinting that would move them.
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  // Copied once face, style, stretch and hinting are set, so that the measured font differs from
  // the drawn one in size only.
  QFont reference = font;
  reference.setPixelSize(referencePels);
  f.metrics.emplace(reference);
  f.scale = height / referencePels;
  font.setPointSizeF(height);
  f.font = font;
  f.pels = height;
  f.dirty = false;
  return f.font;
}

bool drawAtPositions(PresentationSpace& ps, QPainter& painter, QPointF origin, const char* text,
                     LONG count, const std::vector<double>& starts) {
  const QFont& font = currentFont(ps);
  FontState& f = fontState(ps);
  // Made once for each state of the font. An invalid result is kept as well, so the lookup is not
  // repeated until invalidate clears it.
  if (!f.raw) {
    QFont reference = font;
    reference.setPixelSize(referencePels);
    f.raw = QRawFont::fromFont(reference, QFontDatabase::Japanese);
    if (f.raw->isValid()) f.raw->setPixelSize(f.pels);
  }
  if (!f.raw->isValid()) return false;
  QString s = QString::fromStdU16String(cp932::toUtf16Lossy(std::string_view(text, count)));
  QList<quint32> glyphs = f.raw->glyphIndexesForString(s);
  QList<QPointF> positions;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  // Steps through the bytes as measure does. For a single-byte and a double-byte character with
  // starts 0, 10, 10, 30 the positions are 0 and 10; a lead byte at the very end counts as one
  // character.
  for (LONG i = 0; i < count;) {
    positions.push_back(QPointF(starts[i], 0));
    i += (cp932::isDbcsLeadByte(p[i]) && i + 1 < count) ? 2 : 1;
  }
  // One glyph a character, each one the font's own; else the caller draws the string.
  if (glyphs.size() != positions.size() || glyphs.contains(0u)) return false;
  QGlyphRun run;
  run.setRawFont(*f.raw);
  run.setGlyphIndexes(glyphs);
  run.setPositions(positions);
  run.setUnderline(font.underline());
  run.setStrikeOut(font.strikeOut());
  painter.drawGlyphRun(origin, run);
  return true;
}

QFont fontForDevice(PresentationSpace& ps, int dotsPerInch) {
  QFont font = currentFont(ps);
  FontState& f = fontState(ps);
  // Changes a copy, not the cached font: 20 pels at 96 dots per inch are 15 points. The lower
  // bound of 1 avoids a division by zero.
  font.setPointSizeF(f.pels * 72.0 / std::max(1, dotsPerInch));
  return font;
}

const std::vector<double>& measure(PresentationSpace& ps, const char* text, LONG count) {
  // Called for its effect: it fills metrics and scale before advanceOf needs them.
  currentFont(ps);
  FontState& f = fontState(ps);
  size_t n = static_cast<size_t>(count);
  size_t from = 0;
  // Most calls measure the previous string with one more character behind it. A lead byte
  // that ended the previous string alone is measured again with its trail byte.
  if (!f.lastStarts.empty() && f.lastText.size() <= n &&
      std::memcmp(f.lastText.data(), text, f.lastText.size()) == 0)
    from = f.lastLoneLead ? f.lastText.size() - 1 : f.lastText.size();
  f.lastStarts.resize(n + 1);
  f.lastText.assign(text, n);
  // Here lastStarts[from] is the end of the part kept, or the start of a lone lead byte. After
  // "AB" with starts 0, 10, 20, measuring "ABC" begins at x = 20 and measures only C.
  double x = from ? f.lastStarts[from] : 0.0;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  size_t i = from;
  while (i < n) {
    int len = (cp932::isDbcsLeadByte(p[i]) && i + 1 < n) ? 2 : 1;
    f.lastStarts[i] = x;
    if (len == 2) f.lastStarts[i + 1] = x;
    x += advanceOf(f, p + i, len);
    f.lastLoneLead = len == 1 && cp932::isDbcsLeadByte(p[i]);
    i += len;
  }
  // The loop did not run, so the flag could still be an earlier string's, and the next call would
  // take 1 from a length of 0.
  if (n == 0) f.lastLoneLead = false;
  f.lastStarts[n] = x;
  return f.lastStarts;
}

bool fontExists(const std::string& faceSjis) {
  static std::mutex lock;
  static std::set<QString> families;
  std::lock_guard guard(lock);
  // The families are read once and kept, so one installed later is not found. The comparison needs
  // the exact name, case included.
  if (families.empty())
    for (const QString& family : QFontDatabase::families()) families.insert(family);
  return families.count(toQ(faceSjis)) > 0;
}

std::vector<QString> scalableFamilies() {
  std::vector<QString> list;
  for (const QString& family : QFontDatabase::families())
    if (QFontDatabase::isScalable(family) && !QFontDatabase::isPrivateFamily(family))
      list.push_back(family);
  return list;
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

namespace {

// The target must hold 32 bytes; copying at most 31 leaves a terminating zero after even the
// longest name.
void copyName(char* to, const std::string& from) {
  std::memset(to, 0, 32);
  std::strncpy(to, from.c_str(), 31);
}

}  // namespace

// GpiCreateLogFont: a logical font under a local identifier; FONT_MATCH when its face exists.
LONG GpiCreateLogFont(HPS hps, PSTR8, LONG lLcid, const FATTRS* pfat) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps) return GPI_ERROR;
  if (lLcid < 1 || lLcid > 254 || !pfat) {
    setError(!pfat ? PMERR_INV_FONT_ATTRS : PMERR_INV_SETID);
    return GPI_ERROR;
  }
  FontState& f = fontState(*ps);
  f.logicalFonts[lLcid] = *pfat;
  // Cached results belong to the font in use only, so redefining another identifier leaves them
  // alone.
  if (f.charSet == lLcid) invalidate(f);
  return fontExists(pfat->szFacename) ? FONT_MATCH : FONT_DEFAULT;
}

// GpiSetCharSet: the logical font that text is drawn with (0: the default font).
BOOL GpiSetCharSet(HPS hps, LONG llcid) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps) return FALSE;
  FontState& f = fontState(*ps);
  if (llcid != 0 && !f.logicalFonts.count(llcid)) {
    setError(PMERR_INV_SETID);
    return FALSE;
  }
  f.charSet = llcid;
  invalidate(f);
  return TRUE;
}

BOOL GpiDeleteSetId(HPS hps, LONG lLcid) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps) return FALSE;
  FontState& f = fontState(*ps);
  // Identifier 0 is never in the map, as GpiCreateLogFont takes 1 to 254, so an attempt to delete
  // the default font ends here.
  if (!f.logicalFonts.erase(lLcid)) {
    setError(PMERR_INV_SETID);
    return FALSE;
  }
  if (f.charSet == lLcid) {
    f.charSet = 0;
    invalidate(f);
  }
  return TRUE;
}

// GpiSetCharBox: the size of the outline font's characters in pels.
BOOL GpiSetCharBox(HPS hps, const SIZEF* psizfxBox) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps || !psizfxBox) return FALSE;
  FontState& f = fontState(*ps);
  // Zero or negative sides are stored as they come; currentFont reads them as the default height
  // and as a width equal to the height.
  f.box = *psizfxBox;
  invalidate(f);
  return TRUE;
}

BOOL GpiQueryCharBox(HPS hps, PSIZEF psizfxSize) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps || !psizfxSize) return FALSE;
  FontState& f = fontState(*ps);
  if (f.box.cy > 0) {
    *psizfxSize = f.box;
  } else {
    FIXED h = static_cast<FIXED>(defaultFontPoints * ps->resolution / 72.0 * 65536);
    *psizfxSize = SIZEF{h, h};
  }
  return TRUE;
}

// GpiQueryFontMetrics: the metrics of the font in use, in the device's pels.
BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfm) {
  PresentationSpace* ps = spaceOrError(hps);
  if (!ps) return FALSE;
  if (!pfm || lMetricsLength <= 0) {
    setError(PMERR_INV_LENGTH_OR_COUNT);
    return FALSE;
  }
  // Has to come before the next line: after invalidate the optional metrics are empty until this
  // call fills them.
  const QFont& font = currentFont(*ps);
  const QFontMetricsF& fm = *fontState(*ps).metrics;
  FONTMETRICS m;
  std::memset(&m, 0, sizeof m);
  std::string family;
  if (!fromQ(font.family(), family)) family = defaultFontFace;
  copyName(m.szFamilyname, family);
  copyName(m.szFacename, family);
  m.usCodePage = 932;
  const double scale = fontState(*ps).scale;
  m.lEmHeight = static_cast<int32_t>(std::lround(fontState(*ps).pels));
  m.lXHeight = static_cast<int32_t>(std::lround(fm.xHeight() * scale));
  // Rounded up, so that the line height covers the whole ascent and descent: 17.2 and 2.4 give 18
  // + 3 = 21, and an em height of 20 then leaves an internal leading of 1.
  m.lMaxAscender = static_cast<int32_t>(std::ceil(fm.ascent() * scale));
  m.lMaxDescender = static_cast<int32_t>(std::ceil(fm.descent() * scale));
  m.lLowerCaseAscent = m.lXHeight;
  m.lLowerCaseDescent = m.lMaxDescender;
  m.lMaxBaselineExt = m.lMaxAscender + m.lMaxDescender;
  m.lInternalLeading = std::max(0, m.lMaxBaselineExt - m.lEmHeight);
  m.lExternalLeading = static_cast<int32_t>(std::lround(fm.leading() * scale));
  m.lAveCharWidth = static_cast<int32_t>(std::lround(fm.averageCharWidth() * scale));
  m.lMaxCharInc = static_cast<int32_t>(std::lround(fm.maxWidth() * scale));
  m.lEmInc = m.lEmHeight;
  m.usWeightClass = font.bold() ? 7 : 5;
  m.usWidthClass = 5;
  m.sXDeviceRes = static_cast<SHORT>(ps->resolution);
  m.sYDeviceRes = static_cast<SHORT>(ps->resolution);
  m.sFirstChar = 0x20;
  m.sLastChar = 0xfc;
  m.sDefaultChar = 0x20;
  m.sBreakChar = 0x20;
  // From the character box, not the whole pels the font was made with.
  const SIZEF& box = fontState(*ps).box;
  double height = box.cy > 0 ? box.cy / 65536.0 : defaultFontPoints * ps->resolution / 72.0;
  // In tenths of a point: 20 pels at 96 pels per inch give 20 * 720 / 96 = 150, that is 15 points.
  m.sNominalPointSize =
      static_cast<SHORT>(std::lround(height * 720.0 / std::max(1, ps->resolution)));
  m.sMinimumPointSize = 10;
  m.sMaximumPointSize = 7200;
  m.fsType = FATTR_TYPE_MBCS;
  m.fsDefn = 0x0001;  // an outline font
  // A caller may ask for just the first part of the structure; bytes past the smaller of the two
  // lengths stay untouched.
  std::memcpy(pfm, &m, std::min<size_t>(sizeof m, static_cast<size_t>(lMetricsLength)));
  return TRUE;
}

// WinNextChar: one character on; with code page 932 a lead byte takes its trail byte along.
PSZ WinNextChar(HAB, ULONG idcp, PSZ pszStart, PSZ psz) {
  if (!psz) return pszStart;
  // Other code pages go byte by byte, and at the terminating zero the pointer stays where it is.
  if (idcp != 0 && idcp != 932) return *psz ? psz + 1 : psz;
  return const_cast<PSZ>(cp932::nextChar(psz));
}
