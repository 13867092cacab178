/*
 * Builds the settings frame around a new notebook and sizes it from the client outward, so the
 * notebook gets its minimum size.
 */
#include "reader/SettingsWindow.h"

#include "reader/SettingsNotebook.h"
#include "resources/commands.h"

SettingsWindow::SettingsWindow(IWindow* owner)
    : IFrameWindow(WID_SETTINGS_WINDOW, owner), notebook(new SettingsNotebook(this)) {
  ICommandHandler::handleEventsFor(notebook);
  setClient(notebook);
  IRectangle client(rect().position(), notebook->minimumSize());
  moveSizeTo(frameRectFor(client));
}

SettingsWindow::~SettingsWindow() {}
