// Keys: Qt's key codes to virtual keys and characters, and back.
#include "platform/pm/keys.h"

#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

namespace {

// Translates Qt key events into the window system's terms. One table pairs Qt key codes with
// virtual keys and serves both directions, while modifiers and characters are worked out
// separately. charMessage joins the pieces into the two parameters of WM_CHAR, calling shiftFlags,
// virtualKeyOf and charOf in turn. Nothing here keeps state, so a result depends on the arguments
// alone.
struct KeyPair {
  int qt;
  USHORT vk;
};

const KeyPair keyTable[] = {
    {Qt::Key_Backspace, VK_BACKSPACE}, {Qt::Key_Tab, VK_TAB},        {Qt::Key_Backtab, VK_BACKTAB},
    {Qt::Key_Return, VK_NEWLINE},      {Qt::Key_Enter, VK_ENTER},    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CTRL},        {Qt::Key_Alt, VK_ALT},        {Qt::Key_AltGr, VK_ALTGRAF},
    {Qt::Key_Pause, VK_PAUSE},         {Qt::Key_CapsLock, VK_CAPSLOCK}, {Qt::Key_Escape, VK_ESC},
    {Qt::Key_Space, VK_SPACE},         {Qt::Key_PageUp, VK_PAGEUP},  {Qt::Key_PageDown, VK_PAGEDOWN},
    {Qt::Key_End, VK_END},             {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},               {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Print, VK_PRINTSCRN},     {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_ScrollLock, VK_SCRLLOCK}, {Qt::Key_NumLock, VK_NUMLOCK}, {Qt::Key_SysReq, VK_SYSRQ},
    {Qt::Key_F1, VK_F1},   {Qt::Key_F2, VK_F2},   {Qt::Key_F3, VK_F3},   {Qt::Key_F4, VK_F4},
    {Qt::Key_F5, VK_F5},   {Qt::Key_F6, VK_F6},   {Qt::Key_F7, VK_F7},   {Qt::Key_F8, VK_F8},
    {Qt::Key_F9, VK_F9},   {Qt::Key_F10, VK_F10}, {Qt::Key_F11, VK_F11}, {Qt::Key_F12, VK_F12},
};

}  // namespace

USHORT virtualKeyOf(int qtKey, bool keypad) {
  // The keypad's Return must be caught before the table, whose Key_Return entry would make it
  // VK_NEWLINE.
  if (qtKey == Qt::Key_Enter || (qtKey == Qt::Key_Return && keypad)) return VK_ENTER;
  for (const KeyPair& k : keyTable)
    if (k.qt == qtKey) return k.vk;
  return 0;
}

int qtKeyOf(USHORT vk) {
  for (const KeyPair& k : keyTable)
    if (k.vk == vk) return k.qt;
  return 0;
}

USHORT shiftFlags(Qt::KeyboardModifiers m) {
  USHORT f = 0;
  if (m & Qt::ShiftModifier) f |= KC_SHIFT;
  if (m & Qt::ControlModifier) f |= KC_CTRL;
  if (m & Qt::AltModifier) f |= KC_ALT;
  return f;
}

USHORT charOf(const QKeyEvent& e) {
  QString text = e.text();
  int key = e.key();
  // Ctrl can also turn the text into a control code, such as 0x01 for Ctrl+A, so the key code is
  // used instead: Ctrl+A gives 'a', Ctrl+Shift+A gives 'A'.
  if ((text.isEmpty() || (e.modifiers() & (Qt::AltModifier | Qt::ControlModifier))) &&
      key >= 0x20 && key < 0x7f) {
    // With Alt or Ctrl Qt may give no text: the key's own letter, in the case Shift makes.
    QChar c(key);
    if (c.isLetter()) c = (e.modifiers() & Qt::ShiftModifier) ? c.toUpper() : c.toLower();
    return c.unicode();
  }
  if (text.isEmpty()) return 0;
  std::string sjis;
  // A surrogate pair must be converted whole, as half of one is no character.
  if (!fromQ(text.left(text.at(0).isHighSurrogate() ? 2 : 1), sjis) || sjis.empty()) return 0;
  USHORT c = static_cast<UCHAR>(sjis[0]);
  // For example, the bytes 0x82 0xA0 become 0xA082.
  if (sjis.size() > 1) c |= static_cast<USHORT>(static_cast<UCHAR>(sjis[1]) << 8);
  return c;
}

void charMessage(const QKeyEvent& e, bool up, MPARAM& mp1, MPARAM& mp2) {
  USHORT fs = shiftFlags(e.modifiers());
  USHORT vk = virtualKeyOf(e.key(), e.modifiers() & Qt::KeypadModifier);
  USHORT chr = charOf(e);
  if (vk) fs |= KC_VIRTUALKEY;
  // These keys go out without KC_CHAR, though mp2 still carries any character found.
  if (chr && vk != VK_NEWLINE && vk != VK_ENTER && vk != VK_TAB && vk != VK_BACKSPACE &&
      vk != VK_ESC)
    fs |= KC_CHAR;
  if (up) fs |= KC_KEYUP;
  if (e.isAutoRepeat()) fs |= KC_PREVDOWN;
  fs |= KC_SCANCODE;
  mp1 = MPFROMSH2CH(fs, 1, e.nativeScanCode() & 0xff);
  mp2 = MPFROM2SHORT(chr, vk);
}

}  // namespace detail
}  // namespace pm
