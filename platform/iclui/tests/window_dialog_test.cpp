// A dialog with every control kind loads from its template and is filled and read through the
// class library's control classes.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/iclui/ICheckBox.h"
#include "platform/iclui/IComboBox.h"
#include "platform/iclui/IEntryField.h"
#include "platform/iclui/IException.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IGraphicPushButton.h"
#include "platform/iclui/IListBox.h"
#include "platform/iclui/IMultiLineEdit.h"
#include "platform/iclui/INotebook.h"
#include "platform/iclui/IProgressIndicator.h"
#include "platform/iclui/IRadioButton.h"
#include "platform/iclui/ISpinButton.h"
#include "platform/iclui/IStaticText.h"
#include "platform/iclui/tests/window_fixture.h"

namespace {

// Gives each test a fresh dialog. It is made after the base set-up and, as a member of the derived
// class, destroyed before the base's resource registration, so the template and its resources stay
// available for the dialog's whole life.
class DialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    dialog = std::make_unique<IFrameWindow>(DLG_ALL);
  }
  std::unique_ptr<IFrameWindow> dialog;
};

TEST_F(DialogTest, LoadsFromItsTemplate) {
  EXPECT_TRUE(dialog->isDialog());
  EXPECT_TRUE(dialog->isValid());
  EXPECT_EQ(dialog->text(), "全部のコントロール");
  IStaticText label(ID_TEXT, dialog.get());
  EXPECT_EQ(label.text(), "ラベル");
  // No control of the dialog has this id. Wrapping it must raise at construction instead of
  // leaving an object without a window.
  EXPECT_THROW(IStaticText(4711, dialog.get()), IAccessError);
}

TEST_F(DialogTest, StaticTextTakesTextAndColours) {
  IStaticText label(ID_TEXT, dialog.get());
  label.setText("値：１２３");
  label.setColor(IStaticText::background, IColor(255, 255, 196));
  // Set through the named colour but compared below with 255, 0, 0, so this also pins down the
  // value of the name.
  label.setColor(IStaticText::foreground, IColor(IColor::red));
  EXPECT_EQ(label.text(), "値：１２３");
  EXPECT_EQ(label.color(IStaticText::background), IColor(255, 255, 196));
  EXPECT_EQ(label.color(IStaticText::foreground), IColor(255, 0, 0));
}

TEST_F(DialogTest, EntryFieldTextLimitAndReadOnly) {
  IEntryField entry(ID_ENTRY, dialog.get());
  entry.setText("D:\\LOG\\");
  EXPECT_EQ(entry.text(), "D:\\LOG\\");
  EXPECT_TRUE(entry.isWriteable());
  entry.disableDataUpdate();
  EXPECT_FALSE(entry.isWriteable());
  // Read-only stops the user's typing, not the program: removeAll still empties the field.
  entry.removeAll();
  EXPECT_EQ(entry.text(), "");
}

TEST_F(DialogTest, ListBoxKeepsOrderSortsAndSelects) {
  IListBox list(ID_LIST, dialog.get());
  EXPECT_EQ(list.count(), 0u);
  EXPECT_EQ(list.selection(), IListBox::notFound);
  list.addAsLast("NIFTY");
  list.addAsLast("PCVAN");
  // GENIE sorts before NIFTY, so it goes in at index 0 and the two earlier items move to 1 and 2.
  // The result is the index of the new item.
  EXPECT_EQ(list.add(IListBox::sortAscending, "GENIE"), 0u);
  ASSERT_EQ(list.count(), 3u);
  EXPECT_EQ(list.itemText(0), "GENIE");
  EXPECT_EQ(list.itemText(2), "PCVAN");
  // Indexes run from 0 to count - 1, so with three items 3 is the first invalid one.
  EXPECT_THROW(list.itemText(3), IInvalidParameter);
  list.select(1);
  EXPECT_EQ(list.selection(), 1);
  EXPECT_TRUE(list.isSelected(1));
  EXPECT_FALSE(list.isSelected(0));
  // The items and the painted view are separate, so the selection and its text are checked in the
  // view as well.
  EXPECT_EQ(pm::automation::listViewSelection(list.handle()), 1);
  EXPECT_EQ(pm::automation::listViewText(list.handle(), 1), "NIFTY");
  EXPECT_EQ(list.locateText("PCVAN"), 2);
  list.removeAll();
  EXPECT_EQ(list.count(), 0u);
  // Emptying the list must also drop the selection of item 1, or a caller would go on to read an
  // item that is gone.
  EXPECT_EQ(list.selection(), IListBox::notFound);
}

