// Spin buttons: numeric with limits, or over an array of texts; read-only, fast spin.
// A read-only spin button refuses typing but still spins, as the window system's does.
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

#include <cstring>

#include "platform/pm/controls.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

namespace {

class SpinWidget : public QSpinBox {
 public:
  explicit SpinWidget(QWidget* parent) : QSpinBox(parent) {}
  std::vector<std::string> array;  // empty: numeric
  bool numericOnly = false;         // typing takes digits only

  QLineEdit* edit() const { return lineEdit(); }

  // Pels the edit field lacks for the widest value in the limits (0 when it has them).
  int widthMissing() const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    QRect field = style()->subControlRect(QStyle::CC_SpinBox, &option,
                                          QStyle::SC_SpinBoxEditField, this);
    QFontMetrics metrics(edit()->font());
    int widest = std::max(metrics.horizontalAdvance(textFromValue(minimum())),
                          metrics.horizontalAdvance(textFromValue(maximum())));
    QMargins m = edit()->textMargins();
    int needed = widest + m.left() + m.right() + 2 * 2 + 2;  // the frame inside and a cursor
    return std::max(0, needed - field.width());
  }

  QString textFromValue(int value) const override {
    if (array.empty()) return QSpinBox::textFromValue(value);
    return value >= 0 && static_cast<size_t>(value) < array.size() ? toQ(array[value]) : QString();
  }
  int valueFromText(const QString& text) const override {
    if (array.empty()) return QSpinBox::valueFromText(text);
    for (size_t i = 0; i < array.size(); ++i)
      if (toQ(array[i]) == text) return static_cast<int>(i);
    return value();
  }
  QValidator::State validate(QString& text, int& pos) const override {
    if (array.empty()) {
      // Any number may be typed; whether it lies in the limits is checked when the value is
      // taken, so typing "2000" under a limit of 1000 keeps the old value, not "200".
      QValidator::State state = QSpinBox::validate(text, pos);
      bool number = !text.isEmpty();
      for (int i = 0; i < text.size(); ++i)
        number = number && (text[i].isDigit() || (i == 0 && text[i] == QLatin1Char('-')));
      return state == QValidator::Invalid && number ? QValidator::Intermediate : state;
    }
    if (numericOnly)
      for (QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('-')) return QValidator::Invalid;
    for (const auto& item : array)
      if (toQ(item) == text) return QValidator::Acceptable;
    return QValidator::Intermediate;
  }
};

// The class's style bits, at creation and whenever they change.
void applyStyle(SpinWidget* s, ULONG style) {
  // Not QAbstractSpinBox::setReadOnly, which would stop the arrows too.
  s->edit()->setReadOnly(style & SPBS_READONLY);
  s->setAccelerated(style & SPBS_FASTSPIN);
  // The value changes when it is taken or spun, not at every key typed.
  s->setKeyboardTracking(false);
  s->setFrame(!(style & SPBS_NOBORDER));
  s->numericOnly = style & SPBS_NUMERICONLY;
  ULONG just = style & SPBS_JUSTCENTER;
  s->setAlignment(just == SPBS_JUSTCENTER  ? Qt::AlignHCenter | Qt::AlignVCenter
                  : just == SPBS_JUSTRIGHT ? Qt::AlignRight | Qt::AlignVCenter
                                           : Qt::AlignLeft | Qt::AlignVCenter);
}

// Whether the typed text is a valid value (numeric in the limits, or an array entry).
bool typedValid(SpinWidget* s) {
  // validate takes its arguments by reference, so it gets a copy and the field keeps what was
  // typed. The value isn't touched either.
  QString text = s->edit()->text();
  int pos = 0;
  return s->validate(text, pos) == QValidator::Acceptable;
}

