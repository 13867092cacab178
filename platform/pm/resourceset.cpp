/*
 * Answers each lookup by scanning one table from the front. Results point into the static data
 * rather than at copies, so they stay valid only as long as that data does.
 */
#include "platform/pm/resourceset.h"

namespace {

// Shared by the tables that list pointers to templates; a null entry in such a list is skipped.
template <typename T>
const T* findById(const ResourceList<const T*>& list, ULONG id) {
  for (const T* item : list) {
    if (item && item->id == id) return item;
  }
  return nullptr;
}

}  // namespace

const char* TableResourceSet::findString(ULONG id) const {
  for (const StringEntry& entry : tables_.strings) {
    if (entry.id == id) return entry.text;
  }
  return nullptr;
}

const MenuTemplate* TableResourceSet::findMenu(ULONG id) const {
  return findById(tables_.menus, id);
}

const AccelTableTemplate* TableResourceSet::findAccelTable(ULONG id) const {
  return findById(tables_.accelTables, id);
}

const DialogTemplate* TableResourceSet::findDialog(ULONG id) const {
  return findById(tables_.dialogs, id);
}

// Images lie in their table by value, so the loop must bind by reference: the returned address has
// to be that of the table entry, not of a loop copy.
const ImageResource* TableResourceSet::findImage(ULONG id) const {
  for (const ImageResource& image : tables_.images) {
    if (image.id == id) return &image;
  }
  return nullptr;
}

const HelpTableTemplate* TableResourceSet::findHelpTable(ULONG id) const {
  return findById(tables_.helpTables, id);
}

const HelpSubtableTemplate* TableResourceSet::findHelpSubtable(ULONG id) const {
  return findById(tables_.helpSubtables, id);
}
