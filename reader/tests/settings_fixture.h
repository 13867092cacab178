// What the settings-window tests share: the offscreen window system with the program's own
// resources, a temporary current directory for "KAPO.INI" and "KAPOBBS.INI", the program-wide
// AppSettings and BBSProfile, a help instance over a small help library, an owner frame, and
// a way to reach the controls of a page.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/iclui/IFrameWindow.h"
#include "platform/iclui/IHelpWindow.h"
#include "platform/pm/automation.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/SettingsNotebook.h"
#include "reader/References.h"
#include "reader/SettingsWindow.h"
#include "resources/commands.h"
#include "resources/dialogs_settings.h"
#include "testing/scratch_directory.h"

std::string stringOf(const IString& text);
std::string fileBytes(const char* name);

class SettingsWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // "KAPO.INI" holding every key that AppSettings saves, with values unlike the defaults.
  static void writeFullProfile();
  // appSettings loaded again from "KAPO.INI".
  void reloadSettings();

  // A settings window owned by the test's frame, not shown.
  std::unique_ptr<SettingsWindow> openWindow();
  // Builds the window, runs it modally with script answering its modal loop (the script ends
  // it), destroys it, and returns what showModally returned.
  unsigned long runModally(const std::function<void(SettingsWindow&)>& script);

  // Sends a page a command as its push button does.
  static void command(IWindow* page, unsigned long id);
  // Text of a page's control.
  static IString textOf(IWindow* page, unsigned long id);
  static void setTextOf(IWindow* page, unsigned long id, const char* text);
  static HWND item(IWindow* page, unsigned long id);
  // The class-library object that the page holds over its control.
  template <class Control>
  static Control& control(IWindow* page, unsigned long id) {
    auto* object = dynamic_cast<Control*>(IWindow::windowWithHandle(item(page, id)));
    if (!object) throw std::logic_error("no such control object");
    return *object;
  }
  // Shows the window with page on top, as the user sees it.
  static void showPage(SettingsWindow& window, IWindow* page);
  static void pump(int milliseconds = 20) { pm::automation::processEvents(milliseconds); }

  ScratchDirectory scratch_;
  std::unique_ptr<IFrameWindow> owner_;
  std::unique_ptr<AppSettings> settings_;
  std::unique_ptr<BBSProfile> profile_;
  std::unique_ptr<IHelpWindow> help_;
};
