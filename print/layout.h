// Page layout shared by the print job and the preview: the character box, the layout values in
// pels, and the line building over a Shift-JIS text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pm/pm.h"
#include "print/records.h"

struct CharBox {
  SIZEF box;         // width and height, 16.16 pels
  LONG cellHeight;   // the whole pels of the height
};
// From the resolutions in pels per inch and the point size (16.16): whole points and tenths.
CharBox charBoxFor(LONG H, LONG V, FIXED pointSize);

struct PageLayout {
  LONG cellHeight = 0;
  LONG lineHeight = 0;
  uint32_t leftPel = 0, rightPel = 0, topPel = 0, bottomPel = 0;
  LONG pageWidth = 0, pageHeight = 0;
  LONG rightLimit = 0;
};
// margins are the effective margins (millimetres, handled as unsigned).
PageLayout pageLayoutFor(LONG H, LONG V, const MarginRecord& margins, const HCINFO& form,
                         LONG cellHeight);

// The margins raised to the form's unprintable border.
MarginRecord marginsOnForm(const MarginRecord& margins, const HCINFO& form);

// What the line building draws on.
class LineTarget {
 public:
  virtual ~LineTarget() = default;
  virtual bool more() = 0;  // asked before every character
  // x of the point after count buffered bytes drawn from the current position.
  virtual LONG endOf(const char* buffer, LONG count) = 0;
  virtual void draw(const char* buffer, LONG count) = 0;  // at the current position
  virtual void newLine() = 0;  // one line down by the page rules, to the line's start
};

// The longest line the buffer holds; a longer one inside the margins is broken there.
constexpr LONG lineBufferBytes = 255;

// Builds lines over text until its end or until target.more() is false; the bytes of the last,
// unfinished line are left in buffer[0, count) for the caller.
void buildLines(HAB hab, const std::string& text, LONG rightLimit, LineTarget& target,
                char* buffer, LONG& count);
