// SettingsWindow: the one place where the user changes the program's settings while it runs:
// a standard frame whose client is the settings notebook. The caller shows it modally with
// showModally and destroys it after; destroying it makes the five storing pages hand their
// values to AppSettings, whatever they hold then. Its close only ends the modal loop.
#pragma once

#include "platform/iclui/ICommandHandler.h"
#include "platform/iclui/IFrameWindow.h"

class SettingsNotebook;

class SettingsWindow : public IFrameWindow, public ICommandHandler {
 public:
  // Any frame may own it; it is sized to the notebook's minimum size.
  explicit SettingsWindow(IWindow* owner);
  ~SettingsWindow() override;

  SettingsNotebook* notebook;
};
