// The standard controls' messages and notifications. Styles are in platform/pm/pmstyles.h.
// Notifications reach the owner as WM_CONTROL, mp1 = MPFROM2SHORT(control id, code), mp2 = the
// control window unless said otherwise; they are sent, on the main thread. A push button posts
// WM_COMMAND (CMDSRC_PUSHBUTTON) to its owner.
//
// Texts are Shift-JIS; lengths and positions count bytes. A character typed or pasted that has
// no Shift-JIS form is refused with a message to the user; it never changes silently.
#pragma once

#include "platform/pm/pmwin.h"

// --- static texts, group boxes, icons and bitmaps ---
enum : ULONG {
  SM_SETHANDLE = 0x0100,   // mp1: HPOINTER (icon) or HBITMAP
  SM_QUERYHANDLE = 0x0101,
};

// --- buttons ---
enum : ULONG {
  BM_CLICK = 0x0120,          // mp1: TRUE to leave it pressed (ignored)
  BM_QUERYCHECKINDEX = 0x0121,// index of the checked radio button of the group, -1 none
  BM_QUERYHILITE = 0x0122,
  BM_SETHILITE = 0x0123,
  BM_QUERYCHECK = 0x0124,     // 0, 1 (2 indeterminate)
  BM_SETCHECK = 0x0125,       // mp1: 0, 1, 2; returns the old state
  BM_SETDEFAULT = 0x0126,     // mp1: TRUE
  // Ours: the picture of a BS_BITMAP button, mp1: resource module, mp2: image id. A button of
  // text "#n" with BS_BITMAP takes image n (of its dialog's module, else module 0).
  BM_SETIMAGE = 0x012f,
};
enum : USHORT { BN_CLICKED = 1, BN_DBLCLICKED = 2, BN_PAINT = 3 };

// --- entry fields ---
enum : ULONG {
  EM_QUERYCHANGED = 0x0140,   // TRUE when the text changed since the last query
  EM_QUERYSEL = 0x0141,       // MRFROM2SHORT(first, last) byte offsets
  EM_SETSEL = 0x0142,         // mp1: MPFROM2SHORT(first, last)
  EM_SETTEXTLIMIT = 0x0143,   // mp1: the most bytes the text may hold (default 256)
  EM_CUT = 0x0144,
  EM_COPY = 0x0145,
  EM_CLEAR = 0x0146,
  EM_PASTE = 0x0147,
  EM_QUERYFIRSTCHAR = 0x0148,
  EM_SETFIRSTCHAR = 0x0149,
  EM_QUERYREADONLY = 0x014a,
  EM_SETREADONLY = 0x014b,    // mp1: TRUE
  EM_SETINSERTMODE = 0x014c,
};
enum : USHORT {
  EN_SETFOCUS = 0x0001,
  EN_KILLFOCUS = 0x0002,
  EN_CHANGE = 0x0004,
  EN_SCROLL = 0x0008,
  EN_MEMERROR = 0x0010,
  EN_OVERFLOW = 0x0020,
  EN_INSERTMODETOGGLE = 0x0040,
};

