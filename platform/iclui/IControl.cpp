/*
 * Connects a control object to its window in one of two ways: by taking over a parent's existing
 * child, or by creating a new one in create(), which derived constructors call. Both end in
 * startHandlingEventsFor(), but only a created window is marked for automatic destruction.
 */
#include "platform/iclui/IControl.h"

#include "platform/iclui/ICurrentApplication.h"
#include "platform/iclui/IException.h"

IControl::IControl() : IWindow() {}

IControl::IControl(unsigned long id, IWindow* parent) : IWindow() {
  if (!parent) ITHROW(IInvalidParameter("No parent window"));
  HWND child = WinWindowFromID(parent->handle(), id);
  if (!child) ITHROW(IAccessError("The window has no control with that id"));
  startHandlingEventsFor(child);
}

IControl::~IControl() { destroyOwnWindow(); }

void IControl::create(unsigned long id, IWindow* parent, IWindow* owner, PCSZ windowClass,
                      const IRectangle& r, ULONG style, PCSZ text, PVOID controlData) {
  // Called for its side effect: the first use sets up the anchor block and message queue, which
  // must exist before a window is made.
  ICurrentApplication::current();
  if (!parent) ITHROW(IInvalidParameter("No parent window"));
  HWND hwndOwner = owner ? owner->handle() : parent->handle();
  HWND hwnd = WinCreateWindow(parent->handle(), windowClass, text, style, r.minX(), r.minY(),
                              r.width(), r.height(), hwndOwner, HWND_TOP, id, controlData, nullptr);
  if (!hwnd) ITHROW(IAccessError("The control could not be created"));
  startHandlingEventsFor(hwnd);
  // Reached only after creation succeeded; a child taken over by id does not get this mark.
  setAutoDestroyWindow(true);
}

void IControl::setStyleBits(ULONG bits, bool on) {
  ULONG style = WinQueryWindowULong(handle(), QWL_STYLE);
  WinSetWindowULong(handle(), QWL_STYLE, on ? style | bits : style & ~bits);
}

// True only when all the given bits are set: asking for 0x3 of a style with just 0x1 gives false.
bool IControl::hasStyleBits(ULONG bits) const {
  return (WinQueryWindowULong(handle(), QWL_STYLE) & bits) == bits;
}
