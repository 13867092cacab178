/*
 * Converts code page 932 text to and from UTF-8 and UTF-16 through iconv, and finds its character
 * boundaries. Conversions pick one of four thread-local Converter objects and hand it to
 * convertStrict, which gives up at the first bad sequence, or to convertLossy, which passes each
 * bad sequence to a callback and goes on. Both rest on convert, the chunked loop around iconv.
 * UTF-16 passes through iconv as raw bytes in the host's byte order.
 */
#include "platform/text/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace cp932 {

bool isDbcsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

const char* nextChar(const char* p) {
  if (*p == '\0') return p;
  // Without the test of p[1], a lone lead byte at the end would carry the walk past the
  // terminator.
  if (isDbcsLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') return p + 2;
  return p + 1;
}

namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
// The byte order is named because the converted bytes are copied straight into char16_t units,
// with no byte order mark to interpret.
constexpr const char* kUtf16 = "UTF-16BE";
#else
constexpr const char* kUtf16 = "UTF-16LE";
#endif

// U+FFFD in the two Unicode targets.
constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";
constexpr char16_t kReplacementUtf16 = 0xFFFD;

bool isTrailByte(unsigned char byte) {
  return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// One descriptor per direction and thread, opened at first use: iconv_open costs far more
// than a short conversion, and a descriptor must not be shared between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : to_(to), from_(from) {}
  ~Converter() {
    // The value -1 means that no descriptor is open, either because get() was never called or
    // because iconv_open failed.
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  // A copy would hold the same descriptor and close it a second time.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  iconv_t get() {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      cd_ = iconv_open(to_, from_);
      // cd_ stays -1 on failure, so the next call tries to open it again.
      if (cd_ == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert from ") + from_ + " to " + to_);
    }
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // forget the state of an earlier failure
    return cd_;
  }

 private:
  const char* to_;
  const char* from_;
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

Converter& cp932ToUtf8() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}
Converter& utf8ToCp932() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}
Converter& cp932ToUtf16() {
  thread_local Converter c(kUtf16, "CP932");
  return c;
}
Converter& utf16ToCp932() {
  thread_local Converter c("CP932", kUtf16);
  return c;
}

enum class Stop { done, invalid, incomplete };

// Converts as much of in as iconv can, appending to out; advances in past what it took.
Stop convert(iconv_t cd, const char*& in, size_t& inLeft, std::string& out) {
  char chunk[4096];
  while (inLeft > 0) {
    char* inPtr = const_cast<char*>(in);
    char* outPtr = chunk;
    size_t outLeft = sizeof chunk;
    size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Saved at once, since the append below may allocate and change errno.
    int error = errno;
    in = inPtr;
    // Appended before the result is examined: iconv may have converted good characters ahead of
    // the one it stopped at.
    out.append(chunk, outPtr - chunk);
    if (result != static_cast<size_t>(-1)) continue;
    // Only the chunk was full. For 20000 two-byte characters of three UTF-8 bytes each, a round
    // holds 1365 of them, so the loop takes 15 rounds.
    if (error == E2BIG) continue;
    if (error == EILSEQ) return Stop::invalid;
    return Stop::incomplete;  // EINVAL: the input ends inside a character
  }
  return Stop::done;
}

bool convertStrict(Converter& converter, std::string_view input, std::string& out) {
  out.clear();
  out.reserve(input.size());
  const char* in = input.data();
  size_t inLeft = input.size();
  // An input cut off inside a character fails just like an invalid one; out then holds what was
  // converted before it.
  return convert(converter.get(), in, inLeft, out) == Stop::done;
}

