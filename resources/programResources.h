// The main program's resources: string table, menus, accelerator tables, dialog templates,
// bitmaps and help tables of KAPO.
#pragma once

#include "platform/pm/resourceset.h"

const TableResourceSet& programResources();
