// IEntryField: a single-line entry field.
#pragma once

#include "platform/iclui/IControl.h"

class IEntryField : public IControl {
 public:
  static ULONG defaultStyle() { return WS_VISIBLE | WS_TABSTOP | ES_AUTOSCROLL | ES_MARGIN; }

  IEntryField(unsigned long id, IWindow* parent);
  IEntryField(unsigned long id, IWindow* parent, IWindow* owner,
              const IRectangle& rectangle = IRectangle(), ULONG style = defaultStyle());
  ~IEntryField() override;

  IEntryField& setText(const IString& text) { IWindow::setText(text); return *this; }
  IEntryField& removeAll() { return setText(IString()); }
  // The most bytes the field takes.
  IEntryField& setLimit(unsigned long bytes);
  // Read-only when update is off.
  IEntryField& enableDataUpdate(bool enable = true);
  IEntryField& disableDataUpdate() { return enableDataUpdate(false); }
  bool isWriteable() const;
  // True when the text changed since the last call.
  bool isChanged() const;
};
