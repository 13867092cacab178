// Inside the window system: the help key.
#pragma once

#include "platform/pm/pmwin.h"

namespace pm {
namespace detail {

// F1 in frame with focus on target; true when the key was taken.
bool helpKeyPressed(HWND frame, HWND target);
// The help instance a frame (or its owner chain) is associated with, 0 for none.
HWND helpInstanceOf(HWND frame);

}  // namespace detail
}  // namespace pm
