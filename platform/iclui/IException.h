// The class library's exceptions. They are built below the profile files, which raise them;
// the class library offers them under its own name.
#pragma once

#include "platform/exception/IException.h"
