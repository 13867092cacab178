// Accelerator tables: loaded from resources or built, set per frame or for the queue, and
// translated before any window sees the key, as the window system's queue does.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <map>
#include <mutex>
#include <vector>

#include "platform/pm/core.h"
#include "platform/pm/help.h"
#include "platform/pm/keys.h"
#include "platform/pm/pmmenu.h"
#include "platform/pm/queue.h"
#include "platform/pm/resources.h"
#include "resources/ResourceRegistry.h"

using namespace pm::detail;

namespace {

struct Table {
  USHORT codepage = 932;
  std::vector<ACCEL> entries;
};

// Guards the tables, the frame and queue assignments and the handle counter. It is not recursive,
// and WinSetAccelTable calls findWindow while holding it, so nothing findWindow runs may come back
// into these functions.
std::mutex tablesLock;
std::map<HACCEL, Table> tables;
// Holds only handles still present in tables: WinSetAccelTable checks them and
// WinDestroyAccelTable sweeps them out. A frame without a table of its own has no entry.
std::map<HWND, HACCEL> frameTables;
HACCEL queueTable = 0;
HACCEL nextAccel = 0x30000;

HACCEL addTable(Table t) {
  std::lock_guard lock(tablesLock);
  HACCEL h = nextAccel++;
  tables[h] = std::move(t);
  return h;
}

// The command of the first entry that matches the key, as its message; false for none.
bool match(HACCEL h, const QKeyEvent& e, ULONG& msg, USHORT& cmd) {
  std::lock_guard lock(tablesLock);
  auto it = tables.find(h);
  if (it == tables.end()) return false;
  USHORT shifts = shiftFlags(e.modifiers());
  // The tests below require vk and chr to be nonzero, so an entry whose key is 0 matches nothing.
  USHORT vk = virtualKeyOf(e.key(), e.modifiers() & Qt::KeypadModifier);
  USHORT chr = charOf(e);
  for (const ACCEL& a : it->second.entries) {
    // For virtual keys the shift state must agree exactly: an entry with AF_VIRTUALKEY and
    // AF_CONTROL wants KC_CTRL alone, so Ctrl+Shift with the same key misses. An entry with
    // neither AF_VIRTUALKEY nor AF_CHAR never hits.
    USHORT want = 0;
    if (a.fs & AF_SHIFT) want |= KC_SHIFT;
    if (a.fs & AF_CONTROL) want |= KC_CTRL;
    if (a.fs & AF_ALT) want |= KC_ALT;
    bool hit = false;
    if (a.fs & AF_VIRTUALKEY) hit = vk && a.key == vk && want == shifts;
    // A character carries its case itself; Shift is not compared.
    else if (a.fs & AF_CHAR) hit = chr && a.key == chr && (want & ~KC_SHIFT) == (shifts & ~KC_SHIFT);
    if (!hit) continue;
    msg = (a.fs & AF_SYSCOMMAND) ? WM_SYSCOMMAND : (a.fs & AF_HELP) ? WM_HELP : WM_COMMAND;
    cmd = a.cmd;
    return true;
  }
  return false;
}

// The two tables are not chained: a frame with its own table never reaches the queue's, even for a
// key its own lacks.
HACCEL tableFor(HWND frame) {
  std::lock_guard lock(tablesLock);
  auto it = frameTables.find(frame);
  if (it != frameTables.end()) return it->second;
  return queueTable;
}

// Watches every key of the application for accelerators and the help key.
class KeyWatcher : public QObject {
 public:
  // Qt offers a key first as ShortcutOverride, then as KeyPress. Accepting the first makes Qt
  // deliver the second instead of trying its own shortcuts; the command is posted on the KeyPress
  // alone, so it is not posted twice. Returning true keeps the event from the widget.
  bool eventFilter(QObject* obj, QEvent* e) override {
    // Only widgets get keys; other objects' events (posted from other threads) stay untouched.
    auto* widget = qobject_cast<QWidget*>(obj);
    if (!widget) return false;
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    HWND target = hwndAtWidget(widget);
    HWND frame = target ? frameOf(target) : 0;
    auto* ke = static_cast<QKeyEvent*>(e);
    bool helpKey = ke->key() == Qt::Key_F1 && ke->modifiers() == Qt::NoModifier;
    if (helpKey && target) frame = helpFrameOf(target);  // a pop-up menu has no frame of its own
    WindowPtr f = findWindow(frame);
    if (!f || !f->widget || !f->widget->isEnabled()) return false;
    if (helpKey) {
      if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
      }
      return helpKeyPressed(frame, target);
    }
    // Tested before the table, so an entry for Alt+F4 counts only when the top frame has no system
    // menu.
    if (ke->key() == Qt::Key_F4 && ke->modifiers() == Qt::AltModifier) {
      // The system's own key: the Close of the system menu of the frame at the top.
      HWND top = frame;
      // Climbs through all parents and keeps the outermost frame passed: from a frame inside the
      // client of another, the outer one is closed.
      for (WindowPtr p = findWindow(f->parent); p; p = findWindow(p->parent))
        if (p->kind == Kind::Frame) top = p->hwnd;
      if (WinWindowFromID(top, FID_SYSMENU)) {
        if (e->type() == QEvent::KeyPress)
          WinPostMsg(top, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_ACCELERATOR, 0));
        e->accept();
        return true;
      }
    }
    ULONG msg;
    USHORT cmd;
    if (!match(tableFor(frame), *ke, msg, cmd)) return false;
    if (e->type() == QEvent::ShortcutOverride) {
      e->accept();  // the key comes as a key press, where it becomes the command
      return true;
    }
    WinPostMsg(frame, msg, MPFROMSHORT(cmd), MPFROM2SHORT(CMDSRC_ACCELERATOR, 0));
    return true;
  }
};

}  // namespace

