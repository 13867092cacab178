// The tables that make up the program's resource set, one function per resource kind,
// each defined in the file of that kind.
#pragma once

#include "platform/pm/resourcedata.h"

ResourceList<StringEntry> programStrings();
ResourceList<const MenuTemplate*> programMenus();
ResourceList<const AccelTableTemplate*> programAccelTables();
ResourceList<const DialogTemplate*> programDialogs();
ResourceList<ImageResource> programImages();
ResourceList<const HelpTableTemplate*> programHelpTables();
ResourceList<const HelpSubtableTemplate*> programHelpSubtables();
