// Menus (menu bars, pop-up menus, the system menu) and accelerator tables.
//
// A menu is a window of class WC_MENU. Choosing an item posts WM_COMMAND (CMDSRC_MENU) to the
// menu's owner, or WM_SYSCOMMAND for MIS_SYSCOMMAND items and WM_HELP for MIS_HELP items. A
// frame's menu bar has id FID_MENU; the system menu (FID_SYSMENU) holds SC_RESTORE, SC_MOVE,
// SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE and SC_CLOSE as the frame's decorations allow. An
// accelerator posts WM_COMMAND (CMDSRC_ACCELERATOR) to its frame, or WM_SYSCOMMAND / WM_HELP
// with AF_SYSCOMMAND / AF_HELP; a disabled frame takes none.
#pragma once

#include "platform/pm/pmwin.h"

// --- menus ---
enum : ULONG {
  MM_INSERTITEM = 0x0180,    // mp1: PMENUITEM, mp2: text; returns the index or MIT_ERROR
  MM_DELETEITEM = 0x0181,    // mp1: MPFROM2SHORT(id, TRUE to search submenus)
  MM_QUERYITEM = 0x0182,     // mp1: MPFROM2SHORT(id, search submenus), mp2: PMENUITEM
  MM_SETITEM = 0x0183,
  MM_QUERYITEMCOUNT = 0x0184,
  MM_STARTMENUMODE = 0x0185,
  MM_ENDMENUMODE = 0x0186,
  MM_REMOVEITEM = 0x0188,
  MM_SELECTITEM = 0x0189,    // mp1: MPFROM2SHORT(id, search submenus): as if the user chose it
  MM_QUERYSELITEMID = 0x018a,
  MM_QUERYITEMTEXT = 0x018b, // mp1: MPFROM2SHORT(id, buffer size), mp2: buffer
  MM_QUERYITEMTEXTLENGTH = 0x018c,
  MM_SETITEMHANDLE = 0x018d,
  MM_SETITEMTEXT = 0x018e,   // mp1: id, mp2: text
  MM_ITEMPOSITIONFROMID = 0x018f,
  MM_ITEMIDFROMPOSITION = 0x0190,
  MM_QUERYITEMATTR = 0x0191, // mp1: MPFROM2SHORT(id, search submenus), mp2: mask; the bits
  MM_SETITEMATTR = 0x0192,   // mp1: MPFROM2SHORT(id, search), mp2: MPFROM2SHORT(mask, value)
  MM_ISITEMVALID = 0x0193,
  MM_QUERYITEMRECT = 0x0194,
  MM_QUERYDEFAULTITEMID = 0x0431,
  MM_SETDEFAULTITEMID = 0x0432,
};
enum : SHORT {
  MIT_END = -1,
  MIT_NONE = -1,
  MIT_MEMERROR = -1,
  MIT_ERROR = -1,
  MIT_FIRST = -2,
  MIT_LAST = -3,
};
enum : USHORT { MID_NONE = 0xffff, MID_ERROR = 0xffff };

struct MENUITEM {
  SHORT iPosition;   // MIT_END or an index
  USHORT afStyle;    // MIS_*
  USHORT afAttribute;// MIA_*
  USHORT id;
  HWND hwndSubMenu;
  ULONG hItem;
};
typedef MENUITEM* PMENUITEM;

// A menu from a menu template of hmod. With hwndFrame a frame it becomes that frame's menu bar
// (id FID_MENU, replacing the one it had); otherwise it is a pop-up menu owned by hwndFrame
// (HWND_OBJECT: by nobody until WinPopupMenu names the owner).
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);

enum : ULONG {
  PU_POSITIONONITEM = 0x0001,
  PU_HCONSTRAIN = 0x0002,
  PU_VCONSTRAIN = 0x0004,
  PU_NONE = 0x0000,
  PU_MOUSEBUTTON1DOWN = 0x0008,
  PU_MOUSEBUTTON2DOWN = 0x0010,
  PU_MOUSEBUTTON3DOWN = 0x0018,
  PU_SELECTITEM = 0x0020,
  PU_MOUSEBUTTON1 = 0x0040,
  PU_MOUSEBUTTON2 = 0x0080,
  PU_MOUSEBUTTON3 = 0x0100,
  PU_KEYBOARD = 0x0200,
};
// Shows the pop-up menu at (x, y) in hwndParent's coordinates and returns at once; the chosen
// item's command is posted to hwndOwner.
BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG idItem,
                  ULONG fs);

// --- accelerator tables ---
struct ACCEL {
  USHORT fs;   // AF_*
  USHORT key;  // VK_* with AF_VIRTUALKEY, a character with AF_CHAR
  USHORT cmd;
};
typedef ACCEL* PACCEL;
struct ACCELTABLE {
  USHORT cAccel;
  USHORT codepage;
  ACCEL aaccel[1];  // cAccel entries
};
typedef ACCELTABLE* PACCELTABLE;

HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
HACCEL WinCreateAccelTable(HAB hab, PACCELTABLE pAccelTable);
BOOL WinDestroyAccelTable(HACCEL haccel);
// hwndFrame 0 sets the queue's table, which every frame without one of its own uses.
BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
HACCEL WinQueryAccelTable(HAB hab, HWND hwndFrame);
ULONG WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable, ULONG cbCopyMax);
