// Message boxes. Modal to the owner's frame (to nothing when the owner is the desktop or 0);
// called from another thread the box runs on the main thread while the caller waits. Under the
// test automation (automation.h) the box takes the next queued answer instead of waiting.
#pragma once

#include "platform/pm/pmwin.h"

enum : ULONG {
  // buttons
  MB_OK = 0x0000,
  MB_OKCANCEL = 0x0001,
  MB_RETRYCANCEL = 0x0002,
  MB_ABORTRETRYIGNORE = 0x0003,
  MB_YESNO = 0x0004,
  MB_YESNOCANCEL = 0x0005,
  MB_CANCEL = 0x0006,
  MB_ENTER = 0x0007,
  MB_ENTERCANCEL = 0x0008,
  MB_BUTTONMASK = 0x000f,
  // icons
  MB_NOICON = 0x0000,
  MB_CUANOTIFICATION = 0x0000,
  MB_ICONQUESTION = 0x0010,
  MB_ICONEXCLAMATION = 0x0020,
  MB_CUAWARNING = 0x0020,
  MB_ICONASTERISK = 0x0030,
  MB_ICONHAND = 0x0040,
  MB_CUACRITICAL = 0x0040,
  MB_QUERY = MB_ICONQUESTION,
  MB_WARNING = MB_CUAWARNING,
  MB_INFORMATION = MB_ICONASTERISK,
  MB_CRITICAL = MB_CUACRITICAL,
  MB_ERROR = MB_CRITICAL,
  MB_ICONMASK = 0x00f0,
  // default button
  MB_DEFBUTTON1 = 0x0000,
  MB_DEFBUTTON2 = 0x0100,
  MB_DEFBUTTON3 = 0x0200,
  MB_DEFBUTTONMASK = 0x0300,
  // modality and extras
  MB_APPLMODAL = 0x0000,
  MB_SYSTEMMODAL = 0x1000,
  MB_HELP = 0x2000,
  MB_MOVEABLE = 0x4000,
  MB_NONMODAL = 0x8000,
};

enum : ULONG {
  MBID_OK = 1,
  MBID_CANCEL = 2,
  MBID_ABORT = 3,
  MBID_RETRY = 4,
  MBID_IGNORE = 5,
  MBID_YES = 6,
  MBID_NO = 7,
  MBID_HELP = 8,
  MBID_ENTER = 9,
  MBID_ERROR = 0xffff,
};

// Text and title are Shift-JIS; a null title shows "Error". Closing the box without a button
// (Esc, the close button) answers MBID_CANCEL when the box has a Cancel button and the answer
// of its only button when it has one; a box of Yes/No or Abort/Retry/Ignore cannot be closed
// without a choice.
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption,
                    ULONG idWindow, ULONG flStyle);
