// Windows, window classes and procedures, messages, sending and posting, message queues,
// frames, focus, painting, system values and the last error of a thread.
//
// Threads: every window lives on the main thread (the thread that called WinInitialize first).
// A call made on another thread is carried out on the main thread while the caller waits, so a
// synchronous call behaves as if that thread had a queue of its own; WinPostMsg queues and
// returns at once, and posts are handled in the order they were made. A few calls answer on the
// calling thread without crossing: WinIsWindow, WinQueryAnchorBlock, WinPostMsg, a list-box
// insert (appended to the list's own store) and a slider move that changes nothing.
#pragma once

#include "platform/pm/pmtypes.h"

// --- messages ---
enum : ULONG {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,   // mp1: control data, mp2: PCREATESTRUCT
  WM_DESTROY = 0x0002,
  WM_ENABLE = 0x0004,   // mp1: TRUE when enabled
  WM_SHOW = 0x0005,     // mp1: TRUE when shown
  WM_MOVE = 0x0006,
  WM_SIZE = 0x0007,     // mp1: old cx, cy; mp2: new cx, cy
  WM_SETWINDOWPARAMS = 0x000a,   // mp1: PWNDPARAMS; how WinSetWindowText reaches a window
  WM_QUERYWINDOWPARAMS = 0x000b, // mp1: PWNDPARAMS; how WinQueryWindowText reaches it
  WM_ACTIVATE = 0x000d, // mp1: TRUE when activated, mp2: the frame
  WM_SETFOCUS = 0x000f, // mp1: the other window, mp2: TRUE when receiving the focus
  WM_COMMAND = 0x0020,  // mp1: command id (low 16 bits), mp2: MPFROM2SHORT(CMDSRC_*, pointer)
  WM_SYSCOMMAND = 0x0021, // mp1: SC_*, mp2: MPFROM2SHORT(CMDSRC_*, pointer)
  WM_HELP = 0x0022,       // mp1: id, mp2: MPFROM2SHORT(CMDSRC_*, pointer)
  WM_PAINT = 0x0023,
  WM_TIMER = 0x0024,      // mp1: timer id
  WM_CLOSE = 0x0029,
  WM_QUIT = 0x002a,
  WM_PRESPARAMCHANGED = 0x002f, // mp1: PP_*
  WM_CONTROL = 0x0030,    // mp1: MPFROM2SHORT(control id, notification), mp2: control data
  WM_VSCROLL = 0x0031,
  WM_HSCROLL = 0x0032,
  WM_INITMENU = 0x0033,   // mp1: menu id, mp2: menu window
  WM_MENUSELECT = 0x0034,
  WM_MENUEND = 0x0035,
  WM_INITDLG = 0x003b,    // mp1: the control that gets the focus, mp2: creation parameters
  WM_UPDATEFRAME = 0x0042,// mp1: FCF_* that changed; lays the frame out again
  WM_MINMAXFRAME = 0x0046,
  WM_SETICON = 0x0047,    // mp1: HPOINTER
  WM_QUERYICON = 0x0048,
  WM_SETACCELTABLE = 0x0049,
  WM_QUERYACCELTABLE = 0x004a,
  WM_ERASEBACKGROUND = 0x004f, // mp1: HPS, mp2: PRECTL; TRUE asks the frame to erase
  WM_MOUSEMOVE = 0x0070,  // mp1: MPFROM2SHORT(x, y) in window coordinates, mp2: (hit, KC_*)
  WM_BUTTON1DOWN = 0x0071,
  WM_BUTTON1UP = 0x0072,
  WM_BUTTON1DBLCLK = 0x0073,
  WM_BUTTON2DOWN = 0x0074,
  WM_BUTTON2UP = 0x0075,
  WM_BUTTON2DBLCLK = 0x0076,
  WM_BUTTON3DOWN = 0x0077,
  WM_BUTTON3UP = 0x0078,
  WM_BUTTON3DBLCLK = 0x0079,
  WM_CHAR = 0x007a,       // mp1: MPFROMSH2CH(KC_*, repeat, scan), mp2: MPFROM2SHORT(chr, VK_*)
  WM_BUTTON1CLICK = 0x0411,
  WM_BUTTON2CLICK = 0x0412,
  WM_BUTTON3CLICK = 0x0413,
  WM_CONTEXTMENU = 0x0419, // mp1: MPFROM2SHORT(x, y), mp2: TRUE from the keyboard
  WM_USER = 0x1000,
};

