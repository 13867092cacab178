// The window system's own classes, registered once with the application.
#include "platform/pm/core.h"

namespace pm {
namespace detail {

// Fills the class map with the window system's own classes by calling one registration function
// for each. The functions are declared here because core.h does not declare them, so a further
// built-in class needs both a declaration and a call in registerBuiltinClasses.
void registerFrameClass();
void registerMenuClass();
void registerStaticClass();
void registerButtonClass();
void registerEntryFieldClass();
void registerMleClass();
void registerListBoxClass();
void registerComboBoxClass();
void registerSpinButtonClass();
void registerSliderClass();
void registerNotebookClass();
void registerCanvasClass();
void registerHelpClass();

void registerBuiltinClasses() {
  registerFrameClass();
  registerMenuClass();
  registerStaticClass();
  registerButtonClass();
  registerEntryFieldClass();
  registerMleClass();
  registerListBoxClass();
  registerComboBoxClass();
  registerSpinButtonClass();
  registerSliderClass();
  registerNotebookClass();
  registerCanvasClass();
  registerHelpClass();
}

}  // namespace detail
}  // namespace pm
