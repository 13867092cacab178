// The standard file dialog and font dialog. Both are modal to their owner's frame, run on the
// main thread for a caller on another thread, and take the next queued answer under the test
// automation (automation.h).
#pragma once

#include "platform/pm/pmwin.h"

#ifndef CCHMAXPATH
#define CCHMAXPATH 260
#endif

// --- file dialog ---
enum : ULONG {
  FDS_CENTER = 0x00000001,
  FDS_CUSTOM = 0x00000002,
  FDS_FILTERUNION = 0x00000004,
  FDS_HELPBUTTON = 0x00000008,
  FDS_APPLYBUTTON = 0x00000010,
  FDS_PRELOAD_VOLINFO = 0x00000020,
  FDS_MODELESS = 0x00000040,
  FDS_INCLUDE_EAS = 0x00000080,
  FDS_OPEN_DIALOG = 0x00000100,
  FDS_SAVEAS_DIALOG = 0x00000200,
  FDS_MULTIPLESEL = 0x00000400,
  FDS_ENABLEFILELB = 0x00000800,
};
enum : LONG {
  FDS_SUCCESSFUL = 0,
  FDS_ERR_DEALLOCATE_MEMORY = 1,
  FDS_ERR_FILTER_TRUNC = 2,
  FDS_ERR_INVALID_DIALOG = 3,
  FDS_ERR_INVALID_DRIVE = 4,
  FDS_ERR_INVALID_FILTER = 5,
  FDS_ERR_INVALID_PATHFILE = 6,
  FDS_ERR_OUT_OF_MEMORY = 7,
  FDS_ERR_PATH_TOO_LONG = 8,
};

struct FILEDLG {
  ULONG cbSize;
  ULONG fl;          // FDS_*
  ULONG ulUser;
  LONG lReturn;      // DID_OK or DID_CANCEL when the dialog has ended
  LONG lSRC;         // FDS_SUCCESSFUL or FDS_ERR_*
  PSZ pszTitle;      // null: "開く" or "名前を付けて保存"
  PSZ pszOKButton;   // null: the dialog's own text
  PFNWP pfnDlgProc;  // not used
  PSZ pszIType;
  PSZ* papszITypeList;
  PSZ pszIDrive;
  PSZ* papszIDriveList;
  HMODULE hMod;
  // In: the start, a directory ending in '/' and a file name that may hold a wildcard pattern
  // ("logs/*.DOC"; a bare name is relative to the current directory). Out: the chosen file.
  CHAR szFullFile[CCHMAXPATH];
  PSZ* papszFQFilename;
  ULONG ulFQFCount;
  USHORT usDlgId;
  SHORT x;
  SHORT y;
  SHORT sEAType;
};
typedef FILEDLG* PFILEDLG;

// Returns a non-zero handle when the dialog ran (whatever the user chose; see lReturn), 0 when
// it could not (lSRC says why). The chosen name is Shift-JIS; a name without a Shift-JIS form
// is refused in the dialog with a message.
HWND WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild);
// Ours, for tests: a click on the OK (DID_OK) or Cancel (DID_CANCEL) button of the file dialog
// that is really shown (on a question it shows in front of itself: Yes or No), made from the
// toolkit's loop after the call returns; FALSE when none is up.
BOOL PmPressFileDialogButton(ULONG button);
// Ours, for tests: the detail row of the entry named name in the file dialog that is shown, its
// columns after the name as the view draws them (cut to their widths), separated by tabs, in
// Shift-JIS; the length, 0 when there is no such row.
ULONG PmQueryFileDialogRow(const char* name, char* buffer, ULONG size);

// --- font dialog ---
enum : ULONG {
  FNTS_CENTER = 0x00000001,
  FNTS_CUSTOM = 0x00000002,
  FNTS_OWNERDRAWPREVIEW = 0x00000004,
  FNTS_HELPBUTTON = 0x00000008,
  FNTS_APPLYBUTTON = 0x00000010,
  FNTS_RESETBUTTON = 0x00000020,
  FNTS_MODELESS = 0x00000040,
  FNTS_INITFROMFATTRS = 0x00000080,
  FNTS_BITMAPONLY = 0x00000100,
  FNTS_VECTORONLY = 0x00000200,
  FNTS_FIXEDWIDTHONLY = 0x00000400,
  FNTS_PROPORTIONALONLY = 0x00000800,
  FNTS_NOSYNTHESIZEDFONTS = 0x00001000,
};
enum : ULONG {
  FNTF_NOVIEWSCREENFONTS = 1,
  FNTF_NOVIEWPRINTERFONTS = 2,
  FNTF_SCREENFONTSELECTED = 4,
  FNTF_PRINTERFONTSELECTED = 8,
};
enum : ULONG {
  FTYPE_ITALIC = 0x0001,
  FTYPE_ITALIC_DONT_CARE = 0x0002,
  FTYPE_OBLIQUE = 0x0004,
  FTYPE_OBLIQUE_DONT_CARE = 0x0008,
  FTYPE_RESERVED = 0x0010,
  FTYPE_BOLD = 0x0040,
  FTYPE_BOLD_DONT_CARE = 0x0080,
  FTYPE_NORMAL = 0x0000,
};

struct FONTDLG {
  ULONG cbSize;
  HPS hpsScreen;
  HPS hpsPrinter;
  PSZ pszTitle;
  PSZ pszPreview;      // the sample text (Shift-JIS)
  PSZ pszPtSizeList;
  PFNWP pfnDlgProc;    // not used
  PSZ pszFamilyname;   // in and out: the family, a buffer of usFamilyBufLen bytes
  FIXED fxPointSize;   // in and out
  ULONG fl;            // FNTS_*
  ULONG flFlags;       // FNTF_*
  ULONG flType;        // FTYPE_*
  ULONG flTypeMask;
  ULONG flStyle;
  ULONG flStyleMask;
  LONG clrFore;
  LONG clrBack;
  ULONG ulUser;
  LONG lReturn;        // DID_OK or DID_CANCEL
  LONG lSRC;
  LONG lEmHeight;
  LONG lXHeight;
  LONG lExternalLeading;
  HMODULE hMod;
  FATTRS fAttrs;       // in (FNTS_INITFROMFATTRS) and out: the chosen font
  SHORT sNominalPointSize;  // out: tenths of a point
  USHORT usWeight;
  USHORT usWidth;
  SHORT x;
  SHORT y;
  USHORT usDlgId;
  USHORT usFamilyBufLen;
  USHORT usReserved;
};
typedef FONTDLG* PFONTDLG;

// The fonts offered are the installed fonts; with hpsPrinter set (a space on a printer's device
// context, GpiCreatePS) the scalable ones, and the chosen font's FATTRS sizes are the printer's
// pels. pszPreview, when set, is the sample text shown. clrFore and clrBack come back as given.
HWND WinFontDlg(HWND hwndParent, HWND hwndOwner, PFONTDLG pfntd);
