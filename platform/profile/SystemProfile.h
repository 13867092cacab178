// The system profile (HINI_PROFILE): on this platform it holds no file of its own; it answers
// what other modules of the platform know. Today that is the spooler's default queue, under
// "PM_SPOOLER" / "QUEUE", as the queue's name followed by ";".
#pragma once

#include <functional>
#include <string>

#include "platform/profile/ProfileStore.h"

// The spooler installs its answer here. Without a provider, or when it answers an empty name,
// the key is absent. Safe to call from any thread; an empty function removes the provider.
void setDefaultPrinterQueueProvider(std::function<std::string()> provider);

// What the system profile holds right now. Values are stored as a string write stores them,
// with the terminating zero byte.
ProfileStore::Contents systemProfileContents();
