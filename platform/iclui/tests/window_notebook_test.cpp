// The notebook's tab size, colours and minimum size, and spin-button styles changed after the
// button was created.
#include <memory>

#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/INotebook.h"
#include "platform/iclui/ISpinButton.h"
#include "platform/iclui/tests/window_fixture.h"

namespace {

class NotebookTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    dialog = std::make_unique<IFrameWindow>(DLG_ALL);
    book = std::make_unique<INotebook>(ID_NOTEBOOK + 100, dialog.get(), dialog.get(),
                                       IRectangle(0, 0, 200, 150), INotebook::spiralBinding);
    page = new IFrameWindow(DLG_PAGE, book.get(), book.get());
    page->setAutoDeleteObject();
    book->insertPageInfo(INotebook::PageSettings().setTabText("整形"), page);
  }
  std::unique_ptr<IFrameWindow> dialog;
  std::unique_ptr<INotebook> book;
  IFrameWindow* page = nullptr;
};

TEST_F(NotebookTest, MinimumSizeHoldsThePageAndTheMajorTabs) {
  ISize pageSize = page->size();
  ASSERT_GT(pageSize.width(), 0);
  book->setMajorTabSize(ISize(84, 19));
  ISize narrow = book->calcMinimumSize();
  // The tabs stand on the right: all the width they take is beside the page.
  EXPECT_GE(narrow.width(), pageSize.width() + 84);
  EXPECT_GE(narrow.height(), pageSize.height());
  book->setMajorTabSize(ISize(200, 19));
  ISize wide = book->calcMinimumSize();
  EXPECT_EQ(wide.width() - narrow.width(), 200 - 84);
  EXPECT_EQ(wide.height(), narrow.height());

  // From the notebook's rectangle back to its page area.
  RECTL r = {0, 0, wide.width(), wide.height()};
  ASSERT_TRUE(book->sendEvent(BKM_CALCPAGERECT, &r, (unsigned long)TRUE).asUnsignedLong());
  EXPECT_EQ(r.xRight - r.xLeft, pageSize.width());
  EXPECT_EQ(r.yTop - r.yBottom, pageSize.height());
}

TEST_F(NotebookTest, ManyTabsMakeTheNotebookTallerThanItsPage) {
  book->setMajorTabSize(ISize(84, 40));
  for (int i = 0; i < 9; ++i) {
    auto* more = new IFrameWindow(DLG_PAGE, book.get(), book.get());
    more->setAutoDeleteObject();
    book->insertPageInfo(INotebook::PageSettings().setTabText("頁"), more);
  }
  EXPECT_GE(book->calcMinimumSize().height(), 10 * 40);
}

TEST_F(NotebookTest, ColoursAreTheNotebooksOwn) {
  // Handled by the notebook itself, so setColor does not fall back to the window's colour.
  IColor before = book->backgroundColor();
  book->setColor(INotebook::pageBackground, IColor(IColor::paleGray));
  book->setColor(INotebook::majorTabBackground, IColor(IColor::paleGray));
  EXPECT_EQ(book->backgroundColor(), before);
  EXPECT_TRUE(book->sendEvent(BKM_SETNOTEBOOKCOLORS, 0xCCCCCCUL,
                              (unsigned long)BKA_BACKGROUNDMAJORCOLOR).asUnsignedLong());
  EXPECT_FALSE(book->sendEvent(BKM_SETNOTEBOOKCOLORS, 0xCCCCCCUL, 99UL).asUnsignedLong());
}

TEST_F(NotebookTest, SpinButtonStylesApplyAfterCreation) {
  ISpinButton spin(ID_SPIN, dialog.get());  // created read-only, right-aligned
  spin.setRange(0, 16);
  spin.spinTo(5);
  EXPECT_FALSE(spin.isWriteable());
  EXPECT_EQ(spin.alignment(), ISpinButton::right);
  dialog->show();
  spin.setFocus();
  pump();
  // Styles changed while the dialog was hidden leave the button shown with it.
  EXPECT_TRUE(spin.isVisible());
  // Read-only refuses typing, but the arrows still spin.
  pm::automation::typeText(spin.handle(), u"9");
  pm::automation::pressKey(spin.handle(), VK_UP, KC_VIRTUALKEY);
  pump();
  EXPECT_EQ(spin.value(), 6);
  EXPECT_EQ(spin.text(), "6");

  spin.enableDataUpdate();
  EXPECT_TRUE(spin.isWriteable());
  pm::automation::pressKey(spin.handle(), VK_BACKSPACE, KC_VIRTUALKEY);
  pm::automation::typeText(spin.handle(), u"12");
  pump();
  EXPECT_EQ(spin.text(), "12");

  spin.enableFastSpin();
  EXPECT_TRUE(spin.isFastSpinEnabled());
  spin.enableFastSpin(false);
  EXPECT_FALSE(spin.isFastSpinEnabled());
  spin.setAlignment(ISpinButton::center);
  EXPECT_EQ(spin.alignment(), ISpinButton::center);
  spin.enableNumericOnly(false);
  EXPECT_FALSE(spin.isNumericOnly());
  spin.enableNumericOnly();
  EXPECT_TRUE(spin.isNumericOnly());
}

}  // namespace
