// The library's cost in the reader's split walk, against a bare scan for line ends.
//
// A generated log of NIFTY forum messages (about 100 MB, Shift-JIS, CR LF) is
//   1. scanned for its line ends (memchr): the least any reader of the log must do;
//   2. walked as the reader splits it, with the library's checks;
//   3. walked the same way with checks that do next to nothing: the walk's own cost.
// The library's own cost is (2) - (3), given as a multiple of (1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "log_walk.h"
#include "nifty_forum_log.h"
#include "logformat/kapobbs.h"

namespace {

constexpr size_t kLogBytes = 100u << 20;

// The log as the reader holds it: each line's bytes with its CR LF and a terminator, and a
// window array whose last line and the ten past it are empty texts.
struct GeneratedLog {
  std::string raw;       // the file's bytes
  std::string terminated;
  std::vector<char*> window;
  char empty[1] = {0};
  int lines = 0;

  int count() const { return lines; }
  char** at(int k) { return window.data() + (k - 1); }
};

GeneratedLog& theLog() {
  static GeneratedLog log = [] {
    GeneratedLog g;
    g.raw = niftyForumLog(kLogBytes);
    g.terminated.reserve(g.raw.size() + g.raw.size() / 16);
    std::vector<size_t> starts;
    for (size_t start = 0; start < g.raw.size();) {
      const size_t end = g.raw.find('\n', start) + 1;
      starts.push_back(g.terminated.size());
      g.terminated.append(g.raw, start, end - start);
      g.terminated.push_back('\0');
      start = end;
    }
    for (size_t s : starts) g.window.push_back(&g.terminated[s]);
    g.lines = static_cast<int>(g.window.size());
    g.window.back() = g.empty;
    g.window.insert(g.window.end(), 10, g.empty);
    return g;
  }();
  return log;
}

__attribute__((noinline)) int emptyCheck(char** lines, int, const char*, BBSHeaderInfo*) {
  return lines[0][0] == '\x01';
}

int gMessages = 0;

void BM_LineScan(benchmark::State& state) {
  const std::string& raw = theLog().raw;
  for (auto _ : state) {
    size_t lines = 0;
    for (const char* p = raw.data(); (p = static_cast<const char*>(std::memchr(
                                          p, '\n', raw.data() + raw.size() - p))) != nullptr;
         ++p)
      ++lines;
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * raw.size()));
}

template <int (*Header)(char**, int, const char*, BBSHeaderInfo*),
          int (*Footer)(char**, int, const char*, BBSHeaderInfo*)>
void walk(benchmark::State& state) {
  GeneratedLog& log = theLog();
  int messages = 0;
  for (auto _ : state) {
    messages = 0;
    walkLog(log, "NIFTY", Header, Footer, [&](const WalkedMessage&) { ++messages; });
    benchmark::DoNotOptimize(messages);
  }
  if (Header == BBS_CheckHeader) gMessages = messages;
  state.counters["messages"] = messages;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.raw.size()));
}

void BM_Walk(benchmark::State& state) { walk<BBS_CheckHeader, BBS_CheckFooter>(state); }
void BM_EmptyWalk(benchmark::State& state) { walk<emptyCheck, emptyCheck>(state); }

BENCHMARK(BM_LineScan)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_Walk)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);
BENCHMARK(BM_EmptyWalk)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(false);

// Keeps the fastest repetition of each benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> best;  // seconds per iteration
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const double seconds = run.GetAdjustedRealTime() / 1e3;  // reported in milliseconds
      const std::string name = run.run_name.function_name;
      auto it = best.find(name);
      if (it == best.end() || seconds < it->second) best[name] = seconds;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  theLog();
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double mb = theLog().raw.size() / 1e6;
  const double scan = reporter.best["BM_LineScan"];
  const double full = reporter.best["BM_Walk"];
  const double empty = reporter.best["BM_EmptyWalk"];
  if (scan <= 0 || full <= 0 || empty <= 0) return 0;  // a filter left some out
  std::printf("\nlog: %.1f MB, %d lines, %d messages\n", mb, theLog().lines, gMessages);
  std::printf("line scan:    %8.1f MB/s\n", mb / scan);
  std::printf("walk:         %8.1f MB/s\n", mb / full);
  std::printf("empty walk:   %8.1f MB/s\n", mb / empty);
  std::printf("library cost: %.2f x the line scan (walk %.1f ms - empty walk %.1f ms = %.1f ms;"
              " line scan %.1f ms)\n",
              (full - empty) / scan, full * 1e3, empty * 1e3, (full - empty) * 1e3, scan * 1e3);
  return 0;
}
