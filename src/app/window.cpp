// Korvalis: window, view and canvas.
#include "app/window.h"

#include <algorithm>

#include "app/assets.h"
#include "app/input_events.h"
#include "app/platform.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/shell.h"
#include "rlgl.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

namespace korvalis {

namespace {

// The off-screen target of the hidden modes (preview, play-through), a texture of the window's GPU context:
// made by createRenderTarget once the window exists, given back by unloadRenderTarget before the window
// closes. While there is none (a player's game, the display check) everything is drawn into the window.
struct OffscreenTarget {
    RenderTexture2D texture{};
    bool inUse = false;  // the frames are drawn into `texture`
};
OffscreenTarget offscreen;

// The camera that puts the canvas into the output: scaled by the view and moved by its margins.
Camera2D cameraOf(const View& v) {
    Camera2D camera{};
    camera.offset = Vector2{v.marginX, v.marginY};
    camera.target = Vector2{0, 0};
    camera.rotation = 0;
    camera.zoom = v.scale;
    return camera;
}

}  // namespace

View viewFor(float width, float height, float mouseX, float mouseY) {
    View v;
    v.scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
    v.marginX = (width - kCanvasWidth * v.scale) / 2;
    v.marginY = (height - kCanvasHeight * v.scale) / 2;
    v.offsetX = v.marginX / v.scale;
    v.offsetY = v.marginY / v.scale;
    v.coverScale = std::max(width / kCanvasWidth, height / kCanvasHeight) / v.scale;
    v.mouseX = (mouseX - v.marginX) / v.scale;
    v.mouseY = (mouseY - v.marginY) / v.scale;
    return v;
}

bool createWindow(bool hidden) {
    // NOTE: without FLAG_WINDOW_ALWAYS_RUN raylib waits for the next event while the window is minimised,
    // and the frame loop stops with it: the fade to quiet in the background would never run, and the music
    // would go on at full volume. With it the loop goes on, drawing nothing, 25 times a second.
    SetConfigFlags(FLAG_WINDOW_ALWAYS_RUN | (hidden ? FLAG_WINDOW_HIDDEN : (FLAG_VSYNC_HINT | FLAG_WINDOW_RESIZABLE)));
    InitWindow(kCanvasWidth, kCanvasHeight, "Korvalis");
    // NOTE: without a display raylib returns with no window and no GPU context; every later call that
    // loads a texture or a font would then crash, so nothing else may happen.
    if (!IsWindowReady()) return false;
    forgetWindowPictures();
    countWindowPresses();
    styleWindow();
    SetWindowMinSize(960, 540);
    SetExitKey(KEY_NULL);  // Esc belongs to the game
    // The hidden modes (preview, play-through) draw into their own picture for nobody to watch: each frame
    // follows the last at once instead of waiting for the display's rate.
    SetTargetFPS(hidden ? 0 : 60);
    return true;
}

void createRenderTarget(int width, int height) {
    offscreen.texture = LoadRenderTexture(width, height);
    offscreen.inUse = true;
}

const RenderTexture2D& renderTarget() { return offscreen.texture; }

void unloadRenderTarget() {
    if (offscreen.texture.id != 0) UnloadRenderTexture(offscreen.texture);
    offscreen = OffscreenTarget{};
}

bool outputHasArea() {
    if (offscreen.inUse) return offscreen.texture.texture.width >= 1 && offscreen.texture.texture.height >= 1;
    // NOTE: raylib keeps the last size while the window is minimised, so the state is asked as well.
    return !IsWindowMinimized() && GetScreenWidth() >= 1 && GetScreenHeight() >= 1 && GetRenderWidth() >= 1 &&
           GetRenderHeight() >= 1;
}

View computeView() {
    float width, height, mouseX = float(GetMouseX()), mouseY = float(GetMouseY());
    if (offscreen.inUse) {
        width = float(offscreen.texture.texture.width);
        height = float(offscreen.texture.texture.height);
    } else {
        // The drawing surface may have more pixels than the window has screen units (a HiDPI screen);
        // the camera works in surface pixels, so the mouse is brought into the same pixels first.
        width = float(GetRenderWidth());
        height = float(GetRenderHeight());
        mouseX *= width / float(GetScreenWidth());
        mouseY *= height / float(GetScreenHeight());
    }
    ui.view = viewFor(width, height, mouseX, mouseY);
    ui.mouseX = ui.view.mouseX;
    ui.mouseY = ui.view.mouseY;
    return ui.view;
}

void beginCanvas(bool filled) {
    BeginDrawing();
    if (offscreen.inUse) BeginTextureMode(offscreen.texture);
    if (offscreen.inUse && !filled) {
        // The projection stays the target's, so every vertex lands where it always does and only the
        // pixel (0, 0) is ever filled. The next filled frame clears the whole target first.
        // EndTextureMode gives the viewport back.
        rlViewport(0, 0, 1, 1);
        rlEnableScissorTest();
        rlScissor(0, 0, 1, 1);
        ClearBackground(toColor(kInk));
        rlDisableScissorTest();
    } else {
        ClearBackground(toColor(kInk));
    }
    BeginMode2D(cameraOf(ui.view));
}

void endCanvas() {
    EndMode2D();
    if (offscreen.inUse) EndTextureMode();
    EndDrawing();
}

void toggleBorderless() {
    if (IsWindowMaximized()) RestoreWindow();
    ToggleBorderlessWindowed();
    styleWindow();  // switching modes resets the frame
}

void followFullScreenKeys(bool f11Pressed, bool noteGeometry) {
    if (f11Pressed || ui.app.fullScreenAsked) toggleBorderless();
    ui.app.fullScreenAsked = false;
    noteWindow(noteGeometry);
}

namespace {

// The box made to fit a monitor: no larger than it, no smaller than the game's smallest window.
ScreenBox fittedTo(ScreenBox box, const ScreenBox& monitor) {
    box.width = std::max(std::min(box.width, monitor.width), 960);
    box.height = std::max(std::min(box.height, monitor.height), 540);
    return box;
}

bool reachableOn(const ScreenBox& box, const ScreenBox& m) {
    const int seenWide = std::min(box.x + box.width, m.x + m.width) - std::max(box.x, m.x);
    const int seenHigh = std::min(box.y + box.height, m.y + m.height) - std::max(box.y, m.y);
    return box.y >= m.y && box.y < m.y + m.height && seenWide >= 100 && seenHigh >= 50;
}

}  // namespace

ScreenBox windowPlacement(const Settings& stored, std::span<const ScreenBox> monitors) {
    const bool sized = stored.windowWidth >= 960 && stored.windowHeight >= 540;
    ScreenBox box{stored.windowX, stored.windowY, sized ? stored.windowWidth : kCanvasWidth,
                  sized ? stored.windowHeight : kCanvasHeight};
    if (monitors.empty()) return ScreenBox{kUnknownWindowPosition, kUnknownWindowPosition, box.width, box.height};
    if (stored.windowX != kUnknownWindowPosition && stored.windowY != kUnknownWindowPosition)
        for (const ScreenBox& monitor : monitors)
            if (const ScreenBox there = fittedTo(box, monitor); reachableOn(there, monitor)) return there;
    const ScreenBox& primary = monitors.front();
    box = fittedTo(box, primary);
    box.x = primary.x + (primary.width - box.width) / 2;
    box.y = primary.y + (primary.height - box.height) / 2;
    return box;
}

std::vector<ScreenBox> currentMonitors() {
    std::vector<ScreenBox> monitors;
    for (int i = 0; i < GetMonitorCount(); ++i) {
        const Vector2 at = GetMonitorPosition(i);
        monitors.push_back(ScreenBox{int(at.x), int(at.y), GetMonitorWidth(i), GetMonitorHeight(i)});
    }
    return monitors;
}

void placeWindow() {
    const ScreenBox box = windowPlacement(settings, currentMonitors());
    if (box.width != GetScreenWidth() || box.height != GetScreenHeight()) SetWindowSize(box.width, box.height);
    if (box.x != kUnknownWindowPosition) SetWindowPosition(box.x, box.y);
    // Leaving full screen later returns to the size and place just set.
    if (settings.fullScreen && !IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE)) toggleBorderless();
}

void noteWindow(bool geometry) {
    settings.fullScreen = IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE);
    if (!geometry || settings.fullScreen || IsWindowMaximized() || IsWindowMinimized() || IsWindowHidden()) return;
    settings.windowWidth = GetScreenWidth();
    settings.windowHeight = GetScreenHeight();
    const Vector2 at = GetWindowPosition();
    settings.windowX = int(at.x);
    settings.windowY = int(at.y);
}

}  // namespace korvalis
