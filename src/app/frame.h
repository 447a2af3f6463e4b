// Korvalis: the frame loop.
#pragma once

namespace korvalis {

// The parts of a frame between the input and the picture being shown, for frames a test drives itself:
// the back key (Esc, or the right button above the room), where the innermost open thing closes first;
// and the whole interface drawn on the canvas (backdrop, page, meters, toast, dialog layer).
void handleBack();
void drawInterface();

// Runs frames until the window is closed or a diagnostic mode ends its run; returns the exit code.
int runFrameLoop();

}  // namespace korvalis
