// Dialog and control ids of the print settings dialogs and the print job's abort dialog.
#pragma once

#include "platform/pm/resourcedata.h"

enum : ULONG {
  DLG_PRINT_FORM = 4352,
  DID_FORM_LIST = 4353,
  DID_FORM_LABEL = 4354,

  DLG_PRINT_MARGINS = 4608,
  DID_MARGIN_RIGHT = 4609,
  DID_MARGIN_LEFT = 4610,
  DID_MARGIN_BOTTOM = 4611,
  DID_MARGIN_TOP = 4612,
  DID_LINE_SPACING = 4613,
  DID_MARGIN_GROUP = 4614,
  DID_LINE_SPACING_LABEL = 4615,

  DLG_PRINT_ABORT = 4864,
  DID_ABORT_PAGE = 4865,

  DLG_PRINT_ZOOM = 5376,
  DID_ZOOM_SPIN = 5377,
  DID_ZOOM_LABEL = 5379,
  DID_ZOOM_PERCENT = 5380,

  DLG_PRINT_PRINTER = 5632,
  DID_PRINTER_LIST = 5633,
};

// The templates above, for the program's dialog table.
ResourceList<const DialogTemplate*> printDialogs();
