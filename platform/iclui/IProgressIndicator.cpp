/*
 * Moves and reads a slider's arm and its scale texts through SLM_ messages, keeping no state of
 * its own.
 */
#include "platform/iclui/IProgressIndicator.h"

IProgressIndicator::IProgressIndicator(unsigned long id, IWindow* parent) : IControl(id, parent) {}
IProgressIndicator::~IProgressIndicator() {}

// SMA_INCREMENTVALUE makes the position count in ticks instead of pixels; armTickOffset must ask
// in the same unit.
IProgressIndicator& IProgressIndicator::moveArmToTick(unsigned long tick) {
  sendEvent(SLM_SETSLIDERINFO, IEventParameter((unsigned short)SMA_SLIDERARMPOSITION,
                                               (unsigned short)SMA_INCREMENTVALUE),
            tick);
  return *this;
}

unsigned long IProgressIndicator::armTickOffset() const {
  return sendEvent(SLM_QUERYSLIDERINFO, IEventParameter((unsigned short)SMA_SLIDERARMPOSITION,
                                                        (unsigned short)SMA_INCREMENTVALUE))
      .asUnsignedLong();
}

IProgressIndicator& IProgressIndicator::setTickText(unsigned long tick, const IString& text) {
  sendEvent(SLM_SETSCALETEXT, tick, (const char*)text);
  return *this;
}

// The buffer has room for 255 bytes and a closing zero. It starts zeroed, so a tick without text
// gives an empty string.
IString IProgressIndicator::tickText(unsigned long tick) const {
  char buffer[256] = {};
  sendEvent(SLM_QUERYSCALETEXT, IEventParameter((unsigned short)tick, (unsigned short)sizeof buffer),
            buffer);
  return IString(buffer);
}
