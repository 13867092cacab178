// Inside the window system: where the shell places new frames.
#pragma once

#include "platform/pm/pmtypes.h"

namespace pm {
namespace detail {

// Where the shell puts a new frame (FCF_SHELLPOSITION), the n-th it places: side by side from
// the top left of the screen, row by row while they fit, since owned frames stay above their
// owners and a cascade would cover the owner's menu and tool bar; past that, a cascade.
struct ShellPlace {
  LONG x, y, cx, cy;  // origin bottom left
};
ShellPlace shellPlace(LONG screenCx, LONG screenCy, LONG cx, LONG cy, int slot);

}  // namespace detail
}  // namespace pm
