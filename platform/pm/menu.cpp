// Menus: menu bars, pop-up menus, submenus and the system menu as windows of class WC_MENU.
// Items keep the window system's ids, styles and attributes; the toolkit's actions show them.
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

#include <cstring>

#include "platform/pm/core.h"
#include "platform/pm/frame.h"
#include "platform/pm/pmmenu.h"
#include "platform/pm/qtext.h"
#include "platform/pm/resourceregistry.h"

namespace pm {
namespace detail {

namespace {

// Keeps each menu's items in a MenuExtra attached to its window and mirrors them in Qt actions. A
// template or an MM_INSERTITEM message leads to insertItem, which makes the action; when that is
// triggered, the item is looked up again by id and choose posts a message to the window found by
// commandTarget. The item's attribute decides what is enabled and marked, and applyAttributes
// copies it to the action. A submenu is a menu window of its own, whose handle is kept in the
// parent's item and followed by findItem in a deep search.
struct MenuItem {
  USHORT id = 0;
  USHORT style = MIS_TEXT;
  USHORT attribute = 0;
  std::string text;
  HWND submenu = 0;
  ULONG handle = 0;
  // Empty in a menu without a widget, such as the system menu, and turned null when Qt deletes the
  // action, so it is tested before use.
  QPointer<QAction> action;
};

struct MenuExtra : WindowExtra {
  std::vector<MenuItem> items;
};

// Null for a missing window or one whose extra is of another type, so findWindow's result can be
// passed in unchecked.
MenuExtra* extraOf(const WindowPtr& w) {
  return w ? dynamic_cast<MenuExtra*>(w->extra.get()) : nullptr;
}

// "~" marks the mnemonic; the toolkit's mark is "&".
QString menuText(const std::string& sjis) {
  QString t = toQ(sjis);
  // Literal ampersands are doubled before the tildes are replaced; the other order would double
  // the mnemonic mark too. "~Cut & Paste" becomes "&Cut && Paste".
  t.replace(QLatin1Char('&'), QLatin1String("&&"));
  t.replace(QLatin1Char('~'), QLatin1Char('&'));
  return t;
}

// The window that gets a menu's commands: its own owner, or the owner of the menu it hangs in.
HWND commandTarget(HWND menu) {
  // A submenu from a template has its parent menu as both parent and owner, so the climb goes on
  // until a menu is owned by a window of another kind or the parent is no menu. Without either the
  // answer is 0 and choose does nothing.
  for (WindowPtr w = findWindow(menu); w; w = findWindow(w->parent)) {
    if (w->kind != Kind::Menu) return w->hwnd;
    if (w->owner && findWindow(w->owner) && findWindow(w->owner)->kind != Kind::Menu)
      return w->owner;
  }
  return 0;
}

void choose(HWND menu, const MenuItem& item) {
  HWND target = commandTarget(menu);
  if (!target || (item.attribute & MIA_DISABLED)) return;
  ULONG msg = (item.style & MIS_SYSCOMMAND) ? WM_SYSCOMMAND
              : (item.style & MIS_HELP)     ? WM_HELP
                                            : WM_COMMAND;
  // Posted and not called, so the target acts after the menu's own handling has returned and may
  // then change or destroy the menu.
  WinPostMsg(target, msg, MPFROMSHORT(item.id), MPFROM2SHORT(CMDSRC_MENU, TRUE));
}

QWidget* menuWidget(const WindowPtr& w) { return w ? w->widget.data() : nullptr; }

void applyAttributes(MenuItem& item) {
  if (!item.action) return;
  item.action->setEnabled(!(item.attribute & MIA_DISABLED));
  bool checked = item.attribute & MIA_CHECKED;
  // A mark can show only on a checkable action, so the action becomes checkable with its first
  // mark and stays so when the mark is taken away.
  if (checked) item.action->setCheckable(true);
  item.action->setChecked(checked);
}

// Gives the menu that holds the item as well as its index, since a deep search may end in a
// submenu. The menu's own items come first, so an id used on two levels finds the upper one.
// Separators are passed over, and on false owner and index are left untouched.
bool findItem(HWND menu, USHORT id, bool deep, HWND& owner, size_t& index) {
  WindowPtr w = findWindow(menu);
  MenuExtra* e = extraOf(w);
  if (!e) return false;
  for (size_t i = 0; i < e->items.size(); ++i) {
    if (e->items[i].id == id && !(e->items[i].style & MIS_SEPARATOR)) {
      owner = menu;
      index = i;
      return true;
    }
  }
  if (deep)
    for (auto& item : e->items)
      if (item.submenu && findItem(item.submenu, id, true, owner, index)) return true;
  return false;
}

// The pointer leads into a vector: use it before items are inserted into or removed from that
// menu.
MenuItem* itemAt(HWND menu, size_t index) {
  MenuExtra* e = extraOf(findWindow(menu));
  return e && index < e->items.size() ? &e->items[index] : nullptr;
}

LONG insertItem(HWND hwnd, const MENUITEM& mi, const char* text) {
  WindowPtr w = findWindow(hwnd);
  MenuExtra* e = extraOf(w);
  if (!e) return MIT_ERROR;
  MenuItem item;
  item.id = mi.id;
  item.style = mi.afStyle;
  item.attribute = mi.afAttribute;
  item.text = text ? text : "";
  item.submenu = mi.hwndSubMenu;
  item.handle = mi.hItem;
  // A negative position or one past the end appends: with 3 items, -1 and 7 both give 3.
  size_t pos = (mi.iPosition < 0 || static_cast<size_t>(mi.iPosition) > e->items.size())
                   ? e->items.size()
                   : static_cast<size_t>(mi.iPosition);
  QWidget* widget = menuWidget(w);
  if (widget) {
    // Qt puts the new action last when the one to insert before is null, which matches an append
    // to the items.
    QAction* before = pos < e->items.size() ? e->items[pos].action.data() : nullptr;
    QAction* action = new QAction(widget);
    if (item.style & MIS_SEPARATOR) {
      action->setSeparator(true);
    } else {
      action->setText(menuText(item.text));
      if (item.submenu) {
        WindowPtr sub = findWindow(item.submenu);
        if (auto* m = sub ? dynamic_cast<QMenu*>(sub->widget.data()) : nullptr) {
          m->setTitle(action->text());
          action->setMenu(m);
        }
      }
      HWND menuHwnd = hwnd;
      USHORT id = item.id;
      // The lambda keeps the handle and the id, not a pointer to the item, which a later insertion
      // could make invalid. When the item or the menu is gone the lookup simply fails.
      QObject::connect(action, &QAction::triggered, [menuHwnd, id] {
        HWND owner;
        size_t index;
        if (findItem(menuHwnd, id, false, owner, index)) {
          MenuItem* it = itemAt(owner, index);
          // Qt has already flipped a checkable action when triggered arrives, so the mark is set
          // back to what the attribute says.
          if (it && it->action && it->action->isCheckable())
            it->action->setChecked(it->attribute & MIA_CHECKED);  // the program sets the mark
          if (it) choose(owner, *it);
        }
      });
    }
    widget->insertAction(before, action);
    item.action = action;
  }
  e->items.insert(e->items.begin() + static_cast<long>(pos), std::move(item));
  // The item was moved into the vector, so from here on it is reached by its position.
  applyAttributes(e->items[pos]);
  return static_cast<LONG>(pos);
}

HWND loadMenuTemplate(const MenuTemplate& t, HWND parent, HWND owner, ULONG id, bool bar);

HWND createMenu(HWND parent, HWND owner, ULONG id, bool bar) {
  ClassDef const* def = findClass(WC_MENU);
  if (!def) return 0;
  // The bar flag travels as control data: the class's create function makes a menu bar when it is
  // not null and a pop-up otherwise.
  HWND h = createWindow(parent, WC_MENU, nullptr, bar ? static_cast<ULONG>(WS_VISIBLE) : 0UL, 0, 0, 0, 0, owner,
                        HWND_TOP, id, reinterpret_cast<PVOID>(bar ? 1 : 0), nullptr);
  return h;
}

HWND loadMenuTemplate(const MenuTemplate& t, HWND parent, HWND owner, ULONG id, bool bar) {
  HWND menu = createMenu(parent, owner, id, bar);
  if (!menu) return 0;
  for (const MenuItemTemplate& it : t.items) {
    MENUITEM mi{};
    mi.iPosition = MIT_END;
    mi.afStyle = static_cast<USHORT>(it.style);
    mi.afAttribute = static_cast<USHORT>(it.attribute);
    mi.id = static_cast<USHORT>(it.id);
    if ((it.style & MIS_SUBMENU) && it.submenu) {
      // The submenu is built first, with this menu as parent and owner, so that its handle is
      // ready when the item is inserted. Nested templates recurse the same way.
      mi.hwndSubMenu = loadMenuTemplate(*it.submenu, menu, menu, it.id, false);
    }
    callProc(menu, MM_INSERTITEM, &mi, const_cast<char*>(it.text));
  }
  return menu;
}

MRESULT menuMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

MRESULT EXPENTRY menuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // Carried out first, so that updateCloseButton finds the items already changed; the window is
  // looked up afterwards, by handle.
  MRESULT result = menuMessage(hwnd, msg, mp1, mp2);
  // A frame's close button follows its system menu's Close.
  if (msg == MM_INSERTITEM || msg == MM_DELETEITEM || msg == MM_REMOVEITEM ||
      msg == MM_SETITEMATTR) {
    WindowPtr w = findWindow(hwnd);
    if (w && w->id == FID_SYSMENU) updateCloseButton(w->parent);
  }
  return result;
}

MRESULT menuMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  MenuExtra* e = extraOf(w);
  if (!e) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  // For messages that name an item, the low half of mp1 is its id and a nonzero high half asks for
  // the submenus too. MM_INSERTITEM takes mp1 as a pointer, and MM_QUERYITEMTEXT has the buffer
  // size in the high half, so a nonzero size also searches deep.
  USHORT id = SHORT1FROMMP(mp1);
  bool deep = SHORT2FROMMP(mp1) != 0;
  HWND owner;
  size_t index;
  switch (msg) {
    case WM_CREATE:
      return 0;
    case MM_INSERTITEM: {
      auto* mi = static_cast<PMENUITEM>(PVOIDFROMMP(mp1));
      if (!mi) return MRFROMLONG(static_cast<ULONG>(MIT_ERROR));
      return MRFROMLONG(static_cast<ULONG>(insertItem(hwnd, *mi, static_cast<const char*>(mp2))));
    }
    case MM_DELETEITEM:
    case MM_REMOVEITEM: {
      // Without a match the answer is this menu's count; after a removal it is the count of the
      // menu that held the item, which may be a submenu.
      if (!findItem(hwnd, id, deep, owner, index)) return MRFROMLONG(e->items.size());
      MenuExtra* oe = extraOf(findWindow(owner));
      // Copied before the erase, because the action and the submenu handle are needed afterwards.
      MenuItem item = oe->items[index];
      oe->items.erase(oe->items.begin() + static_cast<long>(index));
      if (item.action) delete item.action.data();
      // MM_REMOVEITEM leaves the submenu window alive, so it can be inserted again.
      if (msg == MM_DELETEITEM && item.submenu) WinDestroyWindow(item.submenu);
      return MRFROMLONG(oe->items.size());
    }
    case MM_QUERYITEMCOUNT:
      return MRFROMLONG(e->items.size());
    case MM_QUERYITEM: {
      auto* mi = static_cast<PMENUITEM>(PVOIDFROMMP(mp2));
      if (!mi || !findItem(hwnd, id, deep, owner, index)) return MRFROMLONG(FALSE);
      MenuItem* it = itemAt(owner, index);
      mi->iPosition = static_cast<SHORT>(index);
      mi->afStyle = it->style;
      mi->afAttribute = it->attribute;
      mi->id = it->id;
      mi->hwndSubMenu = it->submenu;
      mi->hItem = it->handle;
      return MRFROMLONG(TRUE);
    }
    case MM_ISITEMVALID:
      return MRFROMLONG(findItem(hwnd, id, deep, owner, index) &&
                        !(itemAt(owner, index)->attribute & MIA_DISABLED));
    case MM_QUERYITEMATTR:
      if (!findItem(hwnd, id, deep, owner, index)) return 0;
      return MRFROMLONG(itemAt(owner, index)->attribute & SHORT1FROMMP(mp2));
    case MM_SETITEMATTR: {
      if (!findItem(hwnd, id, deep, owner, index)) return MRFROMLONG(FALSE);
      MenuItem* it = itemAt(owner, index);
      USHORT mask = SHORT1FROMMP(mp2), value = SHORT2FROMMP(mp2);
      // Only the bits in the mask change: attribute 0x6 with mask 0x2 and value 0 becomes 0x4.
      it->attribute = static_cast<USHORT>((it->attribute & ~mask) | (value & mask));
      applyAttributes(*it);
      return MRFROMLONG(TRUE);
    }
    case MM_QUERYITEMTEXT:
    case MM_QUERYITEMTEXTLENGTH: {
      if (!findItem(hwnd, id, deep, owner, index)) return 0;
      const std::string& text = itemAt(owner, index)->text;
      if (msg == MM_QUERYITEMTEXTLENGTH) return MRFROMLONG(text.size());
      USHORT cch = SHORT2FROMMP(mp1);
      auto* buf = static_cast<char*>(PVOIDFROMMP(mp2));
      if (!buf || cch == 0) return 0;
      // One byte is kept for the closing zero: of a 10-byte text a buffer of 8 gets 7 bytes, and 7
      // is returned.
      size_t n = std::min<size_t>(text.size(), cch - 1u);
      std::memcpy(buf, text.data(), n);
      buf[n] = 0;
      return MRFROMLONG(n);
    }
    case MM_SETITEMTEXT: {
      // Submenus are searched whatever the high half of mp1 says.
      if (!findItem(hwnd, id, false, owner, index) && !findItem(hwnd, id, true, owner, index))
        return MRFROMLONG(FALSE);
      MenuItem* it = itemAt(owner, index);
      it->text = mp2 ? static_cast<const char*>(mp2) : "";
      if (it->action) it->action->setText(menuText(it->text));
      return MRFROMLONG(TRUE);
    }
    case MM_SETITEMHANDLE:
      if (!findItem(hwnd, id, deep, owner, index)) return MRFROMLONG(FALSE);
      itemAt(owner, index)->handle = LONGFROMMP(mp2);
      return MRFROMLONG(TRUE);
    case MM_ITEMPOSITIONFROMID:
      for (size_t i = 0; i < e->items.size(); ++i)
        if (e->items[i].id == id) return MRFROMLONG(i);
      return MRFROMLONG(static_cast<ULONG>(MIT_NONE) & 0xffff);
    case MM_ITEMIDFROMPOSITION: {
      size_t pos = SHORT1FROMMP(mp1);
      return MRFROMLONG(pos < e->items.size() ? static_cast<ULONG>(e->items[pos].id) : static_cast<ULONG>(MID_ERROR));
    }
    case MM_SELECTITEM: {
      if (!findItem(hwnd, id, deep, owner, index)) return MRFROMLONG(FALSE);
      MenuItem* it = itemAt(owner, index);
      // Refused here so that the caller gets FALSE; choose would drop the item silently.
      if (it->attribute & MIA_DISABLED) return MRFROMLONG(FALSE);
      choose(owner, *it);
      return MRFROMLONG(TRUE);
    }
    case MM_ENDMENUMODE:
      if (auto* m = dynamic_cast<QMenu*>(w->widget.data())) m->hide();
      return MRFROMLONG(TRUE);
    case WM_DESTROY:
      return 0;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

void registerMenuClass() {
  ClassDef def;
  def.name = WC_MENU;
  def.kind = Kind::Menu;
  def.proc = menuProc;
  def.create = [](Window& w, QWidget* parent, PVOID ctl) -> QWidget* {
    w.extra = std::make_unique<MenuExtra>();
    bool bar = ctl != nullptr;
    // The extra is already set, so the system menu keeps items and attributes and answers
    // messages, while insertItem makes no actions for want of a widget.
    if (w.id == FID_SYSMENU) return nullptr;  // the desktop draws the system menu
    if (bar) {
      w.managedByFrame = true;
      return new QMenuBar(parent);
    }
    auto* menu = new QMenu(parent && parent->isWindow() ? parent : nullptr);
    HWND hwnd = w.hwnd;
    QObject::connect(menu, &QMenu::aboutToShow, [hwnd] {
      HWND target = commandTarget(hwnd);
      WindowPtr self = findWindow(hwnd);
      // Called and not posted, because aboutToShow comes before the menu appears: the target can
      // still set marks or disable items in time.
      if (target && self) callProc(target, WM_INITMENU, MPFROMSHORT(self->id), MPFROMHWND(hwnd));
    });
    return menu;
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm

using namespace pm::detail;

HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
  return callOnMain<HWND>(
      [&]() -> HWND {
        const ResourceSet* set = resourceSet(hmod);
        const MenuTemplate* t = set ? set->findMenu(idMenu) : nullptr;
        if (!t) {
          setError(PMERR_RESOURCE_NOT_FOUND);
          return 0;
        }
        WindowPtr frame = findWindow(hwndFrame);
        if (frame && frame->kind == Kind::Frame) {
          // The old bar goes before the new one is made, as both have the id FID_MENU under the
          // same frame.
          if (HWND old = WinWindowFromID(hwndFrame, FID_MENU)) WinDestroyWindow(old);
          HWND bar = loadMenuTemplate(*t, hwndFrame, hwndFrame, FID_MENU, true);
          if (FrameWidget* f = frameWidget(hwndFrame)) f->layoutFrame();
          return bar;
        }
        // Outside a frame the menu is a loose pop-up under the desktop, owned by the given window
        // or by none if the handle is unknown.
        HWND owner = frame ? hwndFrame : 0;
        return loadMenuTemplate(*t, HWND_DESKTOP, owner, idMenu, false);
      },
      0, 0);
}

BOOL WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y, LONG, ULONG) {
  return callOnMain<BOOL>(
      [&]() -> BOOL {
        WindowPtr menu = findWindow(hwndMenu);
        auto* m = menu ? dynamic_cast<QMenu*>(menu->widget.data()) : nullptr;
        if (!m) {
          setError(PMERR_INVALID_HWND);
          return FALSE;
        }
        // The owner stays set after the call, so commandTarget finds it when the choice is made; 0
        // keeps the former one.
        if (hwndOwner) menu->owner = hwndOwner;
        QPoint global;
        WindowPtr parent = findWindow(hwndParent);
        // The caller's y counts up from the bottom edge and Qt's down from the top: in a window
        // 100 high, y 0 becomes row 99 and y 99 becomes row 0. Without a parent widget the screen
        // height is used the same way.
        if (parent && parent->widget)
          global = parent->widget->mapToGlobal(QPoint(x, parent->widget->height() - 1 - y));
        else
          global = QPoint(x, screenHeight() - 1 - y);
        // Returns without waiting for a choice, so TRUE means that the menu was put up, not that
        // an item was chosen.
        m->popup(global);
        return TRUE;
      },
      hwndMenu, FALSE);
}