namespace pm {
namespace detail {

void installInputFilters() {
  static KeyWatcher* watcher = nullptr;
  if (watcher) return;
  watcher = new KeyWatcher;
  qApp->installEventFilter(watcher);
  keepFocusOnModalWindows();
  registerBuiltinClasses();
}

// Drops the assignment only; the table stays until WinDestroyAccelTable, as other frames may share
// it.
void forgetAccelTable(HWND frame) {
  std::lock_guard lock(tablesLock);
  frameTables.erase(frame);
}

}  // namespace detail
}  // namespace pm

HACCEL WinLoadAccelTable(HAB, HMODULE hmod, ULONG idAccelTable) {
  const ResourceSet* set = resourceSet(hmod);
  const AccelTableTemplate* t = set ? set->findAccelTable(idAccelTable) : nullptr;
  if (!t) {
    setError(PMERR_RESOURCE_NOT_FOUND);
    return 0;
  }
  Table table;
  table.codepage = static_cast<USHORT>(t->codePage);
  for (const AccelEntry& e : t->entries)
    table.entries.push_back(ACCEL{static_cast<USHORT>(e.flags), static_cast<USHORT>(e.key),
                                  static_cast<USHORT>(e.command)});
  return addTable(std::move(table));
}

HACCEL WinCreateAccelTable(HAB, PACCELTABLE pAccelTable) {
  if (!pAccelTable) {
    setError(PMERR_INVALID_PARAMETERS);
    return 0;
  }
  Table table;
  table.codepage = pAccelTable->codepage;
  // The caller's block must really hold cAccel entries, as nothing else bounds the read.
  for (USHORT i = 0; i < pAccelTable->cAccel; ++i) table.entries.push_back(pAccelTable->aaccel[i]);
  return addTable(std::move(table));
}

BOOL WinDestroyAccelTable(HACCEL haccel) {
  std::lock_guard lock(tablesLock);
  if (!tables.erase(haccel)) {
    setError(PMERR_INVALID_HACCEL);
    return FALSE;
  }
  // A frame left with the dead handle would match nothing; without its entry it falls back to the
  // queue's table.
  for (auto it = frameTables.begin(); it != frameTables.end();)
    it = it->second == haccel ? frameTables.erase(it) : std::next(it);
  if (queueTable == haccel) queueTable = 0;
  return TRUE;
}

BOOL WinSetAccelTable(HAB, HACCEL haccel, HWND hwndFrame) {
  std::lock_guard lock(tablesLock);
  // Handle 0 passes unchecked, because it takes the assignment away.
  if (haccel && !tables.count(haccel)) {
    setError(PMERR_INVALID_HACCEL);
    return FALSE;
  }
  if (hwndFrame == 0) {
    queueTable = haccel;
    return TRUE;
  }
  if (!findWindow(hwndFrame)) {
    setError(PMERR_INVALID_HWND);
    return FALSE;
  }
  if (haccel) frameTables[hwndFrame] = haccel;
  else frameTables.erase(hwndFrame);
  return TRUE;
}

// Reports the frame's own assignment only: 0 can come back although tableFor would give the
// queue's table.
HACCEL WinQueryAccelTable(HAB, HWND hwndFrame) {
  std::lock_guard lock(tablesLock);
  if (hwndFrame == 0) return queueTable;
  auto it = frameTables.find(hwndFrame);
  return it == frameTables.end() ? 0 : it->second;
}

ULONG WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable, ULONG cbCopyMax) {
  std::lock_guard lock(tablesLock);
  auto it = tables.find(haccel);
  if (it == tables.end()) {
    setError(PMERR_INVALID_HACCEL);
    return 0;
  }
  ULONG n = static_cast<ULONG>(it->second.entries.size());
  // ACCELTABLE already includes one ACCEL, so three entries need its size plus two more, and none
  // or one need just its size.
  ULONG need = sizeof(ACCELTABLE) + (n > 0 ? (n - 1) * sizeof(ACCEL) : 0);
  if (!pAccelTable) return need;
  if (cbCopyMax < sizeof(ACCELTABLE)) return 0;
  // The check above keeps this unsigned subtraction from wrapping. With room for ACCELTABLE and
  // two and a half ACCELs more, 1 + 2 entries fit; a longer table is cut there and cAccel holds
  // the reduced count.
  ULONG fit = std::min<ULONG>(n, 1 + (cbCopyMax - sizeof(ACCELTABLE)) / sizeof(ACCEL));
  pAccelTable->cAccel = static_cast<USHORT>(fit);
  pAccelTable->codepage = it->second.codepage;
  for (ULONG i = 0; i < fit; ++i) pAccelTable->aaccel[i] = it->second.entries[i];
  return sizeof(ACCELTABLE) + (fit > 0 ? (fit - 1) * sizeof(ACCEL) : 0);
}
