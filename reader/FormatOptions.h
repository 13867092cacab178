// The six reply-format settings as the format page takes and returns them.
#pragma once

#include "platform/text/IString.h"

struct FormatOptions {
  FormatOptions() : leftMargin(0), lineSpace(0), tabStop(0), width(0), merge(0) {}

  long leftMargin;
  long lineSpace;
  long tabStop;
  long width;
  long merge;
  IString kinsoku;
};