TEST_F(DialogTest, ComboBoxesHoldAListAndAnEntry) {
  IComboBox dropDown(ID_DROPDOWN, dialog.get());
  for (const char* name : {"NIFTY", "PCVAN", "GENIE", "PEOPLE"}) dropDown.addAsLast(name);
  // The entry's text need not be one of the items, and setting it adds none: the count stays 4.
  dropDown.setText("自由な名前");
  EXPECT_EQ(dropDown.count(), 4u);
  EXPECT_EQ(dropDown.itemText(3), "PEOPLE");
  EXPECT_EQ(dropDown.text(), "自由な名前");

  // A list box object over a combination box uses its list.
  IListBox sortList(ID_DROPLIST, dialog.get());
  sortList.addAsLast("None");
  sortList.addAsLast("Message No.");
  sortList.addAsLast("Ref.");
  sortList.select(2);
  EXPECT_EQ(sortList.selection(), 2);
  // The selection is passed straight on as an index, so both must count from 0.
  EXPECT_EQ(sortList.itemText(sortList.selection()), "Ref.");
}

TEST_F(DialogTest, MultiLineEditCountsLinesAndBytes) {
  IMultiLineEdit mle(ID_MLE, dialog.get());
  struct Case { const char* text; unsigned long lines; unsigned long bytes; };
  const Case cases[] = {
      {"", 0, 0},
      {"abc", 1, 3},
      {"abc\r\n", 1, 4},        // a final line break adds no line
      {"ab\r\ncd", 2, 5},
      {"漢字\r\n\r\nx", 3, 7},  // a double-byte character counts two bytes, a line break one
  };
  // Traced for the last case: two double-byte characters give 4, two line breaks 2 and the x 1, 7
  // bytes in all. The empty line between the breaks counts, which makes three lines.
  for (const Case& c : cases) {
    mle.setText(c.text);
    EXPECT_EQ(mle.numberOfLines(), c.lines) << c.text;
    EXPECT_EQ(mle.textLength(), c.bytes) << c.text;
  }
}

TEST_F(DialogTest, MultiLineEditEditsAtTheCursorAndKeepsItsChangedFlag) {
  IMultiLineEdit mle(ID_MLE, dialog.get());
  mle.setText("line0\r\nline1\r\n");
  // Clears the flag after the text is set, so that the true value further down can come only from
  // add.
  mle.resetChangedFlag();
  EXPECT_FALSE(mle.isChanged());

  // Lines count from 0. This puts the cursor at the start of "line1", so the added line lands
  // between the two existing ones.
  mle.setCursorLinePosition(1);
  EXPECT_EQ(mle.cursorLinePosition(), 1u);
  mle.add("＞quote\r\n");
  EXPECT_EQ(mle.text(), "line0\r\n＞quote\r\nline1\r\n");
  EXPECT_TRUE(mle.isChanged());

  // The end of the range is exclusive: 0 to 5 covers the five characters of "line0" and leaves its
  // line break, which is why the text then begins with an empty line.
  mle.selectRange(0, 5);
  EXPECT_TRUE(mle.hasSelectedText());
  EXPECT_EQ(mle.selectedText(), "line0");
  mle.discard();
  EXPECT_EQ(mle.text(), "\r\n＞quote\r\nline1\r\n");
  EXPECT_FALSE(mle.hasSelectedText());
  mle.discard();  // nothing selected: nothing happens
  EXPECT_EQ(mle.text(), "\r\n＞quote\r\nline1\r\n");

  // The last edit was at the start of the text, yet addAsLast appends after the final line break,
  // wherever the cursor is.
  mle.addAsLast("end");
  EXPECT_EQ(mle.text(), "\r\n＞quote\r\nline1\r\nend");
  mle.setTop(1);
  EXPECT_EQ(mle.top(), 1u);
  mle.disableDataUpdate();
  EXPECT_FALSE(mle.isWriteable());
}

