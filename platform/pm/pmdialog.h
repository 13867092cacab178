// Dialogs from the templates of a resource module, their modal loop and the calls on their
// controls by id.
//
// A dialog is a frame whose window procedure is the dialog procedure; its controls are its
// children, placed from the template's dialog units through the dialog font's metrics.
// WinLoadDlg sends WM_INITDLG (mp1: the first control that takes the focus, mp2: the creation
// parameters) before it returns; a TRUE answer keeps the focus where the procedure put it.
// WinProcessDlg shows the dialog, makes it modal to its owner's frame and runs the modal loop
// (the window system keeps serving every other window, posts and sends of other threads) until
// WinDismissDlg. Called from another thread, the whole dialog runs on the main thread for it.
// Under the test automation (automation.h) a modal dialog takes the next queued answer.
#pragma once

#include "platform/pm/pmwin.h"

enum : ULONG {
  DID_OK = 1,
  DID_CANCEL = 2,
  DID_ERROR = 0xffff,
};

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
ULONG WinProcessDlg(HWND hwndDlg);
// Load, process and destroy; DID_ERROR when the template cannot be loaded.
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
// Ends the dialog's modal loop with usResult and hides it (a modeless dialog is only hidden).
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
// The default: WM_COMMAND ends the dialog with the command id; WM_CLOSE is WM_COMMAND DID_CANCEL;
// Esc is DID_CANCEL and Enter the default push button; everything else as WinDefWindowProc.
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG cchBufferMax, PSZ pchBuffer);
LONG WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem);
BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned);
BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, PSHORT pResult, BOOL fSigned);

// Dialog units to window coordinates (fCalcWindowCoords TRUE) or back, with the dialog font of
// hwndDlg (the default dialog font for HWND_DESKTOP).
BOOL WinMapDlgPoints(HWND hwndDlg, PPOINTL prgwptl, ULONG cwpt, BOOL fCalcWindowCoords);

// Our helper: the face and size of the dialog font, "10.IPAGothic" form, Shift-JIS.
PCSZ PmDialogFontName();
