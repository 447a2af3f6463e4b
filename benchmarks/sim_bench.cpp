// Korvalis benchmarks: time passing and the save file.
//
// A sleep is the longest single action the player takes and a December is everything the clock ever does,
// so these two bound how long a click can stall the frame loop. The save is written after every action.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "sim/clock.h"
#include "sim/content.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/save.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

constexpr int kGrechka = 1;      // the cheapest filling meal, but it costs 2 sanity
constexpr int kSandwiches = 3;  // dearer, and it cheers up

void freshGame() {
    uiHooks() = UiHooks{};
    newGame(41, false);
}

// Lives through the whole month an hour at a time, eating whenever the student gets hungry. Buckwheat alone
// wears sanity down to nothing just before the exam and sandwiches alone run the money out before the
// scholarship, so the student eats buckwheat and turns to sandwiches when low.
void liveDecember() {
    while (game.minute < kExamMinute && !endedEarly()) {
        if (game.full < 40) consume(game.mood < 30 ? kSandwiches : kGrechka);
        spendTime(60, 0, false);
    }
}

// A scratch folder of this run, never the player's data folder; removed when the benchmark ends.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "korvalis-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

void BM_SleepEightHours(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        freshGame();
        state.ResumeTiming();
        spendTime(480, 0, true);
        benchmark::DoNotOptimize(game.minute);
    }
    if (game.minute != kNewGameMinute + 480) state.SkipWithError("the sleep did not take eight hours");
}
BENCHMARK(BM_SleepEightHours)->Unit(benchmark::kMicrosecond);

void BM_WholeDecember(benchmark::State& state) {
    for (auto _ : state) {
        freshGame();
        liveDecember();
        benchmark::DoNotOptimize(game.minute);
    }
    if (game.minute != kExamMinute) state.SkipWithError("the student did not live to the exam");
    state.counters["chat_lines"] = game.chatCount;
    state.counters["ledger_lines"] = game.ledgerCount;
}
BENCHMARK(BM_WholeDecember)->Unit(benchmark::kMillisecond);

// The image alone, without the disk: what every action costs before the file system is involved.
void BM_BuildSaveImage(benchmark::State& state) {
    freshGame();
    liveDecember();
    for (auto _ : state) benchmark::DoNotOptimize(buildSaveImage());
}
BENCHMARK(BM_BuildSaveImage)->Unit(benchmark::kMicrosecond);

// A full month's state, so both logs are full; the write is flushed to disk, so this measures the disk too.
void BM_Save(benchmark::State& state) {
    ScratchFolder folder;
    if (folder.path.empty()) {
        state.SkipWithError("no scratch folder");
        return;
    }
    freshGame();
    liveDecember();
    for (auto _ : state)
        if (!save(folder.path)) {
            state.SkipWithError("save failed");
            break;
        }
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_LoadSave(benchmark::State& state) {
    ScratchFolder folder;
    freshGame();
    liveDecember();
    if (folder.path.empty() || !save(folder.path)) {
        state.SkipWithError("no save to load");
        return;
    }
    const fs::path session = folder.path / kSessionFile;
    for (auto _ : state)
        if (!loadSave(session)) {
            state.SkipWithError("the save was refused");
            break;
        }
}
BENCHMARK(BM_LoadSave)->Unit(benchmark::kMicrosecond);

}  // namespace