TEST_F(DialogTest, MultiLineEditCopiesAndPastesThroughTheClipboard) {
  IMultiLineEdit mle(ID_MLE, dialog.get());
  mle.setText("コピー元");
  mle.selectAll();
  mle.copy();
  EXPECT_TRUE(mle.clipboardHasTextFormat());
  // Moves the cursor behind the text, which also ends the selection, so that paste appends a copy
  // instead of replacing what was selected.
  mle.setCursorPosition(mle.textLength());
  mle.paste();
  EXPECT_EQ(mle.text(), "コピー元コピー元");
  // Positions count bytes: 0 to 6 covers the first three double-byte characters, and the fourth
  // stays in front of the pasted copy.
  mle.selectRange(0, 6);
  mle.cut();
  EXPECT_EQ(mle.text(), "元コピー元");
}

TEST_F(DialogTest, MultiLineEditImportsAFile) {
  IMultiLineEdit mle(ID_MLE, dialog.get());
  std::string path = ::testing::TempDir() + "window_import.txt";
  struct Case { std::string bytes; const char* shown; unsigned long taken; };
  // The count taken is in file bytes, where a line break is two: 4 + 2 + 4 + 2 = 12 for the first
  // case. This differs from textLength, which counts a line break as one.
  const Case cases[] = {
      {"返答\r\n本文\r\n", "返答\r\n本文\r\n", 12},
      {"abc\x1A", "abc", 3},  // the end-of-file mark is left out
      {"abc", "abc", 3},      // and nothing else is
  };
  for (const Case& c : cases) {
    // Binary mode writes the bytes as they stand; text mode could turn each line feed into a
    // second CR LF pair and spoil the counts.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(c.bytes.data(), 1, c.bytes.size(), f);
    std::fclose(f);
    // Starts each case from an empty field, so the text compared is that of this file alone.
    mle.removeAll();
    EXPECT_EQ(mle.importFromFile(path.c_str()), c.taken);
    EXPECT_EQ(mle.text(), c.shown);
  }
  std::remove(path.c_str());
  // The file has just been removed, so a path that cannot be opened must raise and not count as an
  // empty import.
  EXPECT_THROW(mle.importFromFile(path.c_str()), IAccessError);
}

TEST_F(DialogTest, SpinButtonStaysInItsRange) {
  ISpinButton spin(ID_SPIN, dialog.get());
  spin.setRange(32, 128);
  spin.enableFastSpin();
  EXPECT_TRUE(spin.isFastSpinEnabled());
  EXPECT_EQ(spin.lowerLimit(), 32);
  EXPECT_EQ(spin.upperLimit(), 128);
  // A value inside 32 to 128 is taken. The 200 that follows is not clamped to 128; the earlier 64
  // stays.
  spin.spinTo(64);
  EXPECT_EQ(spin.value(), 64);
  spin.spinTo(200);  // outside: refused
  EXPECT_EQ(spin.value(), 64);
}

TEST_F(DialogTest, ProgressIndicatorMovesItsArmAndLabelsTicks) {
  IProgressIndicator indicator(ID_SLIDER, dialog.get());
  indicator.setTickText(0, "0%");
  indicator.setTickText(50, "50%");
  indicator.setTickText(99, "100%");
  EXPECT_EQ(indicator.tickText(99), "100%");
  // Covers both end ticks, neighbours, a long jump and, with the second 99, a move to the tick
  // where the arm already is.
  for (unsigned long tick : {0ul, 1ul, 50ul, 99ul, 99ul}) {
    indicator.moveArmToTick(tick);
    EXPECT_EQ(indicator.armTickOffset(), tick);
  }
  // The texts of the end ticks stay whole inside the indicator: nothing is drawn in its two
  // outermost columns on either side.
  dialog->show();
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(pm::automation::grabPixels(indicator.handle(), pixels, width, height));
  ASSERT_GT(width, 8);
  // Text is recognised by its dark pixels. The total guards the edge check: an indicator that
  // painted nothing would have clean edges too.
  int dark = 0, darkAtEdges = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint32_t p = pixels[y * width + x];
      // A pixel is dark only if red, green and blue are all below 0x80; one brighter channel is
      // enough to skip it.
      if (((p >> 16) & 0xff) >= 0x80 || ((p >> 8) & 0xff) >= 0x80 || (p & 0xff) >= 0x80) continue;
      ++dark;
      // For a width of 200 these are columns 0, 1, 198 and 199.
      if (x < 2 || x >= width - 2) ++darkAtEdges;
    }
  EXPECT_GT(dark, 0);
  EXPECT_EQ(darkAtEdges, 0);
}

