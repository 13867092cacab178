// System values: the screen and the sizes of the frame's parts.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "platform/pm/core.h"

// Answers size queries from Qt's primary screen and style, with fixed numbers for some values, and
// does so through callOnMain because Qt's GUI objects belong to the main thread.
LONG WinQuerySysValue(HWND, LONG iSysValue) {
  return pm::detail::callOnMain<LONG>([&]() -> LONG {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, sizes are those of a 1024 by 768 one.
    QRect g = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    QStyle* style = QApplication::style();
    switch (iSysValue) {
      case SV_CXSCREEN: return g.width();
      case SV_CYSCREEN: return g.height();
      case SV_CXVSCROLL:
      case SV_CYHSCROLL: return style->pixelMetric(QStyle::PM_ScrollBarExtent);
      case SV_CYTITLEBAR: return style->pixelMetric(QStyle::PM_TitleBarHeight);
      case SV_CYMENU: return style->pixelMetric(QStyle::PM_MenuBarItemSpacing) + 20;
      case SV_CXBORDER:
      case SV_CYBORDER: return 1;
      case SV_CXDLGFRAME:
      case SV_CYDLGFRAME:
      case SV_CXSIZEBORDER:
      case SV_CYSIZEBORDER: return style->pixelMetric(QStyle::PM_DefaultFrameWidth);
      case SV_CXICON:
      case SV_CYICON: return 32;
      case SV_CXDBLCLK:
      case SV_CYDBLCLK: return 4;
      case SV_DBLCLKTIME: return QApplication::doubleClickInterval();
      default:
        // An unknown index also returns 0, so the error code is what tells it from a metric that
        // really is 0.
        pm::detail::setError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
  });
}
