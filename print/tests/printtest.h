// The fixture of the printing tests: the window system offscreen, a print profile and a PDF
// directory of each test's own, and CUPS out of reach (a socket where no scheduler listens),
// so that a printer installed on the machine never changes the results.
#pragma once

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pm/resourceregistry.h"
#include "platform/pm/spooltest.h"
#include "platform/pm/tests/pmtest.h"
#include "platform/text/cp932.h"
#include "print/ProfileFile.h"
#include "print/records.h"
#include "resources/programResources.h"
#include "testing/scratch_directory.h"

// Before anything reads the environment (libcups reads CUPS_SERVER once).
inline const bool printTestEnvironment = [] {
  if (!std::getenv("KAPO_CUPS_TEST")) setenv("CUPS_SERVER", "/nonexistent/kapo-no-cups.sock", 1);
  registerResourceSet(0, &programResources());  // the print dialogs are the program's
  return true;
}();

class PrintTest : public PmTest {
 protected:
  void SetUp() override {
    PmTest::SetUp();
    ASSERT_TRUE(scratch.make("kapo-print"));
    dir = scratch.path().string();
    pdfDir = dir + "/pdf";
    mkdir(pdfDir.c_str(), 0700);
    setenv("USER_INI", (dir + "/OS2.INI").c_str(), 1);
    setenv("KAPO_PDF_DIR", pdfDir.c_str(), 1);
    pm::spooltest::reset();
  }
  void TearDown() override {
    PmTest::TearDown();
    pm::spooltest::reset();
    if (!scratch.leave()) ADD_FAILURE() << "cannot remove " << dir;
  }

  std::string profilePath() const { return dir + "/ZUMBARO.INI"; }
  ProfileFile profile() { return ProfileFile(hab, profilePath().c_str(), "KAPO"); }

  // A printer font in the print profile, so that no font dialog is shown.
  void storeFont(const char* face = "IPAGothic", int points = 10, int tenths = 0) {
    FontRecord f;
    std::strcpy(f.attrs.szFacename, face);
    std::strcpy(f.familyName, face);
    f.attrs.usCodePage = 932;
    f.attrs.fsFontUse = FATTR_FONTUSE_OUTLINE;
    f.pointSize = MAKEFIXED(points, tenths * 65536 / 10);
    f.foreColor = CLR_BLACK;
    auto bytes = packFont(f);
    ProfileFile p = profile();
    ASSERT_TRUE(p.writeData("SPOOL_FONT", bytes.data(), fontRecordSize));
  }
  void storeString(const char* key, const char* value) {
    ProfileFile p = profile();
    ASSERT_TRUE(p.writeString(key, value));
  }
  std::string storedString(const char* key) {
    char buffer[256] = "";
    ProfileFile p = profile();
    p.readString(key, buffer, sizeof buffer);
    return buffer;
  }

  // The client window of a plain frame: the owner of the printer's dialogs.
  HWND makeClient(LONG cx = 600, LONG cy = 400) {
    static bool registered = WinRegisterClass(hab, "PrintTestClient", WinDefWindowProc, 0, 8);
    EXPECT_TRUE(registered);
    ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
    HWND client = 0;
    HWND frame = keep(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "PrintTestClient",
                                         "test", 0, 0, 0, &client));
    WinSetWindowPos(frame, 0, 10, 10, cx, cy, SWP_SIZE | SWP_MOVE);
    return client;
  }

  std::vector<std::string> pdfFiles() const {
    std::vector<std::string> files;
    if (DIR* d = opendir(pdfDir.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.' || std::string(e->d_name).find(".part") != std::string::npos)
          files.push_back(e->d_name);
      closedir(d);
    }
    return files;
  }

  // Output of a command line (the tests' own file names only).
  static std::string run(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
      pclose(p);
    }
    return out;
  }

  ScratchDirectory scratch;
  std::string dir, pdfDir;
};

// Test queues: a printer with the usual forms, A4 current.
inline pm::spooltest::Queue testQueue(const std::string& name, const std::string& description) {
  return pm::spooltest::Queue{name,
                              description,
                              {{"A4", 210, 297, true},
                               {"A5", 148, 210, false},
                               {"Letter", 216, 279, false}}};
}
