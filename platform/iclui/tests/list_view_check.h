// Whether a list box's view, what is painted rather than the items it holds, shows the row that
// was chosen through the items. A list filled from another thread is caught up by its view only
// after the coalesced refresh or a paint, so the check waits, bounded, for the view to agree.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pm/automation.h"
#include "platform/pm/pm.h"

// The items' selected row must be the view's selection, and the view must show it with the
// items' text (and with expected, when given). No row selected: the view selects none.
inline ::testing::AssertionResult viewShowsSelection(HWND list, const char* expected = nullptr,
                                                     int timeoutMilliseconds = 3000) {
  const LONG row = LONGFROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMLONG(LIT_FIRST), 0));
  std::string text;
  if (row != LIT_NONE) {
    const LONG length =
        LONGFROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMLONG(row), 0));
    std::vector<char> buffer(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(row, buffer.size()), MPFROMP(buffer.data()));
    text = buffer.data();
  }
  if (expected && (row == LIT_NONE || text != expected))
    return ::testing::AssertionFailure() << "the items select \"" << text << "\" at " << row
                                         << ", not \"" << expected << "\"";
  const auto agrees = [&] {
    const LONG shown = pm::automation::listViewSelection(list);
    if (row == LIT_NONE) return shown == LIT_NONE;
    return shown == row && pm::automation::listViewText(list, row) == text;
  };
  if (pm::automation::waitUntil(agrees, timeoutMilliseconds)) return ::testing::AssertionSuccess();
  const LONG shown = pm::automation::listViewSelection(list);
  return ::testing::AssertionFailure()
         << "the items select row " << row << " \"" << text << "\"; the view has "
         << pm::automation::listViewRows(list) << " rows, selects " << shown << " and shows \""
         << (row == LIT_NONE ? std::string() : pm::automation::listViewText(list, row))
         << "\" there";
}
