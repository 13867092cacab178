/*
 * Reads and changes menu items by sending MM_ messages to a menu window, and obtains that window
 * in three ways. A menu bar is loaded into a frame, a pop-up is loaded without one, and a system
 * menu is looked up in a frame that already has it. The helper functions run before the IMenu base
 * is built and throw when there is no menu, so a constructed object starts with a real handle.
 */
#include "platform/iclui/IMenuBar.h"
#include "platform/iclui/IPopUpMenu.h"
#include "platform/iclui/ISystemMenu.h"

#include <vector>

#include "platform/iclui/IException.h"

IMenu::IMenu() {}
IMenu::IMenu(HWND menu) { wrapWithoutHandling(menu); }
IMenu::~IMenu() {}

IMenu& IMenu::enableItem(unsigned long itemId, bool enable) {
  // The TRUE beside the id extends the search to submenus. The second parameter pairs a mask with
  // new bits, so only MIA_DISABLED changes. The attribute is the reverse of the argument: enabling
  // writes 0, disabling writes the bit.
  sendEvent(MM_SETITEMATTR, IEventParameter((unsigned short)itemId, (unsigned short)TRUE),
            IEventParameter((unsigned short)MIA_DISABLED, (unsigned short)(enable ? 0UL : (ULONG)MIA_DISABLED)));
  return *this;
}

bool IMenu::isItemEnabled(unsigned long itemId) const {
  unsigned long bits =
      sendEvent(MM_QUERYITEMATTR, IEventParameter((unsigned short)itemId, (unsigned short)TRUE),
                (unsigned long)MIA_DISABLED).asUnsignedLong();
  return (bits & MIA_DISABLED) == 0;
}

IMenu& IMenu::checkItem(unsigned long itemId, bool check) {
  sendEvent(MM_SETITEMATTR, IEventParameter((unsigned short)itemId, (unsigned short)TRUE),
            IEventParameter((unsigned short)MIA_CHECKED, (unsigned short)(check ? (ULONG)MIA_CHECKED : 0UL)));
  return *this;
}

bool IMenu::isItemChecked(unsigned long itemId) const {
  unsigned long bits =
      sendEvent(MM_QUERYITEMATTR, IEventParameter((unsigned short)itemId, (unsigned short)TRUE),
                (unsigned long)MIA_CHECKED).asUnsignedLong();
  return (bits & MIA_CHECKED) != 0;
}

IString IMenu::itemText(unsigned long itemId) const {
  // The signed cast lets a negative reply fail the test below instead of becoming a huge buffer
  // size.
  long length = (long)(LONG)sendEvent(MM_QUERYITEMTEXTLENGTH,
                                      IEventParameter((unsigned short)itemId, (unsigned short)TRUE))
                    .asUnsignedLong();
  if (length <= 0) return IString();
  // The length excludes the terminating zero: a text of 4 characters needs a buffer of 5, and that
  // same 5 is passed as the limit.
  std::vector<char> buffer(length + 1);
  sendEvent(MM_QUERYITEMTEXT, IEventParameter((unsigned short)itemId, (unsigned short)(length + 1)),
            buffer.data());
  return IString(buffer.data());
}

unsigned long IMenu::numberOfItems() const {
  // Takes no submenu flag, so entries inside submenus are not counted, although the id-based
  // methods find them.
  return sendEvent(MM_QUERYITEMCOUNT).asUnsignedLong();
}

namespace {
HWND loadMenuBar(unsigned long resourceId, IWindow* frame) {
  if (!frame) ITHROW(IInvalidParameter("No frame for the menu bar"));
  HWND menu = WinLoadMenu(frame->handle(), 0, resourceId);
  if (!menu) ITHROW(IAccessError("The menu resource could not be loaded"));
  // The frame does not place the new menu by itself; this message makes it lay out its controls
  // again with the menu bar included.
  WinSendMsg(frame->handle(), WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), 0);
  return menu;
}

HWND loadPopUp(unsigned long resourceId) {
  // HWND_OBJECT as parent keeps the menu off the screen until show pops it up.
  HWND menu = WinLoadMenu(HWND_OBJECT, 0, resourceId);
  if (!menu) ITHROW(IAccessError("The menu resource could not be loaded"));
  return menu;
}

HWND systemMenuOf(IWindow* frame) {
  HWND menu = frame ? WinWindowFromID(frame->handle(), FID_SYSMENU) : 0;
  if (!menu) ITHROW(IAccessError("The frame has no system menu"));
  return menu;
}
}  // namespace

IMenuBar::IMenuBar(unsigned long resourceId, IWindow* frame)
    : IMenu(loadMenuBar(resourceId, frame)) {}
IMenuBar::~IMenuBar() {}

IPopUpMenu::IPopUpMenu(unsigned long resourceId, IWindow* owner)
    : IMenu(loadPopUp(resourceId)), owner_(owner ? owner->handle() : 0) {
  if (owner_) WinSetOwner(handle(), owner_);
  // No frame is the parent of this menu, so no frame's destruction would take the window along;
  // the other two menu kinds are children of their frame and do not set this.
  setAutoDestroyWindow(true);
}

IPopUpMenu::~IPopUpMenu() {}

IPopUpMenu& IPopUpMenu::show(const IPoint& position, const IWindow* relativeTo) {
  // The position is read in the coordinates of relativeTo, else of the owner, else of the desktop.
  // The owner gets the menu's commands; without one they go to that same window.
  HWND parent = relativeTo ? relativeTo->handle() : owner_;
  if (!parent) parent = HWND_DESKTOP;
  WinPopupMenu(parent, owner_ ? owner_ : parent, handle(), position.x(), position.y(), 0,
               PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
  return *this;
}

ISystemMenu::ISystemMenu(IWindow* frame) : IMenu(systemMenuOf(frame)) {}
ISystemMenu::~ISystemMenu() {}
