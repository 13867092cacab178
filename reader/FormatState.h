// Working record of one reflow by AppSettings::formatText.
#pragma once

#include "platform/text/IString.h"

struct FormatState {
  FormatState(const IString& sourceText, IString& outText)
      : source(sourceText), out(outText), column(0), index(1), pendingBreak(0) {}

  const IString& source;
  IString& out;
  long column;       // bytes on the current output line, margin not counted
  long index;        // 1-based position of the byte being handled
  long pendingBreak; // 1 after connect mode dropped a line break and nothing else followed
};
