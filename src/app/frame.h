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
    // Input read and the player's move made, before drawing: whether anything will look at this frame's
    // picture. A frame nobody looks at lays out, draws and records every widget as always, but fills no
    // pixel of the hidden target. Unset: every frame is filled.
    bool (*pictureKept)(int frame) = nullptr;
};

// Frames are counted from 0 again from here on.
void installFrameScript(const FrameScript& script);

// One frame: the clock (ui.now), input, the whole interface drawn and shown, then the frame's one action.
// False when the installed script ends the run; the caller then stops calling and takes frameExitCode().
bool stepFrame();
int frameExitCode();

// The parts of a frame between the input and the picture being shown, for frames a test drives itself:
// the back key (Esc, or the right button above the room), where the innermost open thing closes first;
// and the whole interface drawn on the canvas (backdrop, page, meters, toast, dialog layer).
void handleBack();
void drawInterface();

// Runs frames until the window is closed or the script ends the run; returns the exit code.
int runFrameLoop();

}  // namespace korvalis
