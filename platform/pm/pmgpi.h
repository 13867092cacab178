// Graphics: presentation spaces on a window (WinBeginPaint) or a device context (GpiCreatePS),
// colours, lines, boxes, character strings and logical fonts.
//
// Coordinates are pels with the origin at the bottom left and y upwards, on a window as on a
// page. Presentation-space handles are never reused: a call on a destroyed one fails with
// PMERR_INV_HPS. A space on a device context may be used on any one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pm/pmwin.h"

enum : USHORT {
  PMERR_INV_HDC = 0x207c,
  PMERR_INV_HPS = 0x207f,
  PMERR_INV_SETID = 0x2096,
  PMERR_INV_COLOR_ATTR = 0x2086,
  PMERR_INV_LENGTH_OR_COUNT = 0x2092,
  PMERR_INV_FONT_ATTRS = 0x2088,
  PMERR_DEV_NOT_AVAILABLE = 0x2035,  // the queue is unknown or its device cannot be opened
  PMERR_DOC_NOT_STARTED = 0x2037,
};

enum : LONG { GPI_ERROR = 0, GPI_OK = 1, GPI_ALTERROR = -1 };

// GpiCreatePS options.
enum : ULONG {
  PU_ARBITRARY = 0x0004,
  PU_PELS = 0x0008,
  PU_LOMETRIC = 0x000c,
  GPIT_NORMAL = 0x0000,
  GPIT_MICRO = 0x1000,
  GPIA_NOASSOC = 0x0000,
  GPIA_ASSOC = 0x4000,
};

// GpiBox.
enum : LONG { DRO_FILL = 1, DRO_OUTLINE = 2, DRO_OUTLINEFILL = 3 };

// GpiCreateLogFont answers.
enum : LONG { FONT_DEFAULT = 1, FONT_MATCH = 2 };

// A size of two 16.16 fixed-point values.
struct SIZEF {
  FIXED cx;
  FIXED cy;
};
typedef SIZEF* PSIZEF;

typedef char STR8[8];
typedef STR8* PSTR8;

// A font's metrics in the record layout of 228 bytes that printer settings are made from.
// Sizes are pels of the presentation space's device; sNominalPointSize is tenths of a point.
struct FONTMETRICS {
  CHAR szFamilyname[32];
  CHAR szFacename[32];
  USHORT idRegistry;
  USHORT usCodePage;
  int32_t lEmHeight;
  int32_t lXHeight;
  int32_t lMaxAscender;
  int32_t lMaxDescender;
  int32_t lLowerCaseAscent;
  int32_t lLowerCaseDescent;
  int32_t lInternalLeading;
  int32_t lExternalLeading;
  int32_t lAveCharWidth;
  int32_t lMaxCharInc;
  int32_t lEmInc;
  int32_t lMaxBaselineExt;  // offset 112
  SHORT sCharSlope;
  SHORT sInlineDir;
  SHORT sCharRot;
  USHORT usWeightClass;
  USHORT usWidthClass;
  SHORT sXDeviceRes;
  SHORT sYDeviceRes;
  SHORT sFirstChar;
  SHORT sLastChar;
  SHORT sDefaultChar;
  SHORT sBreakChar;
  SHORT sNominalPointSize;  // offset 138
  SHORT sMinimumPointSize;
  SHORT sMaximumPointSize;
  USHORT fsType;
  USHORT fsDefn;
  USHORT fsSelection;
  USHORT fsCapabilities;
  int32_t lReserved[19];  // sub- and superscripts, underscore, strikeout, kerning, match, atoms
};
typedef FONTMETRICS* PFONTMETRICS;
static_assert(sizeof(FONTMETRICS) == 228, "FONTMETRICS is the 228-byte record");
static_assert(offsetof(FONTMETRICS, szFacename) == 32 && offsetof(FONTMETRICS, lAveCharWidth) == 100 &&
                  offsetof(FONTMETRICS, lMaxBaselineExt) == 112 &&
                  offsetof(FONTMETRICS, sNominalPointSize) == 138,
              "the fields the printer settings read, at their places");

// --- presentation spaces ---
// On a device context (hdc from DevOpenDC): page size 0 by 0, PU_PELS, GPIA_ASSOC.
HPS GpiCreatePS(HAB hab, HDC hdc, PSIZEL psizlSize, ULONG flOptions);
// hdc 0 releases the space from its device context.
BOOL GpiAssociate(HPS hps, HDC hdc);
BOOL GpiDestroyPS(HPS hps);

// --- colours: CLR_* indices or RGB values ---
BOOL GpiSetColor(HPS hps, LONG lColor);
LONG GpiQueryColor(HPS hps);  // CLR_ERROR on a bad space
BOOL GpiSetBackColor(HPS hps, LONG lColor);
LONG GpiQueryBackColor(HPS hps);

// --- drawing from the current position ---
BOOL GpiMove(HPS hps, const POINTL* pptl);
BOOL GpiQueryCurrentPosition(HPS hps, PPOINTL pptl);
LONG GpiLine(HPS hps, const POINTL* pptlEndPoint);  // GPI_OK, GPI_ERROR
// The box between the current position and *pptlPoint, corners included.
LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG lHRound, LONG lVRound);
// Draws lCount bytes of Shift-JIS text with its baseline at the current position, which
// moves to the end of the text.
LONG GpiCharString(HPS hps, LONG lCount, const char* pchString);
// Where each byte would be drawn from the current position: aptlPositions[i] for byte i (a
// trail byte gets its lead byte's position) and aptlPositions[lCount] the end point. The
// increments are not supported (alXincrements must be null).
BOOL GpiQueryCharStringPos(HPS hps, ULONG flOptions, LONG lCount, const char* pchString,
                           PLONG alXincrements, PPOINTL aptlPositions);

// --- fonts ---
// The character box: height = em height in pels; width scales the glyphs horizontally.
BOOL GpiSetCharBox(HPS hps, const SIZEF* psizfxBox);
BOOL GpiQueryCharBox(HPS hps, PSIZEF psizfxSize);
// FONT_MATCH when the face in pfat is an installed font, else FONT_DEFAULT (the space would
// use its default font); GPI_ERROR for a bad space, identifier (1 to 254) or record.
LONG GpiCreateLogFont(HPS hps, PSTR8 pName, LONG lLcid, const FATTRS* pfat);
BOOL GpiSetCharSet(HPS hps, LONG llcid);  // 0: the default font
BOOL GpiDeleteSetId(HPS hps, LONG lLcid);
BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfmMetrics);

// The character after the one at pszStart + offset in code page idcp (0: the queue's, 932).
PSZ WinNextChar(HAB hab, ULONG idcp, PSZ pszStart, PSZ psz);
