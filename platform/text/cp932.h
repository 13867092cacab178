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

}  // namespace cp932
