// Test texts are written in UTF-8 and turned into Shift-JIS here, so that the tests read the
// same with any compiler.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>

inline std::string sjis(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 converter");
  // CP932 takes at most two bytes for a character, so this is always enough room: 受信 has 6 bytes
  // in UTF-8, gets 16 here and uses 4.
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* o = out.data();
  size_t outLeft = out.size();
  const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) throw std::runtime_error("not convertible: " + utf8);
  // iconv has lowered outLeft by the bytes it wrote, so for 受信 this keeps 16 - 12 = 4.
  out.resize(out.size() - outLeft);
  return out;
}

inline std::string utf8(const std::string& cp932) {
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // The factor is 3 because a half-width katakana is one byte in CP932 and three in UTF-8.
  std::string out(cp932.size() * 3 + 4, '\0');
  char* in = const_cast<char*>(cp932.data());
  size_t inLeft = cp932.size();
  char* o = out.data();
  size_t outLeft = out.size();
  const size_t rc = iconv(cd, &in, &inLeft, &o, &outLeft);
  iconv_close(cd);
  // Bytes that cannot be converted give a marker text, not an exception as in sjis().
  if (rc == static_cast<size_t>(-1)) return "<not convertible>";
  out.resize(out.size() - outLeft);
  return out;
}
