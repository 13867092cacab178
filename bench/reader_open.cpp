// Opening a log as the user does: a generated 100 MB NIFTY forum log opened and split through
// LogDocument, offscreen, with the main window's title list shown and the progress dialogs up.
// Timed from LogDocument::open to the last title shown in the list, beside `wc -l` on the same
// file in the same run; with the peak resident memory of the open, the load and the split
// alone, and how soon Cancel ends each worker.
//
//   bench_reader_open [log file]   (generated when missing; in a temporary directory when not
//                                  named)
//   KAPO_BENCH_ONLY=load|split     repeats that worker alone, for a profiler
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "nifty_forum_log.h"
#include "platform/iclui/ICurrentApplication.h"
#include "platform/iclui/IListBox.h"
#include "platform/pm/automation.h"
#include "platform/pm/pm.h"
#include "platform/pm/resourceregistry.h"
#include "reader/AppSettings.h"
#include "reader/BBSProfile.h"
#include "reader/LogDocument.h"
#include "reader/MainWindow.h"
#include "reader/Program.h"
#include "reader/References.h"
#include "resources/dialogs_document.h"
#include "resources/programResources.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peak resident set since the last reset, in MB.
double peakResidentMB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

bool posted(HEV event) {
  ULONG posts = 0;
  DosQueryEventSem(event, &posts);
  return posts > 0;
}

bool windowsEnabled() { return static_cast<IWindow*>(mainWindow)->isEnabled(); }

bool wait(const std::function<bool()>& condition, int milliseconds = 120000) {
  return pm::automation::waitUntil(condition, milliseconds);
}

// A progress dialog of the document (text line text), shown; 0 when there is none. Window
// handles are handed out in increasing order, so it lies above the main window's.
HWND shownProgressDialog(const char* text) {
  const HWND first = mainWindow->handle();
  for (HWND window = first; window < first + 200000; ++window) {
    if (!WinIsWindow(0, window) || WinQueryWindowUShort(window, QWS_ID) != DLG_PROGRESS ||
        !WinIsWindowVisible(window))
      continue;
    char line[64] = {};
    WinQueryDlgItemText(window, ID_PROGRESS_TEXT, sizeof line, line);
    if (std::string(line) == text) return window;
  }
  return 0;
}

unsigned long armTick(HWND dialog) {
  return (unsigned long)LONGFROMMR(WinSendDlgItemMsg(
      dialog, ID_PROGRESS_INDICATOR, SLM_QUERYSLIDERINFO,
      MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), 0));
}

double wcLines(const std::string& path) {
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const Clock::time_point start = Clock::now();
    if (std::system(("wc -l < '" + path + "' > /dev/null").c_str()) != 0) return 0;
    best = std::min(best, secondsSince(start));
  }
  return best;
}

struct Times {
  double seconds = 0;
  double peakMB = 0;
  double loaded = 0, split = 0;  // when the load and the split had ended
  double started = 0;            // when open and split had returned on the main thread
};

// Open and split, as the main window's Open does, until the last title is shown.
Times openAndSplit(const std::string& path) {
  IListBox& list = mainWindow->titleListWindow();
  pm::automation::answerDialog(DID_OK);  // the service question, "NIFTY" preselected
  resetPeakResident();
  DosResetEventSem(loadDoneEvent);
  DosResetEventSem(splitDoneEvent);
  const Clock::time_point start = Clock::now();
  logDocument->open(IString(path.c_str()));
  logDocument->split(&list);
  const double started = secondsSince(start);
  double loaded = 0, split = 0;
  const bool done = wait([&] {
    if (!loaded && posted(loadDoneEvent)) loaded = secondsSince(start);
    if (!split && posted(splitDoneEvent) && windowsEnabled()) split = secondsSince(start);
    return split && logDocument->messageCount() > 0 &&
           pm::automation::listViewRows(list.handle()) == logDocument->messageCount();
  });
  Times t{secondsSince(start), peakResidentMB(), loaded, split, started};
  if (!done) t.seconds = -1;
  return t;
}

Times loadOnly(const std::string& path) {
  resetPeakResident();
  DosResetEventSem(loadDoneEvent);
  const Clock::time_point start = Clock::now();
  logDocument->open(IString(path.c_str()));
  const bool done = wait([] { return posted(loadDoneEvent) && windowsEnabled(); });
  Times t{secondsSince(start), peakResidentMB()};
  if (!done) t.seconds = -1;
  return t;
}

Times splitOnly() {
  IListBox& list = mainWindow->titleListWindow();
  pm::automation::answerDialog(DID_OK);
  resetPeakResident();
  DosResetEventSem(splitDoneEvent);
  const Clock::time_point start = Clock::now();
  logDocument->split(&list);
  const bool done = wait([&] {
    return posted(splitDoneEvent) && windowsEnabled() &&
           pm::automation::listViewRows(list.handle()) == logDocument->messageCount();
  });
  Times t{secondsSince(start), peakResidentMB()};
  if (!done) t.seconds = -1;
  return t;
}

