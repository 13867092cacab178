/*
 * Keeps each non-empty text in one reference-counted buffer and the empty text as a null pointer,
 * so reading goes through bytes() and length(), which cover both cases. Copying goes through
 * share() and giving up goes through release(); a buffer is written in place only after
 * reserveUnique() has made this object its sole user. The other changes build a new buffer with
 * fromBytes() or join() and assign it, which drops the old one last. Public positions count from 1
 * and are turned into offsets from 0 inside each method.
 */
#include "platform/text/IString.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string_view>

#include "platform/text/cp932.h"

// The bytes follow the header in the same allocation, always with a NUL behind them. A buffer
// with the count 0 is kept in its maker's storage (inStorage): it is never freed, and a copy of
// its text takes a buffer of its own, since the storage may go before the copy.
struct IString::Buffer {
  // The value 0 never changes: share() and release() test for it before they count, and
  // reserveUnique() takes any value but 1 as a reason to move the text elsewhere.
  std::atomic<unsigned> refs;
  unsigned length;
  // Text bytes that fit, without the NUL, for which allocate() adds one more byte.
  unsigned capacity;
  char* data() noexcept { return reinterpret_cast<char*>(this + 1); }
};

namespace {

// All six lie below 0x40, where the trail bytes of code page 932 begin, so stripping byte by byte
// cannot cut a double-byte character in half.
bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Callers add lengths as size_t and narrow them here, so a sum too large for unsigned throws
// instead of wrapping to a small allocation.
unsigned checkedLength(size_t length) {
  if (length > UINT_MAX - 1) throw std::length_error("IString longer than 4 GB");
  return static_cast<unsigned>(length);
}

}  // namespace

// The new buffer already counts one user. The caller passes it to the IString(Buffer*) constructor
// or stores it in buffer_ without counting again.
IString::Buffer* IString::allocate(unsigned capacity) {
  void* memory = ::operator new(sizeof(Buffer) + size_t(capacity) + 1);
  Buffer* buffer = static_cast<Buffer*>(memory);
  // The memory is raw, so the atomic has to be constructed in place before it is used; release()
  // destroys it the same way before freeing.
  new (&buffer->refs) std::atomic<unsigned>(1);
  buffer->length = 0;
  buffer->capacity = capacity;
  buffer->data()[0] = '\0';
  return buffer;
}

// Null and kept buffers pass through untouched. Of several users, only the one whose decrement
// finds 1 frees the memory, and acquire-release ordering makes the other users' accesses finish
// before that.
void IString::release(Buffer* buffer) noexcept {
  if (buffer && buffer->refs.load(std::memory_order_relaxed) != 0 &&
      buffer->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    buffer->refs.~atomic();
    ::operator delete(buffer);
  }
}

// Copies zero bytes too; constructors that must stop at a NUL shorten the length first. The source
// may be this object's own text, because the caller's assignment drops the old buffer only after
// the copy is made.
IString IString::fromBytes(const char* bytes, unsigned length) {
  if (length == 0) return IString();
  Buffer* buffer = allocate(length);
  std::memcpy(buffer->data(), bytes, length);
  buffer->data()[length] = '\0';
  buffer->length = length;
  return IString(buffer);
}

// Both parts are copied before any buffer is released, so they may point into the text that the
// result replaces, as in remove().
IString IString::join(const char* a, unsigned aLength, const char* b, unsigned bLength) {
  unsigned length = checkedLength(size_t(aLength) + bLength);
  if (length == 0) return IString();
  Buffer* buffer = allocate(length);
  std::memcpy(buffer->data(), a, aLength);
  std::memcpy(buffer->data() + aLength, b, bLength);
  buffer->data()[length] = '\0';
  buffer->length = length;
  return IString(buffer);
}

IString::IString() noexcept : buffer_(nullptr) {}

IString::Buffer* IString::share(Buffer* buffer) {
  if (!buffer) return nullptr;
  // A kept buffer is copied to the heap. detach() takes the copy out of the temporary, whose
  // destructor would otherwise free it.
  if (buffer->refs.load(std::memory_order_relaxed) == 0)
    return fromBytes(buffer->data(), buffer->length).detach();
  buffer->refs.fetch_add(1, std::memory_order_relaxed);
  return buffer;
}

IString::IString(const IString& other) : buffer_(share(other.buffer_)) {}

