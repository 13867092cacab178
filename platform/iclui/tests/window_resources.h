// A small resource set for the window tests: a dialog with every control kind, a page, a menu
// and an accelerator table. Registered as the program's resources (module 0) while a test runs.
#pragma once

#include "platform/pm/resourceset.h"

enum : ULONG {
  DLG_ALL = 5000,
  ID_TEXT = 5001,
  ID_ENTRY = 5002,
  ID_MLE = 5003,
  ID_LIST = 5004,
  ID_DROPLIST = 5005,
  ID_DROPDOWN = 5006,
  ID_SPIN = 5007,
  ID_SLIDER = 5008,
  ID_GROUP = 5009,
  ID_RADIO1 = 5010,
  ID_RADIO2 = 5011,
  ID_RADIO3 = 5012,
  ID_CHECK = 5013,
  ID_ICON = 5014,
  ID_OTHER = 5015,  // a button whose command nobody handles
  ID_NOTEBOOK = 5016,
  ID_GRAPHIC = 5018,
  IMG_ICON = 5100,
  IMG_BITMAP = 5101,
  DLG_PAGE = 5200,
  ID_PAGE_ENTRY = 5201,
  RES_FRAME = 5300,  // menu bar and accelerator table of a standard frame
  MENU_FILE = 5301,
  CMD_OPEN = 5302,
  CMD_EXIT = 5303,
  CMD_CHECKED = 5304,
  CMD_ALT_N = 5305,
  MENU_POPUP = 5400,
  CMD_POPUP = 5401,
  HELP_TABLE = 5600,
  HELP_SUBTABLE = 5601,
  PANEL_FRAME = 100,   // the extended help of frame RES_FRAME
  PANEL_OPEN = 1100,   // the help of menu item CMD_OPEN
  NO_HELP_FRAME = 5700,  // a frame the help table does not know
};

const ResourceSet& windowTestResources();
