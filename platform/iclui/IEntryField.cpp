/*
 * Drives an entry field through EM_ messages, leaving its text, limit and flags in the control.
 * The object either takes over an existing child or creates its own window.
 */
#include "platform/iclui/IEntryField.h"

IEntryField::IEntryField(unsigned long id, IWindow* parent) : IControl(id, parent) {}

IEntryField::IEntryField(unsigned long id, IWindow* parent, IWindow* owner,
                         const IRectangle& rectangle, ULONG style) {
  create(id, parent, owner, WC_ENTRYFIELD, rectangle, style);
}

IEntryField::~IEntryField() {}

IEntryField& IEntryField::setLimit(unsigned long bytes) {
  sendEvent(EM_SETTEXTLIMIT, bytes);
  return *this;
}

IEntryField& IEntryField::enableDataUpdate(bool enable) {
  // The message sets read-only, the opposite of enable, hence the negation: enabling sends 0.
  sendEvent(EM_SETREADONLY, (unsigned long)!enable);
  return *this;
}

bool IEntryField::isWriteable() const { return sendEvent(EM_QUERYREADONLY).asUnsignedLong() == 0; }

// Asking also resets the control's flag, so a caller that needs the answer twice must keep it.
bool IEntryField::isChanged() const { return sendEvent(EM_QUERYCHANGED).asUnsignedLong() != 0; }
