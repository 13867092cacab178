// IProgressIndicator: a read-only slider used to show progress: its arm stands on one of the
// ticks of its primary scale, and ticks may carry texts.
#pragma once

#include "platform/iclui/IControl.h"

class IProgressIndicator : public IControl {
 public:
  IProgressIndicator(unsigned long id, IWindow* parent);
  ~IProgressIndicator() override;

  // Moving the arm to the tick it already stands on costs nothing (the window system answers it
  // on the calling thread), so a worker may call this for every step of its work.
  IProgressIndicator& moveArmToTick(unsigned long tick);
  unsigned long armTickOffset() const;
  IProgressIndicator& setTickText(unsigned long tick, const IString& text);
  IString tickText(unsigned long tick) const;
};
