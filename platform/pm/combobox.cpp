// Combination boxes: a drop-down list, or an entry field with a list. The list takes the list
// box messages, the entry the entry-field messages.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

#include "platform/pm/controls.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

// Answers list box and entry field messages for a QComboBox, so that a program can treat it as the
// window system's combination box. comboProc handles the list's messages and the window text
// itself and offers the others to entryMessage when the box has a line edit. In the other
// direction, Qt's signals for user actions become WM_CONTROL notifications to the owner. Texts are
// Shift-JIS on the message side and QString in the widget.
MRESULT entryMessage(HWND hwnd, QLineEdit* edit, ULONG msg, MPARAM mp1, MPARAM mp2, bool& done);
void setUpEntry(Window& w, QLineEdit* edit);

namespace {

std::string itemText(QComboBox* c, int i) {
  std::string sjis;
  fromQ(c->itemText(i), sjis);
  return sjis;
}

MRESULT EXPENTRY comboProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  auto* c = w ? dynamic_cast<QComboBox*>(w->widget.data()) : nullptr;
  if (!c) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  LONG index = indexParam(mp1);
  switch (msg) {
    case WM_SETWINDOWPARAMS: {
      const char* text = paramText(mp1);
      if (!text) return MRFROMLONG(TRUE);
      if (c->isEditable()) {
        c->setEditText(toQ(text));
      } else {
        // findText gives -1 when no item matches, and setting that index clears the selection.
        int i = c->findText(toQ(text));
        c->setCurrentIndex(i);
      }
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYWINDOWPARAMS: {
      std::string text;
      fromQ(c->currentText(), text);
      return queryTextParams(static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1)), text);
    }
    case LM_INSERTITEM: {
      QString text = toQ(static_cast<const char*>(PVOIDFROMMP(mp2)));
      // An index that is neither a sort request nor an existing position appends the item.
      int at = c->count();
      if (index == LIT_SORTASCENDING || index == LIT_SORTDESCENDING) {
        std::string sjis = static_cast<const char*>(PVOIDFROMMP(mp2)) ? static_cast<const char*>(PVOIDFROMMP(mp2)) : "";
        at = 0;
        // Compares Shift-JIS bytes as unsigned values, so that double-byte characters, whose lead
        // bytes are 0x81 and up, come after ASCII. As signed chars they would come before it.
        auto cmp = [](const std::string& a, const std::string& b) {
          return std::lexicographical_compare(
              a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
              });
        };
        // The scan expects items that are already in order and stops at the first that belongs
        // after the new one, so equal texts keep their order of insertion: "b" added ascending to
        // "a", "b", "c" goes to position 2.
        while (at < c->count() && (index == LIT_SORTASCENDING ? !cmp(sjis, itemText(c, at))
                                                               : !cmp(itemText(c, at), sjis)))
          ++at;
      } else if (index >= 0 && index < c->count()) {
        at = index;
      }
      // Taken before the insert, because Qt selects the first item added to an empty box that is
      // not editable.
      int current = c->currentIndex();
      c->insertItem(at, text);
      // Adding items selects nothing by itself.
      if (current < 0 && !c->isEditable()) c->setCurrentIndex(-1);
      return MRFROMLONG(at);
    }
    case LM_QUERYITEMCOUNT:
      return MRFROMLONG(c->count());
    case LM_DELETEITEM:
      if (index >= 0 && index < c->count()) c->removeItem(index);
      return MRFROMLONG(c->count());
    case LM_DELETEALL:
      c->clear();
      return MRFROMLONG(TRUE);
    case LM_SELECTITEM:
      // A zero flag in mp2 clears the selection whatever the index is.
      if (index == LIT_NONE || !SHORT1FROMMP(mp2)) c->setCurrentIndex(-1);
      else if (index >= 0 && index < c->count()) c->setCurrentIndex(index);
      else return MRFROMLONG(FALSE);
      return MRFROMLONG(TRUE);
    case LM_QUERYSELECTION:
      // At most one item is selected, so a search that continues from a found item ends at once
      // with LIT_NONE.
      if (index != LIT_FIRST) return MRFROMLONG(static_cast<ULONG>(LIT_NONE));
      return MRFROMLONG(c->currentIndex() >= 0 ? static_cast<ULONG>(c->currentIndex())
                                               : static_cast<ULONG>(LIT_NONE));
    case LM_QUERYITEMTEXTLENGTH:
      if (index < 0 || index >= c->count()) return MRFROMLONG(static_cast<ULONG>(LIT_ERROR));
      // The length counts Shift-JIS bytes, not characters, to match the size of the caller's
      // buffer; the terminator is not included.
      return MRFROMLONG(itemText(c, index).size());
    case LM_QUERYITEMTEXT: {
      // Here mp1 holds the item in its low half and the buffer size in its high half, so index,
      // which reads the whole value, does not fit: item 2 with a 64-byte buffer arrives as
      // 0x00400002.
      int i = static_cast<SHORT>(SHORT1FROMMP(mp1));
      char* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
      if (i < 0 || i >= c->count()) {
        if (buffer && SHORT2FROMMP(mp1)) buffer[0] = 0;
        return 0;
      }
      return MRFROMLONG(copyOut(itemText(c, i), buffer, SHORT2FROMMP(mp1)));
    }
    case LM_SETITEMTEXT:
      if (index < 0 || index >= c->count()) return MRFROMLONG(FALSE);
      c->setItemText(index, toQ(static_cast<const char*>(PVOIDFROMMP(mp2))));
      return MRFROMLONG(TRUE);
    case LM_SETITEMHANDLE:
      if (index < 0 || index >= c->count()) return MRFROMLONG(FALSE);
      c->setItemData(index, static_cast<qulonglong>(LONGFROMMP(mp2)));
      return MRFROMLONG(TRUE);
    case LM_QUERYITEMHANDLE:
      if (index < 0 || index >= c->count()) return 0;
      // An item whose handle was never set has an empty QVariant, which converts to 0.
      return MRFROMLONG(c->itemData(index).toULongLong());
    case LM_SEARCHSTRING: {
      const char* wanted = static_cast<const char*>(PVOIDFROMMP(mp2));
      USHORT how = SHORT1FROMMP(mp1);
      // Substring wins when both flags are set; with neither, the whole text has to match. Case is
      // ignored unless LSS_CASESENSITIVE is given.
      Qt::MatchFlags flags = (how & LSS_SUBSTRING) ? Qt::MatchContains
                             : (how & LSS_PREFIX)  ? Qt::MatchStartsWith
                                                   : Qt::MatchFixedString;
      if (how & LSS_CASESENSITIVE) flags |= Qt::MatchCaseSensitive;
      int i = c->findText(toQ(wanted), flags);
      return MRFROMLONG(i >= 0 ? static_cast<ULONG>(i) : static_cast<ULONG>(LIT_NONE));
    }
    case CBM_SHOWLIST:
      if (SHORT1FROMMP(mp1)) c->showPopup();
      else c->hidePopup();
      return MRFROMLONG(TRUE);
    case CBM_ISLISTSHOWING:
      return MRFROMLONG(c->view() && c->view()->isVisible());
    case CBM_HILITE:
      return MRFROMLONG(TRUE);
    default:
      // A pure drop-down list has no line edit, so entry field messages sent to it go to the
      // default procedure.
      if (c->lineEdit()) {
        bool done;
        MRESULT r = entryMessage(hwnd, c->lineEdit(), msg, mp1, mp2, done);
        if (done) return r;
      }
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

