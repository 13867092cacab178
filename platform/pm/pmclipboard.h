// The clipboard, text format only. The text is Shift-JIS with CR LF line ends; it goes to and
// from the desktop's clipboard as Unicode. Text from the desktop with a character that has no
// Shift-JIS form is not offered (WinQueryClipbrdData gives 0 and the last error says why).
#pragma once

#include "platform/pm/pmwin.h"

enum : ULONG {
  CF_TEXT = 1,
  CF_BITMAP = 2,
  CF_DSPTEXT = 3,
};
enum : ULONG {
  CFI_OWNERFREE = 0x0001,
  CFI_OWNERDISPLAY = 0x0002,
  CFI_POINTER = 0x0400,
  CFI_HANDLE = 0x0200,
};

BOOL WinOpenClipbrd(HAB hab);
BOOL WinCloseClipbrd(HAB hab);
BOOL WinEmptyClipbrd(HAB hab);
// ulData: a pointer to a NUL-terminated text for CF_TEXT with CFI_POINTER; the text is copied.
BOOL WinSetClipbrdData(HAB hab, ULONG ulData, ULONG fmt, ULONG rgfFmtInfo);
// A pointer to the clipboard's text, valid until the clipboard is closed or changed.
ULONG WinQueryClipbrdData(HAB hab, ULONG fmt);
BOOL WinQueryClipbrdFmtInfo(HAB hab, ULONG fmt, PULONG prgfFmtInfo);
