// Types of the window system as program code spells them: handles, message parameters,
// rectangles and points, window positions, queue messages. Coordinates are the window
// system's: origin at the bottom left, y upwards.
#pragma once

#include <cstdint>

#include "platform/os/types.h"
#include "platform/pm/pmstyles.h"

#ifndef EXPENTRY
#define EXPENTRY
#endif
#ifndef APIENTRY
#define APIENTRY
#endif

typedef LHANDLE HWND;     // a window; 0 is none
typedef LHANDLE HMQ;      // a message queue
typedef LHANDLE HACCEL;   // an accelerator table
typedef LHANDLE HPS;      // a presentation space
typedef LHANDLE HDC;      // a device context
typedef LHANDLE HBITMAP;  // a bitmap
typedef LHANDLE HPOINTER; // a pointer or icon
typedef ULONG HMODULE;    // a resource module: 0 is the program's own resources
typedef HWND* PHWND;
typedef HMODULE* PHMODULE;

typedef void* MPARAM;   // message parameter
typedef void* MRESULT;  // message result
typedef MPARAM* PMPARAM;
typedef ULONG ERRORID;
typedef LONG COLOR;
typedef LONG FIXED;     // 16.16 fixed point
typedef FIXED* PFIXED;
typedef USHORT* PUSHORT;
typedef SHORT* PSHORT;

typedef MRESULT(EXPENTRY* PFNWP)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

#define NULLHANDLE ((LHANDLE)0)
#define HWND_DESKTOP ((HWND)1)
#define HWND_OBJECT ((HWND)2)
#define HWND_TOP ((HWND)3)
#define HWND_BOTTOM ((HWND)4)

// Packing of message parameters and results.
#define MPVOID ((MPARAM)0)
#define MRVOID ((MRESULT)0)
#define MPFROMP(p) ((MPARAM)(void*)(p))
#define MPFROMHWND(h) ((MPARAM)(uintptr_t)(h))
#define MPFROMCHAR(c) ((MPARAM)(uintptr_t)(USHORT)(c))
#define MPFROMSHORT(s) ((MPARAM)(uintptr_t)(USHORT)(s))
#define MPFROM2SHORT(s1, s2) \
  ((MPARAM)(uintptr_t)(((ULONG)(USHORT)(s1)) | (((ULONG)(USHORT)(s2)) << 16)))
#define MPFROMSH2CH(s, c1, c2) MPFROM2SHORT(s, ((USHORT)(UCHAR)(c1)) | (((USHORT)(UCHAR)(c2)) << 8))
#define MPFROMLONG(l) ((MPARAM)(uintptr_t)(ULONG)(l))
#define PVOIDFROMMP(mp) ((void*)(mp))
#define HWNDFROMMP(mp) ((HWND)(uintptr_t)(mp))
#define CHAR1FROMMP(mp) ((UCHAR)((uintptr_t)(mp)))
#define CHAR2FROMMP(mp) ((UCHAR)((uintptr_t)(mp) >> 8))
#define CHAR3FROMMP(mp) ((UCHAR)((uintptr_t)(mp) >> 16))
#define CHAR4FROMMP(mp) ((UCHAR)((uintptr_t)(mp) >> 24))
#define SHORT1FROMMP(mp) ((USHORT)((uintptr_t)(mp)))
#define SHORT2FROMMP(mp) ((USHORT)((uintptr_t)(mp) >> 16))
#define LONGFROMMP(mp) ((ULONG)(uintptr_t)(mp))
#define MRFROMP(p) ((MRESULT)(void*)(p))
#define MRFROMSHORT(s) ((MRESULT)(uintptr_t)(USHORT)(s))
#define MRFROM2SHORT(s1, s2) \
  ((MRESULT)(uintptr_t)(((ULONG)(USHORT)(s1)) | (((ULONG)(USHORT)(s2)) << 16)))
#define MRFROMLONG(l) ((MRESULT)(uintptr_t)(ULONG)(l))
#define PVOIDFROMMR(mr) ((void*)(mr))
#define SHORT1FROMMR(mr) ((USHORT)((uintptr_t)(mr)))
#define SHORT2FROMMR(mr) ((USHORT)((uintptr_t)(mr) >> 16))
#define LONGFROMMR(mr) ((ULONG)(uintptr_t)(mr))

