/*
 * Drives a Presentation Manager MLE control by turning each call into MLM_ messages. The control
 * holds the text, selection, cursor and undo state; nothing is cached here, so each query asks the
 * control anew. Offsets are the common currency: line-based calls first translate through
 * lineStart or lineOf, and the cursor is set as an empty selection. Inserting at a place therefore
 * means moving the cursor first and then inserting there.
 */
#include "platform/iclui/IMultiLineEdit.h"

#include <cstdio>
#include <vector>

#include "platform/iclui/IException.h"
#include "platform/os/files.h"

IMultiLineEdit::IMultiLineEdit(unsigned long id, IWindow* parent) : IControl(id, parent) {}

IMultiLineEdit::IMultiLineEdit(unsigned long id, IWindow* parent, IWindow* owner,
                               const IRectangle& rectangle, ULONG style) {
  create(id, parent, owner, WC_MLE, rectangle, style);
}

IMultiLineEdit::~IMultiLineEdit() {}

IMultiLineEdit& IMultiLineEdit::add(const IString& text) {
  sendEvent(MLM_INSERT, (const char*)text);
  return *this;
}

IMultiLineEdit& IMultiLineEdit::addAsLast(const IString& text) {
  return addAtOffset(text, textLength());
}

// The order matters: setting the cursor collapses any selection, so the add that follows inserts
// at offset and replaces nothing.
IMultiLineEdit& IMultiLineEdit::addAtOffset(const IString& text, unsigned long offset) {
  setCursorPosition(offset);
  return add(text);
}

// The whole file is read into memory before the editor is touched, so a failed open or read throws
// with the text unchanged. An empty file, or one holding just the end mark, returns 0 without
// sending a message.
unsigned long IMultiLineEdit::importFromFile(const char* fileName) {
  // The path is held in code page 932 like any text; the file system takes UTF-8.
  std::FILE* file = openFile(fileName, "rb");
  if (!file) ITHROW(IAccessError("The file cannot be read"));
  std::vector<char> bytes;
  char chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  // The error state has to be taken before fclose, after which the stream may no longer be used.
  // fread returns 0 both at the end of the file and on an error; this tells them apart.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) ITHROW(IAccessError("The file cannot be read"));
  // Removes one mark at most, and only at the very end: 41 0D 0A 1A is imported as three bytes.
  if (!bytes.empty() && bytes.back() == 0x1A) bytes.pop_back();
  if (bytes.empty()) return 0;
  IPT point = (IPT)cursorPosition();
  // Format and buffer must be set before MLM_IMPORT, which reads from that buffer. bytes has to
  // stay alive and unresized until the import returns.
  sendEvent(MLM_FORMAT, (unsigned long)MLFIE_CFTEXT);
  sendEvent(MLM_SETIMPORTEXPORT, bytes.data(), (unsigned long)bytes.size());
  unsigned long imported = sendEvent(MLM_IMPORT, &point, (unsigned long)bytes.size()).asUnsignedLong();
  return imported;
}

unsigned long IMultiLineEdit::textLength() const {
  return sendEvent(MLM_QUERYTEXTLENGTH).asUnsignedLong();
}

// For "a", break, "b", break the length is 4 and the control has three lines; the last starts at
// offset 4, so the result is 2. An empty text has one line starting at 0, which gives 0.
unsigned long IMultiLineEdit::numberOfLines() const {
  unsigned long lines = sendEvent(MLM_QUERYLINECOUNT).asUnsignedLong();
  if (lines == 0) return 0;
  // An empty last line (the text ends with a line break, or is empty) does not count.
  if (lineStart(lines - 1) >= textLength()) --lines;
  return lines;
}

unsigned long IMultiLineEdit::lineStart(unsigned long line) const {
  return sendEvent(MLM_CHARFROMLINE, line).asUnsignedLong();
}

unsigned long IMultiLineEdit::lineOf(unsigned long offset) const {
  return sendEvent(MLM_LINEFROMCHAR, offset).asUnsignedLong();
}

bool IMultiLineEdit::isChanged() const { return sendEvent(MLM_QUERYCHANGED).asUnsignedLong() != 0; }

IMultiLineEdit& IMultiLineEdit::setChangedFlag(bool changed) {
  sendEvent(MLM_SETCHANGED, (unsigned long)changed);
  return *this;
}

// The control's flag is the opposite one, read-only, hence the negation here and the comparison
// with 0 in isWriteable.
IMultiLineEdit& IMultiLineEdit::enableDataUpdate(bool enable) {
  sendEvent(MLM_SETREADONLY, (unsigned long)!enable);
  return *this;
}