// --- list boxes (and the list of a combination box) ---
// An index parameter is read from the whole MPARAM (MPFROMLONG reaches any item); the values
// 0xfffc-0xffff that MPFROMSHORT makes of the LIT_ codes stand for those codes. An insert from
// another thread is put into the list's own store at once, without waiting for the main
// thread; the view catches up within a fraction of a second.
enum : ULONG {
  LM_QUERYITEMCOUNT = 0x0160,
  LM_INSERTITEM = 0x0161,       // mp1: LIT_END, LIT_SORTASCENDING or an index; mp2: text
  LM_SETTOPINDEX = 0x0162,
  LM_DELETEITEM = 0x0163,       // mp1: index; returns the items left
  LM_SELECTITEM = 0x0164,       // mp1: index or LIT_NONE, mp2: TRUE select / FALSE deselect
  LM_QUERYSELECTION = 0x0165,   // mp1: LIT_FIRST or the index after which to look; LIT_NONE
  LM_SETITEMTEXT = 0x0166,      // mp1: index, mp2: text
  LM_QUERYITEMTEXTLENGTH = 0x0167,
  LM_QUERYITEMTEXT = 0x0168,    // mp1: MPFROM2SHORT(index, buffer size), mp2: buffer
  LM_SETITEMHANDLE = 0x0169,
  LM_QUERYITEMHANDLE = 0x016a,
  LM_SEARCHSTRING = 0x016b,     // mp1: MPFROM2SHORT(LSS_*, start or LIT_FIRST), mp2: text
  LM_SETITEMHEIGHT = 0x016c,
  LM_QUERYTOPINDEX = 0x016d,
  LM_DELETEALL = 0x016e,
  LM_INSERTMULTITEMS = 0x016f,  // mp1: PLBOXINFO, mp2: array of texts
  // Ours: the text of any item, also past 65,535 (mp1: MPFROMLONG(index), mp2: PLBITEMTEXT);
  // returns the bytes copied.
  LM_QUERYITEMTEXTL = 0x01f0,
};
struct LBITEMTEXT {
  ULONG cch;      // size of the buffer, terminator included
  PSZ pszText;
};
typedef LBITEMTEXT* PLBITEMTEXT;
enum : LONG {
  LIT_CURSOR = -4,
  LIT_ERROR = -3,
  LIT_MEMERROR = -2,
  LIT_NONE = -1,
  LIT_FIRST = -1,
  LIT_END = -1,
  LIT_SORTASCENDING = -2,   // by the bytes of the text
  LIT_SORTDESCENDING = -3,
};
enum : USHORT { LSS_SUBSTRING = 0x0001, LSS_PREFIX = 0x0002, LSS_CASESENSITIVE = 0x0004 };
enum : USHORT { LN_SELECT = 1, LN_SETFOCUS = 2, LN_KILLFOCUS = 3, LN_SCROLL = 4, LN_ENTER = 5 };
struct LBOXINFO {
  LONG lItemIndex;
  ULONG ulItemCount;
  ULONG reserved;
  ULONG reserved2;
};
typedef LBOXINFO* PLBOXINFO;

// --- combination boxes: the list messages above and the entry-field messages ---
enum : ULONG {
  CBM_SHOWLIST = 0x0170,
  CBM_HILITE = 0x0171,
  CBM_ISLISTSHOWING = 0x0172,
};
enum : USHORT {
  CBN_EFCHANGE = 1,
  CBN_EFSCROLL = 2,
  CBN_MEMERROR = 3,
  CBN_LBSELECT = 4,
  CBN_LBSCROLL = 5,
  CBN_SHOWLIST = 6,
  CBN_ENTER = 7,
};

// --- multi-line editors ---
// Insertion points (IPT) are byte offsets into the Shift-JIS text in which a line break counts
// one byte. WinSetWindowText takes CR LF, LF or CR as a line break; WinQueryWindowText gives
// CR LF. The import/export format MLFIE_CFTEXT writes and reads CR LF, MLFIE_NOTRANS LF.
typedef LONG IPT;
typedef IPT* PIPT;
enum : ULONG {
  MLM_SETTEXTLIMIT = 0x01b0,
  MLM_QUERYTEXTLIMIT = 0x01b1,
  MLM_SETWRAP = 0x01b4,         // mp1: TRUE word wrap
  MLM_QUERYWRAP = 0x01b5,
  MLM_SETREADONLY = 0x01b8,     // mp1: TRUE
  MLM_QUERYREADONLY = 0x01b9,
  MLM_QUERYCHANGED = 0x01ba,
  MLM_SETCHANGED = 0x01bb,      // mp1: the new flag; returns the old
  MLM_QUERYLINECOUNT = 0x01bc,  // lines, an empty last line included
  MLM_CHARFROMLINE = 0x01bd,    // mp1: line (0-based, -1 the cursor's); its first IPT
  MLM_LINEFROMCHAR = 0x01be,    // mp1: IPT; its 0-based line
  MLM_QUERYLINELENGTH = 0x01bf, // mp1: IPT of the line
  MLM_QUERYTEXTLENGTH = 0x01c0, // bytes of the whole text, a line break counting one
  MLM_FORMAT = 0x01c1,          // mp1: MLFIE_*
  MLM_SETIMPORTEXPORT = 0x01c2, // mp1: buffer, mp2: its size
  MLM_IMPORT = 0x01c3,          // mp1: PIPT (advanced), mp2: bytes; returns bytes imported
  MLM_EXPORT = 0x01c4,          // mp1: PIPT (advanced), mp2: PULONG bytes (left); bytes copied
  MLM_DELETE = 0x01c6,          // mp1: IPT, mp2: bytes; returns bytes deleted
  MLM_QUERYFORMATLINELENGTH = 0x01c7,
  MLM_QUERYFORMATTEXTLENGTH = 0x01c8, // mp1: IPT, mp2: bytes (-1 all); length in the format
  MLM_INSERT = 0x01c9,          // mp1: text; replaces the selection, at the cursor
  MLM_SETSEL = 0x01ca,          // mp1: anchor IPT, mp2: cursor IPT
  MLM_QUERYSEL = 0x01cb,        // mp1: MLFQS_*
  MLM_QUERYSELTEXT = 0x01cc,    // mp1: buffer (Shift-JIS, CR LF); returns bytes copied
  MLM_QUERYUNDO = 0x01cd,
  MLM_UNDO = 0x01ce,
  MLM_RESETUNDO = 0x01cf,
  MLM_QUERYFIRSTCHAR = 0x01d6,  // IPT of the first character shown (top line)
  MLM_SETFIRSTCHAR = 0x01d7,    // mp1: IPT; scrolls so that its line is the top line
  MLM_CUT = 0x01d8,
  MLM_COPY = 0x01d9,
  MLM_PASTE = 0x01da,
  MLM_CLEAR = 0x01db,           // deletes the selection; the clipboard stays as it is
  MLM_ENABLEREFRESH = 0x01dc,
  MLM_DISABLEREFRESH = 0x01dd,
  MLM_QUERYIMPORTEXPORT = 0x01df,
};
enum : ULONG {
  MLFQS_MINMAXSEL = 0,
  MLFQS_MINSEL = 1,
  MLFQS_MAXSEL = 2,
  MLFQS_ANCHORSEL = 3,
  MLFQS_CURSORSEL = 4,
};
enum : ULONG { MLFIE_CFTEXT = 0, MLFIE_NOTRANS = 1, MLFIE_WINFMT = 2 };
enum : USHORT {
  MLN_OVERFLOW = 0x0001,
  MLN_TEXTOVERFLOW = 0x0004,
  MLN_VSCROLL = 0x0005,
  MLN_HSCROLL = 0x0006,
  MLN_CHANGE = 0x0007,
  MLN_SETFOCUS = 0x0008,
  MLN_KILLFOCUS = 0x0009,
  MLN_MEMERROR = 0x000c,
  MLN_CLPBDFAIL = 0x000f,
};

