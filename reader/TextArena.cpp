#include "reader/TextArena.h"

#include <cstring>
#include <new>

#include "platform/iclui/IException.h"

IString TextArena::keep(const char* bytes, size_t length) {
  if (const void* nul = std::memchr(bytes, '\0', length))
    length = size_t(static_cast<const char*>(nul) - bytes);
  if (length == 0) return IString();
  const size_t size = IString::storageSize(unsigned(length));
  if (size > left_) {
    const size_t block = size > blockBytes ? size : size_t(blockBytes);
    // new[] of char is aligned for any fundamental type, and storageSize keeps that alignment.
    std::unique_ptr<char[]> memory(new (std::nothrow) char[block]);
    if (!memory) ITHROW(IOutOfMemory());
    next_ = memory.get();
    blocks_.push_back(std::move(memory));
    left_ = block;
  }
  IString text = IString::inStorage(next_, bytes, unsigned(length));
  next_ += size;
  left_ -= size;
  return text;
}
