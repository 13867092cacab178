// The reply formatter: reflows Shift-JIS text to the format fields of AppSettings. A
// double-byte character counts two columns and is never split; every count is in bytes.
#include "platform/text/cp932.h"
#include "reader/AppSettings.h"
#include "reader/FormatState.h"

namespace {

const long kMaxMargin = 16;
const long kMaxSpacing = 8;
const char kTab = 0x09;
const char kLineFeed = 0x0A;
const char kCarriageReturn = 0x0D;
const unsigned char kLastControl = 0x1F;

// Both bytes in one append; a zero byte cannot pass through a C text.
void appendChar(IString& out, char lead, char trail) {
  if (trail == '\0') {
    out += lead;
    out += trail;
    return;
  }
  const char pair[3] = {lead, trail, '\0'};
  out += pair;
}

}  // namespace

void AppSettings::appendMargin(IString& out) const {
  const long margin = format_.leftMargin;
  for (long i = 0, n = margin < kMaxMargin ? margin : kMaxMargin; i < n; ++i) out += ' ';
}

void AppSettings::formatText(const IString& source, IString& out) const {
  // A copy shares the bytes and keeps them still, even when out is the source itself.
  const IString text = source;
  const char* const bytes = text;
  FormatState state(text, out);
  appendMargin(out);
  // The last byte is the selection's terminating zero and is never handled.
  const long length = long(text.length());
  while (state.index < length) {
    const unsigned char b = (unsigned char)bytes[state.index - 1];
    if (b > kLastControl) {
      if (cp932::isDbcsLeadByte(b))
        doubleByteChar(state);
      else
        singleByteChar(state);
    } else if (b == kTab) {
      tab(state);
    } else if (b == kLineFeed) {
      lineFeed(state);
    }
    // Only CR and LF keep a dropped line break pending.
    const char now = bytes[state.index - 1];
    if (now != kLineFeed && now != kCarriageReturn) state.pendingBreak = 0;
    ++state.index;
  }
  if (format_.merge) out += "\r\n";
}

void AppSettings::newLine(FormatState& state) const {
  const long spacing = format_.lineSpace < kMaxSpacing ? format_.lineSpace : kMaxSpacing;
  if (spacing > 0) {
    // Every line break, also the empty lines of a wider spacing, is followed by the margin.
    char breakAndMargin[2 + kMaxMargin + 1] = "\r\n";
    const long left = format_.leftMargin;
    const long margin = left < kMaxMargin ? (left > 0 ? left : 0) : kMaxMargin;
    for (long i = 0; i < margin; ++i) breakAndMargin[2 + i] = ' ';
    breakAndMargin[2 + margin] = '\0';
    for (long i = 0; i < spacing; ++i) state.out += breakAndMargin;
  }
  state.column = 0;
}

void AppSettings::tab(FormatState& state) const {
  // Without tab stops a tab still separates what it stood between.
  if (format_.tabStop == 0) {
    state.out += ' ';
    ++state.column;
    return;
  }
  const long stop = (state.column / format_.tabStop + 1) * format_.tabStop;
  while (state.column < stop) {
    state.out += ' ';
    ++state.column;
  }
  state.column = stop;
}

void AppSettings::lineFeed(FormatState& state) const {
  if (!format_.merge || state.pendingBreak == 1)
    newLine(state);
  else
    state.pendingBreak = 1;
}

bool AppSettings::isKinsoku(char lead, char trail) const {
  // Anywhere in the text, not only on character boundaries.
  const long length = long(format_.kinsoku.length());
  for (long i = 1; i < length; ++i)
    if (format_.kinsoku[i] == lead && format_.kinsoku[i + 1] == trail) return true;
  return false;
}

void AppSettings::doubleByteChar(FormatState& state) const {
  const char lead = state.source[state.index];
  // A lead byte that ends the selection pairs with a blank, never with the terminating zero,
  // which would cut the inserted text short.
  const char trail = state.index + 1 < long(state.source.length())
                         ? state.source[state.index + 1]
                         : ' ';
  if (state.column < format_.width) {
    appendChar(state.out, lead, trail);
    state.column += 2;
  } else if (isKinsoku(lead, trail)) {
    appendChar(state.out, lead, trail);
    newLine(state);
  } else {
    newLine(state);
    appendChar(state.out, lead, trail);
    state.column = 2;
  }
  ++state.index;
}

void AppSettings::singleByteChar(FormatState& state) const {
  if (state.column >= format_.width) newLine(state);
  state.out += state.source[state.index];
  ++state.column;
}
