// Printing: a 1,000-page text (Japanese and ASCII lines) laid out and spooled to the PDF queue,
// and one full repaint of a maximised print window showing it. Offscreen, CUPS out of reach;
// run by print/tests/cups_test.sh (which sets KAPO_CUPS_QUEUE), the print window shows its
// pages for that CUPS queue instead.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/pm/automation.h"
#include "platform/pm/pm.h"
#include "platform/pm/resourceregistry.h"
#include "print/PrintPreviewWindow.h"
#include "print/Printer.h"
#include "print/ProfileFile.h"
#include "print/records.h"
#include "resources/programResources.h"

namespace {

// 74 lines a page at the defaults (A4, 10 points, single spacing).
constexpr int pages = 1000, linesPerPage = 74;

// Builds 74,000 lines, even numbers Japanese and odd ones ASCII, each starting with its six-digit
// index so that no two are alike.
std::string thousandPages() {
  std::string text;
  char line[160];
  for (int i = 0; i < pages * linesPerPage; ++i) {
    if (i % 2)
      std::snprintf(line, sizeof line, "%06d ASCII line of a message log: quoted text and replies\r\n", i);
    else
      std::snprintf(line, sizeof line, "%06d 日本語の行です。会議室の書き込みと返答を印刷します。\r\n", i);
    text += line;
  }
  return text;
}

struct Setup {
  Setup() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const char* cupsQueue = std::getenv("KAPO_CUPS_QUEUE");
    if (!cupsQueue) setenv("CUPS_SERVER", "/nonexistent/kapo-no-cups.sock", 1);
    char pattern[] = "/tmp/kapo-bench-XXXXXX";
    dir = mkdtemp(pattern);
    setenv("USER_INI", (dir + "/OS2.INI").c_str(), 1);
    setenv("KAPO_PDF_DIR", dir.c_str(), 1);
    registerResourceSet(0, &programResources());
    hab = WinInitialize(0);
    WinCreateMsgQueue(hab, 0);
    pm::automation::enable(true);
    pm::automation::setModalTimeout(600000);
    FontRecord f;
    std::snprintf(f.attrs.szFacename, sizeof f.attrs.szFacename, "IPAGothic");
    std::snprintf(f.familyName, sizeof f.familyName, "IPAGothic");
    f.pointSize = MAKEFIXED(10, 0);
    auto bytes = packFont(f);
    ProfileFile profile(hab, (dir + "/ZUMBARO.INI").c_str(), "KAPO");
    profile.writeData("SPOOL_FONT", bytes.data(), fontRecordSize);
    if (cupsQueue) profile.writeString("SPOOL_QUEUE", cupsQueue);
    text = thousandPages();
    window = std::make_unique<PrintPreviewWindow>(HWND_DESKTOP, "KAPO-印刷", nullptr);
  }
  ~Setup() {
    window.reset();
    std::string command = "rm -rf '" + dir + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "cannot remove %s\n", dir.c_str());
  }
  std::string dir, text;
  HAB hab = 0;
  std::unique_ptr<PrintPreviewWindow> window;
};

// Built on the first call, which both benchmarks make before their timed loops, and destroyed at
// program exit.
Setup& setup() {
  static Setup s;
  return s;
}

void BM_SpoolThousandPages(benchmark::State& state) {
  Setup& s = setup();
  for (auto _ : state) {
    // print runs on this same thread, so the answer to a dialog has to be registered before the
    // call, and it is registered again for each job.
    pm::automation::answerDialog([](HWND) {});
    int rc = s.window->print(s.text.c_str());
    if (rc != 0) state.SkipWithError("the job failed");
  }
  state.counters["pages"] = pages;
  state.counters["bytes"] = static_cast<double>(s.text.size());
}
BENCHMARK(BM_SpoolThousandPages)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// range(0) 0: maximised on the offscreen screen; otherwise that width at 16:9.
void BM_RepaintMaximisedPreview(benchmark::State& state) {
  Setup& s = setup();
  s.window->show(s.text.c_str());
  if (state.range(0) == 0) {
    WinSetWindowPos(s.window->frameHandle(), 0, 0, 0, 0, 0, SWP_MAXIMIZE);
  } else {
    // The window is shared between runs and may still be maximised from the run with argument 0,
    // so it is restored before being sized. An argument of 1920 then gives a frame of 1920 x 1080.
    WinSetWindowPos(s.window->frameHandle(), 0, 0, 0, 0, 0, SWP_RESTORE);
    WinSetWindowPos(s.window->frameHandle(), 0, 0, 0, state.range(0), state.range(0) * 9 / 16,
                    SWP_SIZE | SWP_MOVE);
  }
  // Lets the events of showing and resizing be handled first, so that they do not fall into the
  // first timed repaint.
  pm::automation::processEvents(100);
  HWND client = s.window->clientHandle();
  RECTL r{};
  WinQueryWindowRect(client, &r);
  for (auto _ : state) {
    // Without a fresh invalid region each time, the update below would have nothing to paint.
    WinInvalidateRect(client, nullptr, TRUE);
    WinUpdateWindow(client);  // the whole client painted now
  }
  // PM rectangles start at the bottom left, so xRight and yTop of the window's own rectangle are
  // its width and height. They report the client area, not the frame size asked for.
  state.counters["width"] = static_cast<double>(r.xRight);
  state.counters["height"] = static_cast<double>(r.yTop);
}
BENCHMARK(BM_RepaintMaximisedPreview)->Arg(0)->Arg(1920)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
