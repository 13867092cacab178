// PtrArray: a growable array of pointers, which it may own.
//
// The block grows by the same number of slots every time (no doubling): the log's lines are
// held 65,536 at a time, and a growth step copies only the pointers, never the items.
// No lock of its own: the log document's mutex keeps its users apart.
#pragma once

#include <climits>

template <class T>
class PtrArray {
 public:
  enum : int { defaultGrowBy = 65536 };

  // growBy 0 stands for 65536. The first block is allocated at once.
  PtrArray(int growBySlots, int owns)
      : capacity(growBySlots == 0 ? int(defaultGrowBy) : growBySlots),
        itemCount(0),
        growBy(capacity),
        items(newBlock(capacity)),
        ownsItems(owns) {}

  PtrArray(const PtrArray&) = delete;
  PtrArray& operator=(const PtrArray&) = delete;

  ~PtrArray() {
    deleteItems();
    delete[] items;
  }

  // Appends item and returns the new count. When the block cannot grow any further the item is
  // not taken (it stays the caller's) and -1 is returned.
  int add(T* item) {
    if (itemCount >= capacity) {
      if (capacity > INT_MAX - growBy) return -1;
      T** grown = newBlock(capacity + growBy);
      for (int i = 0; i < itemCount; ++i) grown[i] = items[i];
      delete[] items;
      items = grown;
      capacity += growBy;
    }
    items[itemCount] = item;
    return ++itemCount;
  }

  // 1-based; null outside 1..count().
  T* at(int index) const {
    if (index < 1 || index > itemCount) return nullptr;
    return items[index - 1];
  }

  int count() const { return itemCount; }

  // Slots in the current block.
  int blockSize() const { return capacity; }
  bool owns() const { return ownsItems != 0; }

  // Deletes the items when owned and starts again with a block of growBy slots.
  void clear() {
    // The fresh block first: should it fail, the array is still whole.
    T** fresh = newBlock(growBy);
    deleteItems();
    delete[] items;
    items = fresh;
    capacity = growBy;
    itemCount = 0;
  }

 private:
  // Slots past count() are never read, so the block is left uninitialised.
  static T** newBlock(int slots) { return new T*[slots]; }

  void deleteItems() {
    if (!ownsItems) return;
    for (int i = 0; i < itemCount; ++i) delete items[i];
  }

  int capacity;
  int itemCount;
  int growBy;
  T** items;
  int ownsItems;
};
