// The control program and runtime calls of the platform, in one include.
#pragma once

#include "platform/os/types.h"
#include "platform/os/filefind.h"
#include "platform/os/files.h"
#include "platform/os/path.h"
#include "platform/os/semaphores.h"
#include "platform/os/threads.h"
