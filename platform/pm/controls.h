// Inside the window system: helpers the control classes share.
#pragma once

#include <QString>

#include <string>

#include "platform/pm/core.h"

namespace pm {
namespace detail {

// "~" marks a mnemonic in window texts; the toolkit's mark is "&".
QString mnemonicText(const std::string& sjis);
// Byte offset in the Shift-JIS form <-> character index of text.
int indexOfByte(const QString& text, long byteOffset);
long byteOfIndex(const QString& text, int index);
// Copies text into a caller's buffer of cch bytes (terminator included), never splitting a
// double-byte character; the bytes copied.
ULONG copyOut(const std::string& text, char* buffer, ULONG cch);
// The widget of hwnd as T, or null.
template <typename T>
T* widgetAs(HWND hwnd) {
  WindowPtr w = findWindow(hwnd);
  return w ? dynamic_cast<T*>(w->widget.data()) : nullptr;
}
// An index parameter of a list message: the whole value, except that 0xfffc-0xffff, as
// MPFROMSHORT gives the LIT_ values, are those values.
LONG indexParam(MPARAM mp);
// Text parameter of a window-params message, or null.
const char* paramText(MPARAM mp1);

}  // namespace detail
}  // namespace pm