// Where a WM_COMMAND, WM_SYSCOMMAND or WM_HELP came from (low half of mp2).
enum : USHORT {
  CMDSRC_OTHER = 0,
  CMDSRC_PUSHBUTTON = 1,
  CMDSRC_MENU = 2,
  CMDSRC_ACCELERATOR = 3,
  CMDSRC_FONTDLG = 4,
  CMDSRC_FILEDLG = 5,
  CMDSRC_PRINTDLG = 6,
  CMDSRC_COLORDLG = 7,
};

// Key flags of WM_CHAR (and the shift state in mouse messages).
enum : USHORT {
  KC_NONE = 0x0000,
  KC_CHAR = 0x0001,
  KC_VIRTUALKEY = 0x0002,
  KC_SCANCODE = 0x0004,
  KC_SHIFT = 0x0008,
  KC_CTRL = 0x0010,
  KC_ALT = 0x0020,
  KC_KEYUP = 0x0040,
  KC_PREVDOWN = 0x0080,
  KC_LONEKEY = 0x0100,
  KC_DEADKEY = 0x0200,
  KC_COMPOSITE = 0x0400,
  KC_INVALIDCOMP = 0x0800,
  KC_TOGGLE = 0x1000,
  KC_INVALIDCHAR = 0x2000,
};

// The window's text as its procedure sees it (WM_SETWINDOWPARAMS, WM_QUERYWINDOWPARAMS).
struct WNDPARAMS {
  ULONG fsStatus;  // WPM_*: which fields are asked for or given
  ULONG cchText;   // bytes of the text (in: the buffer's size with its terminator)
  PSZ pszText;
  ULONG cbPresParams;
  PVOID pPresParams;
  ULONG cbCtlData;
  PVOID pCtlData;
};
typedef WNDPARAMS* PWNDPARAMS;
enum : ULONG { WPM_TEXT = 0x0001, WPM_CTLDATA = 0x0002, WPM_PRESPARAMS = 0x0004, WPM_CCHTEXT = 0x0008 };

// --- window classes ---
enum : ULONG {
  CS_MOVENOTIFY = 0x00000001,
  CS_SIZEREDRAW = 0x00000004,  // the whole window is repainted whenever its size changes
  CS_HITTEST = 0x00000008,
  CS_PUBLIC = 0x00000010,
  CS_FRAME = 0x00000020,
  CS_CLIPCHILDREN = 0x20000000,
  CS_CLIPSIBLINGS = 0x10000000,
  CS_PARENTCLIP = 0x08000000,
  CS_SAVEBITS = 0x04000000,
  CS_SYNCPAINT = 0x02000000,
};

// The window system's own classes (pass as the class name). Program classes are registered
// with WinRegisterClass under any other name.
#define WC_FRAME ((PCSZ) "#1")
#define WC_COMBOBOX ((PCSZ) "#2")
#define WC_BUTTON ((PCSZ) "#3")
#define WC_MENU ((PCSZ) "#4")
#define WC_STATIC ((PCSZ) "#5")
#define WC_ENTRYFIELD ((PCSZ) "#6")
#define WC_LISTBOX ((PCSZ) "#7")
#define WC_SCROLLBAR ((PCSZ) "#8")
#define WC_TITLEBAR ((PCSZ) "#9")
#define WC_MLE ((PCSZ) "#10")
#define WC_SPINBUTTON ((PCSZ) "#32")
#define WC_SLIDER ((PCSZ) "#38")
#define WC_NOTEBOOK ((PCSZ) "#40")
// Ours: a plain child window that draws nothing of its own (the class library's canvas, the
// canvas controls of dialog templates).
#define WC_CANVAS ((PCSZ) "#canvas")

