// Korvalis: the frame loop.
#pragma once

namespace korvalis {

// Runs frames until the window is closed or a diagnostic mode ends its run; returns the exit code.
int runFrameLoop();

}  // namespace korvalis
