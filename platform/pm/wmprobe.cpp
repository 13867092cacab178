// What a test can see of a frame as the window manager sees it, and the window manager's close.
#include <QCoreApplication>
#include <QWindow>

#include "platform/pm/automation.h"
#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/qtext.h"

using namespace pm::detail;

namespace pm {
namespace automation {

bool closeFromWindowManager(HWND frame) {
  FrameWidget* f = frameWidget(frame);
  if (!f || !f->isWindow()) return false;
  f->winId();
  // The window manager's WM_DELETE_WINDOW reaches the widget this way.
  return f->windowHandle() ? (f->windowHandle()->close(), true) : false;
}

bool offersCloseButton(HWND frame) {
  FrameWidget* f = frameWidget(frame);
  return f && f->isWindow() && f->windowFlags().testFlag(Qt::WindowCloseButtonHint);
}

HWND keptAbove(HWND frame) {
  FrameWidget* f = frameWidget(frame);
  QWindow* window = f && f->isWindow() ? f->windowHandle() : nullptr;
  QWindow* above = window ? window->transientParent() : nullptr;
  if (!above) return 0;
  for (HWND h : allWindows()) {
    WindowPtr w = findWindow(h);
    if (w && w->widget && w->widget->isWindow() && w->widget->windowHandle() == above) return h;
  }
  return 0;
}

std::string titleBarText(HWND frame) {
  FrameWidget* f = frameWidget(frame);
  if (!f || !f->isWindow()) return std::string();
  const QString title = f->windowTitle();
  std::string text;
  fromQ(title.isEmpty() ? QCoreApplication::applicationName() : title, text);
  return text;
}

}  // namespace automation
}  // namespace pm