struct CLASSINFO {
  ULONG flClassStyle;
  PFNWP pfnWindowProc;
  ULONG cbWindowData;
};
typedef CLASSINFO* PCLASSINFO;

// Passed with WM_CREATE.
struct CREATESTRUCT {
  PVOID pPresParams;
  PVOID pCtlData;
  ULONG id;
  HWND hwndInsertBehind;
  HWND hwndOwner;
  LONG cy;
  LONG cx;
  LONG y;
  LONG x;
  ULONG flStyle;
  PCSZ pszText;
  PCSZ pszClass;
  HWND hwndParent;
};
typedef CREATESTRUCT* PCREATESTRUCT;

BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData);
BOOL WinQueryClassInfo(HAB hab, PCSZ pszClassName, PCLASSINFO pClassInfo);
LONG WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch);

// --- anchor blocks, queues and the message loop ---
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);
// A queue that cancels shutdown takes no part in the system's shutdown; kept as a flag.
BOOL WinCancelShutdown(HMQ hmq, BOOL fCancelAlways);
HAB WinQueryAnchorBlock(HWND hwnd);

// On the main thread WinGetMsg runs the window system until a message posted to the queue
// itself (hwnd 0) arrives; window messages are dispatched to their windows meanwhile, in the
// order they were posted. FALSE for WM_QUIT. On another thread it waits on that thread's queue.
BOOL WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast);
enum : ULONG { PM_REMOVE = 0x0001, PM_NOREMOVE = 0x0000 };
BOOL WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst, ULONG msgFilterLast,
                ULONG fl);
MRESULT WinDispatchMsg(HAB hab, PQMSG pqmsg);
BOOL WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2);

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);  // hwnd 0: the main queue
BOOL WinInSendMsg(HAB hab);  // TRUE while the main thread serves a send from another thread

// --- creating and destroying windows ---
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams);
// Destroys the window and its children (WM_DESTROY to each); sends still waiting for them are
// answered with 0 so that no thread waits for a window that is gone.
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);

// --- procedures, window words and queries ---
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);

enum : LONG {
  QWL_USER = 0,     // one pointer-sized word every window has; class words start at 0 too
  QWS_ID = -1,
  QWL_STYLE = -2,
  QWP_PFNWP = -3,
  QWL_HMQ = -4,
};
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
ULONG WinQueryWindowULong(HWND hwnd, LONG index);
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);

enum : LONG {
  QW_NEXT = 0,
  QW_PREV = 1,
  QW_TOP = 2,
  QW_BOTTOM = 3,
  QW_OWNER = 4,
  QW_PARENT = 5,
  QW_NEXTTOP = 6,
  QW_PREVTOP = 7,
  QW_FRAMEOWNER = 8,
};
HWND WinQueryWindow(HWND hwnd, LONG cmd);
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner);
BOOL WinIsChild(HWND hwnd, HWND hwndParent);
HWND WinWindowFromID(HWND hwndParent, ULONG id);

// Window texts are Shift-JIS. The length counts bytes without the terminator.
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer);
LONG WinQueryWindowTextLength(HWND hwnd);

// --- state, position and size ---
BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);  // a disabled frame takes no input
BOOL WinIsWindowEnabled(HWND hwnd);