// --- spin buttons ---
enum : ULONG {
  SPBM_OVERRIDESETLIMITS = 0x0200,
  SPBM_QUERYLIMITS = 0x0201,       // mp1: PLONG upper, mp2: PLONG lower
  SPBM_SETTEXTLIMIT = 0x0202,
  SPBM_SPINUP = 0x0203,
  SPBM_SPINDOWN = 0x0204,
  SPBM_QUERYVALUE = 0x0205,        // mp1: PVOID (LONG, or a text buffer), mp2: (size, SPBQ_*)
  SPBM_SETARRAY = 0x0206,          // mp1: array of texts, mp2: count
  SPBM_SETLIMITS = 0x0207,         // mp1: upper, mp2: lower
  SPBM_SETCURRENTVALUE = 0x0208,   // mp1: value (or index into the array)
  SPBM_SETMASTER = 0x0209,
};
enum : USHORT { SPBQ_UPDATEIFVALID = 0, SPBQ_ALWAYSUPDATE = 1, SPBQ_DONOTUPDATE = 3 };
enum : USHORT {
  SPBN_UPARROW = 0x20a,
  SPBN_DOWNARROW = 0x20b,
  SPBN_ENDSPIN = 0x20c,
  SPBN_CHANGE = 0x20d,
  SPBN_SETFOCUS = 0x20e,
  SPBN_KILLFOCUS = 0x20f,
};

// --- sliders (also the progress indicator) ---
enum : ULONG {
  SLM_ADDDETENT = 0x0369,
  SLM_QUERYDETENTPOS = 0x036a,
  SLM_QUERYSCALETEXT = 0x036b,   // mp1: MPFROM2SHORT(tick, buffer size), mp2: buffer
  SLM_QUERYSLIDERINFO = 0x036c,  // mp1: MPFROM2SHORT(SMA_*, SMA_*)
  SLM_QUERYTICKPOS = 0x036d,
  SLM_QUERYTICKSIZE = 0x036e,
  SLM_REMOVEDETENT = 0x036f,
  SLM_SETSCALETEXT = 0x0370,     // mp1: tick, mp2: text (null removes it)
  SLM_SETSLIDERINFO = 0x0371,    // mp1: MPFROM2SHORT(SMA_*, SMA_*), mp2: the value
  SLM_SETTICKSIZE = 0x0372,      // mp1: MPFROM2SHORT(tick or SMA_SETALLTICKS, size)
};
enum : USHORT {
  SMA_SCALE1 = 0x0001,
  SMA_SCALE2 = 0x0002,
  SMA_SHAFTDIMENSIONS = 0x0000,
  SMA_SHAFTPOSITION = 0x0001,
  SMA_SLIDERARMDIMENSIONS = 0x0002,
  SMA_SLIDERARMPOSITION = 0x0003,
  SMA_RANGEVALUE = 0x0000,
  SMA_INCREMENTVALUE = 0x0001,
  SMA_SETALLTICKS = 0xffff,
};
enum : USHORT { SLN_CHANGE = 1, SLN_SLIDERTRACK = 2, SLN_SETFOCUS = 3, SLN_KILLFOCUS = 4 };
// Control data of WC_SLIDER for WinCreateWindow.
struct SLDCDATA {
  ULONG cbSize;
  USHORT usScale1Increments;
  USHORT usScale1Spacing;
  USHORT usScale2Increments;
  USHORT usScale2Spacing;
};
typedef SLDCDATA* PSLDCDATA;

