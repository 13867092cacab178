// LineStore: the lines of the open log. Each line is a NUL-terminated text in large blocks of
// texts beside one array of pointers to them, so that a line costs its text, its NUL and one
// pointer, and the service library's ten-line window can be a slice of the array itself.
//
// Both grow without copying a text: the blocks of texts stay where they are, and the pointer
// array doubles in place in the system's mapping (no pointer is copied either). Cleared, the
// store keeps its memory for the next log.
// No lock of its own: the log document's mutex keeps its users apart.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/os/release.h"
#include "platform/text/IString.h"

// One line as the store holds it: a pointer to a LogLine is a pointer to the line's text.
class LogLine {
 public:
  LogLine() = delete;
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;

  const char* text() const noexcept { return reinterpret_cast<const char*>(this); }
  operator const char*() const noexcept { return text(); }
  // A text of its own (the store's memory may go before it).
  operator IString() const { return IString(text()); }
};

class LineStore {
 public:
  LineStore() noexcept;
  ~LineStore();
  LineStore(const LineStore&) = delete;
  LineStore& operator=(const LineStore&) = delete;

  int count() const noexcept { return count_; }
  // Line number (1-based); null outside 1..count().
  const LogLine* at(int number) const noexcept {
    if (number < 1 || number > count_) return nullptr;
    return reinterpret_cast<const LogLine*>(slots_[number - 1]);
  }
  // The pointer array: entry 0 is line 1, entry count() - 1 the last line.
  char* const* texts() const noexcept { return slots_; }

  // Appends a line of length bytes, which hold no NUL; false (nothing added) when there is no
  // memory for it or the count would pass the largest int.
  bool add(const char* bytes, size_t length) noexcept {
    if (count_ == capacity_ && !growSlots()) return false;
    if (size_t(textLimit_ - textNext_) <= length && !nextTextBlock(length + 1)) return false;
    char* text = textNext_;
    std::memcpy(text, bytes, length);
    text[length] = '\0';
    textNext_ += length + 1;
    slots_[count_++] = text;
    return true;
  }

  // Empties the store and hands its memory over, so that it can be freed elsewhere (destroying
  // it frees the lines).
  std::unique_ptr<os::Released> take() noexcept;
  // Empties the store and keeps its memory for the lines that come next: pages already in use
  // are filled again rather than asked anew from the system.
  void clear() noexcept;
  // Hands over the memory that the lines do not use (the text blocks past the last one in use,
  // and the pointer slots beyond twice the lines), to be freed elsewhere; null when there is
  // none.
  std::unique_ptr<os::Released> trim() noexcept;

 private:
  class Storage;
  bool growSlots() noexcept;
  bool nextTextBlock(size_t bytes) noexcept;

  std::unique_ptr<Storage> storage_;
  char** slots_;
  int count_;
  int capacity_;
  size_t textBlock_;  // the block of texts in use
  char* textNext_;    // free room in it
  char* textLimit_;
};