// Cancel pressed once the worker's indicator has passed 30 %: the seconds from the click to the
// worker's end with the windows enabled again.
double cancelAfter(const char* text, HEV doneEvent) {
  HWND dialog = 0;
  if (!wait([&] { return (dialog = shownProgressDialog(text)) != 0 && armTick(dialog) >= 30; },
            60000))
    return -1;
  const Clock::time_point start = Clock::now();
  pm::automation::click(WinWindowFromID(dialog, 2));
  if (!wait([&] { return posted(doneEvent) && windowsEnabled(); }, 60000)) return -1;
  return secondsSince(start);
}

double cancelLoad(const std::string& path) {
  DosResetEventSem(loadDoneEvent);
  logDocument->open(IString(path.c_str()));
  return cancelAfter("ファイル読み込み中．．．", loadDoneEvent);
}

double cancelSplit(const std::string& path) {
  if (loadOnly(path).seconds < 0) return -1;
  pm::automation::answerDialog(DID_OK);
  DosResetEventSem(splitDoneEvent);
  logDocument->split(&mainWindow->titleListWindow());
  return cancelAfter("ファイル分割中．．．", splitDoneEvent);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  char pattern[] = "/tmp/kapo-bench-open-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path directory = pattern;
  // A log file named but missing is generated there and kept, for later runs.
  const std::string path = argc > 1 ? std::filesystem::absolute(argv[1]).string()
                                    : (directory / "nifty-forum-100mb.log").string();
  if (!std::filesystem::exists(path))
    std::ofstream(path, std::ios::binary) << niftyForumLog(100u << 20);
  const double fileMB = double(std::filesystem::file_size(path)) / (1024.0 * 1024.0);
  std::filesystem::current_path(directory);  // the profiles go there

  registerResourceSet(0, &programResources());
  ICurrentApplication::current();
  appSettings = new AppSettings;
  logDocument = new LogDocument;
  bbsProfile = new BBSProfile;
  bbsProfile->setName("NIFTY");
  pm::automation::answerFontDialog("IPAGothic", 10);  // the print window's first-start question
  mainWindow = new MainWindow;
  static_cast<IWindow*>(mainWindow)->show();
  pm::automation::processEvents(200);

  // For profiling one worker: KAPO_BENCH_ONLY=load or split repeats that part alone.
  if (const char* only = std::getenv("KAPO_BENCH_ONLY")) {
    const bool load = std::string(only) == "load";
    if (!load && loadOnly(path).seconds < 0) return 1;
    for (int run = 0; run < 5; ++run) {
      const Times t = load ? loadOnly(path) : splitOnly();
      std::printf("%s alone: %.1f ms (peak %.0f MB)\n", only, t.seconds * 1e3, t.peakMB);
    }
    deleteProgramObjects();
    return 0;
  }

  const double wc = wcLines(path);
  std::printf("log: %s, %.1f MB\n", path.c_str(), fileMB);
  resetPeakResident();
  std::printf("resident before the first open: %.0f MB\n", peakResidentMB());
  std::printf("wc -l (best of 5): %.1f ms\n", wc * 1e3);

  std::vector<double> opens;
  double peak = 0;
  for (int run = 0; run < 5; ++run) {
    const Times t = openAndSplit(path);
    if (t.seconds < 0) {
      std::printf("open and split did not finish\n");
      return 1;
    }
    opens.push_back(t.seconds);
    peak = std::max(peak, t.peakMB);
    std::printf("open to last title shown, run %d: %.1f ms (%.1f x wc -l; open and split returned"
                " at %.1f ms, load ended at %.1f ms, split at %.1f ms), peak resident %.0f MB\n",
                run + 1, t.seconds * 1e3, t.seconds / wc, t.started * 1e3, t.loaded * 1e3,
                t.split * 1e3, t.peakMB);
  }
  std::sort(opens.begin(), opens.end());
  std::printf("lines %d, messages %lu\n", logDocument->lines.count(), logDocument->messageCount());
  std::printf("open to last title shown: median %.1f ms, best %.1f ms = %.1f x wc -l;"
              " peak resident %.0f MB = %.2f x the file\n",
              opens[opens.size() / 2] * 1e3, opens[0] * 1e3, opens[0] / wc, peak, peak / fileMB);

  const Times load = loadOnly(path);
  const Times split = splitOnly();
  std::printf("load alone: %.1f ms (peak %.0f MB); split alone: %.1f ms (peak %.0f MB)\n",
              load.seconds * 1e3, load.peakMB, split.seconds * 1e3, split.peakMB);

  const double loadCancel = cancelLoad(path);
  const double splitCancel = cancelSplit(path);
  std::printf("Cancel to worker ended and windows enabled: load %.1f ms, split %.1f ms\n",
              loadCancel * 1e3, splitCancel * 1e3);

  pm::automation::processEvents(100);
  deleteProgramObjects();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(directory);
  return 0;
}
