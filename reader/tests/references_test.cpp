// The program-wide references and the texts of the two failure boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/iclui/IException.h"
#include "reader/References.h"
#include "resources/commands.h"

namespace {

std::string stringOf(const IString& text) { return std::string(text, text.length()); }

// Copies of what a box said, since the presenter gets the box only by reference.
struct Shown {
  IWindow* owner;
  std::string title;
  std::string text;
};
// recordBox is a free function without access to the fixture, so the record is global and SetUp
// empties it before each test.
std::vector<Shown> shown;

void recordBox(IWindow* owner, const FailureBox& box) {
  shown.push_back(Shown{owner, stringOf(box.title), stringOf(box.text)});
}

// Installs the recorder for one test and puts the previous presenter back.
class FailureBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shown.clear();
    previous_ = setFailureBoxPresenter(recordBox);
  }
  void TearDown() override { setFailureBoxPresenter(previous_); }
  FailureBoxPresenter previous_ = nullptr;
};

// Holds only while no other test in the same program leaves one of these pointers set.
TEST(ReferencesTest, AllNullUntilTheirObjectsExist) {
  EXPECT_EQ(splashWindow, nullptr);
  EXPECT_EQ(appSettings, nullptr);
  EXPECT_EQ(logDocument, nullptr);
  EXPECT_EQ(bbsProfile, nullptr);
  EXPECT_EQ(mainWindow, nullptr);
  EXPECT_EQ(messageWindow, nullptr);
  EXPECT_EQ(replyWindow, nullptr);
  EXPECT_EQ(printPreviewWindow, nullptr);
  EXPECT_EQ(helpWindow, nullptr);
}

TEST(ReferencesTest, ResourceLibraryReadsTheProgramsStrings) {
  EXPECT_EQ(resourceLibrary.handle(), 0u);
  EXPECT_EQ(stringOf(resourceLibrary.loadText(IDS_APP_TITLE)), "DIrovoro－v－");
}

TEST_F(FailureBoxTest, ExceptionBoxNamesClassThrowPlaceAndWhatWentWrong) {
  unsigned long line = 0;
  try {
    // Gives the number of the throwing line only while the throw directly follows this line.
    line = __LINE__ + 1;
    ITHROW(IAccessError("profile damaged"));
  } catch (IException& exc) {
    showException(exc);
  }
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, nullptr);
  EXPECT_EQ(shown[0].title, "KAPO");
  const std::string& text = shown[0].text;
  // The class name follows the Japanese sentence with no separator, and the place shows the file
  // name without its directory.
  const std::string head = "エラーが発生しました" "IAccessError\r\n場所:references_test.cpp : ";
  EXPECT_EQ(text.substr(0, head.size()), head);
  // The function name is only searched for, because GoogleTest builds a longer name around the
  // test's own.
  EXPECT_NE(text.find("ExceptionBoxNamesClassThrowPlaceAndWhatWentWrong"), std::string::npos) << text;
  const std::string tail = " : " + std::to_string(line) + "\r\nprofile damaged";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(FailureBoxTest, ExceptionWithoutPlaceGivesNoPlaceLine) {
  // Made directly and not thrown through ITHROW, so it carries no place and the box goes from the
  // class name straight to the text.
  IOutOfMemory exc;
  showException(exc);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "エラーが発生しましたIOutOfMemory\r\nメモリーが足りません");
}

TEST_F(FailureBoxTest, ErrorBoxKeepsItsOwnerAndText) {
  IWindow* owner = reinterpret_cast<IWindow*>(0x1000);  // passed through, never used here
  showError(owner, "セマフォを作成できません: documentMutex");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].owner, owner);
  EXPECT_EQ(shown[0].title, "KAPO - Error");
  EXPECT_EQ(shown[0].text, "セマフォを作成できません: documentMutex");
}

// Uses TEST and not the fixture, so no recorder is installed.
TEST(FailureBoxWithoutPresenterTest, ShowsNothingAndReturns) {
  FailureBoxPresenter previous = setFailureBoxPresenter(nullptr);
  showError(nullptr, "nobody sees this");
  showException(IAccessError("nor this"));
  // Puts the earlier presenter back and, by returning null, shows that the two calls above left
  // the null one in place.
  EXPECT_EQ(setFailureBoxPresenter(previous), nullptr);
  EXPECT_EQ(stringOf(errorBox("x").title), "KAPO - Error");
}

}  // namespace