void registerComboBoxClass() {
  ClassDef def;
  def.name = WC_COMBOBOX;
  def.kind = Kind::ComboBox;
  def.proc = comboProc;
  def.create = [](Window& w, QWidget* parent, PVOID) -> QWidget* {
    auto* c = new QComboBox(parent);
    ULONG kind = w.style & CBS_KINDMASK;
    c->setEditable(kind != CBS_DROPDOWNLIST);
    // Without this, Enter in the entry field would add the typed text to the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    // The signal handlers keep the handle, not the Window reference, and notifyOwner looks it up
    // each time, so a window that is gone by then is skipped.
    HWND hwnd = w.hwnd;
    if (c->lineEdit()) {
      setUpEntry(w, c->lineEdit());
      // textEdited reports typing only. Text set through WM_SETWINDOWPARAMS does not notify the
      // owner.
      QObject::connect(c->lineEdit(), &QLineEdit::textEdited,
                       [hwnd] { notifyOwner(hwnd, CBN_EFCHANGE, MPFROMHWND(hwnd)); });
    }
    // activated reports a choice by the user, even of the item already selected, and stays silent
    // when LM_SELECTITEM changes the index.
    QObject::connect(c, QOverload<int>::of(&QComboBox::activated),
                     [hwnd] { notifyOwner(hwnd, CBN_LBSELECT, MPFROMHWND(hwnd)); });
    // A template's height includes the dropped list; the closed box keeps its own height.
    c->setMaximumHeight(c->sizeHint().height());
    return c;
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm
