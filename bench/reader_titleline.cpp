// The title-list line built for 100,000 messages, as the split does once per message: records
// with NIFTY-like fields (header texts keep their blanks and CR LF) under the load default
// template, a template with widths, and the plain default of the title-list page.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "reader/MessageInfo.h"
#include "reader/TitleLine.h"

namespace {

const int kRecords = 100000;

const char* const kNicknames[] = {"ぽっぽや      ", "やまびこ", "きしゃぽっぽ  ", "てつこ",
                                  "ＳＬやまぐち号大"};
// The last title contains a per cent sign, the character that also introduces fields in the
// templates.
const char* const kTitles[] = {
    "Ｎゲージの室内レイアウト計画\r\n", "RE:Ｎゲージの室内レイアウト計画\r\n",
    "１２月２５日のオフ会と運転会の報\r\n", "初めての車両購入\r\n", "冬のＳＬ撮影行\r\n",
    "Re: 100% 完成しました\r\n"};

// The seed is fixed, so each run and each of the three templates works on identical records.
std::vector<MessageInfo> makeRecords() {
  std::uint32_t seed = 4711;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    // Unsigned arithmetic wraps by definition, and the upper 16 bits are taken because the low
    // bits of such a generator repeat after short periods.
    return seed >> 16;
  };
  std::vector<MessageInfo> records(kRecords);
  for (int i = 0; i < kRecords; ++i) {
    MessageInfo& info = records[i];
    info.headerLine = 10 * i + 1;
    info.footerLine = 10 * i + 9;
    info.messageNumber = i + 1;
    // The random part lies in 1000..9999, so it has four digits and the id is eight characters
    // long.
    info.id = IString("GCA0") + IString(int(1000 + next() % 9000));
    info.nickname = kNicknames[next() % (sizeof kNicknames / sizeof kNicknames[0])];
    info.title = kTitles[next() % (sizeof kTitles / sizeof kTitles[0])];
    info.boardNumber = 12;
    info.date = "96/01/20";
    info.time = "22:14";
    // Every third message comments on none (0); the others name the one before, so message 5 (i =
    // 4) comments on 4.
    info.commentTo = (i % 3 == 0) ? 0 : i;
  }
  return records;
}

void buildLines(benchmark::State& state, const char* listTemplate) {
  const std::vector<MessageInfo> records = makeRecords();
  const IString templ(listTemplate);
  for (auto _ : state) {
    unsigned long bytes = 0;
    // Summing the lengths gives DoNotOptimize a value that depends on each line built, so the
    // calls cannot be dropped.
    for (const MessageInfo& info : records) bytes += titleLine(templ, info).length();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
  // An inverted rate is elapsed seconds divided by records: a 50 ms pass over 100,000 gives 5e-7,
  // which the console prints as 500n.
  state.counters["ns_per_record"] = benchmark::Counter(
      double(state.iterations()) * kRecords,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TitleLineLoadDefault(benchmark::State& state) { buildLines(state, "%M : %I% : %T"); }
void BM_TitleLineWidths(benchmark::State& state) {
  buildLines(state, "%05M %08I %16N %30T %D %C");
}
void BM_TitleLinePageDefault(benchmark::State& state) { buildLines(state, "%M : %I : %T"); }

}  // namespace

BENCHMARK(BM_TitleLineLoadDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleLineWidths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleLinePageDefault)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
