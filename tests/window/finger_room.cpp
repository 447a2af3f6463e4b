// Korvalis tests: a finger's room on a phone. On a phone held sideways (844 x 390 CSS px) at the text size
// a touch screen starts with, every button, row and marker of five pages takes a finger's 44 CSS px: the
// taps down a line through its middle that land on it, where the toolkit puts a finger's tap (on the
// widget hit, else the nearest within the finger's reach), span at least that.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/window.h"
#include "keyboard_frames.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "started_game.h"
#include "store/settings.h"
#include "toolkit_window.h"
#include "ui/screens.h"

using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

constexpr float kPhoneWidth = 844, kPhoneHeight = 390;  // CSS px, device pixel ratio 2
constexpr float kFinger = 44;                            // CSS px

// How many CSS px of a vertical line through the widget's middle a finger's tap lands on it from.
float fingerRoom(int widget, float reach, float cssPerUnit) {
    const WidgetMark m = ui.widgets[static_cast<size_t>(widget)];
    const float top = m.y - m.h / 2, bottom = m.y + m.h / 2;
    int landed = 0;
    for (float y = std::max(top - reach - 2, 0.0f); y < std::min(bottom + reach + 2, 720.0f); y += 1) {
        UiInput tap;
        tap.leftClick = true;
        tap.fingerReach = reach;
        ui.mouseX = m.x;
        ui.mouseY = y;
        fingerOnWidget(tap);
        if (ui.mouseX >= m.x - m.w / 2 && ui.mouseX < m.x + m.w / 2 && ui.mouseY >= top && ui.mouseY < bottom)
            ++landed;
    }
    return float(landed) * cssPerUnit;
}

TEST(FingerRoom, EveryWidgetOnFivePagesTakesAFingersHeightOnAPhone) {
    const float cssPerUnit = std::min(kPhoneWidth / kCanvasWidth, kPhoneHeight / kCanvasHeight);
    const float reach = 22 / cssPerUnit;  // what the browser's page passes for a finger
    struct Case {
        const char* what;
        Page page;
    } cases[] = {
        {"the room", Page::Room},       {"the menu", Page::Menu},         {"the day plan", Page::DayPlan},
        {"the settings", Page::Settings}, {"the canteen", Page::Canteen},
    };
    for (const Case& c : cases) {
        ui = InterfaceState{};
        settings = Settings{};
        startTestGame(41);
        game.randomEvents = false;
        settings.textSize = textSizeForFinger(cssPerUnit);
        ui.pages.origin = currentEntry();
        navigate(c.page);
        ui.mouseX = ui.mouseY = -100000;
        // The view of the phone's canvas buffer: the room's picture covers the wider window.
        ui.view = viewFor(2 * kPhoneWidth, 2 * kPhoneHeight, -100000, -100000);
        keys::frame();
        keys::frame();
        const int count = std::min(ui.widgetCountLastFrame, kMarkedWidgets);
        ASSERT_GT(count, 2) << c.what;
        for (int i = 0; i < count; ++i) {
            const WidgetMark m = ui.widgets[static_cast<size_t>(i)];
            char where[96];
            std::snprintf(where, sizeof where, "widget %d at (%.0f, %.0f), %.0f x %.0f", i, m.x - m.w / 2,
                          m.y - m.h / 2, m.w, m.h);
            EXPECT_GE(fingerRoom(i, reach, cssPerUnit), kFinger) << c.what << ": " << where;
        }
    }
}

}  // namespace
