// The standard dialogs through the class library, answered by the test automation: message
// boxes (title, text, buttons, icon, default button, answer), the file dialog (start name,
// title, OK text, the chosen name) and the font dialog (the chosen font into the IFont).
#include "platform/iclui/IFileDialog.h"
#include "platform/iclui/IFontDialog.h"
#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IMessageBox.h"
#include "platform/iclui/tests/window_fixture.h"

namespace {

class StandardDialogTest : public WindowTest {
 protected:
  // GoogleTest builds a new fixture for each test, so no window state carries over between tests.
  // As a member, the frame is built after the WindowTest base and destroyed before it.
  IFrameWindow owner{RES_FRAME, IFrameWindow::defaultStyle()};
};

TEST_F(StandardDialogTest, AMessageBoxShowsItsTitleTextAndStyleAndGivesTheAnswer) {
  IMessageBox box(&owner);
  box.setTitle("DIrovoro－v－");
  struct Case { ULONG answer; IMessageBox::Response response; };
  const Case cases[] = {{MBID_YES, IMessageBox::yes}, {MBID_NO, IMessageBox::no},
                        {MBID_CANCEL, IMessageBox::cancel}};
  for (const Case& c : cases) {
    // Empties the record of earlier rounds, so that the size of 1 and shown[0] below refer to this
    // round's box.
    pm::automation::clearShownModals();
    // The answer has to be in place before show, which returns only once the box has been
    // answered.
    pm::automation::answerMessageBox(c.answer);
    EXPECT_EQ(box.show("ファイルが存在します．上書きしますか？",
                       IMessageBox::yesNoCancelButton | IMessageBox::warningIcon |
                           IMessageBox::defButton3),
              c.response);
    auto shown = pm::automation::shownModals();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "DIrovoro－v－");
    EXPECT_EQ(shown[0].text, "ファイルが存在します．上書きしますか？");
    // Button set, icon and default button share one style word, so each is masked out and compared
    // separately. The default stays the third button in all rounds while the answer changes, which
    // shows that the response comes from the answer and not from the default.
    EXPECT_EQ(shown[0].style & MB_BUTTONMASK, (ULONG)MB_YESNOCANCEL);
    EXPECT_EQ(shown[0].style & MB_ICONMASK, (ULONG)MB_WARNING);
    EXPECT_EQ(shown[0].style & MB_DEFBUTTONMASK, (ULONG)MB_DEFBUTTON3);
    EXPECT_EQ(shown[0].owner, owner.handle());
  }
}

TEST_F(StandardDialogTest, ABoxWithoutOwnerOrTitle) {
  IMessageBox box(nullptr);
  pm::automation::answerMessageBox(MBID_OK);
  EXPECT_EQ(box.show("KAPOBBS.DLL が見つかりません", IMessageBox::okButton | IMessageBox::errorIcon),
            IMessageBox::ok);
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, "");
  EXPECT_EQ(shown[0].owner, 0u);
}

TEST_F(StandardDialogTest, TheFileDialogStartsWhereItIsToldAndGivesTheChosenName) {
  IFileDialog::Settings settings;
  settings.setFileName("logs/*.DOC").setTitle("ファイルへ保存").setOKButtonText("保  存");
  pm::automation::answerFileDialog("logs/N0101.DOC");
  // The constructor itself runs the dialog, so the answer is set before it and the object
  // afterwards only reports the outcome.
  IFileDialog chosen(nullptr, &owner, settings);
  EXPECT_TRUE(chosen.pressedOK());
  EXPECT_EQ(chosen.fileName(), "logs/N0101.DOC");
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "logs/*.DOC");
  EXPECT_EQ(shown[0].title, "ファイルへ保存");

  pm::automation::cancelFileDialog();
  IFileDialog cancelled(nullptr, &owner, settings);
  EXPECT_FALSE(cancelled.pressedOK());
  // A cancelled dialog gives an empty name, neither the start name from the settings nor the name
  // chosen before.
  EXPECT_EQ(cancelled.fileName(), "");
}

TEST_F(StandardDialogTest, TheFontDialogStartsFromAFontAndChangesItOnlyOnOK) {
  IFont font("IPAGothic", 10);
  IFontDialog::Settings settings;
  settings.setPreviewText("PM-QE-KAP pm-qe-kap 漢字");
  pm::automation::cancelFontDialog();
  // The dialog is a temporary: what remains after this line is the font, which the dialog takes as
  // its start value and writes back on OK.
  EXPECT_FALSE(IFontDialog(nullptr, &owner, font, settings).pressedOK());
  EXPECT_EQ(font.name(), "IPAGothic");
  EXPECT_EQ(font.pointSize(), 10u);

  pm::automation::answerFontDialog("IPAMincho", 14, FATTR_SEL_BOLD);
  EXPECT_TRUE(IFontDialog(nullptr, &owner, font, settings).pressedOK());
  EXPECT_EQ(font.name(), "IPAMincho");
  EXPECT_EQ(font.pointSize(), 14u);
  EXPECT_TRUE(font.isBold());
  EXPECT_FALSE(font.isItalic());
  // The answer above passes only the bold flag, so the vector property has to come from the
  // dialog's own handling of the font.
  EXPECT_TRUE(font.isVectorOnly());
  auto shown = pm::automation::shownModals();
  ASSERT_EQ(shown.size(), 2u);
  // The second dialog recorded the name it started from, which also confirms that the cancelled
  // first one left the font alone.
  EXPECT_EQ(shown[1].text, "IPAGothic");
}

TEST_F(StandardDialogTest, AFontGoesToAWindowAndComesBack) {
  IFont font("IPAGothic", 12);
  font.setBold().setItalic();
  owner.setFont(font);
  IFont back = owner.font();
  EXPECT_EQ(back.name(), "IPAGothic");
  EXPECT_EQ(back.pointSize(), 12u);
  EXPECT_TRUE(back.isBold());
  EXPECT_TRUE(back.isItalic());
  // The size stands before the first dot and the style after the last; the blank inside the face
  // name must survive.
  EXPECT_EQ(IFont::fromPresParamName("9.IPA Gothic.Italic").name(), "IPA Gothic");
  EXPECT_GT(back.avgCharWidth(), 0u);
  EXPECT_GT(back.maxCharHeight(), back.avgCharWidth());
  // The dialog font's metrics are those of the dialog units; twice the size, twice the metrics.
  IFont dialogFont;
  // A dialog unit is a quarter of the average character width and an eighth of the character
  // height, so 4 by 8 units map to exactly one character cell. The call converts the point in
  // place.
  POINTL units = {4, 8};
  WinMapDlgPoints(HWND_DESKTOP, &units, 1, TRUE);
  EXPECT_EQ(dialogFont.avgCharWidth(), (unsigned long)units.x);
  EXPECT_EQ(dialogFont.maxCharHeight(), (unsigned long)units.y);
  IFont twice(dialogFont.name(), dialogFont.pointSize() * 2);
  // Character widths are whole pixels, so doubling the point size may miss the doubled width by
  // one through rounding.
  EXPECT_NEAR((double)twice.avgCharWidth(), 2.0 * units.x, 1.0);
}

}  // namespace
