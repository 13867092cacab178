// What the window tests of the program share: the offscreen platform, the program's own
// resources, a working directory of its own (the profiles are written there), the program's
// windows built hidden with their references set, and bounded waits.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/iclui/ICurrentApplication.h"
#include "platform/iclui/IWindow.h"
#include "platform/pm/automation.h"
#include "platform/pm/resourceregistry.h"
#include "resources/programResources.h"
#include "testing/scratch_directory.h"

// A printer font in "ZUMBARO.INI" of the current directory, so that building the print window
// asks for none.
void storePrinterFont();

class ProgramWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // No CUPS scheduler is asked (libcups reads this once): the PDF queue is the default.
    setenv("CUPS_SERVER", "/nonexistent/kapo-no-cups.sock", 1);
    registerResourceSet(0, &programResources());  // as the entry function does
    ICurrentApplication::current();
  }
  void SetUp() override;
  void TearDown() override;

  // AppSettings, LogDocument, BBSProfile and MainWindow (which makes the text windows), as the
  // entry function builds them, with the references set; nothing is shown.
  void buildProgram();
  // Changes KAPO.INI as the settings window would, before buildProgram reads it.
  static void storeSettings(const std::function<void(class AppSettings&)>& change);
  // The text of the last message box shown, Shift-JIS ("" when none was).
  static std::string lastBoxText();
  // Closes the windows and deletes the objects in the entry function's order.
  void tearDownProgram();

  static void pump(int milliseconds = 20) { pm::automation::processEvents(milliseconds); }
  static bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000) {
    return pm::automation::waitUntil(condition, milliseconds);
  }
  // Opens a log of samples/ through the main window's Open (its file dialog answered with the
  // path, the service chosen by name) and waits until its first message is shown.
  bool openSample(const std::string& sample, const char* service);
  // The service selection answered with that service (OK).
  static void chooseService(const char* service);
  static std::string samplePath(const std::string& sample);
  // Sends a command to a window as its menu or a tool button does.
  static void command(IWindow* window, unsigned long id);

  // A file in the test's directory with these bytes.
  std::string writeFile(const std::string& name, const std::string& bytes) const;
  std::string readFile(const std::string& name) const;

  ScratchDirectory scratch_;
};
