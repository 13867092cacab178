// The help manager: a help instance with a help table from a resource module, associated with
// frames, showing the panels of a help library in a help window of our own.
//
// Help library format (a text file in UTF-8, found in the current directory, then beside the
// executable, then in the installed data directory):
//
//   KAPOHELP 1
//   :panel 100 タイトル
//   panel text, any number of lines; a blank line starts a new paragraph
//   :panel 110 ...
//
// Lines starting with "#" outside a panel are comments. A panel's id is decimal.
//
// The help table entry of a frame is its own or, when it has none, that of the nearest frame in
// its owner chain. F1 in a frame associated with an instance shows the panel that the entry's
// help subtable gives for the control in focus, or for the item highlighted in an open menu; when there is none the frame gets
// HM_HELPSUBITEM_NOT_FOUND, and when it leaves that alone the frame's extended help is shown, or
// HM_EXT_HELP_UNDEFINED is sent when the help table gives none. The system commands
// SC_HELPEXTENDED, SC_HELPINDEX and SC_HELPKEYS of such a frame go to its instance. The help
// index lists the panels of the libraries by title, each a link to its panel.
#pragma once

#include "platform/pm/pmwin.h"

// A help table named by resource id: pass MAKEULONG(id, 0xffff) cast to PVOID as phtHelpTable.
struct HELPINIT {
  ULONG cb;
  ULONG ulReturnCode;
  PSZ pszTutorialName;
  PVOID phtHelpTable;
  HMODULE hmodHelpTableModule;
  HMODULE hmodAccelActionBarModule;
  ULONG idAccelTable;
  ULONG idActionBar;
  PSZ pszHelpWindowTitle;
  ULONG fShowPanelId;
  PSZ pszHelpLibraryName;  // blank-separated list of library file names
};
typedef HELPINIT* PHELPINIT;

enum : ULONG {
  // to the help instance
  HM_DISPLAY_HELP = 0x0222,          // mp1: MPFROMSHORT(panel id), mp2: HM_RESOURCEID
  HM_EXT_HELP = 0x0223,              // extended help of the active frame
  HM_HELP_INDEX = 0x0224,
  HM_HELP_CONTENTS = 0x0225,
  HM_KEYS_HELP = 0x0226,
  HM_SET_ACTIVE_WINDOW = 0x0227,     // mp1: the active frame, mp2: the frame to associate
  HM_LOAD_HELP_TABLE = 0x0228,       // mp1: MAKEULONG(id, 0xffff), mp2: module
  HM_SET_HELP_WINDOW_TITLE = 0x0229, // mp1: title (Shift-JIS)
  HM_SET_HELP_LIBRARY_NAME = 0x022a, // mp1: blank-separated names; 0 or HMERR_*
  HM_DISMISS_WINDOW = 0x022b,
  HM_QUERY = 0x022c,
  // to the active frame
  HM_HELPSUBITEM_NOT_FOUND = 0x0230, // mp1: HLPM_*, mp2: MPFROM2SHORT(topic, subtopic); TRUE ends
  HM_ERROR = 0x0231,                 // mp1: HMERR_*
  HM_EXT_HELP_UNDEFINED = 0x0232,
  HM_QUERY_KEYS_HELP = 0x0233,
  HM_INFORM = 0x0234,
};
enum : ULONG { HM_RESOURCEID = 0, HM_PANELNAME = 1 };
enum : USHORT { HLPM_FRAME = 0xffff, HLPM_WINDOW = 0xfffe, HLPM_MENU = 0xfffd };
enum : ULONG {
  HMERR_NO_FRAME_WND_IN_CHAIN = 0x00001001,
  HMERR_INVALID_ASSOC_APP_WND = 0x00001002,
  HMERR_INVALID_QUERY_APP_WND = 0x00001004,
  HMERR_NO_HELP_INST_IN_CHAIN = 0x00001005,
  HMERR_LOAD_DLL = 0x00001010,
  HMERR_OPEN_LIB_FILE = 0x00001012,  // a library could not be found or read
  HMERR_READ_LIB_FILE = 0x00001013,  // a library is not in our format
  HMERR_NO_HELP_TABLE = 0x00001017,
  HMERR_HELPITEM_NOT_FOUND = 0x00001018,
  HMERR_HELPSUBITEM_NOT_FOUND = 0x00001019,
  HMERR_PANEL_NOT_FOUND = 0x00001020,
};

HWND WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure);
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
HWND WinQueryHelpInstance(HWND hwndApp);

// Ours, for tests and the help handler: the panel the help window shows now, 0 when hidden.
ULONG PmQueryHelpPanel(HWND hwndHelpInstance);
// Ours, for tests: the panels that the links of the page shown lead to, in order (up to count
// of them into panels; the number of links is returned), and a click on the index-th link.
ULONG PmQueryHelpLinks(HWND hwndHelpInstance, ULONG* panels, ULONG count);
BOOL PmClickHelpLink(HWND hwndHelpInstance, ULONG index);
