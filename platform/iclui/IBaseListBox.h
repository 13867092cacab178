// IBaseListBox: the operations of a list of text items, shared by IListBox and the list of an
// IComboBox. Indexes count from 0; -1 (notFound) stands for "none".
#pragma once

#include "platform/iclui/IControl.h"

class IBaseListBox : public IControl {
 public:
  enum : long { notFound = -1, end = LIT_END, sortAscending = LIT_SORTASCENDING,
                sortDescending = LIT_SORTDESCENDING };

  ~IBaseListBox() override;

  // Inserts at index, or at the end, or at the sorted place (end, sortAscending ...); returns the
  // index the item got. IInvalidRequest when the list cannot take it.
  unsigned long add(long index, const IString& text);
  unsigned long addAsFirst(const IString& text) { return add(0, text); }
  unsigned long addAsLast(const IString& text) { return add(end, text); }
  // Appends count texts at the end in one call, in their order; returns how many were added.
  unsigned long addAllAsLast(const char* const* texts, unsigned long count);
  // These and select, itemText: IInvalidParameter for an index past the last item.
  IBaseListBox& setItemText(unsigned long index, const IString& text);
  IBaseListBox& remove(unsigned long index);
  IBaseListBox& removeAll();

  unsigned long count() const;
  bool isEmpty() const { return count() == 0; }
  IString itemText(unsigned long index) const;

  IBaseListBox& select(unsigned long index, bool select = true);
  IBaseListBox& deselect(unsigned long index) { return select(index, false); }
  IBaseListBox& deselectAll();
  bool isSelected(unsigned long index) const;
  // The first selected item, notFound when none is selected.
  long selection() const;

  IBaseListBox& setTop(unsigned long index);
  unsigned long top() const;
  // The first item at or after startIndex whose text begins with (or, exact, equals) text.
  long locateText(const IString& text, bool exact = true, unsigned long startIndex = 0) const;

 protected:
  IBaseListBox();
  IBaseListBox(unsigned long id, IWindow* parent);
};
