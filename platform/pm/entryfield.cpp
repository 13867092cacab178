// Entry fields: one line of Shift-JIS text with a limit in bytes, read-only, alignment.
// Input without a Shift-JIS form, and input past the limit, is refused.
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include "platform/pm/controls.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

namespace {

// Puts a byte limit on a QLineEdit and lets it act as an entry field by answering text, focus and
// EM_ messages. setUpEntry ties the parts together: the validator judges each edit, and
// textChanged records the new length and the changed flag in the window's EntryExtra. entryProc
// handles text and focus itself and hands other messages to entryMessage; what that leaves undone
// goes to WinDefWindowProc. Lengths and positions in messages count Shift-JIS bytes, while Qt
// counts UTF-16 units, so positions are converted both ways.
class ByteLimitValidator : public QValidator {
 public:
  ByteLimitValidator(QLineEdit* edit) : QValidator(edit), edit_(edit) {}
  // Long enough for a path: the settings pages set no limit of their own.
  ULONG limit = 256;
  size_t lastLength = 0;  // bytes of the text as it stands, kept up by textChanged

  // Returning Invalid makes QLineEdit drop a user's edit and keep the text it had. Qt calls this
  // in the middle of the edit, so the refusal is reported from a zero timer once the edit is over;
  // the QPointer reads null if the widget has gone by then.
  State validate(QString& input, int&) const override {
    std::string sjis;
    if (!fromQ(input, sjis)) {
      QString copy = input;
      QPointer<QLineEdit> e = edit_;
      QTimer::singleShot(0, [e, copy] { refuseText(e, copy); });
      return Invalid;
    }
    // Bytes count, not characters: with a limit of 11, five kanji (10 bytes) pass and a sixth (12
    // bytes) is refused.
    if (sjis.size() <= limit) return Acceptable;
    // A text longer than the limit (set by the program) may still shrink, never grow.
    return sjis.size() <= lastLength ? Acceptable : Invalid;
  }

 private:
  QLineEdit* edit_;
};

struct EntryExtra : WindowExtra {
  ByteLimitValidator* validator = nullptr;
  bool changed = false;
};

// The cast gives null for a window whose extra data is of another type, so callers test the
// result.
EntryExtra* extraOf(const WindowPtr& w) {
  return w ? dynamic_cast<EntryExtra*>(w->extra.get()) : nullptr;
}

std::string textOf(QLineEdit* e) {
  std::string sjis;
  fromQ(e->text(), sjis);
  return sjis;
}

}  // namespace

// Shared with the combination box, whose entry is one of these.
MRESULT entryMessage(HWND hwnd, QLineEdit* edit, ULONG msg, MPARAM mp1, MPARAM mp2, bool& done) {
  // Each case counts as handled; only the default clears this, and entryProc then ignores the
  // returned value.
  done = true;
  WindowPtr w = findWindow(hwnd);
  EntryExtra* e = extraOf(w);
  switch (msg) {
    case EM_SETTEXTLIMIT:
      // The text already present is not cut; the new limit applies from the next validation.
      if (e && e->validator) e->validator->limit = SHORT1FROMMP(mp1);
      return MRFROMLONG(TRUE);
    case EM_QUERYCHANGED: {
      bool c = e && e->changed;
      // Asking resets the flag, so a second query without an edit in between answers FALSE.
      if (e) e->changed = false;
      return MRFROMLONG(c);
    }
    case EM_QUERYSEL: {
      QString t = edit->text();
      // Without a selection both ends are the cursor. With あ selected in "aあb", Qt's indices 1 and
      // 2 become bytes 1 and 3.
      int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
      int end = edit->hasSelectedText() ? start + edit->selectedText().size() : start;
      return MRFROM2SHORT(byteOfIndex(t, start), byteOfIndex(t, end));
    }
    case EM_SETSEL: {
      QString t = edit->text();
      int first = indexOfByte(t, SHORT1FROMMP(mp1));
      int last = indexOfByte(t, SHORT2FROMMP(mp1));
      edit->setSelection(first, last - first);
      return MRFROMLONG(TRUE);
    }
    case EM_CUT: edit->cut(); return MRFROMLONG(TRUE);
    case EM_COPY: edit->copy(); return MRFROMLONG(TRUE);
    case EM_PASTE: edit->paste(); return MRFROMLONG(TRUE);
    case EM_CLEAR: edit->del(); return MRFROMLONG(TRUE);
    case EM_QUERYREADONLY: return MRFROMLONG(edit->isReadOnly());
    case EM_SETREADONLY: {
      bool old = edit->isReadOnly();
      edit->setReadOnly(SHORT1FROMMP(mp1));
      return MRFROMLONG(old);
    }
    case EM_QUERYFIRSTCHAR: return 0;
    case EM_SETFIRSTCHAR: return MRFROMLONG(TRUE);
    case EM_SETINSERTMODE: return MRFROMLONG(TRUE);
    default:
      done = false;
      (void)mp2;
      return 0;
  }
}

void setUpEntry(Window& w, QLineEdit* edit) {
  auto extra = std::make_unique<EntryExtra>();
  extra->validator = new ByteLimitValidator(edit);
  edit->setValidator(extra->validator);
  // The lambda below keeps this raw pointer. Moving the unique_ptr into the window leaves the
  // object where it is, but the extra must not be replaced while the edit can still emit
  // textChanged.
  EntryExtra* e = extra.get();
  HWND hwnd = w.hwnd;
  // Other kinds of window that share this code get the length and the flag kept up, but no
  // EN_CHANGE from here.
  bool notifySelf = w.kind == Kind::EntryField;
  QObject::connect(edit, &QLineEdit::textChanged, [e, hwnd, notifySelf](const QString& text) {
    e->validator->lastLength = sjisLength(text);
    e->changed = true;
    if (notifySelf) notifyOwner(hwnd, EN_CHANGE, MPFROMHWND(hwnd));
  });
  w.extra = std::move(extra);
}

namespace {

MRESULT EXPENTRY entryProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  auto* edit = w ? dynamic_cast<QLineEdit*>(w->widget.data()) : nullptr;
  if (!edit) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  switch (msg) {
    case WM_SETWINDOWPARAMS: {
      const char* text = paramText(mp1);
      // setText emits textChanged when the text differs, so a program's own change also sets the
      // flag and sends EN_CHANGE.
      if (text) edit->setText(toQ(text));
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYWINDOWPARAMS:
      return queryTextParams(static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1)), textOf(edit));
    case WM_SETFOCUS:
      notifyOwner(hwnd, SHORT1FROMMP(mp2) ? EN_SETFOCUS : EN_KILLFOCUS, MPFROMHWND(hwnd));
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default: {
      bool done;
      MRESULT r = entryMessage(hwnd, edit, msg, mp1, mp2, done);
      return done ? r : WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
  }
}

}  // namespace

void registerEntryFieldClass() {
  ClassDef def;
  def.name = WC_ENTRYFIELD;
  def.kind = Kind::EntryField;
  def.proc = entryProc;
  def.create = [](Window& w, QWidget* parent, PVOID) -> QWidget* {
    auto* edit = new QLineEdit(parent);
    // ES_RIGHT wins when both style bits are set.
    if (w.style & ES_RIGHT) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    else if (w.style & ES_CENTER) edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    edit->setReadOnly(w.style & ES_READONLY);
    edit->setFrame(w.style & ES_MARGIN);
    if (w.style & ES_UNREADABLE) edit->setEchoMode(QLineEdit::Password);
    setUpEntry(w, edit);
    return edit;
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm
