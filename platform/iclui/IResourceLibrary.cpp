#include "platform/iclui/IResourceLibrary.h"

#include <atomic>
#include <cstdio>

#include "platform/iclui/IException.h"
#include "platform/pm/resourceregistry.h"

namespace {

std::atomic<IResourceLibrary::AccelTableLoader> accelLoader{nullptr};

// The resource's id goes into the exception's error id, so a caller can tell which one failed.
[[noreturn]] void notFound(const char* kind, unsigned long module, unsigned long id,
                           const IExceptionLocation& location) {
  // A message that does not fit is cut to 95 characters and the terminator.
  char text[96];
  std::snprintf(text, sizeof text, "The %s resource %lu was not found in module %lu.", kind, id,
                module);
  kapoThrowWithLocation(IAccessError(text, id, IException::recoverable), location);
}

}  // namespace

IResourceLibrary::IResourceLibrary(unsigned long module) : module_(module) {}

IResourceLibrary::~IResourceLibrary() = default;

const ResourceSet& IResourceLibrary::resources() const {
  const ResourceSet* set = resourceSet(module_);
  if (!set) {
    char text[64];
    std::snprintf(text, sizeof text, "No resources are registered for module %lu.", module_);
    // The error id is the module here, not a resource id, because the lookup failed before any
    // resource was tried.
    ITHROW(IAccessError(text, module_, IException::recoverable));
  }
  return *set;
}

IString IResourceLibrary::loadText(unsigned long id) const {
  const char* text = resources().findString(id);
  if (!text) notFound("string", module_, id, IEXCEPTION_LOCATION());
  return IString(text);
}

const AccelTableTemplate& IResourceLibrary::accelTableTemplate(unsigned long id) const {
  const AccelTableTemplate* table = resources().findAccelTable(id);
  if (!table) notFound("accelerator table", module_, id, IEXCEPTION_LOCATION());
  return *table;
}

IAccelTblHandle IResourceLibrary::loadAccelTable(unsigned long id) const {
  // Called only for its exception: a missing table raises IAccessError even when no loader is set.
  accelTableTemplate(id);
  // Read once, so the null test and the call use the same pointer if another thread changes the
  // loader.
  AccelTableLoader loader = accelLoader.load();
  if (!loader) {
    ITHROW(IInvalidRequest("No window system is there to load an accelerator table.", id,
                           IException::recoverable));
  }
  unsigned long handle = loader(module_, id);
  if (!handle) {
    char text[96];
    std::snprintf(text, sizeof text, "The accelerator table %lu could not be loaded.", id);
    ITHROW(IAccessError(text, id, IException::recoverable));
  }
  return IAccelTblHandle(handle);
}

IResourceLibrary::AccelTableLoader IResourceLibrary::setAccelTableLoader(AccelTableLoader loader) {
  return accelLoader.exchange(loader);
}
