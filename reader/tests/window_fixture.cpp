#include "reader/tests/window_fixture.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/MainWindow.h"
#include "reader/MessageWindow.h"
#include "reader/References.h"
#include "reader/ReplyWindow.h"
#include "reader/LogDocument.h"
#include "reader/Program.h"

void ProgramWindowTest::SetUp() {
  pm::automation::clearAnswers();
  pm::automation::clearShownModals();
  previousDirectory_ = std::filesystem::current_path();
  char pattern[] = "/tmp/kapo-window-XXXXXX";
  directory_ = mkdtemp(pattern);
  std::filesystem::current_path(directory_);
}

void ProgramWindowTest::TearDown() {
  tearDownProgram();
  EXPECT_EQ(pm::automation::pendingAnswers(), 0u) << "an answer was queued for nothing";
  pm::automation::clearAnswers();
  pump();
  std::filesystem::current_path(previousDirectory_);
  std::filesystem::remove_all(directory_);
}

void ProgramWindowTest::buildProgram() {
  appSettings = new AppSettings;
  logDocument = new LogDocument;
  bbsProfile = new BBSProfile;
  mainWindow = new MainWindow;
}

void ProgramWindowTest::tearDownProgram() {
  if (mainWindow && mainWindow->isValid()) mainWindow->close();
  pump(50);
  deleteProgramObjects();
}

std::string ProgramWindowTest::writeFile(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = directory_ / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

std::string ProgramWindowTest::readFile(const std::string& name) const {
  std::ifstream in(directory_ / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}
