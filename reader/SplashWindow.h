// SplashWindow: the product information without its buttons, centred on the screen while the
// program starts; the main window's constructor asks it to close.
#pragma once

#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IPushButton.h"

class SplashWindow : public IFrameWindow {
 public:
  SplashWindow();
  ~SplashWindow() override;

 private:
  IPushButton okButton;
  IPushButton dllButton;
};
