// Korvalis: the frame loop, one frame at a time.
#pragma once

#include "ui/platform_state.h"

namespace korvalis {

// FrameScript: ui/platform_state.h.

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
