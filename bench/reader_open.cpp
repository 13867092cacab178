// Opening a log as the user does: generated NIFTY forum logs of 100 MB and of 1 GB opened and
// split through LogDocument, offscreen, with the main window's title list shown and the
// progress dialogs up, while the main thread runs its event loop (no sleeping poll).
// Timed from LogDocument::open to the last title shown in the list, best of 5, beside `wc -l`
// and a bare memchr line scan of the same file in the same run; with the peak resident memory,
// how soon Cancel ends each worker of the 1 GB log, the longest main-thread stall while a
// small log is opened after it, and the title list scrolled through.
//
//   bench_reader_open [100 MB log [1 GB log]]   (generated when missing, into the build tree)
//   KAPO_BENCH_SIZES=100mb                      the 100 MB log alone
//   KAPO_BENCH_ONLY=load|split                  repeats that worker alone on the 100 MB log,
//                                               for a profiler
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool wait(const std::function<bool()>& condition, double* longestStall = nullptr) {
  return pm::automation::runUntil(condition, 300000, longestStall);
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

template <class F>
double bestOf5(F run) {
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const Clock::time_point start = Clock::now();
    if (!run()) return 0;
    best = std::min(best, secondsSince(start));
  }
  return best;
}

double wcLines(const std::string& path) {
  return bestOf5([&] { return std::system(("wc -l < '" + path + "' > /dev/null").c_str()) == 0; });
}

// The least a reader of lines does: the file read in blocks, each LF found with memchr.
double memchrScan(const std::string& path, long long* lineCount) {
  return bestOf5([&] {
    const int file = ::open(path.c_str(), O_RDONLY);
    if (file < 0) return false;
    std::vector<char> block(1 << 20);
    long long found = 0;
    for (ssize_t got; (got = ::read(file, block.data(), block.size())) > 0;) {
      const char* at = block.data();
      const char* end = at + got;
      while ((at = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)))) != nullptr) {
        ++found;
        ++at;
      }
    }
    ::close(file);
    *lineCount = found;
    return true;
  });
}

struct Times {
  double seconds = -1;
  double peakMB = 0;
  double loaded = 0, split = 0;  // when the load and the split had ended
  double started = 0;            // when open and split had returned on the main thread
  double stall = 0;              // the longest main-thread stall meanwhile, in ms
};

bool lastTitleShown() {
  IListBox& list = mainWindow->titleListWindow();
  return logDocument->messageCount() > 0 &&
         pm::automation::listViewRows(list.handle()) == logDocument->messageCount();
}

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
  double loaded = 0, split = 0, stall = 0;
  const bool done = wait(
      [&] {
        if (!loaded && posted(loadDoneEvent)) loaded = secondsSince(start);
        if (!split && posted(splitDoneEvent) && windowsEnabled()) split = secondsSince(start);
        return split && lastTitleShown();
      },
      &stall);
  Times t{secondsSince(start), peakResidentMB(), loaded, split, started,
          std::max(stall, started * 1e3)};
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

struct Cancel {
  double seconds = -1;
  double stall = 0;
};

// Cancel pressed once the worker's indicator has passed 30 %: the time from the click to the
// worker's end with the windows enabled again, and the longest main-thread stall meanwhile.
Cancel cancelAfter(const char* text, HEV doneEvent) {
  HWND dialog = 0;
  if (!wait([&] { return (dialog = shownProgressDialog(text)) != 0 && armTick(dialog) >= 30; }))
    return {};
  Cancel c;
  const Clock::time_point start = Clock::now();
  pm::automation::click(WinWindowFromID(dialog, 2));
  if (wait([&] { return posted(doneEvent) && windowsEnabled(); }, &c.stall))
    c.seconds = secondsSince(start);
  return c;
}

Cancel cancelLoad(const std::string& path) {
  DosResetEventSem(loadDoneEvent);
  logDocument->open(IString(path.c_str()));
  return cancelAfter("ファイル読み込み中．．．", loadDoneEvent);
}

