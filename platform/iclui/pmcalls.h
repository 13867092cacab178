// The window system's calls and messages that the class library's window classes are built on.
// The one place where the window classes include platform/pm.
#pragma once

#include "platform/pm/pm.h"
