// Korvalis benchmarks: the music synthesis and the rows of the longest pages.
//
// The click is computed when the audio device opens; the music while it plays, on the audio thread, so a
// track's cost per second of music is the share of a core it takes. The journal and the bank are rebuilt
// every frame they are shown, each with a full log behind it.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

// One second of a track as the audio thread makes it while the track plays: pieces of 1024 samples, the
// track's start, middle and end in turn (the room track rings with more notes towards its end).
void BM_MusicSecond(benchmark::State& state) {
    const TrackSynth synth(static_cast<int>(state.range(0)));
    std::vector<int16_t> piece(1024);
    size_t at = 0;
    for (auto _ : state) {
        for (size_t done = 0; done < size_t(kSampleRate); done += piece.size()) {
            synth.render(at, piece.size(), piece.data());
            at = (at + piece.size()) % (synth.length() - piece.size());
        }
        benchmark::DoNotOptimize(piece.data());
    }
}
BENCHMARK(BM_MusicSecond)->DenseRange(0, kTrackCount - 1)->Unit(benchmark::kMillisecond);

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