Cancel cancelSplit(const std::string& path) {
  if (loadOnly(path).seconds < 0) return {};
  pm::automation::answerDialog(DID_OK);
  DosResetEventSem(splitDoneEvent);
  logDocument->split(&mainWindow->titleListWindow());
  return cancelAfter("ファイル分割中．．．", splitDoneEvent);
}

// The title list scrolled through from its first row to its last in 200 jumps, each painted at
// once: the longest and the mean time of a jump and its paint, in ms.
void scrollThroughTitles() {
  const HWND list = mainWindow->titleListWindow().handle();
  const ULONG rows = pm::automation::listViewRows(list);
  double longest = 0, total = 0;
  const int steps = 200;
  for (int k = 0; k <= steps; ++k) {
    const Clock::time_point start = Clock::now();
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMLONG(LONG((unsigned long long)(rows - 1) * k / steps)),
               0);
    WinUpdateWindow(list);
    const double ms = secondsSince(start) * 1e3;
    longest = std::max(longest, ms);
    total += ms;
  }
  std::printf("title list of %lu rows scrolled through in %d painted jumps: longest %.2f ms,"
              " mean %.2f ms\n",
              (unsigned long)rows, steps + 1, longest, total / (steps + 1));
}

void writeLog(const std::string& path, size_t copies) {
  const std::string sample = niftyForumLog(100u << 20);
  std::ofstream out(path, std::ios::binary);
  for (size_t i = 0; i < copies; ++i) {
    if (i > 0) out << "\r\n";
    out << sample;
  }
}

struct Case {
  std::string name, path;
  double fileMB = 0, wc = 0, scan = 0, best = 0, peak = 0;
};

