// One set of resources (the program's own, or a test's), looked up by id. The window layer
// loads every resource through this interface; a null result means "no such resource".
#pragma once

#include "platform/pm/resourcedata.h"

class ResourceSet {
 public:
  virtual ~ResourceSet() = default;

  virtual const char* findString(ULONG id) const = 0;
  virtual const MenuTemplate* findMenu(ULONG id) const = 0;
  virtual const AccelTableTemplate* findAccelTable(ULONG id) const = 0;
  virtual const DialogTemplate* findDialog(ULONG id) const = 0;
  virtual const ImageResource* findImage(ULONG id) const = 0;
  virtual const HelpTableTemplate* findHelpTable(ULONG id) const = 0;
  virtual const HelpSubtableTemplate* findHelpSubtable(ULONG id) const = 0;
};

// The tables of one set. Any list may stay empty.
struct ResourceTables {
  ResourceList<StringEntry> strings = {};
  ResourceList<const MenuTemplate*> menus = {};
  ResourceList<const AccelTableTemplate*> accelTables = {};
  ResourceList<const DialogTemplate*> dialogs = {};
  ResourceList<ImageResource> images = {};
  ResourceList<const HelpTableTemplate*> helpTables = {};
  ResourceList<const HelpSubtableTemplate*> helpSubtables = {};
};

// A resource set over static tables; the tables must outlive it. Lookups walk the tables,
// which are small; the first entry with an id wins.
class TableResourceSet : public ResourceSet {
 public:
  explicit TableResourceSet(const ResourceTables& tables) : tables_(tables) {}

  const ResourceTables& tables() const { return tables_; }

  const char* findString(ULONG id) const override;
  const MenuTemplate* findMenu(ULONG id) const override;
  const AccelTableTemplate* findAccelTable(ULONG id) const override;
  const DialogTemplate* findDialog(ULONG id) const override;
  const ImageResource* findImage(ULONG id) const override;
  const HelpTableTemplate* findHelpTable(ULONG id) const override;
  const HelpSubtableTemplate* findHelpSubtable(ULONG id) const override;

 private:
  ResourceTables tables_;
};
