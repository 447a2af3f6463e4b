// Korvalis: a normal game that reports how it started, for scripts/bench.sh.
//
// With KORVALIS_MEASURE_FRAMES=N in the environment the game starts exactly as always (folders, content,
// window, pictures, fonts, data folder, saved game or preferences, sound) and writes to stdout when its
// first frame was shown, on the monotonic clock in milliseconds, and whether it had an audio device; after
// N frames it writes its peak memory, its memory then, and how many sound samples it had synthesized, and
// ends.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/audio.h"
#include "app/synth.h"
#include "diag/diag.h"

namespace korvalis {

namespace {

int measuredFrames = 0;

double monotonicMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A line of the process's status in kB (Linux): "VmHWM:" its largest resident size so far, "VmRSS:" now;
// -1 where it cannot be known.
long statusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::string(key).size());
    return -1;
}

bool measuredShown(int frame, int& exitCode) {
    if (frame == 0) {
        std::printf("first-frame %.4f\naudio-device %d\n", monotonicMs(), audioReady() ? 1 : 0);
        std::fflush(stdout);
    }
    if (frame + 1 < measuredFrames) return false;
    std::printf("peak-rss-kb %ld\nrss-kb %ld\nsynthesized-samples %llu\n", statusKb("VmHWM:"), statusKb("VmRSS:"),
                static_cast<unsigned long long>(synthesizedSamples()));
    std::fflush(stdout);
    exitCode = 0;
    return true;
}

}  // namespace

bool measuredRunRequested() {
    const char* frames = std::getenv("KORVALIS_MEASURE_FRAMES");
    if (frames == nullptr || std::atoi(frames) < 1) return false;
    measuredFrames = std::atoi(frames);
    return true;
}

FrameScript measuredRun() { return FrameScript{nullptr, nullptr, measuredShown, true}; }

}  // namespace korvalis
