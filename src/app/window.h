// Korvalis: the window, the fixed 1280 x 720 canvas inside it, and the off-screen target of the hidden
// modes.
//
// The canvas is scaled uniformly to fit the output and centred; the bands left over (the letterbox) are
// filled by the layers that draw beyond the canvas, using ui.view's offsetX/offsetY, and pictures are
// enlarged by its coverScale to cover the whole window.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "pages/interface.h"
#include "raylib.h"
#include "store/settings.h"

namespace korvalis {

constexpr int kCanvasWidth = 1280;
constexpr int kCanvasHeight = 720;

// The view (pages/shell.h) of one output size (pixels) and one mouse position (pixels).
View viewFor(float width, float height, float mouseX, float mouseY);

// Hidden (preview and play-through): an invisible window without v-sync whose frames never wait for the
// display's rate; else resizable with v-sync, at 60 frames a second.
// False when no window could be made (no display, or one that refuses): nothing may be drawn or loaded.
bool createWindow(bool hidden);
// The hidden modes draw into a target of this size instead of the window.
void createRenderTarget(int width, int height);
const RenderTexture2D& renderTarget();
void unloadRenderTarget();

// False while the output has a side below one pixel (a minimised window): the frame is skipped then.
bool outputHasArea();
// Once per frame before any widget: this frame's view in ui.view (scale, margins, letterbox, cover factor)
// and its canvas mouse in ui.mouseX/mouseY for the toolkit.
View computeView();

// Drawing begins (into the target in hidden modes), cleared with ink, ui.view's camera on. A hidden mode's
// frame whose picture nobody keeps (`filled` false) goes through the same draw calls into a single pixel of
// the target, so the software renderer fills almost nothing; the window always gets every pixel.
void beginCanvas(bool filled = true);
void endCanvas();    // camera off, target off, the frame is shown

// F11: between a normal window and borderless full screen (a maximised window is restored first).
void toggleBorderless();
// At the start of a frame: F11 or the settings switch toggles full screen, and the settings follow the
// window (full screen always; the normal window's size and place when `noteGeometry`).
void followFullScreenKeys(bool f11Pressed, bool noteGeometry);

// A rectangle of the desktop in screen coordinates: a monitor, or a window's inside.
struct ScreenBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenBox&) const = default;
};
// Where the window goes at start-up, given the monitors there are now (the first is the primary): the
// stored size (else 1280 x 720), no larger than its monitor and no smaller than 960 x 540; the stored
// place if enough of the window would lie on a monitor that still exists (its top edge on that monitor
// and at least 100 x 50 of it visible), else centred on the primary. With no monitor known, x is
// kUnknownWindowPosition: the window stays where the system put it.
ScreenBox windowPlacement(const Settings& stored, std::span<const ScreenBox> monitors);
// The monitors raylib knows of, the primary first.
std::vector<ScreenBox> currentMonitors();
// At start-up in a player's game: the window takes the size, place and full screen that `settings` hold.
void placeWindow();
// The settings follow the window: full screen, and the normal window's size and place (not while it is
// full screen, maximised or minimised, whose sizes are not the player's own).
void noteWindow(bool geometry);

}  // namespace korvalis
