#include "resources/programResources.h"

#include "resources/programTables.h"

const TableResourceSet& programResources() {
  // Built on first use, so that static objects of other files may load resources safely.
  static const TableResourceSet set(ResourceTables{
      programStrings(), programMenus(), programAccelTables(), programDialogs(), programImages(),
      programHelpTables(), programHelpSubtables()});
  return set;
}
