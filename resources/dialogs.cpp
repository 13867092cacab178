// Dialog templates of the main program.
#include "resources/commands.h"
#include "resources/printDialogs.h"
#include "resources/programTables.h"

ResourceList<const DialogTemplate*> programDialogs() { return printDialogs(); }
