/*
 * Turns calls into spin button messages and style bits. Limits, value and styles are asked of the
 * control each time and no copy is kept here, so they need an existing window.
 */
#include "platform/iclui/ISpinButton.h"

ISpinButton::ISpinButton(unsigned long id, IWindow* parent) : IControl(id, parent) {}
ISpinButton::~ISpinButton() {}

ISpinButton& ISpinButton::setRange(long lower, long upper) {
  setStyleBits(SPBS_NUMERICONLY, true);
  // The message takes the upper limit first, the reverse of this method's parameters.
  sendEvent(SPBM_SETLIMITS, upper, lower);
  return *this;
}

long ISpinButton::lowerLimit() const {
  LONG upper = 0, lower = 0;
  sendEvent(SPBM_QUERYLIMITS, &upper, &lower);
  return lower;
}

long ISpinButton::upperLimit() const {
  LONG upper = 0, lower = 0;
  sendEvent(SPBM_QUERYLIMITS, &upper, &lower);
  return upper;
}

ISpinButton& ISpinButton::spinTo(long value) {
  // Both limits are allowed values: with 1 to 10, 10 is sent, while 11 is dropped without an
  // error.
  if (value >= lowerLimit() && value <= upperLimit()) sendEvent(SPBM_SETCURRENTVALUE, value);
  return *this;
}

long ISpinButton::value() const {
  LONG value = 0;
  // Length 0 makes the control store a number through the pointer instead of copying text.
  sendEvent(SPBM_QUERYVALUE, &value, IEventParameter((unsigned short)0, (unsigned short)SPBQ_DONOTUPDATE));
  return value;
}

ISpinButton& ISpinButton::enableFastSpin(bool enable) {
  setStyleBits(SPBS_FASTSPIN, enable);
  return *this;
}

bool ISpinButton::isFastSpinEnabled() const { return hasStyleBits(SPBS_FASTSPIN); }

ISpinButton& ISpinButton::enableDataUpdate(bool enable) {
  setStyleBits(SPBS_READONLY, !enable);
  return *this;
}

bool ISpinButton::isWriteable() const { return !hasStyleBits(SPBS_READONLY); }

ISpinButton& ISpinButton::enableNumericOnly(bool enable) {
  setStyleBits(SPBS_NUMERICONLY, enable);
  return *this;
}

bool ISpinButton::isNumericOnly() const { return hasStyleBits(SPBS_NUMERICONLY); }

ISpinButton& ISpinButton::setAlignment(Alignment alignment) {
  // Indexed by Alignment, so the order must follow the enum.
  static const ULONG bits[] = {SPBS_JUSTLEFT, SPBS_JUSTCENTER, SPBS_JUSTRIGHT};
  // SPBS_JUSTCENTER doubles as the mask that clears the old alignment, which relies on it
  // containing the left and right bits.
  ULONG style = WinQueryWindowULong(handle(), QWL_STYLE) & ~ULONG(SPBS_JUSTCENTER);
  WinSetWindowULong(handle(), QWL_STYLE, style | bits[alignment]);
  return *this;
}

ISpinButton::Alignment ISpinButton::alignment() const {
  ULONG just = WinQueryWindowULong(handle(), QWL_STYLE) & SPBS_JUSTCENTER;
  // Center is compared as a whole value; anything that is neither center nor right reads as left.
  return just == SPBS_JUSTCENTER ? center : just == SPBS_JUSTRIGHT ? right : left;
}
