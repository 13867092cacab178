/*
 * Builds a small resource set from constant tables and checks that the registry hands it out under
 * a module number. One test nests scoped registrations and sees each restore, at the end of its
 * block, what was registered before. The other reads strings, dialogs and images through the
 * ResourceSet interface, and expects null for ids that are absent. The registry is shared, so both
 * tests leave the module numbers they used empty again.
 */
#include "platform/pm/resourceregistry.h"

#include <gtest/gtest.h>

namespace {

// A small set of the kind the platform's tests register.
const StringEntry testStrings[] = {{1, "one"}, {2, "\x82\xA0"}};
const ControlTemplate testControls[] = {
    {ControlClass::Button, 1, "OK", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_DEFAULT, 4, 4, 40, 14},
    {ControlClass::Static, 10, "label", WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER, 4, 30, 60, 8},
};
const DialogTemplate testDialog = {100, "Test", FCF_TITLEBAR | FCF_DLGBORDER, WS_VISIBLE,
                                   10, 10, 120, 60, of(testControls)};
const DialogTemplate* const testDialogs[] = {&testDialog};
const PaletteEntry testPalette[] = {{'#', 0xFF000000u}, {'.', 0xFFFFFFFFu}};
// One character for each pixel, looked up in the palette: 2 by 2 needs four, here the rows "#."
// and ".#".
const ImageResource testImages[] = {{200, ImageKind::Bitmap, 2, 2, "#..#", of(testPalette)}};
const TableResourceSet testSet(ResourceTables{of(testStrings), {}, {}, of(testDialogs), of(testImages)});

TEST(ResourceRegistry, ScopedSetsAreRegisteredAndPutBack) {
  const TableResourceSet programSet(ResourceTables{});
  EXPECT_EQ(resourceSet(0), nullptr);  // until the program registers its own
  ScopedResourceSet program(0, &programSet);
  EXPECT_EQ(resourceSet(42), nullptr);
  {
    ScopedResourceSet scoped(0, &testSet);
    EXPECT_EQ(resourceSet(0), &testSet);
    EXPECT_STREQ(resourceSet(0)->findString(1), "one");
    {
      ScopedResourceSet inner(42, &testSet);
      EXPECT_EQ(resourceSet(42), &testSet);
    }
    EXPECT_EQ(resourceSet(42), nullptr);
  }
  EXPECT_EQ(resourceSet(0), &programSet);
  // Registering returns the set it replaces: null the first time, then testSet when null is
  // registered to empty the place.
  EXPECT_EQ(registerResourceSet(5, &testSet), nullptr);
  EXPECT_EQ(registerResourceSet(5, nullptr), &testSet);
  EXPECT_EQ(resourceSet(5), nullptr);
}

TEST(ResourceRegistry, LookupThroughTheInterface) {
  ScopedResourceSet scoped(3, &testSet);
  const ResourceSet* res = resourceSet(3);
  ASSERT_NE(res, nullptr);
  EXPECT_STREQ(res->findString(2), "\x82\xA0");
  EXPECT_EQ(res->findString(3), nullptr);
  const DialogTemplate* dlg = res->findDialog(100);
  ASSERT_NE(dlg, nullptr);
  ASSERT_EQ(dlg->controls.count, 2u);
  EXPECT_EQ(dlg->controls[0].controlClass, ControlClass::Button);
  EXPECT_EQ(dlg->controls[0].style & BS_DEFAULT, BS_DEFAULT);
  EXPECT_EQ(dlg->controls[1].slider, nullptr);
  // testDialog gives no code page, so this is the default of the template.
  EXPECT_EQ(dlg->codePage, 932u);
  EXPECT_EQ(res->findDialog(101), nullptr);
  const ImageResource* image = res->findImage(200);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->palette.count, 2u);
  EXPECT_EQ(res->findMenu(100), nullptr);
  EXPECT_EQ(res->findAccelTable(100), nullptr);
  EXPECT_EQ(res->findHelpTable(100), nullptr);
  EXPECT_EQ(res->findHelpSubtable(100), nullptr);
}

}  // namespace
