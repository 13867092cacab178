// ISpinButton: a numeric spin button: a value within a range, changed by spinning.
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
  ISpinButton& enableDataUpdate(bool enable = true);
};
