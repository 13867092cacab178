/*
 * Shows the product information dialog as a splash: its two buttons are hidden and the frame is
 * centred before it appears.
 */
#include "reader/SplashWindow.h"

#include "resources/dialogs_program.h"

SplashWindow::SplashWindow()
    : IFrameWindow(DLG_PRODUCT_INFO, IWindow::desktopWindow(), IWindow::desktopWindow()),
      okButton(1, this),
      dllButton(2, this) {
  okButton.hide();
  dllButton.hide();
  const LONG screenWidth = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
  const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
  const ISize own = size();
  // Signed arithmetic: 1024 across with a 400 wide frame gives 312, and a wider frame gives a
  // negative offset.
  moveTo(IPoint((screenWidth - LONG(own.width())) / 2, (screenHeight - LONG(own.height())) / 2));
  show();
}

SplashWindow::~SplashWindow() = default;
