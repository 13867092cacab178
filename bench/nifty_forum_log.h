// A generated NIFTY forum log for the benchmarks: messages of 22 lines (header, date line,
// 18 body lines, the conference prompt and its "＞" line), Shift-JIS with CR LF, until it holds
// at least the given number of bytes.
#pragma once

#include <cstddef>
#include <string>

std::string niftyForumLog(size_t bytes);
