// Dialogs of the log document and its workers: ids of the templates and their controls.
#pragma once

#include "platform/pm/resourcedata.h"

enum : ULONG {
  DLG_BBS_SELECT = 4096,  // the service selection
  ID_BBS_LIST = 4097,
  ID_BBS_HIDDEN_ENTRY = 4098,
  ID_BBS_LABEL = 4099,
  ID_BBS_HIDDEN_LABEL = 4100,
  DLG_HEADER_SELECT = 4128,  // the header template choice of a new reply
  ID_HEADER_LIST = 4129,
  DLG_PROGRESS = 4192,  // progress of a load or a split, with Cancel
  ID_PROGRESS_TEXT = 4193,
  ID_PROGRESS_INDICATOR = 4194,
};

ResourceList<const DialogTemplate*> documentDialogs();
