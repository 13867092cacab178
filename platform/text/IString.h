// IString: the class library's text, a byte string (code page 932 in this program).
//
// Copies share one immutable buffer until one of them changes (copy on write), so handing
// texts around and keeping a copy of a message record is cheap. The reference count is
// atomic: copies of one text may live on different threads; one IString object itself is
// used by one thread at a time, like any value.
//
// Positions count bytes from 1; 0 means "not found" or "before the first byte".
//
// Constructing from a C text or a buffer keeps the bytes before the first NUL. A zero byte
// gets into a text only as IString('\0') (or by appending one), which the program uses to
// shield "%%" while it expands macros; such a byte counts in length() like any other.
// The const char* conversion always gives a NUL-terminated text (for a text holding a zero
// byte, a C reader stops there).
#pragma once

#include <climits>
#include <cstddef>

class IString {
 public:
  IString() noexcept;
  // A copy of a text kept in storage of its maker's (inStorage) takes a buffer of its own, so it
  // may throw; every other copy only shares the buffer.
  IString(const IString& other);
  IString(IString&& other) noexcept;
  IString(const char* text);                      // null gives the empty text
  IString(const unsigned char* text);
  IString(const void* buffer, unsigned length);   // up to length bytes, stopping at a NUL
  IString(char c);                                // one byte, also for '\0'
  IString(int value);                             // decimal, "-" in front when negative
  IString(unsigned value);
  IString(long value);
  IString(unsigned long value);
  ~IString();

  // A text whose buffer lives in storage that the caller keeps, so that many texts (a log's
  // lines) share a few large blocks instead of an allocation each. storage holds
  // storageSize(length) bytes, aligned for an unsigned, and outlives the text; the bytes are
  // taken up to length or their first NUL. Destroying the text frees nothing.
  static size_t storageSize(unsigned length) noexcept;
  static IString inStorage(void* storage, const void* bytes, unsigned length) noexcept;

  IString& operator=(const IString& other);
  IString& operator=(IString&& other) noexcept;

  unsigned length() const noexcept;
  unsigned size() const noexcept { return length(); }
  bool isEmpty() const noexcept { return length() == 0; }

  operator const char*() const noexcept;

  // The byte at a 1-based position; '\0' outside 1..length().
  char operator[](int position) const noexcept { return at(position < 0 ? 0 : unsigned(position)); }
  char operator[](unsigned position) const noexcept { return at(position); }
  char operator[](long position) const noexcept {
    return at(position < 0 || position > long(UINT_MAX) ? 0 : unsigned(position));
  }
  char operator[](unsigned long position) const noexcept {
    return at(position > UINT_MAX ? 0 : unsigned(position));
  }

  // From startPos (1-based; 0 counts as 1) to the end.
  IString subString(unsigned startPos) const;
  // count bytes from startPos; what lies past the end is filled with padCharacter, so the
  // result is always count bytes long.
  IString subString(unsigned startPos, unsigned count, char padCharacter = ' ') const;

  // First occurrence at or after startPos, 0 when none (also for an empty pattern).
  unsigned indexOf(const IString& pattern, unsigned startPos = 1) const noexcept;
  unsigned indexOf(char c, unsigned startPos = 1) const noexcept;
  // Last occurrence that starts at or before startPos (default: anywhere), 0 when none.
  unsigned lastIndexOf(const IString& pattern, unsigned startPos = UINT_MAX) const noexcept;
  unsigned lastIndexOf(char c, unsigned startPos = UINT_MAX) const noexcept;
  // Non-overlapping occurrences, counted from the start.
  unsigned occurrencesOf(const IString& pattern) const noexcept;

  // White space is blank, tab, CR, LF, vertical tab and form feed.
  IString& strip();
  IString& stripLeading();
  IString& stripTrailing();

  // Replaces up to maxChanges non-overlapping occurrences of pattern found from startPos on,
  // left to right; replacement text is never searched again. An empty pattern changes nothing.
  IString& change(const IString& pattern, const IString& replacement, unsigned startPos = 1,
                  unsigned maxChanges = UINT_MAX);
  // Inserts text after byte index (0: in front). An index past the end first pads the text
  // with padCharacter up to index.
  IString& insert(const IString& text, unsigned index = 0, char padCharacter = ' ');
  // Removes count bytes (default: all) from startPos on; positions past the end remove nothing.
  IString& remove(unsigned startPos, unsigned count = UINT_MAX);

  // ASCII letters only; the second byte of a double-byte character is left alone.
  IString& upperCase();
  IString& lowerCase();

  // Decimal value by the rule of atol: leading white space, an optional sign, digits;
  // no digits gives 0.
  long asInt() const noexcept;
  unsigned long asUnsigned() const noexcept;

  IString& operator+=(const IString& text);
  IString& operator+=(const char* text);
  IString& operator+=(char c);

  friend IString operator+(const IString& a, const IString& b);
  friend IString operator+(const IString& a, const char* b);
  friend IString operator+(const char* a, const IString& b);
  friend IString operator+(const IString& a, char b);
  friend IString operator+(char a, const IString& b);
  // A number would otherwise be taken for one byte; write IString(n) for its decimal text.
  friend IString operator+(const IString&, int) = delete;
  friend IString operator+(const IString&, unsigned) = delete;
  friend IString operator+(const IString&, long) = delete;
  friend IString operator+(const IString&, unsigned long) = delete;
  IString& operator+=(int) = delete;
  IString& operator+=(unsigned) = delete;
  IString& operator+=(long) = delete;
  IString& operator+=(unsigned long) = delete;

  // Byte-wise comparison (bytes as unsigned values), a shorter prefix first.
  friend bool operator==(const IString& a, const IString& b) noexcept;
  friend bool operator==(const IString& a, const char* b) noexcept;
  friend bool operator==(const char* a, const IString& b) noexcept;
  friend bool operator!=(const IString& a, const IString& b) noexcept;
  friend bool operator!=(const IString& a, const char* b) noexcept;
  friend bool operator!=(const char* a, const IString& b) noexcept;
  friend bool operator<(const IString& a, const IString& b) noexcept;
  friend bool operator<=(const IString& a, const IString& b) noexcept;
  friend bool operator>(const IString& a, const IString& b) noexcept;
  friend bool operator>=(const IString& a, const IString& b) noexcept;

  // True when this object and other share one buffer (for tests of the sharing).
  bool sharesBufferWith(const IString& other) const noexcept;

 private:
  struct Buffer;
  explicit IString(Buffer* buffer) noexcept : buffer_(buffer) {}
  static Buffer* allocate(unsigned capacity);
  static void release(Buffer* buffer) noexcept;
  // The buffer for a copy: the same one with one more user, or a copy of a kept one.
  static Buffer* share(Buffer* buffer);
  Buffer* detach() noexcept {
    Buffer* buffer = buffer_;
    buffer_ = nullptr;
    return buffer;
  }
  static IString fromBytes(const char* bytes, unsigned length);
  static IString join(const char* a, unsigned aLength, const char* b, unsigned bLength);
  static int compare(const char* a, unsigned aLength, const char* b, unsigned bLength) noexcept;
  const char* bytes() const noexcept;
  char at(unsigned position) const noexcept;
  // Makes the buffer this object's own, with room for at least capacity bytes.
  char* reserveUnique(unsigned capacity);
  void setLength(unsigned length) noexcept;
  IString& append(const char* bytes, unsigned length);

  Buffer* buffer_;  // null for the empty text
};
