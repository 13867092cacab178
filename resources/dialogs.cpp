// Dialog templates of the main program: each area of the program keeps its own in a file of
// its own; they are joined here, one line each.
#include <initializer_list>
#include <vector>

#include "resources/commands.h"
#include "resources/dialogs_document.h"
#include "resources/dialogs_program.h"
#include "resources/dialogs_settings.h"
#include "resources/dialogs_print.h"
#include "resources/programTables.h"

ResourceList<const DialogTemplate*> programDialogs() {
  static const std::vector<const DialogTemplate*> all = [] {
    std::vector<const DialogTemplate*> joined;
    for (const ResourceList<const DialogTemplate*>& part : {
             documentDialogs(),
             programWindowDialogs(),
             settingsDialogs(),
             printDialogs(),
         })
      joined.insert(joined.end(), part.begin(), part.end());
    return joined;
  }();
  return ResourceList<const DialogTemplate*>{all.data(), all.size()};
}
