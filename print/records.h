// The print profile's byte records, packed and unpacked byte for byte in their stored layouts
// (the platform's own FATTRS and FIXED are wider than the stored ones).
#pragma once

#include <array>
#include <cstdint>

#include "platform/pm/pm.h"

// "SPOOL_MARGIN": five signed 32-bit little-endian integers.
struct MarginRecord {
  int32_t left = 25;
  int32_t right = 25;
  int32_t top = 25;
  int32_t bottom = 15;
  int32_t lineSpacing = 4;  // quarter lines
};
constexpr ULONG marginRecordSize = 20;
std::array<unsigned char, marginRecordSize> packMargins(const MarginRecord& m);
MarginRecord unpackMargins(const unsigned char* bytes);

// "SPOOL_FONT": a 56-byte FATTRS, the family name, the 16.16 point size and two colours.
struct FontRecord {
  FATTRS attrs{};
  char familyName[32] = {};
  FIXED pointSize = 0;
  int32_t foreColor = 0;
  int32_t backColor = 0;
};
constexpr ULONG fontRecordSize = 100;
// Offsets inside the stored record.
enum : unsigned {
  FONT_ATTRS_OFFSET = 0,
  FATTRS_RECORD_LENGTH = 0,  // USHORT usRecordLength
  FATTRS_SELECTION = 2,      // USHORT fsSelection
  FATTRS_MATCH = 4,          // LONG lMatch
  FATTRS_FACENAME = 8,       // CHAR[32]
  FATTRS_REGISTRY = 40,      // USHORT idRegistry
  FATTRS_CODEPAGE = 42,      // USHORT usCodePage
  FATTRS_MAX_BASELINE = 44,  // LONG lMaxBaselineExt
  FATTRS_AVE_WIDTH = 48,     // LONG lAveCharWidth
  FATTRS_TYPE = 52,          // USHORT fsType
  FATTRS_FONTUSE = 54,       // USHORT fsFontUse
  FATTRS_SIZE = 56,
  FONT_FAMILY_OFFSET = 56,
  FONT_POINTSIZE_OFFSET = 88,
  FONT_FORECOLOR_OFFSET = 92,
  FONT_BACKCOLOR_OFFSET = 96,
};
std::array<unsigned char, fontRecordSize> packFont(const FontRecord& f);
FontRecord unpackFont(const unsigned char* bytes);