TEST_F(DialogTest, RadioButtonsOfAGroupAndACheckBox) {
  IRadioButton fixed(ID_RADIO1, dialog.get()), ask(ID_RADIO2, dialog.get()),
      automatic(ID_RADIO3, dialog.get());
  automatic.select();
  EXPECT_TRUE(automatic.isSelected());
  // No call deselects the automatic button: selecting another one of the group must do that.
  fixed.select();
  EXPECT_TRUE(fixed.isSelected());
  EXPECT_FALSE(automatic.isSelected());
  EXPECT_FALSE(ask.isSelected());
  // The index counts within the group from 0, and any button of the group can be asked for it.
  EXPECT_EQ(fixed.selectedIndex(), 0);

  ICheckBox merge(ID_CHECK, dialog.get());
  EXPECT_FALSE(merge.isSelected());
  merge.select();
  EXPECT_TRUE(merge.isSelected());
  merge.deselect();
  EXPECT_FALSE(merge.isSelected());
}

TEST_F(DialogTest, GraphicPushButtonTakesNoFocusWhenClicked) {
  IGraphicPushButton button(ID_GRAPHIC, dialog.get());
  EXPECT_TRUE(button.isNoPointerFocus());
  button.disableNoPointerFocus();
  EXPECT_FALSE(button.isNoPointerFocus());
  button.enableNoPointerFocus();
  EXPECT_TRUE(button.isNoPointerFocus());
}

TEST_F(DialogTest, NotebookHoldsPagesBehindTabs) {
  // The notebook is made by the program, with the dialog as both parent and owner, while the other
  // controls come from the template.
  INotebook book(ID_NOTEBOOK, dialog.get(), dialog.get(), IRectangle(0, 0, 200, 150),
                 INotebook::defaultStyle() | INotebook::spiralBinding);
  auto* first = new IFrameWindow(DLG_PAGE, &book, &book);
  auto* second = new IFrameWindow(DLG_PAGE, &book, &book);
  // The pages are created with new and never deleted here. This setting ties each object's life to
  // its window, so the pages go when their windows are destroyed.
  first->setAutoDeleteObject();
  second->setAutoDeleteObject();
  INotebook::PageSettings settings(INotebook::PageSettings::majorTab);
  settings.setTabText("整形");
  unsigned long page1 = book.insertPageInfo(settings, first);
  // Default settings carry no tab text, so this page gets its text afterwards through the id that
  // the insertion returned.
  unsigned long page2 = book.addLastPage(INotebook::PageSettings(), second);
  book.setTabText(page2, "署名他");
  EXPECT_EQ(book.totalPages(), 2u);
  EXPECT_EQ(book.firstPage(), page1);
  EXPECT_EQ(book.nextPage(page1), page2);
  EXPECT_EQ(book.tabText(page1), "整形");
  EXPECT_EQ(book.tabText(page2), "署名他");
  EXPECT_EQ(book.pageWindow(page2), second);
  book.setColor(INotebook::pageBackground, IColor(IColor::paleGray));
  book.setColor(INotebook::majorTabBackground, IColor(IColor::paleGray));
  book.setMajorTabSize(ISize(84, 19));
  ISize minimum = book.calcMinimumSize();
  // The smallest notebook size must still hold a whole page, so neither dimension may be below the
  // page window's.
  EXPECT_GE(minimum.width(), second->size().width());
  EXPECT_GE(minimum.height(), second->size().height());
}

}  // namespace

