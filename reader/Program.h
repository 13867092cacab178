// The program's life: the splash window, the program-wide objects in their order, the windows
// shown, the message loop, and the teardown. main is this function and nothing else.
#pragma once

#include <functional>

// Returns the exit code 0 after a normal run; a start-up failure ends the process with exit
// code 1 after its box. session, when given, runs on the main thread after the windows are
// shown and before the message loop: the end-to-end tests drive the program through it.
int kapoMain(const std::function<void()>& session = {});

// Shows the failure boxes (showException, showError) as message boxes with an error icon.
void installFailureBoxes();

// Hands the document the main, message and reply windows: it tells them of its changes and
// disables them while a worker runs, and the main window owns its dialogs.
void connectDocument();

// Deletes the program's objects after the message loop, in this order: the main, message and
// reply windows, the service profile (which writes the service name back), the document and
// the settings; each reference is null afterwards.
void deleteProgramObjects();
