// Page layout: character box, layout values and line building.
#include "print/layout.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

// Only whole points and tenths count: the 16.16 fraction is cut to tenths, and its sign is put
// back for a negative size. At 300 pels per inch, 10.5 points give 43.75 pels, kept exactly in the
// box, while cellHeight drops to 43.
CharBox charBoxFor(LONG H, LONG V, FIXED pointSize) {
  int32_t p = static_cast<int32_t>(pointSize);
  int32_t whole = p / 65536;
  int32_t magnitude = p < 0 ? -p : p;
  int32_t tenths = static_cast<int32_t>((magnitude & 0xffff) * 10 / 65536);
  if (p < 0) tenths = -tenths;
  double points = whole + tenths / 10.0;
  auto fixed = [](double pels) { return static_cast<FIXED>(static_cast<int32_t>(pels * 65536.0)); };
  CharBox c;
  c.box.cx = fixed(H * points / 72.0);
  c.box.cy = fixed(V * points / 72.0);
  c.cellHeight = static_cast<int32_t>(c.box.cy) / 65536;
  return c;
}

PageLayout pageLayoutFor(LONG H, LONG V, const MarginRecord& m, const HCINFO& form,
                         LONG cellHeight) {
  PageLayout l;
  l.cellHeight = cellHeight;
  // lineSpacing counts quarter lines, so 4 keeps a 41-pel cell at 41 and 6 gives 61.
  l.lineHeight = static_cast<LONG>(cellHeight * m.lineSpacing * 0.25);
  uint32_t h = static_cast<uint32_t>(H), v = static_cast<uint32_t>(V);
  // Millimetres become pels in unsigned integers, rounded down: 300 * 25 * 10 / 254 = 295.
  l.leftPel = h * static_cast<uint32_t>(m.left) * 10 / 254;
  l.rightPel = h * static_cast<uint32_t>(m.right) * 10 / 254;
  l.topPel = v * static_cast<uint32_t>(m.top) * 10 / 254;
  l.bottomPel = v * static_cast<uint32_t>(m.bottom) * 10 / 254;
  l.pageWidth = static_cast<LONG>(H * form.cx / 25.4);
  l.pageHeight = static_cast<LONG>(V * form.cy / 25.4);
  l.rightLimit = l.pageWidth - static_cast<LONG>(l.rightPel);
  return l;
}

// The clip values are positions on the form, so the right and top borders are the distance from
// the clip to the form's edge. With cx 210 and xRightClip 205, a right margin of 3 becomes 5 and
// one of 25 stays.
MarginRecord marginsOnForm(const MarginRecord& m, const HCINFO& form) {
  auto larger = [](int32_t a, LONG b) {
    return static_cast<int32_t>(std::max(static_cast<uint32_t>(a), static_cast<uint32_t>(b)));
  };
  return MarginRecord{larger(m.left, form.xLeftClip), larger(m.right, form.cx - form.xRightClip),
                      larger(m.top, form.cy - form.yTopClip), larger(m.bottom, form.yBottomClip),
                      m.lineSpacing};
}

void buildLines(HAB hab, const std::string& text, LONG rightLimit, LineTarget& target,
                char* buffer, LONG& count) {
  count = 0;
  const char* start = text.c_str();
  size_t position = 0;
  // A line whose last character passed the limit has been broken already: its own line end
  // (CRs, then LF) adds no empty line.
  bool brokeAtWidth = false;
  while (position < text.size() && target.more()) {
    unsigned char ch = static_cast<unsigned char>(text[position]);
    // The width is tested before ch is added, so the character that crosses the limit stays on its
    // line and the next one causes the break.
    if (target.endOf(buffer, count) > rightLimit || ch == '\n') {
      if (!(ch == '\n' && count == 0 && brokeAtWidth)) {
        target.draw(buffer, count);
        count = 0;
        target.newLine();
      }
      brokeAtWidth = ch != '\n';
    } else if (ch != '\r') {
      brokeAtWidth = false;
    }
    // CR and LF are dropped, other control bytes (TAB too) print as one blank.
    char* here = const_cast<char*>(start + position);
    const char* bytes = here;
    LONG length = 1;
    if (ch < 0x20) {
      bytes = " ";
      length = (ch == '\r' || ch == '\n') ? 0 : 1;
    } else {
      const char* next = WinNextChar(hab, 0, const_cast<char*>(start), here);
      // At least one byte is taken, so the loop moves on even if WinNextChar does not advance.
      length = static_cast<LONG>(std::max<std::ptrdiff_t>(1, next - here));
    }
    // The whole character is counted, so a two-byte one is never split: at 254 bytes it starts the
    // next line.
    if (count + length > lineBufferBytes) {  // a line longer than the buffer: break it here
      target.draw(buffer, count);
      count = 0;
      target.newLine();
    }
    std::memcpy(buffer + count, bytes, static_cast<size_t>(length));
    count += length;
    position += ch < 0x20 ? 1 : static_cast<size_t>(length);
  }
}
