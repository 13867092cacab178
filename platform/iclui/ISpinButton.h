// ISpinButton: a numeric spin button: a value within a range, changed by spinning. Its styles
// (fast spin, read-only, numeric, alignment) may change at any time and apply at once.
#pragma once

#include "platform/iclui/IControl.h"

class ISpinButton : public IControl {
 public:
  ISpinButton(unsigned long id, IWindow* parent);
  ~ISpinButton() override;

  // Makes the button numeric with the values lower to upper.
  ISpinButton& setRange(long lower, long upper);
  long lowerLimit() const;
  long upperLimit() const;
  // A value outside the range is refused and the value stays.
  ISpinButton& spinTo(long value);
  long value() const;
  ISpinButton& enableFastSpin(bool enable = true);
  bool isFastSpinEnabled() const;
  // Read-only when update is off: the value then changes only by spinning.
  ISpinButton& enableDataUpdate(bool enable = true);
  ISpinButton& disableDataUpdate() { return enableDataUpdate(false); }
  bool isWriteable() const;
  // Typing takes digits only (setRange also makes the button numeric).
  ISpinButton& enableNumericOnly(bool enable = true);
  bool isNumericOnly() const;

  enum Alignment { left, center, right };
  ISpinButton& setAlignment(Alignment alignment);
  Alignment alignment() const;
};
