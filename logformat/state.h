// What the two checks share during one call: the window's first lines and the detect-only flag.
// One copy per process; the reader never runs two checks at once.
#pragma once

#include "kapobbs.h"

namespace kapobbs {

// A check reads at most this many lines of its window.
constexpr int kLineLimit = 6;

struct CheckState {
  const char* lineTable[kLineLimit];
  int lineCount;
  // Set by BBS_CheckFooter: header recognisers then only answer whether a header begins at
  // line 0 and write nothing.
  bool detectOnly;
};

extern CheckState checkState;

inline int lineCount() { return checkState.lineCount; }
inline const char* line(int k) { return checkState.lineTable[k]; }
inline bool detectOnly() { return checkState.detectOnly; }

}  // namespace kapobbs
