// Korvalis benchmarks: the start-up music synthesis and the rows of the longest pages.
//
// All five tracks and the click are computed before the menu appears, so their sum is start-up delay. The
// journal and the bank are rebuilt every frame they are shown, each with a full log behind it.

#include <benchmark/benchmark.h>

#include <string>

#include "app/synth.h"
#include "messages/chat.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/rows.h"
#include "sim/needs.h"
#include "sim/page.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"

using namespace korvalis;

namespace {

void BM_SynthClick(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(synthClick());
}
BENCHMARK(BM_SynthClick)->Unit(benchmark::kMicrosecond);

void BM_SynthTrack(benchmark::State& state) {
    const int track = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(synthTrack(track));
}
BENCHMARK(BM_SynthTrack)->DenseRange(0, kTrackCount - 1)->Unit(benchmark::kMillisecond);

// Everything the program synthesises at start-up, one after another.
void BM_SynthAll(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(synthClick());
        for (int track = 0; track < kTrackCount; ++track) benchmark::DoNotOptimize(synthTrack(track));
    }
}
BENCHMARK(BM_SynthAll)->Unit(benchmark::kMillisecond);

// What start-up actually does: the click, then the five tracks side by side.
void BM_SynthStartup(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(synthClick());
        benchmark::DoNotOptimize(synthAllTracks());
    }
}
BENCHMARK(BM_SynthStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

// A game whose journal holds 120 notices (none of them course lines, so every one becomes a row) and whose
// bank statement holds 128 lines.
void busyGame() {
    uiHooks() = UiHooks{};
    newGame(41, false);
    for (int k = 0; k < kChatRing; ++k) post("Объявление общежития номер " + std::to_string(k), false);
    for (int k = 0; k < kLedgerRing; ++k) transfer(k % 2 == 0 ? -40 : 40, "Перевод");
}

void BM_PageRows(benchmark::State& state, Page page) {
    busyGame();
    for (auto _ : state) {
        ui.items.clear();
        buildPageRows(page);
        benchmark::DoNotOptimize(ui.items.data());
    }
    state.counters["rows"] = static_cast<double>(ui.items.size());
}
BENCHMARK_CAPTURE(BM_PageRows, Journal, Page::Journal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageRows, Bank, Page::Bank)->Unit(benchmark::kMicrosecond);

}  // namespace