namespace {

TEST_F(DialogTest, RendersFilledWithJapaneseTextsToAPicture) {
  // Each temporary object wraps one of the dialog's own controls for a single call.
  IStaticText(ID_TEXT, dialog.get()).setText("表題：テスト");
  IEntryField(ID_ENTRY, dialog.get()).setText("日本語の入力");
  IMultiLineEdit(ID_MLE, dialog.get()).setText("一行目\r\n二行目の文章です。");
  IListBox list(ID_LIST, dialog.get());
  for (const char* title : {"1 : 会議室", "2 : 掲示板", "3 : メール"}) list.addAsLast(title);
  list.select(1);
  IProgressIndicator(ID_SLIDER, dialog.get()).moveArmToTick(50);
  dialog->show();
  // Lets the posted paint messages be handled before the picture is taken.
  pump(50);
  std::string path = ::testing::TempDir() + "window_dialog.png";
  // Removes a picture left by an earlier run, so the file opened below must come from this one.
  std::remove(path.c_str());
  ASSERT_TRUE(pm::automation::grabToPng(dialog->handle(), path.c_str()));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_TRUE(f);
  unsigned char signature[8] = {};
  EXPECT_EQ(std::fread(signature, 1, 8, f), 8u);
  std::fclose(f);
  // A PNG file has these three letters at bytes 1 to 3 of its signature. The test checks that a
  // picture was written, not what it shows.
  EXPECT_EQ(signature[1], 'P');
  EXPECT_EQ(signature[2], 'N');
  EXPECT_EQ(signature[3], 'G');
}

}  // namespace

#include "platform/iclui/IFocusHandler.h"
#include "platform/iclui/ISelectHandler.h"

namespace {

// Records the selection and focus notifications of a dialog's controls as "kind:id".
class Notifications : public ISelectHandler, public IFocusHandler {
 public:
  std::vector<std::string> seen;

 protected:
  bool selected(IControlEvent& e) override { return note("selected", e); }
  bool enter(IControlEvent& e) override { return note("enter", e); }
  bool gotFocus(IControlEvent& e) override { return note("got", e); }
  bool lostFocus(IControlEvent& e) override { return note("lost", e); }

 private:
  bool note(const char* kind, IControlEvent& e) {
    seen.push_back(std::string(kind) + ":" + std::to_string(e.controlId()));
    // False marks the event as not handled, so recording it does not keep it from further
    // processing.
    return false;
  }
};

TEST_F(DialogTest, SelectionsEnterAndFocusChangesReachTheDialogsHandlers) {
  IListBox list(ID_LIST, dialog.get());
  IEntryField entry(ID_ENTRY, dialog.get());
  list.addAsLast("ヘッダ1");
  list.addAsLast("ヘッダ2");
  Notifications notes;
  // Both base classes have a handleEventsFor, so each call names its class; one call would
  // register just one kind of handler.
  notes.ISelectHandler::handleEventsFor(dialog.get());
  notes.IFocusHandler::handleEventsFor(dialog.get());
  dialog->show();
  pump();

  list.select(1);  // by the program
  // Compares the whole record: a selection made by the program must notify, and exactly once.
  EXPECT_EQ(notes.seen, std::vector<std::string>{"selected:5004"});
  EXPECT_EQ(pm::automation::listViewSelection(list.handle()), 1);
  EXPECT_EQ(pm::automation::listViewText(list.handle(), 1), "ヘッダ2");
  // An event built by hand, with the control's id and the notification code packed in one
  // parameter and its handle in the other, must lead back to this very list object, not to a new
  // wrapper.
  EXPECT_EQ(IControlEvent(IEvent(dialog.get(), dialog->handle(), WM_CONTROL,
                                 MPFROM2SHORT(ID_LIST, LN_SELECT), MPFROMHWND(list.handle())))
                .controlWindow(),
            &list);

  notes.seen.clear();
  ASSERT_TRUE(pm::automation::doubleClick(list.handle(), 5, list.size().height() - 6, 1));
  // Input is handled through the message queue, so the result is waited for. The record is
  // searched and not compared whole, since a double click can also report selections and focus
  // changes.
  EXPECT_TRUE(waitFor([&] {
    for (const std::string& s : notes.seen)
      if (s == "enter:5004") return true;
    return false;
  }));

  // Without clearing, an entry from an earlier step could satisfy the next wait.
  notes.seen.clear();
  ASSERT_TRUE(pm::automation::click(WinWindowFromID(dialog->handle(), ID_RADIO2)));
  EXPECT_TRUE(waitFor([&] {
    for (const std::string& s : notes.seen)
      if (s == "selected:5011") return true;
    return false;
  }));

  // The entry field must have the focus before it can lose it. The messages of this preparation
  // are run and their records dropped, so that what is seen next comes from the move to the list.
  entry.setFocus();
  pump();
  notes.seen.clear();
  list.setFocus();
  EXPECT_TRUE(waitFor([&] {
    for (const std::string& s : notes.seen)
      if (s == "lost:5002") return true;
    return false;
  }));
}

}  // namespace
