// The font of the title list and of both editors, as "KAPO.INI" keeps it. Each flag holds its
// own bit value (32, 1, 2, 4), not a truth value.
#pragma once

#include "platform/text/IString.h"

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