MRESULT EXPENTRY spinProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  auto* s = w ? dynamic_cast<SpinWidget*>(w->widget.data()) : nullptr;
  if (!s) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_SETWINDOWPARAMS: {
      const char* text = paramText(mp1);
      if (text) {
        s->edit()->setText(toQ(text));
        s->interpretText();
      }
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYWINDOWPARAMS: {
      std::string text;
      fromQ(s->edit()->text(), text);
      return queryTextParams(static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1)), text);
    }
    case SPBM_SETLIMITS:
    case SPBM_OVERRIDESETLIMITS: {
      auto upper = static_cast<LONG>(reinterpret_cast<intptr_t>(mp1));
      auto lower = static_cast<LONG>(reinterpret_cast<intptr_t>(mp2));
      s->array.clear();
      s->setRange(static_cast<int>(lower), static_cast<int>(upper));
      // Wide enough to show its widest value.
      if (LONG more = s->widthMissing(); more > 0) {
        SWP pos{};
        WinQueryWindowPos(hwnd, &pos);
        WinSetWindowPos(hwnd, 0, 0, 0, pos.cx + more, pos.cy, SWP_SIZE);
      }
      return MRFROMLONG(TRUE);
    }
    case SPBM_QUERYLIMITS:
      if (mp1) *static_cast<LONG*>(PVOIDFROMMP(mp1)) = s->maximum();
      if (mp2) *static_cast<LONG*>(PVOIDFROMMP(mp2)) = s->minimum();
      return MRFROMLONG(TRUE);
    case SPBM_SETARRAY: {
      auto** texts = static_cast<const char**>(PVOIDFROMMP(mp1));
      ULONG n = LONGFROMMP(mp2);
      s->array.clear();
      for (ULONG i = 0; texts && i < n; ++i) s->array.push_back(texts[i] ? texts[i] : "");
      s->setRange(0, n > 0 ? static_cast<int>(n - 1) : 0);
      s->setValue(0);
      s->edit()->setText(s->textFromValue(0));
      return MRFROMLONG(TRUE);
    }
    case SPBM_SETCURRENTVALUE: {
      auto v = static_cast<LONG>(reinterpret_cast<intptr_t>(mp1));
      if (v < s->minimum() || v > s->maximum()) return MRFROMLONG(FALSE);
      s->setValue(static_cast<int>(v));
      return MRFROMLONG(TRUE);
    }
    case SPBM_QUERYVALUE: {
      USHORT size = SHORT1FROMMP(mp2);
      USHORT how = SHORT2FROMMP(mp2);
      bool valid = typedValid(s);
      if (how == SPBQ_ALWAYSUPDATE || (how == SPBQ_UPDATEIFVALID && valid)) s->interpretText();
      if (size > 0) {
        std::string text;
        fromQ(s->textFromValue(s->value()), text);
        copyOut(text, static_cast<char*>(PVOIDFROMMP(mp1)), size);
      } else if (mp1) {
        *static_cast<LONG*>(PVOIDFROMMP(mp1)) = s->value();
      }
      return MRFROMLONG(how == SPBQ_DONOTUPDATE || valid);
    }
    case SPBM_SETTEXTLIMIT:
      s->edit()->setMaxLength(SHORT1FROMMP(mp1));
      return MRFROMLONG(TRUE);
    case SPBM_SPINUP:
      s->stepBy(static_cast<int>(LONGFROMMP(mp1) ? LONGFROMMP(mp1) : 1));
      return MRFROMLONG(TRUE);
    case SPBM_SPINDOWN:
      s->stepBy(-static_cast<int>(LONGFROMMP(mp1) ? LONGFROMMP(mp1) : 1));
      return MRFROMLONG(TRUE);
    case SPBM_SETMASTER:
      return MRFROMLONG(TRUE);
    case WM_SETFOCUS:
      notifyOwner(hwnd, SHORT1FROMMP(mp2) ? SPBN_SETFOCUS : SPBN_KILLFOCUS, MPFROMHWND(hwnd));
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

void registerSpinButtonClass() {
  ClassDef def;
  def.name = WC_SPINBUTTON;
  def.kind = Kind::SpinButton;
  def.proc = spinProc;
  def.create = [](Window& w, QWidget* parent, PVOID) -> QWidget* {
    auto* s = new SpinWidget(parent);
    // Replaces QSpinBox's own default range, so the value can only be 0 until limits or a list
    // arrive. Done before the connection below, so it notifies nobody.
    s->setRange(0, 0);
    applyStyle(s, w.style);
    // The lambda outlives this call, so it captures the handle by value and not the Window
    // reference.
    HWND hwnd = w.hwnd;
    QObject::connect(s, QOverload<int>::of(&QSpinBox::valueChanged),
                     [hwnd] { notifyOwner(hwnd, SPBN_CHANGE, MPFROMHWND(hwnd)); });
    return s;
  };
  def.restyle = [](Window& w, ULONG) {
    if (auto* s = dynamic_cast<SpinWidget*>(w.widget.data())) applyStyle(s, w.style);
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm
