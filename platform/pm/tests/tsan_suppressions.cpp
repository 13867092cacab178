// Qt's libraries are not built with ThreadSanitizer: their own worker threads (image conversion
// in the thread pool) synchronise through atomics it cannot see. Races reported inside them
// only are not ours; our code keeps being checked.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libQt6Core.so.6\n"
         "called_from_lib:libQt6Gui.so.6\n"
         "called_from_lib:libQt6Widgets.so.6\n"
         "race_top:libQt6Core.so.6\n"
         "race_top:libQt6Gui.so.6\n";
}
