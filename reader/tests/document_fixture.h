// What the document tests share: the offscreen platform, the program's resources, a working
// directory of their own (profiles and logs are written there), the program's objects the
// document uses with their references set, three hidden frames handed to the document as the
// program's windows (the first holds the title list and owns the dialogs), a recorder of what
// the document tells them and of the failure boxes, and bounded waits. No window of the
// program is built.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IHandler.h"
#include "platform/iclui/IListBox.h"
#include "platform/pm/automation.h"
#include "platform/pm/pm.h"
#include "platform/text/IString.h"
#include "platform/pm/resourceregistry.h"
#include "testing/scratch_directory.h"

// The tests are compiled with the Shift-JIS execution character set: their literals are the
// program's bytes.
std::string stringOf(const IString& text);

// Records the document's commands to one window (and keeps them from the window's own
// handling, so that these tests see the document alone) and the window's enable changes.
class WindowRecorder : public IHandler {
 public:
  struct Entry {
    unsigned long command;  // 705..707, or 0 for an enable change
    unsigned long parameter;
  };
  explicit WindowRecorder(IWindow* window);
  ~WindowRecorder() override;
  std::vector<Entry> entries() const;
  std::vector<unsigned long> commands() const;
  // The enable changes in order: true = enabled.
  std::vector<bool> enableChanges() const;
  void clear();
  bool dispatchHandlerEvent(IEvent& event) override;

 private:
  IWindow* window_;
  std::vector<Entry> entries_;  // main thread only
};

class DocumentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // AppSettings (as loaded), LogDocument, BBSProfile and, when windows is true, the three
  // frames handed to the document, with their recorders.
  void buildProgram(bool windows = true);
  // Deletes what buildProgram built, the windows first; each reference is null afterwards.
  void deleteProgram();

  // Opens the log and starts the split at once, as the main window's Open does, and waits until
  // both workers have ended and the windows are enabled again.
  bool openAndSplit(const std::string& path);
  // The load alone.
  bool openOnly(const std::string& path);
  // The split alone, as the service command does.
  bool splitAgain();
  // Waits until both workers of the last open or split have ended.
  bool waitForWorkers(int milliseconds = 10000);

  static void pump(int milliseconds = 20) { pm::automation::processEvents(milliseconds); }
  static bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
    return pm::automation::waitUntil(condition, milliseconds);
  }

  std::string writeFile(const std::string& name, const std::string& bytes) const;
  static std::string samplePath(const std::string& name);

  // The hidden or shown progress dialog whose text line is text (null when there is none).
  HWND findProgressDialog(const char* text) const;
  // Presses its Cancel button (the command the button sends).
  static void pressCancel(HWND dialog);

  // The service selection answered with the name at index (OK), or OK with nothing selected
  // (index -1).
  static void chooseService(int index);
  // The list the split fills, and its titles as the list holds them.
  IListBox& titleList() const { return *titleList_; }
  std::vector<std::string> titles() const;
  // The frame handed to the document in place of window k of the program (0: the main window).
  IFrameWindow& window(size_t k) const { return *windows_[k]; }
  // The commands the document posted to the main window.
  std::vector<unsigned long> commandsToMain() const { return recorders_[0]->commands(); }
  // Every window got the same commands.
  void expectSameCommandsEverywhere() const;
  // The failure boxes shown (title and text), Shift-JIS.
  static std::vector<std::string> failureBoxes();

  bool workersStarted_ = false;
  ScratchDirectory scratch_;
  std::vector<std::unique_ptr<IFrameWindow>> windows_;
  std::unique_ptr<IListBox> titleList_;
  std::vector<std::unique_ptr<WindowRecorder>> recorders_;
  ScopedResourceSet resources_;

 public:
  DocumentTest();
};
