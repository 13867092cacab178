// Window handles: every window record by handle. Handles are never reused, so a stale handle
// is simply unknown.
#include <map>
#include <shared_mutex>

#include "platform/pm/core.h"

namespace pm {
namespace detail {

namespace {

// Never destroyed: a detached worker may look a window up while the program's static objects
// go, and the records must not be released under it.
std::shared_mutex& registryLock() {
  static auto* m = new std::shared_mutex;
  return *m;
}

std::map<HWND, WindowPtr>& registry() {
  static auto* r = new std::map<HWND, WindowPtr>;
  return *r;
}

HWND nextHandle = 0x10000;

}  // namespace

WindowPtr findWindow(HWND hwnd) {
  if (hwnd == 0 || hwnd == HWND_DESKTOP || hwnd == HWND_OBJECT) return nullptr;
  std::shared_lock lock(registryLock());
  auto it = registry().find(hwnd);
  return it == registry().end() ? nullptr : it->second;
}

HWND addWindow(const WindowPtr& w) {
  std::unique_lock lock(registryLock());
  w->hwnd = nextHandle++;
  registry()[w->hwnd] = w;
  return w->hwnd;
}

void removeWindow(HWND hwnd) {
  std::unique_lock lock(registryLock());
  registry().erase(hwnd);
}

std::vector<HWND> childrenOf(HWND parent) {
  std::vector<HWND> out;
  std::shared_lock lock(registryLock());
  for (auto& [h, w] : registry())
    if (w->parent == parent) out.push_back(h);
  return out;
}

std::vector<HWND> allWindows() {
  std::vector<HWND> out;
  std::shared_lock lock(registryLock());
  for (auto& entry : registry()) out.push_back(entry.first);
  return out;
}

HWND hwndOfWidget(const QWidget* widget) {
  if (!widget) return 0;
  QVariant v = widget->property("pmHwnd");
  return v.isValid() ? static_cast<HWND>(v.toULongLong()) : 0;
}

HWND frameOf(HWND hwnd) {
  for (WindowPtr w = findWindow(hwnd); w; w = findWindow(w->parent))
    if (w->kind == Kind::Frame) return w->hwnd;
  return 0;
}

}  // namespace detail
}  // namespace pm
