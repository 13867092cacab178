// Inside the window system: the main queue and the last error.
#pragma once

#include "platform/pm/pmwin.h"

namespace pm {
namespace detail {

void createDispatcher();
void queueMainMessage(const QMSG& msg);  // a message for the queue itself (WinGetMsg)
ERRORID takeLastError();
bool servingOtherThread();
void installInputFilters();  // accelerators and the frames' keys, once per application

}  // namespace detail
}  // namespace pm
