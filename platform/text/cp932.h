// Code page 932 (Shift-JIS): character boundaries and conversion to and from Unicode.
// Conversions go through iconv ("CP932"); each thread keeps its own descriptors, so every
// function is safe to call from any thread. A system without the CP932 converter makes the
// conversions throw std::runtime_error.
// Towards code page 932 the converter also takes the usual JIS look-alikes to their code
// page 932 forms (U+00A5 YEN SIGN to 0x5C, U+203E OVERLINE to 0x7E, U+301C WAVE DASH to
// 0x81 0x60), as Japanese text expects.
#pragma once

#include <string>
#include <string_view>

namespace cp932 {

// True for the first byte of a double-byte character: 0x81-0x9F and 0xE0-0xFC.
bool isDbcsLeadByte(unsigned char byte);

// The start of the character after the one at p. A lead byte directly before the terminator
// steps over the lead byte alone; at the terminator p itself is returned.
const char* nextChar(const char* p);

// Strict: false (utf8 then unspecified) when a byte sequence has no Unicode form, such as a
// lone lead byte, 0x80, 0xA0 or 0xFD-0xFF. Used for paths, where a guess would open the
// wrong file.
bool toUtf8(std::string_view cp932, std::string& utf8);

// Every byte sequence without a Unicode form becomes U+FFFD; everything else is kept.
std::string toUtf8Lossy(std::string_view cp932);

// Strict: false (cp932 then unspecified) when a character has no code page 932 form or the
// input is not valid UTF-8.
bool fromUtf8(std::string_view utf8, std::string& cp932);

// As toUtf8Lossy, to UTF-16.
std::u16string toUtf16Lossy(std::string_view cp932);

// Strict, as fromUtf8; an unpaired surrogate also fails.
bool fromUtf16(std::u16string_view utf16, std::string& cp932);

// For text that must come back byte for byte (what a window shows and gives back): every byte
// of a sequence without a Unicode form (as toUtf8Lossy finds them) becomes the private-use
// character kByteEscape + that byte. No code page 932 character converts to these (its
// user-defined area is U+E000-U+E757), and fromUtf16Escaped turns each back into its byte.
constexpr char16_t kByteEscape = 0xF700;
std::u16string toUtf16Escaped(std::string_view cp932);

// As fromUtf16, except that kByteEscape + a byte gives that byte.
bool fromUtf16Escaped(std::u16string_view utf16, std::string& cp932);

// True when the text holds a character that more than one Unicode character converts to:
// 0x5C (U+005C, U+00A5), 0x7E (U+007E, U+203E), 0x81 0x5C (U+2014, U+2015), 0x81 0x60 (U+301C,
// U+FF5E), 0x81 0x61 (U+2016, U+2225), 0x81 0x7C (U+2212, U+FF0D), 0x81 0x91 (U+00A2,
// U+FFE0), 0x81 0x92 (U+00A3, U+FFE1), 0x81 0xCA (U+00AC, U+FFE2). toUtf8 gives the second
// form of each (the first of 0x5C and 0x7E); a name on disk may hold the other.
bool hasOtherUnicodeForms(std::string_view cp932);

}  // namespace cp932
