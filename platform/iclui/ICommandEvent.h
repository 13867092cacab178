// ICommandEvent: a command (WM_COMMAND) or system command (WM_SYSCOMMAND): the command id in the
// low 16 bits of the first parameter, the source in the second (for menu, accelerator and
// button commands; other code puts its own value there).
#pragma once

#include "platform/iclui/IEvent.h"

class ICommandEvent : public IEvent {
 public:
  enum Source { unknown, pushButton, menu, accelerator, other };

  explicit ICommandEvent(const IEvent& event) : IEvent(event) {}

  unsigned long commandId() const { return parameter1().number1(); }
  Source source() const;
  bool isFromMouse() const { return parameter2().number2() != 0; }
};
