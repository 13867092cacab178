/*
 * Turns each list operation into a message to the control's window and converts the reply. No
 * items, count or selection are cached here, so every query asks the control afresh. IListBox and
 * IComboBox share these operations and differ in the window class they create and a few calls of
 * their own.
 */
#include "platform/iclui/IBaseListBox.h"

#include <vector>

#include "platform/iclui/IComboBox.h"
#include "platform/iclui/IException.h"
#include "platform/iclui/IListBox.h"

IBaseListBox::IBaseListBox() {}
IBaseListBox::IBaseListBox(unsigned long id, IWindow* parent) : IControl(id, parent) {}
IBaseListBox::~IBaseListBox() {}

unsigned long IBaseListBox::add(long index, const IString& text) {
  // The reply passes through LONG to regain its sign: 0xFFFFFFFE becomes -2 rather than
  // 4294967294, so the test below sees the control's error codes.
  long result = (long)(LONG)sendEvent(LM_INSERTITEM, index, (const char*)text).asUnsignedLong();
  if (result < 0) ITHROW(IInvalidRequest("The item could not be added"));
  return (unsigned long)result;
}

unsigned long IBaseListBox::addAllAsLast(const char* const* texts, unsigned long count) {
  if (count == 0) return 0;
  LBOXINFO info = {LIT_END, (ULONG)count, 0, 0};
  return sendEvent(LM_INSERTMULTITEMS, &info, const_cast<const char**>(texts)).asUnsignedLong();
}

IBaseListBox& IBaseListBox::setItemText(unsigned long index, const IString& text) {
  // The index is unsigned, so this one comparison also refuses a negative value passed by mistake,
  // and any index on an empty list.
  if (index >= count()) ITHROW(IInvalidParameter("No item with that index"));
  sendEvent(LM_SETITEMTEXT, index, (const char*)text);
  return *this;
}

IBaseListBox& IBaseListBox::remove(unsigned long index) {
  if (index >= count()) ITHROW(IInvalidParameter("No item with that index"));
  sendEvent(LM_DELETEITEM, index);
  return *this;
}

IBaseListBox& IBaseListBox::removeAll() {
  sendEvent(LM_DELETEALL);
  return *this;
}

unsigned long IBaseListBox::count() const {
  return sendEvent(LM_QUERYITEMCOUNT).asUnsignedLong();
}

IString IBaseListBox::itemText(unsigned long index) const {
  if (index >= count()) ITHROW(IInvalidParameter("No item with that index"));
  long length = (long)(LONG)sendEvent(LM_QUERYITEMTEXTLENGTH, index).asUnsignedLong();
  // An empty item and a negative error reply both end here as an empty string.
  if (length <= 0) return IString();
  // The long form: LM_QUERYITEMTEXT takes index and size in 16 bits each, and a split list
  // may hold more items than that.
  std::vector<char> buffer((size_t)length + 1);
  LBITEMTEXT query = {(ULONG)buffer.size(), buffer.data()};
  unsigned long copied = sendEvent(LM_QUERYITEMTEXTL, index, &query).asUnsignedLong();
  // The index limit keeps the value positive as a signed 16-bit number. The buffer starts
  // zero-filled, so if neither form writes to it the result is an empty string.
  if (!copied && index <= 0x7FFF) {
    // A control that knows only the short form (the list of a combination box).
    USHORT size = buffer.size() > 0xFFFF ? 0xFFFF : (USHORT)buffer.size();
    sendEvent(LM_QUERYITEMTEXT, IEventParameter((unsigned short)index, size), buffer.data());
  }
  return IString(buffer.data());
}

IBaseListBox& IBaseListBox::select(unsigned long index, bool select) {
  if (index >= count()) ITHROW(IInvalidParameter("No item with that index"));
  sendEvent(LM_SELECTITEM, index, (unsigned long)select);
  return *this;
}

IBaseListBox& IBaseListBox::deselectAll() {
  // LIT_NONE in place of an index clears the whole selection in one message.
  sendEvent(LM_SELECTITEM, (long)LIT_NONE, 0UL);
  return *this;
}

bool IBaseListBox::isSelected(unsigned long index) const {
  // The first selection after index - 1 is index exactly when index is selected.
  long after = index == 0 ? (long)LIT_FIRST : (long)index - 1;
  // For index 3 the search starts after 2: a reply of 3 means selected, while 5 or a negative
  // reply means not. There is no range check, so an index past the end doesn't throw here.
  return (long)(LONG)sendEvent(LM_QUERYSELECTION, after).asUnsignedLong() == (long)index;
}

long IBaseListBox::selection() const {
  long result = (long)(LONG)sendEvent(LM_QUERYSELECTION, (long)LIT_FIRST).asUnsignedLong();
  return result < 0 ? notFound : result;
}

IBaseListBox& IBaseListBox::setTop(unsigned long index) {
  sendEvent(LM_SETTOPINDEX, index);
  return *this;
}

unsigned long IBaseListBox::top() const { return sendEvent(LM_QUERYTOPINDEX).asUnsignedLong(); }

long IBaseListBox::locateText(const IString& text, bool exact, unsigned long startIndex) const {
  // The count is read once, but itemText checks it again and throws if the list has shrunk
  // meanwhile. A startIndex at or past the count gives notFound.
  unsigned long n = count();
  for (unsigned long i = startIndex; i < n; ++i) {
    IString item = itemText(i);
    // indexOf counts from 1, so 1 means the item begins with the text: "Mail" is at 1 in "Mailbox"
    // but at 3 in "E-Mail".
    if (exact ? item == text : item.indexOf(text) == 1) return (long)i;
  }
  return notFound;
}

// --- IListBox ---

IListBox::IListBox(unsigned long id, IWindow* parent) : IBaseListBox(id, parent) {}

// Unlike the constructor above, which only passes on id and parent, this one also creates the
// window.
IListBox::IListBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rectangle,
                   ULONG style) {
  create(id, parent, owner, WC_LISTBOX, rectangle, style);
}

IListBox::~IListBox() {}

IListBox& IListBox::setColor(ColorArea area, const IColor& color) {
  // Every area other than foreground sets the background colour.
  if (area == foreground)
    setForegroundColor(color);
  else
    setBackgroundColor(color);
  return *this;
}

// --- IComboBox ---

IComboBox::IComboBox(unsigned long id, IWindow* parent) : IBaseListBox(id, parent) {}

IComboBox::IComboBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rectangle,
                     ULONG style) {
  create(id, parent, owner, WC_COMBOBOX, rectangle, style);
}

IComboBox::~IComboBox() {}

IComboBox& IComboBox::setLimit(unsigned long bytes) {
  // The limit counts bytes, not characters: 10 leaves room for five double-byte characters.
  sendEvent(EM_SETTEXTLIMIT, bytes);
  return *this;
}

IComboBox& IComboBox::showList(bool show) {
  sendEvent(CBM_SHOWLIST, (unsigned long)show);
  return *this;
}

bool IComboBox::isListShowing() const { return sendEvent(CBM_ISLISTSHOWING).asUnsignedLong() != 0; }
