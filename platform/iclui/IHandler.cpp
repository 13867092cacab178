/*
 * Keeps the link between a handler and its windows on both sides: each change to the handler's own
 * list is paired with addHandler or removeHandler on the window, under the registry lock.
 */
#include "platform/iclui/IHandler.h"

#include <algorithm>

#include "platform/iclui/IWindow.h"

IHandler::IHandler() : enabled_(true) {}

IHandler::~IHandler() {
  // Stop handling for every window still holding this handler, so no event reaches it after
  // its object has gone.
  IWindow::RegistryLock lock;
  std::vector<IWindow*> windows;
  windows.swap(windows_);
  for (IWindow* window : windows) window->removeHandler(this);
}

IHandler& IHandler::handleEventsFor(IWindow* window) {
  if (!window) return *this;
  IWindow::RegistryLock lock;
  // A window is listed once, so attaching it again does nothing and does not move the handler
  // ahead of others attached later.
  if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) {
    windows_.push_back(window);
    window->addHandler(this);
  }
  return *this;
}

IHandler& IHandler::stopHandlingEventsFor(IWindow* window) {
  if (!window) return *this;
  IWindow::RegistryLock lock;
  auto it = std::find(windows_.begin(), windows_.end(), window);
  if (it != windows_.end()) {
    windows_.erase(it);
    window->removeHandler(this);
  }
  return *this;
}

IHandler& IHandler::enable(bool enable) {
  enabled_ = enable;
  return *this;
}
