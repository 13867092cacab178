// The small records of the settings: the font, the reply format and the upload type.
#pragma once

#include "platform/text/IString.h"

// The font of the title list and of both editors, as "KAPO.INI" keeps it. Each flag holds its
// own bit value (32, 1, 2, 4), not a truth value.
struct FontSpec {
  static constexpr long boldFlag = 32;
  static constexpr long italicFlag = 1;
  static constexpr long vectorFlag = 2;
  static constexpr long fixedFlag = 4;

  // Until a font is loaded or chosen: no face, size 0, no flags.
  FontSpec() : pointSize(0), bold(0), italic(0), vector(0), fixed(0) {}

  IString faceName;
  long pointSize;
  long bold;
  long italic;
  long vector;
  long fixed;
};

// The six reply-format settings: kept so by AppSettings, taken and returned so by the format
// page.
struct FormatOptions {
  FormatOptions() : leftMargin(0), lineSpace(0), tabStop(0), width(0), merge(0) {}
  FormatOptions(long leftMarginValue, long lineSpaceValue, long tabStopValue, long widthValue,
                long mergeValue, const IString& kinsokuText)
      : leftMargin(leftMarginValue), lineSpace(lineSpaceValue), tabStop(tabStopValue),
        width(widthValue), merge(mergeValue), kinsoku(kinsokuText) {}

  long leftMargin;
  long lineSpace;
  long tabStop;
  long width;
  long merge;
  IString kinsoku;
};

// How the reply window finds the upload (reply) file: chosen for it, asked each time, or one
// fixed name.
enum UploadType : unsigned char {
  UPLOAD_AUTOMATIC = 0,
  UPLOAD_ASK = 1,
  UPLOAD_FIXED = 2,
};
