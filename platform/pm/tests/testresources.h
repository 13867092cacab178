// A small resource set of the window-system tests: a dialog with every kind of control, a menu
// bar, an accelerator table, a string and two pictures. Registered under module testModule.
#pragma once

#include "platform/pm/resourceset.h"

enum : ULONG {
  testModule = 77,
  DLG_ALL = 100,       // every control kind
  DLG_SMALL = 200,     // OK and Cancel only
  MENU_TEST = 300,     // menu bar: File (301) with Open (311), Save (312, disabled), Exit (313)
  ACCEL_TEST = 300,    // F2 -> 312, F5 -> 311, Alt+X/x -> 313
  IMG_BUTTON = 400,
  IMG_ICON = 401,
  STR_HELLO = 500,
  HELP_TABLE = 600,    // frame MENU_TEST: subtable 601 (item 9 -> panel 1100), extended 100
  HELP_SUBTABLE = 601,
  // controls of DLG_ALL
  ID_TEXT = 101,
  ID_GROUP = 102,
  ID_ICON = 103,
  ID_OK = 1,
  ID_CANCEL = 2,
  ID_GRAPHIC = 104,
  ID_RADIO1 = 105,
  ID_RADIO2 = 106,
  ID_CHECK = 107,
  ID_ENTRY = 108,
  ID_READONLY = 109,
  ID_MLE = 110,
  ID_LIST = 111,
  ID_DROPLIST = 112,
  ID_COMBO = 113,
  ID_SPIN = 114,
  ID_SLIDER = 115,
  ID_CANVAS = 116,
  ID_BOOK = 117,
  CMD_OPEN_T = 311,
  CMD_SAVE_T = 312,
  CMD_EXIT_T = 313,
};

const ResourceSet& testResources();
