// Korvalis: the frame loop, one frame at a time.
#pragma once

namespace korvalis {

// What a scripted run does at its fixed places of a frame. The entry installs one before the first frame;
// a normal game installs none, and every empty place is skipped.
struct FrameScript {
    // Before input: this frame's scripted change. True on a frame whose script switches the window mode
    // itself, when F11 is not read.
    bool (*beforeInput)(int frame) = nullptr;
    // Input read, before drawing: the scripted player's move.
    void (*beforeDrawing)() = nullptr;
    // The frame is shown: true when the run ends after this frame; `exitCode` is the program's result.
    bool (*frameShown)(int frame, int& exitCode) = nullptr;
    // False when the script only looks: the action a widget recorded is then never run.
    bool runsActions = true;
};

// Frames are counted from 0 again from here on.
void installFrameScript(const FrameScript& script);

// One frame: input, the whole interface drawn and shown, then the frame's one action. False when the
// installed script ends the run; the caller then stops calling and takes frameExitCode().
bool stepFrame();
int frameExitCode();

// Runs frames until the window is closed or the script ends the run; returns the exit code.
int runFrameLoop();

}  // namespace korvalis
