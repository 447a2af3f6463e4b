// Korvalis: where the diagnostic modes hook into start-up and the frame loop.
//
// The self-check (--test) runs without a window; the play-through (--playtest, --playtest-recursion) and
// the preview (--preview) draw into the hidden window's render target; the display check (--displaytest)
// drives a visible window. The entry installs the chosen mode's frame script (frameScriptOfMode), so the
// frame loop never knows which mode runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/frame.h"
#include "raylib.h"

namespace korvalis {

// --test: the scripted scenarios with their report "simulation.txt"; the result is the exit code.
int runSelfCheck();

// Start-up, before the window: the display check starts "window.txt" with the line "display check";
// the play-through opens its report ("playtest.txt", or "playtest-recursion.txt"), truncated.
void openDiagnosticReports();
// The play-through's report, opened for writing and truncated (called by openDiagnosticReports).
void openPlaytestReport(const std::filesystem::path& path);
// The calendar of every new game of the play-through, so two runs play the same December.
constexpr uint32_t kPlaythroughSeed = 41;

// The installed frame script of the mode chosen on the command line (none in a normal game, unless
// KORVALIS_MEASURE_FRAMES asks for the measured run below).
FrameScript frameScriptOfMode();

// A normal game measured by scripts/bench.sh: KORVALIS_MEASURE_FRAMES=N in the environment (measure.cpp).
bool measuredRunRequested();
FrameScript measuredRun();

// Before input: the scripted change for this frame. displayStep returns true on a frame
// whose script switches the window mode itself, when F11 is not read.
void previewStep(int frame);
bool displayStep(int frame);
// Input read, clicks cleared, before drawing: the scripted player's move.
void playtestStep();

// After the player's move, before drawing: whether this frame's picture is saved. The others are drawn
// into a single pixel (beginCanvas).
bool previewPictureKept(int frame);
bool playtestPictureKept();

// The frame is shown: true when the mode's run ends after this frame.
bool previewFrameShown(int frame, const RenderTexture2D& target);
bool displayFrameShown(int frame);
// The play-through's end: the result picture and the final line; `exitCode` is 0 when the goal was met.
bool playtestFrameShown(const RenderTexture2D& target, int& exitCode);

}  // namespace korvalis
