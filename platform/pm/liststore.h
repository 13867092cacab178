// Inside the window system: the items of a list box, kept apart from the view so that another
// thread can append under the store's lock without crossing to the main thread. The view
// catches up in coalesced refreshes.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/pm/pmwin.h"

namespace pm {
namespace detail {

class ListStore {
 public:
  struct Item {
    std::string text;  // Shift-JIS
    ULONG handle = 0;
    bool selected = false;
  };

  std::mutex lock;
  std::vector<Item> items;
  // What the view has been told: rows shown, and whether rows moved since (a reset is due).
  size_t shownRows = 0;
  bool reshape = false;
  std::atomic<bool> refreshQueued{false};

  // Inserts at index (LIT_END, LIT_SORTASCENDING, LIT_SORTDESCENDING or a position); the
  // index of the new item. Caller holds the lock.
  LONG insert(LONG index, const char* text);
};

}  // namespace detail
}  // namespace pm
