/*
 * Keeps message records in raw blocks of 4096 and, apart from them, a vector of pointers in list
 * order. newRecord builds the next record and notes it in lastMade_, by which add tells it from a
 * record made elsewhere, so a new record must be added before the next one is requested. clear and
 * take both empty the list, but take passes the storage on to the caller.
 */
#include "reader/MessageList.h"

#include <climits>
#include <new>

#include "platform/iclui/IException.h"

class MessageList::Records : public os::Released {
 public:
  enum : size_t { blockRecords = 4096 };
  Records() = default;
  Records(const Records&) = delete;
  Records& operator=(const Records&) = delete;
  ~Records() override {
    for (MessageInfo* record : foreign) delete record;
    for (size_t b = 0; b < blocks.size(); ++b) {
      // Only the last block can be partly filled: 5000 records are 4096 in the first and 904 in
      // the second.
      const size_t made = b + 1 == blocks.size() ? used : size_t(blockRecords);
      for (size_t i = 0; i < made; ++i) blocks[b][i].~MessageInfo();
      ::operator delete(static_cast<void*>(blocks[b]));
    }
  }

  MessageInfo* make() {
    if (blocks.empty() || used == blockRecords) {
      // Room for the pointer is made first, so push_back cannot throw and lose the new block.
      blocks.reserve(blocks.size() + 1);
      void* memory = ::operator new(sizeof(MessageInfo) * blockRecords, std::nothrow);
      if (!memory) throw std::bad_alloc();
      blocks.push_back(static_cast<MessageInfo*>(memory));
      used = 0;
    }
    MessageInfo* record = new (blocks.back() + used) MessageInfo;
    // Counted only once built, so the destructor never meets a record whose constructor threw.
    ++used;
    return record;
  }

  std::vector<MessageInfo*> blocks;  // each of blockRecords records, the last one used so far
  size_t used = 0;
  std::vector<MessageInfo*> foreign;
  std::vector<MessageInfo*> pointers;  // the list's, when handed over
};

MessageList::MessageList() noexcept = default;

MessageList::~MessageList() = default;

MessageInfo* MessageList::newRecord() {
  try {
    if (!owned_) owned_.reset(new Records);
    lastMade_ = owned_->make();
  } catch (std::bad_alloc&) {
    ITHROW(IOutOfMemory());
  }
  return lastMade_;
}

int MessageList::add(MessageInfo* record) noexcept {
  if (records_.size() >= size_t(INT_MAX)) return -1;
  const bool foreign = record != lastMade_;
  try {
    // Doubling, so that a million appends copy a few million pointers.
    if (records_.size() == records_.capacity())
      records_.reserve(records_.empty() ? 4096 : records_.size() * 2);
    // All that can throw happens before the record enters records_, so -1 leaves the list's
    // contents as they were.
    if (foreign) {
      if (!owned_) owned_.reset(new Records);
      owned_->foreign.push_back(record);
    }
  } catch (...) {
    return -1;
  }
  records_.push_back(record);
  lastMade_ = nullptr;
  return int(records_.size());
}

void MessageList::clear() noexcept {
  // The swap also gives back the vector's memory, which its own clear would keep.
  std::vector<MessageInfo*>().swap(records_);
  if (owned_) owned_->foreign.clear();  // their makers delete them
  owned_.reset();
  lastMade_ = nullptr;
}

std::unique_ptr<os::Released> MessageList::take() noexcept {
  std::unique_ptr<Records> taken = std::move(owned_);
  if (taken) taken->pointers.swap(records_);
  records_.clear();
  lastMade_ = nullptr;
  return std::unique_ptr<os::Released>(taken.release());
}
