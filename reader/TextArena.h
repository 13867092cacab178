// TextArena: texts kept in a few large blocks (IString::inStorage) rather than one allocation
// each: the header fields of a split's records. The texts must go before the arena; their
// copies take buffers of their own and may outlive it.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/text/IString.h"

class TextArena {
 public:
  TextArena() = default;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;

  // The bytes up to length or their first NUL as a text in the arena; IOutOfMemory when there
  // is no room for a new block.
  IString keep(const char* bytes, size_t length);

 private:
  enum : size_t { blockBytes = size_t(1) << 20 };
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* next_ = nullptr;
  size_t left_ = 0;
};
