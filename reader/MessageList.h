// MessageList: the messages of the last split, in file order. The pointers grow by doubling,
// so a split of a million messages copies a few million pointers at most; the list does not
// delete its records (the document does).
#pragma once

#include <climits>
#include <vector>

#include "reader/MessageInfo.h"

class MessageList {
 public:
  MessageList() = default;
  MessageList(const MessageList&) = delete;
  MessageList& operator=(const MessageList&) = delete;

  // Appends record and returns the new count; -1 (the record stays the caller's) when the list
  // is full or there is no memory for it.
  int add(MessageInfo* record) noexcept {
    if (records_.size() >= size_t(INT_MAX)) return -1;
    try {
      records_.push_back(record);
    } catch (...) {
      return -1;
    }
    return int(records_.size());
  }
  // 1-based; null outside 1..count().
  MessageInfo* at(int index) const noexcept {
    if (index < 1 || size_t(index) > records_.size()) return nullptr;
    return records_[size_t(index) - 1];
  }
  int count() const noexcept { return int(records_.size()); }
  // Forgets the records (and the memory of their pointers).
  void clear() noexcept { std::vector<MessageInfo*>().swap(records_); }
  // The records, handed over; the list is empty afterwards.
  std::vector<MessageInfo*> take() noexcept {
    std::vector<MessageInfo*> taken;
    taken.swap(records_);
    return taken;
  }

 private:
  std::vector<MessageInfo*> records_;
};