// The open of one log, five times, beside wc -l and the memchr scan.
bool measure(Case& c) {
  c.fileMB = double(std::filesystem::file_size(c.path)) / (1024.0 * 1024.0);
  long long lineCount = 0;
  c.wc = wcLines(c.path);
  c.scan = memchrScan(c.path, &lineCount);
  std::printf("\n%s log: %s, %.1f MB, %lld LF\n", c.name.c_str(), c.path.c_str(), c.fileMB,
              lineCount);
  std::printf("wc -l (best of 5): %.1f ms; memchr line scan (best of 5): %.1f ms\n", c.wc * 1e3,
              c.scan * 1e3);
  std::vector<double> opens;
  for (int run = 0; run < 5; ++run) {
    const Times t = openAndSplit(c.path);
    if (t.seconds < 0) {
      std::printf("open and split did not finish\n");
      return false;
    }
    opens.push_back(t.seconds);
    c.peak = std::max(c.peak, t.peakMB);
    std::printf("run %d: open to last title shown %.1f ms (open and split returned at %.1f ms,"
                " load ended at %.1f ms, split at %.1f ms), peak resident %.0f MB, longest"
                " main-thread stall %.1f ms\n",
                run + 1, t.seconds * 1e3, t.started * 1e3, t.loaded * 1e3, t.split * 1e3,
                t.peakMB, t.stall);
  }
  std::sort(opens.begin(), opens.end());
  c.best = opens[0];
  std::printf("lines %d, messages %lu\n", logDocument->lines.count(), logDocument->messageCount());
  std::printf("open to last title shown: best %.1f ms = %.1f x wc -l = %.1f x memchr scan"
              " (median %.1f ms); peak resident %.0f MB = %.2f x the file (limit 1.7 x + 100 MB"
              " = %.0f MB)\n",
              c.best * 1e3, c.best / c.wc, c.best / c.scan, opens[opens.size() / 2] * 1e3, c.peak,
              c.peak / c.fileMB, 1.7 * c.fileMB + 100);
  scrollThroughTitles();
  const Times load = loadOnly(c.path);
  const Times split = splitOnly();
  std::printf("load alone: %.1f ms (peak %.0f MB); split alone: %.1f ms (peak %.0f MB)\n",
              load.seconds * 1e3, load.peakMB, split.seconds * 1e3, split.peakMB);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as it comes, also into a file
  const std::filesystem::path data = KAPO_BENCH_DATA_DIR;
  std::filesystem::create_directories(data);
  const std::string small = (data / "nifty-forum-64kb.log").string();
  std::vector<Case> cases = {
      {"100 MB", argc > 1 ? std::filesystem::absolute(argv[1]).string()
                          : (data / "nifty-forum-100mb.log").string()},
      {"1 GB", argc > 2 ? std::filesystem::absolute(argv[2]).string()
                        : (data / "nifty-forum-1gb.log").string()},
  };
  const char* sizes = std::getenv("KAPO_BENCH_SIZES");
  const char* only = std::getenv("KAPO_BENCH_ONLY");
  if ((sizes && std::string(sizes) == "100mb") || only) cases.pop_back();
  // A log missing is generated and kept for later runs: the 1 GB one is the 100 MB one ten
  // times, with CR LF between the copies.
  if (!std::filesystem::exists(small)) std::ofstream(small, std::ios::binary) << niftyForumLog(64u << 10);
  for (size_t i = 0; i < cases.size(); ++i)
    if (!std::filesystem::exists(cases[i].path)) writeLog(cases[i].path, i == 0 ? 1 : 10);

  char pattern[] = "/tmp/kapo-bench-open-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::filesystem::path directory = pattern;
  std::filesystem::current_path(directory);  // the profiles go there

  registerResourceSet(0, &programResources());
  ICurrentApplication::current();
  appSettings = new AppSettings;
  logDocument = new LogDocument;
  bbsProfile = new BBSProfile;
  bbsProfile->setName("NIFTY");
  pm::automation::answerFontDialog("IPAGothic", 10);  // the print window's first-start question
  mainWindow = new MainWindow;
  connectDocument();
  static_cast<IWindow*>(mainWindow)->show();
  pm::automation::processEvents(200);

  int result = 0;
  if (only) {
    const bool load = std::string(only) == "load";
    if (!load && loadOnly(cases[0].path).seconds < 0) return 1;
    for (int run = 0; run < 5; ++run) {
      const Times t = load ? loadOnly(cases[0].path) : splitOnly();
      std::printf("%s alone: %.1f ms (peak %.0f MB)\n", only, t.seconds * 1e3, t.peakMB);
    }
  } else {
    resetPeakResident();
    std::printf("resident before the first open: %.0f MB\n", peakResidentMB());
    for (Case& c : cases)
      if (!measure(c)) result = 1;
    if (result == 0 && cases.size() == 2)
      std::printf("\n1 GB / 100 MB open time: %.2f (file sizes %.2f)\n",
                  cases[1].best / cases[0].best, cases[1].fileMB / cases[0].fileMB);

    const std::string& largest = cases.back().path;
    const Cancel load = cancelLoad(largest);
    const Cancel split = cancelSplit(largest);
    std::printf("\n%s log, Cancel to worker ended and windows enabled: load %.1f ms (longest"
                " main-thread stall %.1f ms), split %.1f ms (stall %.1f ms)\n",
                cases.back().name.c_str(), load.seconds * 1e3, load.stall, split.seconds * 1e3,
                split.stall);
    for (int run = 0; run < 3; ++run) {
      if (openAndSplit(largest).seconds < 0) break;
      const Times next = openAndSplit(small);
      std::printf("a 64 KB log opened after the %s one: %.1f ms to its last title, longest"
                  " main-thread stall %.1f ms\n",
                  cases.back().name.c_str(), next.seconds * 1e3, next.stall);
    }
  }

  pm::automation::processEvents(100);
  deleteProgramObjects();
  std::filesystem::current_path("/");
  std::filesystem::remove_all(directory);
  return result;
}