#define MAKEULONG(l, h) ((ULONG)(((USHORT)(l)) | ((ULONG)((USHORT)(h))) << 16))
#define MAKELONG(l, h) ((LONG)MAKEULONG(l, h))
#define MAKEUSHORT(l, h) (((USHORT)(l)) | ((USHORT)(h)) << 8)
#define LOUSHORT(l) ((USHORT)((ULONG)(l)))
#define HIUSHORT(l) ((USHORT)(((ULONG)(l) >> 16) & 0xffff))
#define MAKEFIXED(intpart, fractpart) MAKELONG(fractpart, intpart)
#define FIXEDINT(fx) ((SHORT)HIUSHORT(fx))
#define FIXEDFRAC(fx) (LOUSHORT(fx))

struct POINTL {
  LONG x;
  LONG y;
};
typedef POINTL* PPOINTL;

struct SIZEL {
  LONG cx;
  LONG cy;
};
typedef SIZEL* PSIZEL;

// A rectangle: left and bottom inside, right and top just outside.
struct RECTL {
  LONG xLeft;
  LONG yBottom;
  LONG xRight;
  LONG yTop;
};
typedef RECTL* PRECTL;

// A window's position, size and state (WinQueryWindowPos, WinSetMultWindowPos).
struct SWP {
  ULONG fl;  // SWP_*
  LONG cy;
  LONG cx;
  LONG y;
  LONG x;
  HWND hwndInsertBehind;
  HWND hwnd;
  ULONG ulReserved1;
  ULONG ulReserved2;
};
typedef SWP* PSWP;

// A queue message.
struct QMSG {
  HWND hwnd;
  ULONG msg;
  MPARAM mp1;
  MPARAM mp2;
  ULONG time;
  POINTL ptl;
  ULONG reserved;
};
typedef QMSG* PQMSG;

// Logical font attributes (the font dialog's result, the printer's font).
struct FATTRS {
  USHORT usRecordLength;
  USHORT fsSelection;  // FATTR_SEL_*
  LONG lMatch;
  CHAR szFacename[32];
  USHORT idRegistry;
  USHORT usCodePage;
  LONG lMaxBaselineExt;
  LONG lAveCharWidth;
  USHORT fsType;     // FATTR_TYPE_*
  USHORT fsFontUse;  // FATTR_FONTUSE_*
};
typedef FATTRS* PFATTRS;

enum : USHORT {
  FATTR_SEL_ITALIC = 0x0001,
  FATTR_SEL_UNDERSCORE = 0x0002,
  FATTR_SEL_OUTLINE = 0x0008,
  FATTR_SEL_STRIKEOUT = 0x0010,
  FATTR_SEL_BOLD = 0x0020,
  FATTR_TYPE_KERNING = 0x0004,
  FATTR_TYPE_MBCS = 0x0008,
  FATTR_TYPE_DBCS = 0x0010,
  FATTR_FONTUSE_NOMIX = 0x0002,
  FATTR_FONTUSE_OUTLINE = 0x0004,
  FATTR_FONTUSE_TRANSFORMABLE = 0x0008,
};

// Colour indices and the RGB mode of presentation parameters.
enum : LONG {
  CLR_ERROR = -255,
  CLR_DEFAULT = -3,
  CLR_WHITE = -2,
  CLR_BLACK = -1,
  CLR_BACKGROUND = 0,
  CLR_BLUE = 1,
  CLR_RED = 2,
  CLR_PINK = 3,
  CLR_GREEN = 4,
  CLR_CYAN = 5,
  CLR_YELLOW = 6,
  CLR_NEUTRAL = 7,
  CLR_DARKGRAY = 8,
  CLR_DARKBLUE = 9,
  CLR_DARKRED = 10,
  CLR_DARKPINK = 11,
  CLR_DARKGREEN = 12,
  CLR_DARKCYAN = 13,
  CLR_BROWN = 14,
  CLR_PALEGRAY = 15,
};
