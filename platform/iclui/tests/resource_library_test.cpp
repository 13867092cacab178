/*
 * Looks up texts and accelerator tables in a small resource set registered under a module number,
 * and checks the exceptions raised when a lookup fails. The fixture registers the set as module
 * 77, and each library object finds its tables through that number. Accelerator tables take a
 * second step, through a loader function that is shared by all library objects, so the test that
 * swaps it puts the earlier one back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/iclui/IException.h"
#include "platform/iclui/IResourceLibrary.h"
#include "platform/pm/resourceregistry.h"

namespace {

// An ordinary text, an empty one that must load as length 0 and not as a missing id, and one with
// bytes above 7F that must come back unchanged.
const StringEntry strings[] = {{1, "first"}, {2, ""}, {3, "\x95\x5C\x91\xE8"}};
const AccelEntry keys[] = {{AF_VIRTUALKEY, VK_F2, 514}};
const AccelTableTemplate table = {10, 932, of(keys)};
const AccelTableTemplate* const tables[] = {&table};
const TableResourceSet testSet(ResourceTables{of(strings), {}, of(tables)});

const ULONG testModule = 77;

class ResourceLibraryTest : public ::testing::Test {
 protected:
  // Declared before the library, so the set is registered before the library exists and goes after
  // it.
  ScopedResourceSet registration{testModule, &testSet};
  IResourceLibrary library{testModule};
};

TEST_F(ResourceLibraryTest, LoadTextGivesTheTableText) {
  EXPECT_EQ(library.loadText(1), "first");
  EXPECT_EQ(library.loadText(2).length(), 0u);
  EXPECT_EQ(library.loadText(3), "\x95\x5C\x91\xE8");
}

TEST_F(ResourceLibraryTest, UnknownIdRaisesAccessErrorWithLocation) {
  try {
    library.loadText(4);
    FAIL() << "no exception";
  } catch (IAccessError& exc) {
    EXPECT_STREQ(exc.name(), "IAccessError");
    EXPECT_EQ(exc.errorId(), 4u);
    ASSERT_GE(exc.locationCount(), 1u);
    EXPECT_NE(std::strstr(exc.locationAtIndex(0)->fileName(), "IResourceLibrary.cpp"), nullptr);
    EXPECT_NE(std::string(exc.text()).find("4"), std::string::npos);
  }
  // Id 1 exists in module 77, so this failure can come only from the unregistered module 78.
  EXPECT_THROW(IResourceLibrary(testModule + 1).loadText(1), IAccessError);
}

// The program's library is module 0, whatever set the program registered there.
TEST(ResourceLibrary, ProgramLibraryReadsModuleZero) {
  IResourceLibrary program;
  EXPECT_EQ(program.handle(), 0u);
  EXPECT_THROW(program.loadText(1), IAccessError);  // nothing registered yet
  // The same library object now succeeds, so the registry is searched at each call and not when
  // the object is made.
  ScopedResourceSet registration{0, &testSet};
  EXPECT_EQ(program.loadText(1), "first");
  EXPECT_THROW(program.loadText(408), IAccessError);
}

unsigned long lastModule = 0, lastId = 0;
unsigned long fakeLoader(unsigned long module, unsigned long id) {
  lastModule = module;
  lastId = id;
  // Zero stands for failure, so just table 10 gets a handle.
  return id == 10 ? 0x1234 : 0;
}
unsigned long failingLoader(unsigned long, unsigned long) { return 0; }

TEST_F(ResourceLibraryTest, AccelTableGoesThroughTheWindowLayersLoader) {
  // With no loader installed, even an existing table raises IInvalidRequest. The returned loader
  // is put back at the end.
  IResourceLibrary::AccelTableLoader before = IResourceLibrary::setAccelTableLoader(nullptr);
  EXPECT_THROW(library.loadAccelTable(10), IInvalidRequest);

  IResourceLibrary::setAccelTableLoader(fakeLoader);
  IAccelTblHandle handle = library.loadAccelTable(10);
  EXPECT_EQ(handle.asUnsigned(), 0x1234u);
  EXPECT_EQ(lastModule, testModule);
  EXPECT_EQ(lastId, 10u);
  EXPECT_EQ(library.accelTableTemplate(10).entries[0].command, 514u);

  // A table that does not exist never reaches the loader.
  lastId = 0;
  EXPECT_THROW(library.loadAccelTable(11), IAccessError);
  EXPECT_EQ(lastId, 0u);

  IResourceLibrary::setAccelTableLoader(failingLoader);
  // Table 10 is found, but the loader's zero becomes an IAccessError instead of an empty handle.
  EXPECT_THROW(library.loadAccelTable(10), IAccessError);
  IResourceLibrary::setAccelTableLoader(before);
}

}  // namespace
