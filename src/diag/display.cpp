// Korvalis: --displaytest, the window modes exercised in a real window, with the sizes logged.
//
// The window is maximised, switched to borderless full screen and back, and after four chosen frames the
// window's size, the drawing surface's size and the two mode flags are appended to "window.txt".
#include <fstream>
#include <string>

#include "app/window.h"
#include "diag/diag.h"
#include "raylib.h"
#include "store/locations.h"

namespace korvalis {

namespace {

constexpr int kLastFrame = 61;

bool logged(int frame) { return frame == 1 || frame == 12 || frame == 32 || frame == 60; }

}  // namespace

bool displayStep(int frame) {
    if (frame == 4) MaximizeWindow();
    if (frame == 18 || frame == 38) {
        toggleBorderless();
        return true;  // the script switched the mode itself: F11 is not read on this frame
    }
    return false;
}

bool displayFrameShown(int frame) {
    if (logged(frame)) {
        std::ofstream window(reportPath("window.txt"), std::ios::app);
        window << frame << ' ' << GetScreenWidth() << 'x' << GetScreenHeight() << " render " << GetRenderWidth()
               << 'x' << GetRenderHeight() << " borderless=" << (IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE) ? 1 : 0)
               << " undecorated=" << (IsWindowState(FLAG_WINDOW_UNDECORATED) ? 1 : 0) << '\n';
    }
    return frame >= kLastFrame;
}

}  // namespace korvalis
