// Korvalis tests: frames driven by key presses alone, through the toolkit's input latch.
//
// A frame here is the loop's own frame without the window chrome: the latch takes the keys, the back key
// is handled, the whole picture is drawn, and the one pending action runs with the loop's bookkeeping.
// With frame() the mouse stays far outside the canvas and never moves, so only the keys act; frameAt()
// puts it where a test wants it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "pages/bookkeeping.h"
#include "app/frame.h"
#include "raylib.h"
#include "pages/interface.h"
#include "pages/keys.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "started_game.h"

namespace korvalis::keys {

// The keys of the keyboard, each reaching the game as the window's key would: through the controls the
// player put on them (pages/keys.h). RightClick is the one mouse button here: the back button, pressed
// where the mouse rests, off the canvas.
enum class Key { None, Tab, ShiftTab, Enter, Escape, Up, Down, Left, Right, Space, Backspace, RightClick };

inline KeyChord chordOf(Key key) {
    switch (key) {
        case Key::Tab: return {kKeyTab};
        case Key::ShiftTab: return {kKeyTab, true};
        case Key::Enter: return {kKeyEnter};
        case Key::Escape: return {kKeyEscape};
        case Key::Up: return {kKeyUp};
        case Key::Down: return {kKeyDown};
        case Key::Left: return {kKeyLeft};
        case Key::Right: return {kKeyRight};
        case Key::Space: return {kKeySpace};
        case Key::Backspace: return {kKeyBackspace};
        default: return {};
    }
}

inline UiInput input(Key key) {
    WindowPresses presses;
    if (chordOf(key).key != 0) noteKey(presses, chordOf(key));
    UiInput in;
    takeKeyPresses(presses, in);
    in.rightClick = key == Key::RightClick;
    return in;
}

inline long framesRun = 0;

// One frame with this input, the mouse where ui.mouseX and ui.mouseY put it; true when an action ran
// after it.
inline bool frameWith(const UiInput& in) {
    ++framesRun;
    beginWidgetFrame(in);
    handleBack();
    BeginDrawing();
    ClearBackground(BLACK);
    drawInterface();
    EndDrawing();
    endWidgetFrame();
    if (!ui.pendingAction) return false;
    const Action action = std::move(ui.pendingAction);
    ui.pendingAction = nullptr;
    runAction(action);
    return true;
}

// One frame with the mouse at (x, y) in canvas units (its movement is the step from where the last frame
// had it), the left button pressed when `click`, and one key; true when an action ran after it.
inline bool frameAt(float x, float y, bool click, Key key = Key::None) {
    UiInput in = input(key);
    in.mouseDX = x - ui.mouseX;
    in.mouseDY = y - ui.mouseY;
    in.leftClick = click;
    ui.mouseX = x;
    ui.mouseY = y;
    return frameWith(in);
}

// One frame with one key (or none), the mouse resting far off the canvas; true when an action ran after it.
inline bool frame(Key key = Key::None) {
    ui.mouseX = ui.mouseY = -1000;
    return frameAt(-1000, -1000, false, key);
}

// The focused widget of the last frame carries this label.
inline bool focusedIs(std::string_view label) {
    return ui.focus >= 0 && ui.focus < kMarkedWidgets && ui.focus < ui.widgetCountLastFrame &&
           ui.widgets[static_cast<size_t>(ui.focus)].labelKey == widgetKey(label);
}

// The number of the first widget of the last frame with this label, -1 when it was not drawn.
inline int widgetNumber(std::string_view label) {
    const int n = std::min(ui.widgetCountLastFrame, kMarkedWidgets);
    for (int i = 0; i < n; ++i)
        if (ui.widgets[static_cast<size_t>(i)].labelKey == widgetKey(label)) return i;
    return -1;
}

// Tab or Shift+Tab, whichever is shorter, until the widget has the focus; false when it is not shown.
inline bool focusOn(std::string_view label) {
    if (ui.widgetCountLastFrame == 0) frame();
    for (int presses = 0; presses <= 2 * ui.widgetCountLastFrame + 2; ++presses) {
        if (focusedIs(label)) return true;
        const int target = widgetNumber(label);
        if (target < 0) return false;
        const int n = ui.widgetCountLastFrame;
        const int from = ui.focus;
        const int forward = from < 0 ? target + 1 : ((target - from) % n + n) % n;
        const int backward = from < 0 ? n - target : ((from - target) % n + n) % n;
        // Inside a dialog Tab walks only the dialog, which forward presses reach as well.
        const bool dialog = ui.modalEndLastFrame > ui.modalBeginLastFrame;
        frame(dialog || forward <= backward ? Key::Tab : Key::ShiftTab);
    }
    return focusedIs(label);
}

// Enter, then one quiet frame in which a focus that follows its widget finds it again.
inline bool enter() {
    const bool ran = frame(Key::Enter);
    frame();
    return ran;
}

// A fresh playthrough on calendar seed 41 (no random events, no sounds) in the room, saving into a
// folder of the test's own that goes with it.
class PlayInRoom : public ::testing::Test {
protected:
    std::filesystem::path folder;
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("korvalis-play-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        installUiHooks();
        ui = InterfaceState{};
        ui.pages = PageState{};
        ui.app = AppFlags{};
        ui.app.saveDir = folder.string();
        startTestGame(41);
        game.randomEvents = false;
        game.sounds = false;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

}  // namespace korvalis::keys
