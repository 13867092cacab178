// Inside the window system: the help key.
#pragma once

#include "platform/pm/pmwin.h"

namespace pm {
namespace detail {

// The frame whose help serves a key in target: its frame, or for a menu the frame of the window
// that gets the menu's commands.
HWND helpFrameOf(HWND target);
// F1 in frame with focus on target (a menu: its highlighted item); true when the key was taken.
bool helpKeyPressed(HWND frame, HWND target);
// The help instance a frame (or its owner chain) is associated with, 0 for none.
HWND helpInstanceOf(HWND frame);

}  // namespace detail
}  // namespace pm
