// Inside the window system: keys and mouse buttons as the window system names them.
#pragma once

#include <QKeyEvent>

#include <string>

#include "platform/pm/pmwin.h"

namespace pm {
namespace detail {

USHORT virtualKeyOf(int qtKey, bool keypad);  // 0 for keys without a virtual key
int qtKeyOf(USHORT vk);
USHORT shiftFlags(Qt::KeyboardModifiers m);   // KC_SHIFT, KC_CTRL, KC_ALT
// The character of a key event as the window system reports it (Shift-JIS bytes, lead byte
// low), 0 when it has none.
USHORT charOf(const QKeyEvent& e);
// The message parameters of WM_CHAR for a key event.
void charMessage(const QKeyEvent& e, bool up, MPARAM& mp1, MPARAM& mp2);

}  // namespace detail
}  // namespace pm