// From code page 932; each sequence without a Unicode form goes to badSequence(bytes, out).
// A lead byte followed by a trail byte stands for one (unmapped) character and is one sequence;
// any other bad byte is one alone, so the text after it is kept.
template <typename BadSequence>
void convertLossy(Converter& converter, std::string_view input, std::string& out,
                  BadSequence badSequence) {
  iconv_t cd = converter.get();
  // Two bytes often become three in UTF-8. This is only a first guess, and out grows when the
  // result is longer.
  out.reserve(input.size() * 3 / 2);
  const char* in = input.data();
  size_t inLeft = input.size();
  for (;;) {
    Stop stop = convert(cd, in, inLeft, out);
    if (stop == Stop::done) return;
    // In 0x95 0x20 the blank is no trail byte, so one byte is skipped and the blank survives; 0x85
    // 0x40 is skipped as a pair.
    size_t skip = 1;
    if (inLeft >= 2 && isDbcsLeadByte(static_cast<unsigned char>(in[0])) &&
        isTrailByte(static_cast<unsigned char>(in[1])))
      skip = 2;
    // inLeft is unsigned, so taking off more than remains would wrap around.
    if (skip > inLeft) skip = inLeft;
    badSequence(std::string_view(in, skip), out);
    in += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
}

void appendUtf16(std::string& out, char16_t c) {
  char bytes[sizeof c];
  std::memcpy(bytes, &c, sizeof bytes);
  out.append(bytes, sizeof bytes);
}

std::u16string utf16Of(const std::string& bytes) {
  std::u16string out(bytes.size() / sizeof(char16_t), u'\0');
  // Copied rather than cast, because a char buffer read through a char16_t pointer would break the
  // aliasing rules.
  if (!out.empty()) std::memcpy(&out[0], bytes.data(), out.size() * sizeof(char16_t));
  return out;
}

std::u16string toUtf16With(std::string_view text, void (*badSequence)(std::string_view, std::string&)) {
  std::string bytes;
  convertLossy(cp932ToUtf16(), text, bytes, badSequence);
  return utf16Of(bytes);
}

bool isEscape(char16_t c) { return c >= kByteEscape && c <= kByteEscape + 0xFF; }

}  // namespace

bool toUtf8(std::string_view text, std::string& utf8) {
  return convertStrict(cp932ToUtf8(), text, utf8);
}

std::string toUtf8Lossy(std::string_view text) {
  std::string out;
  convertLossy(cp932ToUtf8(), text, out, [](std::string_view, std::string& o) {
    o.append(kReplacementUtf8, sizeof kReplacementUtf8 - 1);
  });
  return out;
}

bool fromUtf8(std::string_view utf8, std::string& text) {
  return convertStrict(utf8ToCp932(), utf8, text);
}

std::u16string toUtf16Lossy(std::string_view text) {
  return toUtf16With(text, [](std::string_view, std::string& o) { appendUtf16(o, kReplacementUtf16); });
}

bool fromUtf16(std::u16string_view utf16, std::string& text) {
  return convertStrict(utf16ToCp932(),
                       std::string_view(reinterpret_cast<const char*>(utf16.data()),
                                        utf16.size() * sizeof(char16_t)),
                       text);
}

std::u16string toUtf16Escaped(std::string_view text) {
  return toUtf16With(text, [](std::string_view bad, std::string& o) {
    // The loop variable must be unsigned: with a signed char, 0x95 would count as -0x6B and give
    // 0xF695 instead of 0xF795.
    for (unsigned char byte : bad) appendUtf16(o, static_cast<char16_t>(kByteEscape + byte));
  });
}

// Alternates between escapes, which turn straight into bytes (0xF78C gives 0x8C), and the runs
// between them, which go through fromUtf16. On failure text keeps the part already restored.
bool fromUtf16Escaped(std::u16string_view utf16, std::string& text) {
  text.clear();
  text.reserve(utf16.size());
  std::string part;
  size_t i = 0;
  while (i < utf16.size()) {
    if (isEscape(utf16[i])) {
      text += static_cast<char>(utf16[i++] - kByteEscape);
      continue;
    }
    size_t end = i;
    while (end < utf16.size() && !isEscape(utf16[end])) ++end;
    if (!fromUtf16(utf16.substr(i, end - i), part)) return false;
    text += part;
    i = end;
  }
  return true;
}

// Steps by whole characters so that a second byte is not mistaken for a character of its own: 0x95
// 0x5C is passed as one pair and its 0x5C does not count. A lead byte at the very end is stepped
// over alone.
bool hasOtherUnicodeForms(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (isDbcsLeadByte(byte) && i + 1 < text.size()) {
      const auto trail = static_cast<unsigned char>(text[i + 1]);
      if (byte == 0x81) {
        switch (trail) {
          case 0x5C: case 0x60: case 0x61: case 0x7C: case 0x91: case 0x92: case 0xCA:
            return true;
        }
      }
      i += 2;
      continue;
    }
    if (byte == 0x5C || byte == 0x7E) return true;
    ++i;
  }
  return false;
}

}  // namespace cp932