bool IMultiLineEdit::isWriteable() const {
  return sendEvent(MLM_QUERYREADONLY).asUnsignedLong() == 0;
}

IMultiLineEdit& IMultiLineEdit::enableWordWrap(bool wrap) {
  sendEvent(MLM_SETWRAP, (unsigned long)wrap);
  return *this;
}

IMultiLineEdit& IMultiLineEdit::setLimit(unsigned long bytes) {
  sendEvent(MLM_SETTEXTLIMIT, bytes);
  return *this;
}

unsigned long IMultiLineEdit::selectionStart() const {
  return sendEvent(MLM_QUERYSEL, (unsigned long)MLFQS_MINSEL).asUnsignedLong();
}

unsigned long IMultiLineEdit::selectionEnd() const {
  return sendEvent(MLM_QUERYSEL, (unsigned long)MLFQS_MAXSEL).asUnsignedLong();
}

bool IMultiLineEdit::hasSelectedText() const { return selectionEnd() > selectionStart(); }

// A selection of "a", break, "b" has length 3 and needs four bytes once the break becomes CR LF;
// the buffer holds 3 * 2 + 1 = 7, the extra byte being for a closing zero.
IString IMultiLineEdit::selectedText() const {
  unsigned long length = selectionEnd() - selectionStart();
  if (!length) return IString();
  // The selection comes with CR LF line breaks: up to two bytes per byte of the editor.
  std::vector<char> buffer(length * 2 + 1);
  unsigned long copied = sendEvent(MLM_QUERYSELTEXT, buffer.data()).asUnsignedLong();
  // Keeps the length given to IString inside the buffer, whatever count the control reports.
  if (copied >= buffer.size()) copied = buffer.size() - 1;
  return IString(buffer.data(), (unsigned)copied);
}

IMultiLineEdit& IMultiLineEdit::selectRange(unsigned long start, unsigned long end) {
  sendEvent(MLM_SETSEL, start, end);
  return *this;
}

unsigned long IMultiLineEdit::cursorPosition() const {
  return sendEvent(MLM_QUERYSEL, (unsigned long)MLFQS_CURSORSEL).asUnsignedLong();
}

IMultiLineEdit& IMultiLineEdit::setCursorPosition(unsigned long offset) {
  return selectRange(offset, offset);
}

unsigned long IMultiLineEdit::cursorLinePosition() const { return lineOf(cursorPosition()); }

IMultiLineEdit& IMultiLineEdit::setCursorLinePosition(unsigned long line) {
  return setCursorPosition(lineStart(line));
}

// The control reports the first visible character, not a line, so the offset is translated; setTop
// goes the other way.
unsigned long IMultiLineEdit::top() const {
  return lineOf(sendEvent(MLM_QUERYFIRSTCHAR).asUnsignedLong());
}

IMultiLineEdit& IMultiLineEdit::setTop(unsigned long line) {
  sendEvent(MLM_SETFIRSTCHAR, lineStart(line));
  return *this;
}

// With an empty selection no message is sent, so the clipboard keeps what it had. cut follows the
// same rule.
IMultiLineEdit& IMultiLineEdit::copy() {
  if (hasSelectedText()) sendEvent(MLM_COPY);
  return *this;
}

IMultiLineEdit& IMultiLineEdit::cut() {
  if (hasSelectedText()) sendEvent(MLM_CUT);
  return *this;
}

IMultiLineEdit& IMultiLineEdit::paste() {
  if (clipboardHasTextFormat()) sendEvent(MLM_PASTE);
  return *this;
}

IMultiLineEdit& IMultiLineEdit::discard() {
  if (hasSelectedText()) sendEvent(MLM_CLEAR);
  return *this;
}

// Only the return value matters; info is there because the call needs somewhere to write the
// format's details.
bool IMultiLineEdit::clipboardHasTextFormat() const {
  ULONG info = 0;
  return WinQueryClipbrdFmtInfo(WinQueryAnchorBlock(HWND_DESKTOP), CF_TEXT, &info) != 0;
}

IMultiLineEdit& IMultiLineEdit::undo() {
  sendEvent(MLM_UNDO);
  return *this;
}

bool IMultiLineEdit::isUndoable() const { return sendEvent(MLM_QUERYUNDO).asUnsignedLong() != 0; }

IMultiLineEdit& IMultiLineEdit::resetUndo() {
  sendEvent(MLM_RESETUNDO);
  return *this;
}