// --- notebooks (major tabs) ---
enum : ULONG {
  BKM_CALCPAGERECT = 0x0353,        // mp1: PRECTL in and out, mp2: TRUE page from notebook
  BKM_DELETEPAGE = 0x0354,          // mp1: page id, mp2: BKA_SINGLE or BKA_ALL
  BKM_INSERTPAGE = 0x0355,          // mp1: page id to insert beside, mp2: (BKA_*, BKA_*)
  BKM_INVALIDATETABS = 0x0356,
  BKM_TURNTOPAGE = 0x0357,          // mp1: page id
  BKM_QUERYPAGECOUNT = 0x0358,
  BKM_QUERYPAGEID = 0x0359,         // mp1: page id, mp2: BKA_FIRST/LAST/NEXT/PREV/TOP
  BKM_QUERYPAGEDATA = 0x035a,
  BKM_QUERYPAGEWINDOWHWND = 0x035b,
  BKM_QUERYTABBITMAP = 0x035c,
  BKM_QUERYTABTEXT = 0x035d,
  BKM_SETDIMENSIONS = 0x035e,       // mp1: (width, height), mp2: BKA_MAJORTAB ...
  BKM_SETPAGEDATA = 0x035f,
  BKM_SETPAGEWINDOWHWND = 0x0360,   // mp1: page id, mp2: the page's window
  BKM_SETSTATUSLINETEXT = 0x0361,
  BKM_SETTABBITMAP = 0x0362,
  BKM_SETTABTEXT = 0x0363,          // mp1: page id, mp2: text
  BKM_SETNOTEBOOKCOLORS = 0x0364,   // mp1: 0xRRGGBB, mp2: BKA_*COLOR area
  BKM_QUERYPAGESTYLE = 0x0365,
  BKM_QUERYSTATUSLINETEXT = 0x0366,
};
enum : USHORT {
  BKA_ALL = 0x0001,
  BKA_SINGLE = 0x0002,
  BKA_TAB = 0x0004,
  BKA_LAST = 0x0002,
  BKA_FIRST = 0x0004,
  BKA_NEXT = 0x0008,
  BKA_PREV = 0x0010,
  BKA_TOP = 0x0020,
  BKA_MAJORTAB = 0x0001,
  BKA_MINORTAB = 0x0002,
  BKA_PAGEBUTTON = 0x0100,
  BKA_STATUSTEXTON = 0x0001,
  BKA_MAJOR = 0x0040,
  BKA_MINOR = 0x0080,
  BKA_AUTOPAGESIZE = 0x0100,
  BKA_END = 0x0200,
};
// Colour areas of BKM_SETNOTEBOOKCOLORS (mp1: 0xRRGGBB, mp2: the area).
enum : ULONG {
  BKA_BACKGROUNDPAGECOLOR = 1,
  BKA_BACKGROUNDMAJORCOLOR = 2,
  BKA_BACKGROUNDMINORCOLOR = 3,
  BKA_FOREGROUNDMAJORCOLOR = 4,
  BKA_FOREGROUNDMINORCOLOR = 5,
  BKA_BACKGROUNDNOTEBOOKCOLOR = 6,
};
enum : USHORT {
  BKN_PAGESELECTED = 130,   // mp2: PPAGESELECTNOTIFY
  BKN_NEWPAGESIZE = 131,
  BKN_HELP = 132,
  BKN_PAGEDELETED = 133,
  BKN_PAGESELECTEDPENDING = 134,
};
struct PAGESELECTNOTIFY {
  HWND hwndBook;
  ULONG ulPageIdCur;
  ULONG ulPageIdNew;
};
typedef PAGESELECTNOTIFY* PPAGESELECTNOTIFY;
