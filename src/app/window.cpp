// Korvalis: window, view and canvas.
#include "app/window.h"

#include <algorithm>

#include "app/assets.h"
#include "app/platform.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/shell.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

namespace korvalis {

namespace {

RenderTexture2D target{};
bool drawsIntoTarget = false;
View view;
Camera2D camera{};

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
    SetConfigFlags(hidden ? FLAG_WINDOW_HIDDEN : (FLAG_VSYNC_HINT | FLAG_WINDOW_RESIZABLE));
    InitWindow(kCanvasWidth, kCanvasHeight, "Korvalis");
    // NOTE: without a display raylib returns with no window and no GPU context; every later call that
    // loads a texture or a font would then crash, so nothing else may happen.
    if (!IsWindowReady()) return false;
    forgetWindowPictures();
    styleWindow();
    SetWindowMinSize(960, 540);
    SetExitKey(KEY_NULL);  // Esc belongs to the game
    SetTargetFPS(60);
    return true;
}

void createRenderTarget(int width, int height) {
    target = LoadRenderTexture(width, height);
    drawsIntoTarget = true;
}

const RenderTexture2D& renderTarget() { return target; }

void unloadRenderTarget() {
    if (target.id != 0) UnloadRenderTexture(target);
    target = RenderTexture2D{};
    drawsIntoTarget = false;
}

bool outputHasArea() {
    if (drawsIntoTarget) return target.texture.width >= 1 && target.texture.height >= 1;
    // NOTE: raylib keeps the last size while the window is minimised, so the state is asked as well.
    return !IsWindowMinimized() && GetScreenWidth() >= 1 && GetScreenHeight() >= 1 && GetRenderWidth() >= 1 &&
           GetRenderHeight() >= 1;
}

View computeView() {
    float width, height, mouseX = float(GetMouseX()), mouseY = float(GetMouseY());
    if (drawsIntoTarget) {
        width = float(target.texture.width);
        height = float(target.texture.height);
    } else {
        // The drawing surface may have more pixels than the window has screen units (a HiDPI screen);
        // the camera works in surface pixels, so the mouse is brought into the same pixels first.
        width = float(GetRenderWidth());
        height = float(GetRenderHeight());
        mouseX *= width / float(GetScreenWidth());
        mouseY *= height / float(GetScreenHeight());
    }
    view = viewFor(width, height, mouseX, mouseY);
    ui.app.offsetX = view.offsetX;
    ui.app.offsetY = view.offsetY;
    ui.app.coverScale = view.coverScale;
    ui.mouseX = view.mouseX;
    ui.mouseY = view.mouseY;
    camera.offset = Vector2{view.marginX, view.marginY};
    camera.target = Vector2{0, 0};
    camera.rotation = 0;
    camera.zoom = view.scale;
    return view;
}

const View& currentView() { return view; }

void beginCanvas() {
    BeginDrawing();
    if (drawsIntoTarget) BeginTextureMode(target);
    ClearBackground(toColor(kInk));
    BeginMode2D(camera);
}

void endCanvas() {
    EndMode2D();
    if (drawsIntoTarget) EndTextureMode();
    EndDrawing();
}

bool showFontMessageWindow(const std::string& message) {
    InitWindow(720, 160, "Korvalis");
    if (!IsWindowReady()) return false;
    SetTargetFPS(60);
    loadFonts();
    while (!WindowShouldClose()) {
        BeginDrawing();
        ClearBackground(toColor(kInk));
        DrawTextEx(uiFonts[Regular], message.c_str(), Vector2{24, 55}, 26, 0, WHITE);
        EndDrawing();
    }
    unloadFonts();
    CloseWindow();
    return true;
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
