/*
 * Keeps one process-wide map from module number to a borrowed set pointer, with a mutex held for
 * the whole of each lookup or change. Registration hands back the displaced pointer, so a caller
 * can put it back later; sets are neither copied nor freed.
 */
#include "platform/pm/resourceregistry.h"

#include <map>
#include <mutex>

namespace {

std::mutex& registryLock() {
  static std::mutex lock;
  return lock;
}

// Built on first use, so it exists even for a registration made during static initialisation.
std::map<ULONG, const ResourceSet*>& registry() {
  static std::map<ULONG, const ResourceSet*> sets;
  return sets;
}

}  // namespace

const ResourceSet* registerResourceSet(ULONG module, const ResourceSet* set) {
  std::lock_guard<std::mutex> guard(registryLock());
  auto& sets = registry();
  auto found = sets.find(module);
  const ResourceSet* previous = found == sets.end() ? nullptr : found->second;
  if (set) {
    sets[module] = set;
  } else if (found != sets.end()) {
    sets.erase(found);
  }
  return previous;
}

const ResourceSet* resourceSet(ULONG module) {
  std::lock_guard<std::mutex> guard(registryLock());
  auto& sets = registry();
  auto found = sets.find(module);
  return found == sets.end() ? nullptr : found->second;
}
