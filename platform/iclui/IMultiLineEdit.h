// IMultiLineEdit: a multi-line editor. Positions are byte offsets into its text, in which a line
// break counts one byte; lines count from 0. Texts go in and out with CR LF line breaks.
#pragma once

#include "platform/iclui/IControl.h"

class IMultiLineEdit : public IControl {
 public:
  // Visible, word wrap, border and a vertical scroll bar.
  static ULONG defaultStyle() { return WS_VISIBLE | MLS_WORDWRAP | MLS_BORDER | MLS_VSCROLL; }

  IMultiLineEdit(unsigned long id, IWindow* parent);
  IMultiLineEdit(unsigned long id, IWindow* parent, IWindow* owner,
                 const IRectangle& rectangle = IRectangle(), ULONG style = defaultStyle());
  ~IMultiLineEdit() override;

  // The whole text.
  IMultiLineEdit& setText(const IString& text) { IWindow::setText(text); return *this; }
  IMultiLineEdit& removeAll() { return setText(IString()); }
  // Inserts text (up to its first zero byte) at the cursor, replacing the selection.
  IMultiLineEdit& add(const IString& text);
  IMultiLineEdit& addAsLast(const IString& text);
  IMultiLineEdit& addAtOffset(const IString& text, unsigned long offset);
  // Reads a file into the editor at the cursor and returns the bytes it took. A last byte that is
  // the end-of-file mark (0x1A) is left out. IAccessError when the file cannot be read.
  unsigned long importFromFile(const char* fileName);

  // Bytes of the whole text.
  unsigned long textLength() const;
  // Lines of the text, an empty last line (after a final line break) not counted.
  unsigned long numberOfLines() const;
  // The offset where a line starts, and the line that holds an offset.
  unsigned long lineStart(unsigned long line) const;
  unsigned long lineOf(unsigned long offset) const;

  bool isChanged() const;
  IMultiLineEdit& setChangedFlag(bool changed = true);
  IMultiLineEdit& resetChangedFlag() { return setChangedFlag(false); }

  IMultiLineEdit& enableDataUpdate(bool enable = true);
  IMultiLineEdit& disableDataUpdate() { return enableDataUpdate(false); }
  bool isWriteable() const;
  IMultiLineEdit& enableWordWrap(bool wrap = true);
  IMultiLineEdit& setLimit(unsigned long bytes);

  // Selection and cursor.
  bool hasSelectedText() const;
  IString selectedText() const;
  unsigned long selectionStart() const;
  unsigned long selectionEnd() const;
  IMultiLineEdit& selectRange(unsigned long start, unsigned long end);
  IMultiLineEdit& selectAll() { return selectRange(0, textLength()); }
  unsigned long cursorPosition() const;
  IMultiLineEdit& setCursorPosition(unsigned long offset);
  unsigned long cursorLinePosition() const;
  IMultiLineEdit& setCursorLinePosition(unsigned long line);
  // The line shown at the top, and scrolling a line there.
  unsigned long top() const;
  IMultiLineEdit& setTop(unsigned long line);

  // Editing; copy, cut and discard act on the selection. discard deletes it and leaves the
  // clipboard alone. paste takes only text: with no text on the clipboard it changes nothing.
  IMultiLineEdit& copy();
  IMultiLineEdit& cut();
  IMultiLineEdit& paste();
  IMultiLineEdit& discard();
  bool clipboardHasTextFormat() const;
  IMultiLineEdit& undo();
  bool isUndoable() const;
  IMultiLineEdit& resetUndo();
};
