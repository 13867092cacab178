// MessageList: the messages of the last split, in file order. The pointers grow by doubling,
// so a split of a million messages copies a few million pointers at most. The split's records
// come from the list's own blocks of records (newRecord), so a message costs no allocation of
// its own; a record made elsewhere and added belongs to the list too. Taken (take), the
// records and their blocks go together, to be destroyed on another thread.
#pragma once

#include <memory>
#include <vector>

#include "platform/os/release.h"
#include "reader/MessageInfo.h"

class MessageList {
 public:
  MessageList() noexcept;
  ~MessageList();
  MessageList(const MessageList&) = delete;
  MessageList& operator=(const MessageList&) = delete;

  // A cleared record from the list's blocks, not yet in the list; IOutOfMemory when there is no
  // room. It is the list's whether or not it is added.
  MessageInfo* newRecord();
  // Appends record (one from newRecord, or a new'd one the list then deletes) and returns the
  // new count; -1 (the record stays the caller's) when the list is full or there is no memory.
  int add(MessageInfo* record) noexcept;
  // 1-based; null outside 1..count().
  MessageInfo* at(int index) const noexcept {
    if (index < 1 || size_t(index) > records_.size()) return nullptr;
    return records_[size_t(index) - 1];
  }
  int count() const noexcept { return int(records_.size()); }
  // Empties the list: the records of its blocks are destroyed, those added from elsewhere
  // forgotten (their makers delete them).
  void clear() noexcept;
  // The records and their blocks, handed over (destroying it destroys them); the list is empty
  // afterwards. Null when there is nothing.
  std::unique_ptr<os::Released> take() noexcept;

 private:
  class Records;
  std::vector<MessageInfo*> records_;
  std::unique_ptr<Records> owned_;  // blocks and the records added from elsewhere
  MessageInfo* lastMade_ = nullptr;
};
