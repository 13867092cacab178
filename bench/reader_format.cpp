// The reply formatter reflowing a 1 MB selection of Japanese text mixed with ASCII, kinsoku
// characters, tabs and CR LF line ends, as a long reply quoted from a log would be.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "reader/AppSettings.h"

namespace {

const unsigned kSelectionBytes = 1u << 20;

// Pieces a message line is built from; Shift-JIS through the source character set.
const char* const kPieces[] = {
    "こんにちは",  "、",         "。",          "ＯＳ／２",   "KAPO",      " ",
    "ログを",      "読みました", "「",          "」",         "（注）",    "\t",
    "version 2.04", "ﾃｽﾄ",        "漢字かな交じり文", "です",   "，",        "．",
    "http://example.jp/", "メッセージ番号", "12345", "ですが",   "ありがとうございます",
};

IString makeSelection() {
  std::uint32_t seed = 12345;
  auto next = [&seed]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
  };
  IString text;
  unsigned lineLength = 0;
  const unsigned count = sizeof kPieces / sizeof kPieces[0];
  while (text.length() < kSelectionBytes) {
    const char* piece = kPieces[next() % count];
    text += piece;
    lineLength += IString(piece).length();
    if (lineLength > 40 + next() % 40) {
      text += (next() % 5 == 0) ? "\r\n\r\n" : "\r\n";
      lineLength = 0;
    }
  }
  // As the editor delivers a selection: one terminating zero byte.
  text += '\0';
  return text;
}

void reflow(benchmark::State& state, long leftMargin, long tabStop, long merge) {
  const IString selection = makeSelection();
  AppSettings settings;
  settings.setFormatOptions(FormatOptions(leftMargin, 1, tabStop, 64, merge, IString("，．、。）」")));
  for (auto _ : state) {
    IString out;
    settings.formatText(selection, out);
    benchmark::DoNotOptimize(out.length());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * (selection.length() - 1));
}

void BM_FormatBreaksKept(benchmark::State& state) { reflow(state, 0, 8, 0); }
void BM_FormatConnectWithMargin(benchmark::State& state) { reflow(state, 2, 4, 1); }

}  // namespace

BENCHMARK(BM_FormatBreaksKept)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatConnectWithMargin)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
