// IResourceLibrary: the resources bound into the program (module 0) or registered under another
// module handle (see platform/pm/resourceregistry.h), read through the class library.
//
// Texts come straight from the resource set. Accelerator tables belong to the window system:
// the window layer installs a loader (setAccelTableLoader) that turns a table into a window
// system handle; until it has, loadAccelTable raises IInvalidRequest.
#pragma once

#include "platform/text/IString.h"
#include "platform/pm/resourceset.h"

// The window system's handle of a loaded accelerator table; 0 is none.
class IAccelTblHandle {
 public:
  IAccelTblHandle(unsigned long handle = 0) : handle_(handle) {}
  operator unsigned long() const { return handle_; }
  unsigned long asUnsigned() const { return handle_; }
  bool isValid() const { return handle_ != 0; }

 private:
  unsigned long handle_;
};

class IResourceLibrary {
 public:
  // Makes a window system accelerator table from a table of a module's resources; 0 on failure.
  using AccelTableLoader = unsigned long (*)(unsigned long module, unsigned long tableId);

  // module 0 is the program's own resources.
  explicit IResourceLibrary(unsigned long module = 0);
  virtual ~IResourceLibrary();

  unsigned long handle() const { return module_; }

  // The string-table text with that id. IAccessError when the module has no such string.
  virtual IString loadText(unsigned long id) const;

  // The accelerator table with that id, made by the window layer's loader. IAccessError when
  // the module has no such table or the loader fails; IInvalidRequest when no loader is set.
  virtual IAccelTblHandle loadAccelTable(unsigned long id) const;

  // The table itself, for the window layer. IAccessError when there is none.
  const AccelTableTemplate& accelTableTemplate(unsigned long id) const;

  // The resource set behind this library. IAccessError when nothing is registered for it.
  const ResourceSet& resources() const;

  // Installed once by the window layer; null removes it. Returns the loader set before.
  static AccelTableLoader setAccelTableLoader(AccelTableLoader loader);

 private:
  unsigned long module_;
};