// Rounds up to the header's alignment, so texts can be laid one behind another. With a 12-byte
// header aligned to 4, length 5 needs 12 + 5 + 1 = 18 bytes and gives 20.
size_t IString::storageSize(unsigned length) noexcept {
  const size_t align = alignof(Buffer);
  return (sizeof(Buffer) + size_t(length) + 1 + align - 1) / align * align;
}

// An empty text leaves the storage untouched and has no buffer at all.
IString IString::inStorage(void* storage, const void* bytes, unsigned length) noexcept {
  const char* text = static_cast<const char*>(bytes);
  if (const void* nul = std::memchr(text, '\0', length))
    length = unsigned(static_cast<const char*>(nul) - text);
  if (length == 0) return IString();
  Buffer* buffer = static_cast<Buffer*>(storage);
  new (&buffer->refs) std::atomic<unsigned>(0);
  buffer->length = length;
  buffer->capacity = length;
  std::memcpy(buffer->data(), text, length);
  buffer->data()[length] = '\0';
  return IString(buffer);
}

// The buffer changes hands without counting, so this cannot throw. A kept text stays in its
// storage when moved and still depends on it.
IString::IString(IString&& other) noexcept : buffer_(other.buffer_) { other.buffer_ = nullptr; }

IString::IString(const char* text) : buffer_(nullptr) {
  if (text) *this = fromBytes(text, checkedLength(std::strlen(text)));
}

IString::IString(const unsigned char* text) : IString(reinterpret_cast<const char*>(text)) {}

IString::IString(const void* buffer, unsigned length) : buffer_(nullptr) {
  if (!buffer) return;
  const char* bytes = static_cast<const char*>(buffer);
  const void* nul = std::memchr(bytes, '\0', length);
  if (nul) length = static_cast<unsigned>(static_cast<const char*>(nul) - bytes);
  *this = fromBytes(bytes, length);
}

// Goes straight to fromBytes() without looking for a NUL, which is how '\0' becomes a text of
// length 1.
IString::IString(char c) : buffer_(nullptr) { *this = fromBytes(&c, 1); }

IString::IString(int value) : IString(long(value)) {}

IString::IString(unsigned value) : IString((unsigned long)value) {}

IString::IString(long value) : buffer_(nullptr) {
  // Enough for the longest 64-bit value: "-9223372036854775808" has 20 characters, plus the NUL.
  char text[24];
  int length = std::snprintf(text, sizeof text, "%ld", value);
  *this = fromBytes(text, unsigned(length));
}

IString::IString(unsigned long value) : buffer_(nullptr) {
  char text[24];
  int length = std::snprintf(text, sizeof text, "%lu", value);
  *this = fromBytes(text, unsigned(length));
}

IString::~IString() { release(buffer_); }

IString& IString::operator=(const IString& other) {
  // Sharing comes before releasing: on self-assignment the count would otherwise reach 0 and free
  // the text. If the copy throws, this object is still unchanged.
  Buffer* buffer = share(other.buffer_);
  release(buffer_);
  buffer_ = buffer;
  return *this;
}

IString& IString::operator=(IString&& other) noexcept {
  // Moving a text onto itself would otherwise release the buffer and then go on using it.
  if (this != &other) {
    release(buffer_);
    buffer_ = other.buffer_;
    other.buffer_ = nullptr;
  }
  return *this;
}

unsigned IString::length() const noexcept { return buffer_ ? buffer_->length : 0; }

const char* IString::bytes() const noexcept { return buffer_ ? buffer_->data() : ""; }

IString::operator const char*() const noexcept { return bytes(); }

char IString::at(unsigned position) const noexcept {
  if (position == 0 || position > length()) return '\0';
  return bytes()[position - 1];
}

bool IString::sharesBufferWith(const IString& other) const noexcept {
  return buffer_ != nullptr && buffer_ == other.buffer_;
}

