#include "reader/LineStore.h"

#include <sys/mman.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Memory straight from the system, in huge pages where it may: a large log's texts are faulted
// in by the megabyte rather than 4 KB at a time, and a log's memory goes back to the system as
// soon as its store goes.
enum : size_t { hugePage = size_t(2) << 20 };

void* mapAligned(size_t bytes) noexcept {
  void* raw = mmap(nullptr, bytes + hugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + hugePage - 1) & ~uintptr_t(hugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  if (const size_t tail = start + bytes + hugePage - (aligned + bytes))
    munmap(reinterpret_cast<void*>(aligned + bytes), tail);
  void* memory = reinterpret_cast<void*>(aligned);
  madvise(memory, bytes, MADV_HUGEPAGE);
  return memory;
}

}  // namespace

class LineStore::Storage : public os::Released {
 public:
  enum : size_t { textBlockBytes = size_t(16) << 20, firstSlots = size_t(1) << 20 };

  Storage() = default;
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;
  ~Storage() override {
    if (slots) munmap(slots, slotBytes);
    for (const Block& block : blocks) munmap(block.memory, block.bytes);
  }

  struct Block {
    void* memory;
    size_t bytes;
  };
  char** slots = nullptr;
  size_t slotBytes = 0;
  std::vector<Block> blocks;
};

LineStore::LineStore() noexcept
    : slots_(nullptr),
      count_(0),
      capacity_(0),
      textBlock_(0),
      textNext_(nullptr),
      textLimit_(nullptr) {}

LineStore::~LineStore() = default;

bool LineStore::growSlots() noexcept {
  try {
    if (!storage_) storage_.reset(new Storage);
  } catch (std::bad_alloc&) {
    return false;
  }
  Storage& s = *storage_;
  if (!s.slots) {
    const size_t bytes = Storage::firstSlots * sizeof(char*);
    void* memory = mapAligned(bytes);
    if (!memory) return false;
    s.slots = static_cast<char**>(memory);
    s.slotBytes = bytes;
  } else {
    if (size_t(capacity_) * 2 > size_t(INT_MAX)) return false;
    // The system moves the pages rather than their contents.
    void* memory = mremap(s.slots, s.slotBytes, s.slotBytes * 2, MREMAP_MAYMOVE);
    if (memory == MAP_FAILED) return false;
    s.slots = static_cast<char**>(memory);
    s.slotBytes *= 2;
    madvise(memory, s.slotBytes, MADV_HUGEPAGE);
  }
  slots_ = s.slots;
  capacity_ = int(s.slotBytes / sizeof(char*));
  return true;
}

// Moves on to the next block of texts, kept from an earlier log or new.
bool LineStore::nextTextBlock(size_t bytes) noexcept {
  if (!storage_ && !growSlots()) return false;
  std::vector<Storage::Block>& blocks = storage_->blocks;
  size_t next = textNext_ ? textBlock_ + 1 : 0;
  // A kept block too small for the text is passed over (only a text beyond a block's size,
  // which a log's chunks never are).
  while (next < blocks.size() && blocks[next].bytes < bytes) ++next;
  if (next >= blocks.size()) {
    const size_t size = bytes > Storage::textBlockBytes ? bytes : size_t(Storage::textBlockBytes);
    try {
      blocks.reserve(blocks.size() + 1);
    } catch (std::bad_alloc&) {
      return false;
    }
    void* memory = mapAligned(size);
    if (!memory) return false;
    blocks.push_back({memory, size});
    next = blocks.size() - 1;
  }
  textBlock_ = next;
  textNext_ = static_cast<char*>(blocks[next].memory);
  textLimit_ = textNext_ + blocks[next].bytes;
  return true;
}

std::unique_ptr<os::Released> LineStore::take() noexcept {
  slots_ = nullptr;
  count_ = capacity_ = 0;
  textBlock_ = 0;
  textNext_ = textLimit_ = nullptr;
  return std::unique_ptr<os::Released>(storage_.release());
}

void LineStore::clear() noexcept {
  count_ = 0;
  textBlock_ = 0;
  textNext_ = textLimit_ = nullptr;
}

std::unique_ptr<os::Released> LineStore::trim() noexcept {
  if (!storage_) return nullptr;
  if (count_ == 0) return take();
  Storage& s = *storage_;
  std::unique_ptr<Storage> spare;
  try {
    spare.reset(new Storage);
    if (textNext_ && textBlock_ + 1 < s.blocks.size()) {
      spare->blocks.assign(s.blocks.begin() + long(textBlock_) + 1, s.blocks.end());
      s.blocks.resize(textBlock_ + 1);
    }
  } catch (std::bad_alloc&) {
    return nullptr;  // the spare memory stays for the next log
  }
  // Slots: down to the first power of two above twice the lines, the tail unmapped with them.
  size_t keep = Storage::firstSlots;
  while (keep < size_t(count_) * 2) keep *= 2;
  if (keep < size_t(capacity_)) {
    void* memory = mremap(s.slots, s.slotBytes, keep * sizeof(char*), 0);
    if (memory != MAP_FAILED) {
      s.slotBytes = keep * sizeof(char*);
      capacity_ = int(keep);
    }
  }
  if (spare->blocks.empty()) return nullptr;
  return std::unique_ptr<os::Released>(spare.release());
}
