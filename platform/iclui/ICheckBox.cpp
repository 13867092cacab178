/*
 * Reads and sets the check state of check boxes and radio buttons through BM_ messages; the state
 * itself stays in the control. Selecting a radio button also clears the others of its group, found
 * by walking the sibling windows.
 */
#include "platform/iclui/ICheckBox.h"
#include "platform/iclui/IRadioButton.h"

ICheckBox::ICheckBox(unsigned long id, IWindow* parent) : IControl(id, parent) {}
ICheckBox::~ICheckBox() {}

ICheckBox& ICheckBox::select(bool select) {
  sendEvent(BM_SETCHECK, (unsigned long)(select ? 1 : 0));
  return *this;
}

// A three-state box in its indeterminate state answers 2, which counts as not selected.
bool ICheckBox::isSelected() const { return sendEvent(BM_QUERYCHECK).asUnsignedLong() == 1; }

IRadioButton::IRadioButton(unsigned long id, IWindow* parent) : IControl(id, parent) {}
IRadioButton::~IRadioButton() {}

namespace {
// The class is tested as well as the style, because the low style bits mean something else in
// other window classes.
bool isRadioButton(HWND hwnd) {
  char name[16] = {};
  WinQueryClassName(hwnd, sizeof name, name);
  ULONG kind = WinQueryWindowULong(hwnd, QWL_STYLE) & BS_KINDMASK;
  return IString(name) == (const char*)WC_BUTTON &&
         (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}
bool startsGroup(HWND hwnd) { return (WinQueryWindowULong(hwnd, QWL_STYLE) & WS_GROUP) != 0; }
}  // namespace

IRadioButton& IRadioButton::select() {
  // The others of the group (from the sibling that starts it up to the next group) go off.
  HWND first = handle();
  // Goes back to the sibling with WS_GROUP, or to the very first one. With siblings A (group), B,
  // C and D (group), selecting C starts at A, clears A and B and stops at D.
  while (!startsGroup(first)) {
    HWND previous = WinQueryWindow(first, QW_PREV);
    if (!previous) break;
    first = previous;
  }
  for (HWND h = first; h; h = WinQueryWindow(h, QW_NEXT)) {
    // The starting window may carry WS_GROUP itself, so it must not end the walk.
    if (h != first && startsGroup(h)) break;
    if (h != handle() && isRadioButton(h)) WinSendMsg(h, BM_SETCHECK, MPFROMSHORT(0), 0);
  }
  sendEvent(BM_SETCHECK, 1UL);
  return *this;
}

bool IRadioButton::isSelected() const { return sendEvent(BM_QUERYCHECK).asUnsignedLong() == 1; }

long IRadioButton::selectedIndex() const {
  // The cast to SHORT turns 0xFFFF, the answer when no button of the group is checked, into -1
  // instead of 65535.
  return (long)(SHORT)sendEvent(BM_QUERYCHECKINDEX).number1();
}
