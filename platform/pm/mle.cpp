// Multi-line editors. Positions (IPT) count the bytes of the Shift-JIS text with a line break
// as one byte; the window text and the CF_TEXT import/export format use CR LF.
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>

#include <cstring>

#include "platform/pm/controls.h"
#include "platform/pm/pmcontrols.h"
#include "platform/pm/qtext.h"

namespace pm {
namespace detail {

namespace {

// Presents a Qt plain text editor as a multi-line edit window driven by messages. mleProc turns
// byte positions into document positions with posOf, acts through a text cursor, and turns results
// back with iptOf; both walk the text blocks, so their cost grows with the number of lines. Text
// passes through withLinefeeds on the way in and sjisOf on the way out. Import and export need
// MLM_SETIMPORTEXPORT first, because they work on the buffer it stores. Content changes reach the
// owner through the handler that registerMleClass connects.
class MleWidget : public QPlainTextEdit {
 public:
  explicit MleWidget(QWidget* parent) : QPlainTextEdit(parent) {}
  bool changed = false;
  LONG textLimit = -1;
  long cachedLength = -1;
  char* exchange = nullptr;  // the import/export buffer
  ULONG exchangeSize = 0;
  ULONG format = MLFIE_CFTEXT;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override {
    return source->hasText();
  }
  void insertFromMimeData(const QMimeData* source) override {
    std::string sjis;
    QString text = source->text();
    // The conversion only tests the text: when it fails, the whole paste is refused rather than
    // inserted in part. The Shift-JIS result itself is not used.
    if (!fromQ(text, sjis)) {
      refuseText(this, text);
      return;
    }
    insertPlainText(text);
  }
};

QString withLinefeeds(const char* sjis, size_t n) {
  QString t = toQ(std::string_view(sjis, n));
  // CR LF must go first; replacing single CRs first would turn each pair into two line breaks. The
  // bytes a CR LF b CR c end up as three lines.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

std::string sjisOf(const QString& text, bool crlf) {
  QString t = text;
  // The text must hold bare line feeds here, since an existing CR LF would come out as CR CR LF.
  if (crlf) t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  std::string out;
  fromQ(t, out);
  return out;
}

// Counts the Shift-JIS bytes of each block plus one for each break between blocks, and keeps the
// sum until the contents change. Lines of 3 and 1 bytes give 5.
long lengthOf(MleWidget* m) {
  if (m->cachedLength >= 0) return m->cachedLength;
  long n = 0;
  for (QTextBlock b = m->document()->begin(); b.isValid(); b = b.next()) {
    n += static_cast<long>(sjisLength(b.text()));
    if (b.next().isValid()) n += 1;
  }
  m->cachedLength = n;
  return n;
}

// Adds up the whole blocks before the one holding pos, each with one byte for its break, then the
// bytes before pos in its own block. With a first line of one double-byte and one single-byte
// character, the second line starts at document position 3 but at IPT 4.
IPT iptOf(QTextDocument* doc, int pos) {
  QTextBlock target = doc->findBlock(pos);
  IPT ipt = 0;
  for (QTextBlock b = doc->begin(); b.isValid() && b != target; b = b.next())
    ipt += static_cast<IPT>(sjisLength(b.text())) + 1;
  return ipt + byteOfIndex(target.text(), pos - target.position());
}

// Reverse of iptOf: takes off block after block until the rest fits. With a first line of 3 bytes,
// IPT 4 leaves 4 - 4 = 0, the start of the second line. A negative IPT counts as 0 and one past
// the end gives the end of the text, so callers need no range check.
int posOf(QTextDocument* doc, IPT ipt) {
  if (ipt < 0) ipt = 0;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    IPT len = static_cast<IPT>(sjisLength(b.text()));
    if (ipt <= len || !b.next().isValid())
      return b.position() + indexOfByte(b.text(), std::min(ipt, len));
    ipt -= len + 1;
  }
  return 0;
}

// Text of the range [from, from + count) in bytes, as Shift-JIS.
std::string rangeText(MleWidget* m, IPT from, LONG count, bool crlf) {
  QTextDocument* doc = m->document();
  int a = posOf(doc, from);
  // A negative count means up to the end. Qt counts a closing paragraph separator in
  // characterCount, so the last cursor position is one less.
  int b = count < 0 ? doc->characterCount() - 1 : posOf(doc, from + count);
  QTextCursor c(doc);
  c.setPosition(a);
  c.setPosition(b, QTextCursor::KeepAnchor);
  QString t = c.selection().toPlainText();
  return sjisOf(t, crlf);
}

MRESULT EXPENTRY mleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  WindowPtr w = findWindow(hwnd);
  auto* m = w ? dynamic_cast<MleWidget*>(w->widget.data()) : nullptr;
  if (!m) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  QTextDocument* doc = m->document();
  switch (msg) {
    case WM_SETWINDOWPARAMS: {
      const char* text = paramText(mp1);
      // Replacing the text fires contentsChanged, so this also sets the changed flag and sends
      // MLN_CHANGE. A null text leaves the contents alone.
      if (text) m->setPlainText(withLinefeeds(text, std::strlen(text)));
      return MRFROMLONG(TRUE);
    }
    case WM_QUERYWINDOWPARAMS:
      return queryTextParams(static_cast<PWNDPARAMS>(PVOIDFROMMP(mp1)),
                             sjisOf(m->toPlainText(), true));
    case WM_SETFOCUS:
      notifyOwner(hwnd, SHORT1FROMMP(mp2) ? MLN_SETFOCUS : MLN_KILLFOCUS, MPFROMHWND(hwnd));
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case MLM_SETTEXTLIMIT:
      m->textLimit = static_cast<LONG>(reinterpret_cast<intptr_t>(mp1));
      return 0;
    case MLM_QUERYTEXTLIMIT:
      return MRFROMLONG(m->textLimit);
    case MLM_SETWRAP: {
      bool old = m->lineWrapMode() != QPlainTextEdit::NoWrap;
      m->setLineWrapMode(SHORT1FROMMP(mp1) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
      return MRFROMLONG(old);
    }
    case MLM_QUERYWRAP:
      return MRFROMLONG(m->lineWrapMode() != QPlainTextEdit::NoWrap);
    case MLM_SETREADONLY: {
      bool old = m->isReadOnly();
      m->setReadOnly(SHORT1FROMMP(mp1));
      return MRFROMLONG(old);
    }
    case MLM_QUERYREADONLY:
      return MRFROMLONG(m->isReadOnly());
    case MLM_QUERYCHANGED:
      return MRFROMLONG(m->changed);
    case MLM_SETCHANGED: {
      bool old = m->changed;
      m->changed = SHORT1FROMMP(mp1) != 0;
      return MRFROMLONG(old);
    }
    case MLM_QUERYLINECOUNT:
      return MRFROMLONG(doc->blockCount());
    case MLM_CHARFROMLINE: {
      LONG line = static_cast<LONG>(reinterpret_cast<intptr_t>(mp1));
      // -1, also in its 16-bit form 0xffff, stands for the line of the cursor.
      if (line == -1 || line == 0xffff) line = m->textCursor().blockNumber();
      QTextBlock b = doc->findBlockByNumber(static_cast<int>(line));
      if (!b.isValid()) return MRFROMLONG(static_cast<ULONG>(-1));
      return MRFROMLONG(iptOf(doc, b.position()));
    }
    case MLM_LINEFROMCHAR: {
      IPT ipt = static_cast<IPT>(reinterpret_cast<intptr_t>(mp1));
      // A negative position stands for the cursor's line. Lines are text blocks here, so a wrapped
      // paragraph counts as one.
      if (ipt < 0) return MRFROMLONG(m->textCursor().blockNumber());
      return MRFROMLONG(doc->findBlock(posOf(doc, ipt)).blockNumber());
    }
    case MLM_QUERYLINELENGTH: {
      IPT ipt = static_cast<IPT>(reinterpret_cast<intptr_t>(mp1));
      QTextBlock b = ipt < 0 ? m->textCursor().block() : doc->findBlock(posOf(doc, ipt));
      return MRFROMLONG(sjisLength(b.text()));
    }
    case MLM_QUERYTEXTLENGTH:
      return MRFROMLONG(lengthOf(m));
    case MLM_QUERYFORMATTEXTLENGTH: {
      IPT from = static_cast<IPT>(reinterpret_cast<intptr_t>(mp1));
      LONG count = static_cast<LONG>(reinterpret_cast<intptr_t>(mp2));
      return MRFROMLONG(rangeText(m, from, count, m->format == MLFIE_CFTEXT).size());
    }
    case MLM_FORMAT:
      m->format = LONGFROMMP(mp1);
      return MRFROMLONG(TRUE);
    case MLM_SETIMPORTEXPORT:
      // Just the pointer is kept, so the buffer must outlive the imports and exports that use it.
      m->exchange = static_cast<char*>(PVOIDFROMMP(mp1));
      m->exchangeSize = LONGFROMMP(mp2);
      return MRFROMLONG(TRUE);
    case MLM_QUERYIMPORTEXPORT:
      if (mp1) *static_cast<char**>(PVOIDFROMMP(mp1)) = m->exchange;
      return MRFROMLONG(m->exchangeSize);
    case MLM_IMPORT: {
      auto* pipt = static_cast<PIPT>(PVOIDFROMMP(mp1));
      ULONG count = std::min<ULONG>(LONGFROMMP(mp2), m->exchangeSize);
      if (!pipt || !m->exchange) return 0;
      QString text = withLinefeeds(m->exchange, count);
      QTextCursor c(doc);
      // A negative position inserts at the cursor. The start is kept in a variable because
      // insertText moves c behind the new text.
      c.setPosition(*pipt < 0 ? m->textCursor().position() : posOf(doc, *pipt));
      int start = c.position();
      c.insertText(text);
      *pipt = iptOf(doc, start) + static_cast<IPT>(sjisLength(text));
      // The return value counts buffer bytes, while *pipt moves by IPT units. Importing the 6
      // bytes ab CR LF cd at 0 returns 6 and leaves *pipt at 5.
      return MRFROMLONG(count);
    }
    case MLM_EXPORT: {
      auto* pipt = static_cast<PIPT>(PVOIDFROMMP(mp1));
      auto* pcount = static_cast<PULONG>(PVOIDFROMMP(mp2));
      if (!pipt || !pcount || !m->exchange) return 0;
      // Fetched with bare line feeds so that one byte is one IPT step; the loop adds the CRs
      // itself.
      std::string text = rangeText(m, *pipt, static_cast<LONG>(*pcount), false);
      bool crlf = m->format == MLFIE_CFTEXT;
      ULONG copied = 0;
      IPT consumed = 0;
      for (char ch : text) {
        ULONG need = (crlf && ch == '\n') ? 2 : 1;
        // A CR LF pair that does not fit whole is left for the next call. For ab LF cd and a
        // 3-byte buffer, two bytes are copied, *pipt grows by 2 and *pcount drops from 5 to 3. No
        // closing zero is written.
        if (copied + need > m->exchangeSize) break;
        if (need == 2) m->exchange[copied++] = '\r';
        m->exchange[copied++] = ch;
        ++consumed;
      }
      *pipt += consumed;
      *pcount -= std::min<ULONG>(*pcount, static_cast<ULONG>(consumed));
      return MRFROMLONG(copied);
    }
    case MLM_DELETE: {
      IPT from = static_cast<IPT>(reinterpret_cast<intptr_t>(mp1));
      LONG count = static_cast<LONG>(reinterpret_cast<intptr_t>(mp2));
      QTextCursor c(doc);
      c.setPosition(posOf(doc, from));
      c.setPosition(posOf(doc, from + count), QTextCursor::KeepAnchor);
      long bytes = static_cast<long>(sjisLength(c.selectedText()));
      c.removeSelectedText();
      return MRFROMLONG(bytes);
    }
    case MLM_INSERT: {
      const char* text = static_cast<const char*>(PVOIDFROMMP(mp1));
      if (!text) return 0;
      QString t = withLinefeeds(text, std::strlen(text));
      m->insertPlainText(t);
      return MRFROMLONG(sjisLength(t));
    }
    case MLM_SETSEL: {
      QTextCursor c(doc);
      c.setPosition(posOf(doc, static_cast<IPT>(reinterpret_cast<intptr_t>(mp1))));
      // mp1 becomes the anchor and mp2 the cursor end, so an mp2 below mp1 makes a backward
      // selection.
      c.setPosition(posOf(doc, static_cast<IPT>(reinterpret_cast<intptr_t>(mp2))),
                    QTextCursor::KeepAnchor);
      m->setTextCursor(c);
      return MRFROMLONG(TRUE);
    }
    case MLM_QUERYSEL: {
      QTextCursor c = m->textCursor();
      IPT anchor = iptOf(doc, c.anchor()), cursor = iptOf(doc, c.position());
      switch (SHORT1FROMMP(mp1)) {
        case MLFQS_MINSEL: return MRFROMLONG(std::min(anchor, cursor));
        case MLFQS_MAXSEL: return MRFROMLONG(std::max(anchor, cursor));
        case MLFQS_ANCHORSEL: return MRFROMLONG(anchor);
        case MLFQS_CURSORSEL: return MRFROMLONG(cursor);
        default: return MRFROM2SHORT(std::min(anchor, cursor), std::max(anchor, cursor));
      }
    }
    case MLM_QUERYSELTEXT: {
      std::string text = sjisOf(m->textCursor().selection().toPlainText(), true);
      char* buffer = static_cast<char*>(PVOIDFROMMP(mp1));
      // Without a buffer the call just returns the size, which counts CR LF for each break but not
      // the closing zero.
      if (buffer) {
        std::memcpy(buffer, text.data(), text.size());
        buffer[text.size()] = 0;
      }
      return MRFROMLONG(text.size());
    }
    case MLM_QUERYUNDO:
      return MRFROMLONG(doc->isUndoAvailable());
    case MLM_UNDO:
      if (!doc->isUndoAvailable()) return MRFROMLONG(FALSE);
      m->undo();
      return MRFROMLONG(TRUE);
    case MLM_RESETUNDO:
      doc->clearUndoRedoStacks();
      return MRFROMLONG(TRUE);
    case MLM_QUERYFIRSTCHAR:
      return MRFROMLONG(iptOf(doc, m->cursorForPosition(QPoint(1, 1)).block().position()));
    case MLM_SETFIRSTCHAR: {
      QTextBlock b = doc->findBlock(posOf(doc, static_cast<IPT>(reinterpret_cast<intptr_t>(mp1))));
      // The scroll bar of QPlainTextEdit counts displayed lines, so firstLineNumber is used
      // instead of the block number, which would fall short after wrapped lines.
      m->verticalScrollBar()->setValue(b.firstLineNumber());
      return MRFROMLONG(TRUE);
    }
    case MLM_CUT: m->cut(); return MRFROMLONG(TRUE);
    case MLM_COPY: m->copy(); return MRFROMLONG(TRUE);
    case MLM_PASTE: m->paste(); return MRFROMLONG(TRUE);
    case MLM_CLEAR: {
      QTextCursor c = m->textCursor();
      c.removeSelectedText();
      m->setTextCursor(c);
      return MRFROMLONG(TRUE);
    }
    case MLM_DISABLEREFRESH:
      m->setUpdatesEnabled(false);
      return MRFROMLONG(TRUE);
    case MLM_ENABLEREFRESH:
      m->setUpdatesEnabled(true);
      return MRFROMLONG(TRUE);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

void registerMleClass() {
  ClassDef def;
  def.name = WC_MLE;
  def.kind = Kind::Mle;
  def.proc = mleProc;
  def.create = [](Window& w, QWidget* parent, PVOID) -> QWidget* {
    auto* m = new MleWidget(parent);
    m->setLineWrapMode((w.style & MLS_WORDWRAP) ? QPlainTextEdit::WidgetWidth
                                                : QPlainTextEdit::NoWrap);
    m->setReadOnly(w.style & MLS_READONLY);
    m->setFrameShape((w.style & MLS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    m->setVerticalScrollBarPolicy((w.style & MLS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
    m->setHorizontalScrollBarPolicy((w.style & MLS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
    m->setTabChangesFocus(w.style & MLS_IGNORETAB);
    m->setUndoRedoEnabled(!(w.style & MLS_DISABLEUNDO));
    HWND hwnd = w.hwnd;
    QObject::connect(m->document(), &QTextDocument::contentsChanged, [m, hwnd] {
      m->changed = true;
      // Must be dropped before the owner is told, as it may ask for the length from within
      // MLN_CHANGE.
      m->cachedLength = -1;
      notifyOwner(hwnd, MLN_CHANGE, MPFROMHWND(hwnd));
    });
    return m;
  };
  registerBuiltinClass(std::move(def));
}

}  // namespace detail
}  // namespace pm