enum : ULONG {
  SWP_SIZE = 0x0001,
  SWP_MOVE = 0x0002,
  SWP_ZORDER = 0x0004,
  SWP_SHOW = 0x0008,
  SWP_HIDE = 0x0010,
  SWP_NOREDRAW = 0x0020,
  SWP_NOADJUST = 0x0040,
  SWP_ACTIVATE = 0x0080,
  SWP_DEACTIVATE = 0x0100,
  SWP_MINIMIZE = 0x0400,
  SWP_MAXIMIZE = 0x0800,
  SWP_RESTORE = 0x1000,
};
// Positions are relative to the parent's bottom-left corner (the screen's for top-level
// windows). A frame's rectangle is the whole frame, menu bar and extensions included.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinQueryWindowPos(HWND hwnd, PSWP pswp);  // fl reports SWP_MINIMIZE/SWP_MAXIMIZE/SWP_HIDE
BOOL WinQueryWindowRect(HWND hwnd, PRECTL prclDest);  // (0, 0, cx, cy)
BOOL WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt);
BOOL WinQueryPointerPos(HWND hwndDesktop, PPOINTL pptl);

// --- focus and activation ---
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndNewFocus);
HWND WinQueryFocus(HWND hwndDesktop);
BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
HWND WinQueryActiveWindow(HWND hwndDesktop);

// --- painting ---
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);
BOOL WinUpdateWindow(HWND hwnd);
// Valid inside WM_PAINT: the presentation space draws on the window with the graphics calls
// (pmgpi.h); prclPaint receives the update rectangle.
HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);
BOOL WinEndPaint(HPS hps);
BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor);

// --- presentation parameters: PP_FOREGROUNDCOLOR, PP_BACKGROUNDCOLOR (4 bytes, 0xRRGGBB)
//     and PP_FONTNAMESIZE ("10.IPAGothic", Shift-JIS, with its terminator) ---
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
// The list form that WinCreateWindow takes as pPresParams.
struct PARAM {
  ULONG id;
  ULONG cb;
  BYTE ab[1];  // cb bytes
};
struct PRESPARAMS {
  ULONG cb;         // bytes of all entries that follow
  PARAM aparam[1];  // entries, each 8 + cb bytes, one after the other
};
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf, PVOID pbBuf,
                        ULONG fs);
BOOL WinRemovePresParam(HWND hwnd, ULONG id);
enum : ULONG { QPF_NOINHERIT = 0x0001, QPF_ID1COLORINDEX = 0x0002, QPF_ID2COLORINDEX = 0x0004 };

// --- timers ---
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

// --- frames ---
enum : ULONG {
  FS_ICON = 0x00000001,
  FS_ACCELTABLE = 0x00000002,
  FS_SHELLPOSITION = 0x00000004,
  FS_TASKLIST = 0x00000008,
  FS_NOBYTEALIGN = 0x00000010,
  FS_NOMOVEWITHOWNER = 0x00000020,
  FS_SYSMODAL = 0x00000040,
  FS_DLGBORDER = 0x00000080,
  FS_BORDER = 0x00000100,
  FS_SCREENALIGN = 0x00000200,
  FS_MOUSEALIGN = 0x00000400,
  FS_SIZEBORDER = 0x00000800,
  FS_AUTOICON = 0x00001000,
};

// Ids of a frame's own parts.
enum : ULONG {
  FID_SYSMENU = 0x8002,
  FID_TITLEBAR = 0x8003,
  FID_MINMAX = 0x8004,
  FID_MENU = 0x8005,
  FID_VERTSCROLL = 0x8006,
  FID_HORZSCROLL = 0x8007,
  FID_CLIENT = 0x8008,
};

// Control data of WC_FRAME for WinCreateWindow.
struct FRAMECDATA {
  USHORT cb;
  ULONG flCreateFlags;  // FCF_*
  HMODULE hmodResources;
  USHORT idResources;
};
typedef FRAMECDATA* PFRAMECDATA;

// A frame with the decorations of *pflCreateFlags (FCF_*), the menu bar (FCF_MENU), accelerator
// table (FCF_ACCELTABLE) and icon (FCF_ICON) of idResources from hmod, and a client window of
// pszClientClass (none when it is null or empty) with id FID_CLIENT.
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags,
                        PCSZ pszClientClass, PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod,
                        ULONG idResources, PHWND phwndClient);
