// Text at the edge to Qt: Shift-JIS to Qt's Unicode and back. Each byte of a sequence that has
// no Unicode form becomes a private-use character (cp932::toUtf16Escaped) that comes back as
// that byte, so a text given to a window and read back keeps every byte; fonts have no glyph
// for these, and they show as the font's box for a missing character. A character without a
// Shift-JIS form is refused, never changed.
#pragma once

#include <QString>

class QWidget;

#include <string>
#include <string_view>

namespace pm {
namespace detail {

QString toQ(std::string_view sjis);
QString toQ(const char* sjis);  // null gives an empty text
// False when text holds a character that has no Shift-JIS form.
bool fromQ(const QString& text, std::string& sjis);
// The first character of text without a Shift-JIS form, as "U+XXXX 'c'"; empty when none.
QString firstUnconvertible(const QString& text);
// Tells the user that text cannot be taken (a non-modal notice; recorded for the automation).
void refuseText(QWidget* near, const QString& text);

// Byte length of the Shift-JIS form of text (characters without one count as 2).
size_t sjisLength(const QString& text);

}  // namespace detail
}  // namespace pm