// Returns the bytes for writing and keeps the present text, cut only if capacity is smaller than
// its length. Pointers from bytes() may be stale afterwards.
char* IString::reserveUnique(unsigned capacity) {
  // The acquire load pairs with the decrement in release(): once 1 is seen, former users on other
  // threads have finished with the bytes.
  if (buffer_ && buffer_->refs.load(std::memory_order_acquire) == 1 &&
      buffer_->capacity >= capacity)
    return buffer_->data();
  unsigned length = this->length();
  unsigned newCapacity = capacity;
  if (buffer_ && buffer_->refs.load(std::memory_order_acquire) == 1) {
    // Growing a text of our own: leave room for the next appends.
    size_t grown = size_t(buffer_->capacity) + buffer_->capacity / 2;
    // A full buffer of 100 bytes asked for 101 grows to 150, so repeated appends seldom copy. A
    // shared or kept text gets just the capacity asked for, since it may never grow again.
    if (grown > newCapacity) newCapacity = grown > UINT_MAX - 1 ? UINT_MAX - 1 : unsigned(grown);
  }
  Buffer* buffer = allocate(newCapacity);
  unsigned keep = length < newCapacity ? length : newCapacity;
  std::memcpy(buffer->data(), bytes(), keep);
  buffer->data()[keep] = '\0';
  buffer->length = keep;
  release(buffer_);
  buffer_ = buffer;
  return buffer->data();
}

// The buffer must be this object's own and have the capacity; call reserveUnique() first.
void IString::setLength(unsigned length) noexcept {
  if (!buffer_) return;
  buffer_->length = length;
  buffer_->data()[length] = '\0';
}

IString& IString::append(const char* text, unsigned textLength) {
  if (textLength == 0) return *this;
  unsigned oldLength = length();
  unsigned newLength = checkedLength(size_t(oldLength) + textLength);
  IString keep;
  // std::less gives a defined order even for pointers into different objects, which a plain < does
  // not.
  if (std::less_equal<const char*>()(bytes(), text) &&
      std::less<const char*>()(text, bytes() + oldLength)) {
    // Appending a part of ourselves: hold on to the old buffer while the bytes move.
    keep = *this;
    // If the old buffer was a kept one, keep holds a copy at another address, so the source is
    // found again by its offset.
    text = keep.bytes() + (text - bytes());
  }
  char* data = reserveUnique(newLength);
  std::memcpy(data + oldLength, text, textLength);
  setLength(newLength);
  return *this;
}

IString IString::subString(unsigned startPos) const {
  if (startPos == 0) startPos = 1;
  if (startPos > length()) return IString();
  // The whole text is returned as a shared copy, without copying bytes.
  if (startPos == 1) return *this;
  return fromBytes(bytes() + startPos - 1, length() - (startPos - 1));
}

IString IString::subString(unsigned startPos, unsigned count, char padCharacter) const {
  if (startPos == 0) startPos = 1;
  if (count == 0) return IString();
  if (startPos == 1 && count == length()) return *this;
  // For "HEADER_A" from 7 with count 4, 8 - 6 = 2 bytes are available, so "_A" is copied and two
  // pad characters follow. A start past the end gives 0 and a result of padding alone.
  unsigned available = startPos > length() ? 0 : length() - (startPos - 1);
  unsigned taken = count < available ? count : available;
  Buffer* buffer = allocate(count);
  if (taken > 0) std::memcpy(buffer->data(), bytes() + startPos - 1, taken);
  std::memset(buffer->data() + taken, padCharacter, count - taken);
  buffer->data()[count] = '\0';
  buffer->length = count;
  return IString(buffer);
}

// Matches bytes, not characters, so a hit may be the second byte of a double-byte character.
unsigned IString::indexOf(const IString& pattern, unsigned startPos) const noexcept {
  if (pattern.isEmpty()) return 0;
  if (startPos == 0) startPos = 1;
  if (startPos > length()) return 0;
  std::string_view text(bytes(), length());
  size_t found = text.find(std::string_view(pattern.bytes(), pattern.length()), startPos - 1);
  return found == std::string_view::npos ? 0 : unsigned(found + 1);
}

unsigned IString::indexOf(char c, unsigned startPos) const noexcept {
  if (startPos == 0) startPos = 1;
  if (startPos > length()) return 0;
  const void* found = std::memchr(bytes() + startPos - 1, c, length() - (startPos - 1));
  return found ? unsigned(static_cast<const char*>(found) - bytes() + 1) : 0;
}

