// Korvalis: the window's own input events, counted as they arrive (pages/press_latch.h keeps the count).
#pragma once

namespace korvalis {

// After the window is made: the mouse buttons and the keys the interface reads are counted from the
// window's events, beside raylib's own reading, which goes on as before. Where the build cannot reach
// the window's events (a raylib without its GLFW to link) nothing changes and the frame reads raylib's
// state as it stands at each frame.
void countWindowPresses();

}  // namespace korvalis
