// Which resource set a module handle stands for. Module 0 is the program's own resources, which
// the program registers at its start; tests register small sets of their own under any module
// number.
#pragma once

#include "platform/pm/resourceset.h"

// Registers set for module (null removes the registration); returns the set registered before.
// The set must stay alive while it is registered.
const ResourceSet* registerResourceSet(ULONG module, const ResourceSet* set);

// The set for module, or null when none is registered.
const ResourceSet* resourceSet(ULONG module);

// Registers a set for the lifetime of a scope and puts the previous one back after it.
class ScopedResourceSet {
 public:
  ScopedResourceSet(ULONG module, const ResourceSet* set)
      : module_(module), previous_(registerResourceSet(module, set)) {}
  ~ScopedResourceSet() { registerResourceSet(module_, previous_); }
  ScopedResourceSet(const ScopedResourceSet&) = delete;
  ScopedResourceSet& operator=(const ScopedResourceSet&) = delete;

 private:
  ULONG module_;
  const ResourceSet* previous_;
};
