#include "platform/pm/qtext.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>

#include "platform/pm/automationstate.h"
#include "platform/text/cp932.h"

namespace pm {
namespace detail {

QString toQ(std::string_view sjis) {
  if (sjis.empty()) return QString();
  std::u16string u = cp932::toUtf16Escaped(sjis);
  return QString::fromUtf16(u.data(), static_cast<qsizetype>(u.size()));
}

QString toQ(const char* sjis) {
  return sjis ? toQ(std::string_view(sjis)) : QString();
}

bool fromQ(const QString& text, std::string& sjis) {
  sjis.clear();
  if (text.isEmpty()) return true;
  std::u16string_view u(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
  return cp932::fromUtf16Escaped(u, sjis);
}

QString firstUnconvertible(const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    // A surrogate pair is tested and reported as one character, since neither half means anything
    // alone.
    qsizetype n = (text[i].isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    QString one = text.mid(i, n);
    std::string out;
    if (!fromQ(one, out)) {
      uint code = n == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
      return QStringLiteral("U+%1 '%2'")
          .arg(QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')), one);
    }
    i += n;
  }
  return QString();
}

void refuseText(QWidget* near, const QString& text) {
  QString which = firstUnconvertible(text);
  QString message = QString::fromUtf16(u"この文字はシフトJISで表せないため入力できません: %1").arg(which);
  std::string sjis;
  fromQ(message, sjis);
  automationNotice(sjis);
  QPoint at = near ? near->mapToGlobal(near->rect().center()) : QCursor::pos();
  QToolTip::showText(at, message, near);
}

size_t sjisLength(const QString& text) {
  std::string out;
  // One unconvertible character fails the whole text, so the bytes are then counted piece by
  // piece: "aé" gives 1 + 2 = 3.
  if (fromQ(text, out)) return out.size();
  size_t n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    std::string one;
    if (fromQ(QString(text[i]), one)) n += one.size();
    else n += 2;
  }
  return n;
}

}  // namespace detail
}  // namespace pm
