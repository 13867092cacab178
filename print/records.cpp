// Byte layouts of the print profile's records.
#include "print/records.h"

#include <cstring>

namespace {

// Margins and font settings are converted to and from fixed little-endian records one field at a
// time, so the stored form does not depend on struct padding, type widths or the machine's byte
// order. Packing and unpacking use the same offsets and must be changed together. The unpacking
// side gets a bare pointer and checks no length, so its caller must supply a whole record.
void put16(unsigned char* p, uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
void put32(unsigned char* p, uint32_t v) {
  // The lowest byte goes first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint16_t get16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
int32_t get32(const unsigned char* p) {
  // Each byte is widened to unsigned before the shift, because a top byte of 0x80 or more would
  // overflow an int. The final cast restores the sign: FF FF FF FF gives -1.
  return static_cast<int32_t>(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                              (uint32_t(p[3]) << 24));
}
void putName(unsigned char* p, const char* name) {
  // The whole field is cleared first, so that short names are padded with zeros. At most 31 bytes
  // are copied, which leaves a terminator.
  std::memset(p, 0, 32);
  std::memcpy(p, name, strnlen(name, 31));
}
void getName(char* to, const unsigned char* p) {
  std::memcpy(to, p, 31);
  // The end is forced here, so a stored name without a zero byte still becomes a valid string.
  to[31] = 0;
}

}  // namespace

std::array<unsigned char, marginRecordSize> packMargins(const MarginRecord& m) {
  std::array<unsigned char, marginRecordSize> b{};
  // This order is the stored order, four bytes each, which puts lineSpacing at offset 16;
  // unpackMargins relies on it.
  const int32_t v[5] = {m.left, m.right, m.top, m.bottom, m.lineSpacing};
  for (int i = 0; i < 5; ++i) put32(&b[4 * i], static_cast<uint32_t>(v[i]));
  return b;
}

MarginRecord unpackMargins(const unsigned char* b) {
  return MarginRecord{get32(b), get32(b + 4), get32(b + 8), get32(b + 12), get32(b + 16)};
}

std::array<unsigned char, fontRecordSize> packFont(const FontRecord& f) {
  std::array<unsigned char, fontRecordSize> b{};
  unsigned char* a = &b[FONT_ATTRS_OFFSET];
  // The length written is that of the stored layout, 56, and not the size of the FATTRS in memory.
  put16(a + FATTRS_RECORD_LENGTH, FATTRS_SIZE);
  put16(a + FATTRS_SELECTION, f.attrs.fsSelection);
  put32(a + FATTRS_MATCH, static_cast<uint32_t>(f.attrs.lMatch));
  putName(a + FATTRS_FACENAME, f.attrs.szFacename);
  put16(a + FATTRS_REGISTRY, f.attrs.idRegistry);
  put16(a + FATTRS_CODEPAGE, f.attrs.usCodePage);
  put32(a + FATTRS_MAX_BASELINE, static_cast<uint32_t>(f.attrs.lMaxBaselineExt));
  put32(a + FATTRS_AVE_WIDTH, static_cast<uint32_t>(f.attrs.lAveCharWidth));
  put16(a + FATTRS_TYPE, f.attrs.fsType);
  put16(a + FATTRS_FONTUSE, f.attrs.fsFontUse);
  putName(&b[FONT_FAMILY_OFFSET], f.familyName);
  // 12 points is 12 * 65536 = 786432, stored as 00 00 0C 00.
  put32(&b[FONT_POINTSIZE_OFFSET], static_cast<uint32_t>(f.pointSize));
  put32(&b[FONT_FORECOLOR_OFFSET], static_cast<uint32_t>(f.foreColor));
  put32(&b[FONT_BACKCOLOR_OFFSET], static_cast<uint32_t>(f.backColor));
  return b;
}

FontRecord unpackFont(const unsigned char* b) {
  FontRecord f;
  const unsigned char* a = b + FONT_ATTRS_OFFSET;
  // The stored length is ignored and the size of the structure in memory is set, since this FATTRS
  // is what later goes to the Gpi calls.
  f.attrs.usRecordLength = sizeof(FATTRS);
  f.attrs.fsSelection = get16(a + FATTRS_SELECTION);
  f.attrs.lMatch = get32(a + FATTRS_MATCH);
  getName(f.attrs.szFacename, a + FATTRS_FACENAME);
  f.attrs.idRegistry = get16(a + FATTRS_REGISTRY);
  f.attrs.usCodePage = get16(a + FATTRS_CODEPAGE);
  f.attrs.lMaxBaselineExt = get32(a + FATTRS_MAX_BASELINE);
  f.attrs.lAveCharWidth = get32(a + FATTRS_AVE_WIDTH);
  f.attrs.fsType = get16(a + FATTRS_TYPE);
  f.attrs.fsFontUse = get16(a + FATTRS_FONTUSE);
  getName(f.familyName, b + FONT_FAMILY_OFFSET);
  f.pointSize = get32(b + FONT_POINTSIZE_OFFSET);
  f.foreColor = get32(b + FONT_FORECOLOR_OFFSET);
  f.backColor = get32(b + FONT_BACKCOLOR_OFFSET);
  return f;
}
