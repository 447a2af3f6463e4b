// Korvalis tests: one hidden window with the game's fonts for the whole test program, so measuring and
// drawing calls work.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "app/assets.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "raylib.h"
#include "store/content.h"

namespace korvalis {

class ToolkitWindow : public ::testing::Environment {
public:
    void SetUp() override {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(1280, 720, "Korvalis toolkit test");
        ASSERT_TRUE(IsWindowReady());
        loadFonts();  // the game's own three faces, so widths are the ones players see
    }
    void TearDown() override {
        unloadFonts();
        CloseWindow();
    }
};

// The same window with the pictures and the content texts too, for tests that draw whole screens (the
// room, the exam's questions).
class PictureWindow : public ToolkitWindow {
public:
    void SetUp() override {
        ToolkitWindow::SetUp();
        loadPictures();
        loadContent();
    }
    void TearDown() override {
        unloadPictures();
        ToolkitWindow::TearDown();
    }
};

// One frame as the loop runs it: the given mouse and keys, the drawing, then the action a widget recorded
// runs after the frame, with the current page as its origin. Returns whether an action ran.
inline bool runFrame(float x, float y, bool click, bool enter, const std::function<void()>& draw) {
    ui.mouseX = x;
    ui.mouseY = y;
    ui.clicked = click;
    ui.enterPressed = enter;
    ui.hoverAny = false;
    ui.widgetCounter = 0;
    ui.pendingAction = nullptr;
    BeginDrawing();
    draw();
    EndDrawing();
    ui.widgetCountLastFrame = ui.widgetCounter;
    if (!ui.pendingAction) return false;
    ui.pages.origin = currentEntry();
    const Action run = ui.pendingAction;  // the action may replace the pending one
    run();
    return true;
}

}  // namespace korvalis