// fClient TRUE: prcl holds the frame's rectangle and receives its client's; FALSE: the reverse.
BOOL WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient);

// Our frame helpers for the class library: the client any window can be made (whatever its
// id), and extensions laid out above or below the client, each with an optional thin line
// between it and the client. Setting a size of 0 or a null window removes it.
enum : ULONG { PMEXT_ABOVE = 1, PMEXT_BELOW = 2 };
BOOL PmSetFrameClient(HWND hwndFrame, HWND hwndClient);
BOOL PmSetFrameExtension(HWND hwndFrame, HWND hwndExtension, ULONG side, LONG size,
                         BOOL fSeparator);

// Pointers and icons (frame icon, static icons) from image resources.
HPOINTER WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
BOOL WinDestroyPointer(HPOINTER hptr);

// Loads a string-table text into pszBuffer (Shift-JIS, at most cchMax - 1 bytes and the
// terminator); the length copied, 0 when there is no such text.
LONG WinLoadString(HAB hab, HMODULE hmod, ULONG id, LONG cchMax, PSZ pszBuffer);

// --- system values ---
enum : LONG {
  SV_CXSCREEN = 20,
  SV_CYSCREEN = 21,
  SV_CXVSCROLL = 22,
  SV_CYHSCROLL = 23,
  SV_CYTITLEBAR = 30,
  SV_CYMENU = 31,
  SV_CXBORDER = 32,
  SV_CYBORDER = 33,
  SV_CXDLGFRAME = 34,
  SV_CYDLGFRAME = 35,
  SV_CXSIZEBORDER = 40,
  SV_CYSIZEBORDER = 41,
  SV_CXICON = 38,
  SV_CYICON = 39,
  SV_CXDBLCLK = 10,
  SV_CYDBLCLK = 11,
  SV_DBLCLKTIME = 3,
};
LONG WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);

// --- errors: the last error of the calling thread's anchor block ---
#define MAKEERRORID(sev, error) ((ERRORID)(((ULONG)(sev) << 16) | (USHORT)(error)))
#define ERRORIDERROR(errid) ((USHORT)(errid))
#define ERRORIDSEV(errid) ((USHORT)((errid) >> 16))
enum : USHORT {
  SEVERITY_NOERROR = 0x0000,
  SEVERITY_WARNING = 0x0004,
  SEVERITY_ERROR = 0x0008,
  SEVERITY_SEVERE = 0x000C,
};
enum : USHORT {
  PMERR_INVALID_HWND = 0x1001,
  PMERR_INVALID_HMQ = 0x1002,
  PMERR_PARAMETER_OUT_OF_RANGE = 0x1003,
  PMERR_INVALID_PARAMETERS = 0x1208,
  PMERR_INVALID_FLAG = 0x1019,
  PMERR_RESOURCE_NOT_FOUND = 0x100a,
  PMERR_INVALID_INTEGER_ATOM = 0x1016,
  PMERR_NOT_IN_A_PM_SESSION = 0x1051,
  PMERR_MSG_QUEUE_ALREADY_EXISTS = 0x1052,
  PMERR_NO_MSG_QUEUE = 0x1055,
  PMERR_CANNOT_SET_FOCUS = 0x1056,
  PMERR_QUEUE_TOO_LARGE = 0x1057,
  PMERR_CLASS_NOT_FOUND = 0x1015,
  PMERR_INVALID_WINDOW = 0x1206,
  PMERR_WINDOW_NOT_LOCKED = 0x1007,
  PMERR_INVALID_HACCEL = 0x1209,
  PMERR_INVALID_HPTR = 0x101b,
  PMERR_NOT_A_DIALOG = 0x120a,
  PMERR_UNCONVERTIBLE_TEXT = 0x1f01,  // a text with a character that has no Shift-JIS form
  PMERR_MODAL_NOT_ANSWERED = 0x1f02,  // automation: a modal window without a queued answer
};
ERRORID WinGetLastError(HAB hab);