unsigned IString::lastIndexOf(const IString& pattern, unsigned startPos) const noexcept {
  // A start of 0 has to be refused here, as startPos - 1 would wrap around and search the whole
  // text.
  if (pattern.isEmpty() || startPos == 0) return 0;
  std::string_view text(bytes(), length());
  // rfind() limits a start past the end by itself. In "abcabc", "bc" from 4 searches back from
  // offset 3, finds offset 1 and returns 2.
  size_t found = text.rfind(std::string_view(pattern.bytes(), pattern.length()), startPos - 1);
  return found == std::string_view::npos ? 0 : unsigned(found + 1);
}

unsigned IString::lastIndexOf(char c, unsigned startPos) const noexcept {
  if (startPos == 0) return 0;
  std::string_view text(bytes(), length());
  size_t found = text.rfind(c, startPos - 1);
  return found == std::string_view::npos ? 0 : unsigned(found + 1);
}

unsigned IString::occurrencesOf(const IString& pattern) const noexcept {
  if (pattern.isEmpty()) return 0;
  std::string_view text(bytes(), length());
  std::string_view needle(pattern.bytes(), pattern.length());
  unsigned count = 0;
  for (size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

// The trailing end goes first, so stripLeading() has fewer bytes to copy.
IString& IString::strip() { return stripTrailing().stripLeading(); }

IString& IString::stripLeading() {
  unsigned skip = 0;
  while (skip < length() && isWhiteSpace(bytes()[skip])) ++skip;
  // When all is white space, skip equals the length and subString() past the end gives the empty
  // text.
  if (skip > 0) *this = subString(skip + 1);
  return *this;
}

IString& IString::stripTrailing() {
  unsigned keep = length();
  while (keep > 0 && isWhiteSpace(bytes()[keep - 1])) --keep;
  if (keep < length()) *this = fromBytes(bytes(), keep);
  return *this;
}

IString& IString::change(const IString& pattern, const IString& replacement, unsigned startPos,
                         unsigned maxChanges) {
  if (pattern.isEmpty() || maxChanges == 0) return *this;
  if (startPos == 0) startPos = 1;
  if (startPos > length()) return *this;
  // text and needle look into the present buffers, so nothing may be assigned to this object until
  // the result is complete.
  std::string_view text(bytes(), length());
  std::string_view needle(pattern.bytes(), pattern.length());
  size_t at = text.find(needle, startPos - 1);
  if (at == std::string_view::npos) return *this;
  std::string result(text.substr(0, at));
  // The part before the first match is already in result, so the first round of the loop appends
  // nothing ahead of the replacement. "abab" with "ab" to "X" from 2 matches at offset 2 and gives
  // "abX".
  size_t from = at;
  unsigned changes = 0;
  while (at != std::string_view::npos && changes < maxChanges) {
    result.append(text.substr(from, at - from));
    result.append(replacement.bytes(), replacement.length());
    from = at + needle.size();
    ++changes;
    at = text.find(needle, from);
  }
  result.append(text.substr(from));
  *this = fromBytes(result.data(), checkedLength(result.size()));
  return *this;
}

IString& IString::insert(const IString& text, unsigned index, char padCharacter) {
  if (index >= length()) {
    if (index > length()) {
      // Inserting "c" at 4 into "ab" first makes "ab  ", and the append below then gives "ab  c".
      IString padded = subString(1, index, padCharacter);
      *this = padded;
    }
    return *this += text;
  }
  IString result = join(bytes(), index, text.bytes(), text.length());
  result.append(bytes() + index, length() - index);
  *this = result;
  return *this;
}

IString& IString::remove(unsigned startPos, unsigned count) {
  if (startPos == 0) startPos = 1;
  if (startPos > length() || count == 0) return *this;
  unsigned available = length() - (startPos - 1);
  // Limiting count first keeps the default UINT_MAX from overflowing the sums below. For "abcdef",
  // removing 3 from 2 joins "a" with the 2 bytes from offset 4, "ef".
  if (count > available) count = available;
  *this = join(bytes(), startPos - 1, bytes() + startPos - 1 + count,
               length() - (startPos - 1) - count);
  return *this;
}

IString& IString::upperCase() {
  for (unsigned i = 0; i < length();) {
    char c = bytes()[i];
    // Both bytes of a pair are skipped, since the second may look like a letter: 0x83 0x61 ends in
    // 'a'. A lead byte at the very end has no partner and is passed over alone.
    if (cp932::isDbcsLeadByte(static_cast<unsigned char>(c)) && i + 1 < length()) {
      i += 2;
      continue;
    }
    // The first letter changed may move the text to a new buffer; later calls find it unique and
    // return at once. A text without lower-case letters keeps sharing its buffer.
    if (c >= 'a' && c <= 'z') reserveUnique(length())[i] = char(c - 'a' + 'A');
    ++i;
  }
  return *this;
}

IString& IString::lowerCase() {
  for (unsigned i = 0; i < length();) {
    char c = bytes()[i];
    if (cp932::isDbcsLeadByte(static_cast<unsigned char>(c)) && i + 1 < length()) {
      i += 2;
      continue;
    }
    // Works as in upperCase(): the buffer is made unique only when a letter really changes.
    if (c >= 'A' && c <= 'Z') reserveUnique(length())[i] = char(c - 'A' + 'a');
    ++i;
  }
  return *this;
}

// A value out of range gives LONG_MAX or LONG_MIN, and a zero byte in the text ends the number.
long IString::asInt() const noexcept { return std::strtol(bytes(), nullptr, 10); }

// strtoul() also accepts a minus sign and negates the value as unsigned, so "-1" gives ULONG_MAX.
unsigned long IString::asUnsigned() const noexcept { return std::strtoul(bytes(), nullptr, 10); }

IString& IString::operator+=(const IString& text) {
  // Assigning shares the other text's buffer where appending would copy it.
  if (isEmpty()) return *this = text;
  return append(text.bytes(), text.length());
}

IString& IString::operator+=(const char* text) {
  if (!text) return *this;
  return append(text, checkedLength(std::strlen(text)));
}

IString& IString::operator+=(char c) { return append(&c, 1); }

IString operator+(const IString& a, const IString& b) {
  if (b.isEmpty()) return a;
  if (a.isEmpty()) return b;
  return IString::join(a.bytes(), a.length(), b.bytes(), b.length());
}

IString operator+(const IString& a, const char* b) {
  if (!b) return a;
  return IString::join(a.bytes(), a.length(), b, checkedLength(std::strlen(b)));
}

IString operator+(const char* a, const IString& b) {
  if (!a) return b;
  return IString::join(a, checkedLength(std::strlen(a)), b.bytes(), b.length());
}

// The length is given as 1, so '\0' adds a zero byte here too.
IString operator+(const IString& a, char b) { return IString::join(a.bytes(), a.length(), &b, 1); }

IString operator+(char a, const IString& b) { return IString::join(&a, 1, b.bytes(), b.length()); }

// Negative, zero or positive like memcmp(), which compares bytes as unsigned. "ab" and "abc" agree
// in their 2 common bytes, so the lengths decide and give -1.
int IString::compare(const char* a, unsigned aLength, const char* b, unsigned bLength) noexcept {
  unsigned common = aLength < bLength ? aLength : bLength;
  int result = common ? std::memcmp(a, b, common) : 0;
  if (result != 0) return result;
  return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

bool operator==(const IString& a, const IString& b) noexcept {
  // Equal pointers settle it without reading bytes, also for two empty texts, which are both null.
  return a.buffer_ == b.buffer_ ||
         IString::compare(a.bytes(), a.length(), b.bytes(), b.length()) == 0;
}

bool operator==(const IString& a, const char* b) noexcept {
  // Null compares like the empty text, matching the constructor. A text holding a zero byte equals
  // no C text, because strlen() stops before one.
  if (!b) b = "";
  return IString::compare(a.bytes(), a.length(), b, unsigned(std::strlen(b))) == 0;
}

bool operator==(const char* a, const IString& b) noexcept { return b == a; }
bool operator!=(const IString& a, const IString& b) noexcept { return !(a == b); }
bool operator!=(const IString& a, const char* b) noexcept { return !(a == b); }
bool operator!=(const char* a, const IString& b) noexcept { return !(b == a); }

bool operator<(const IString& a, const IString& b) noexcept {
  return IString::compare(a.bytes(), a.length(), b.bytes(), b.length()) < 0;
}
// The remaining orders are derived from operator<, which is enough because compare() ranks any two
// texts.
bool operator<=(const IString& a, const IString& b) noexcept { return !(b < a); }
bool operator>(const IString& a, const IString& b) noexcept { return b < a; }
bool operator>=(const IString& a, const IString& b) noexcept { return !(a < b); }
