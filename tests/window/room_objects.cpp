// The room's objects under a real (hidden) window: where their menus open, and what a click, Enter or a
// click beside the menu does (the table itself and its items are tests/unit/pages_room_table.cpp). The frame is drawn exactly as the frame loop draws it, then the recorded
// action is run as the loop would run it.
#include <gtest/gtest.h>

#include <string>

#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/state.h"
#include "started_game.h"
#include "toolkit_window.h"
#include "ui/room.h"
#include "ui/screens.h"

using namespace korvalis;

namespace {

class RoomWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(1280, 720, "Korvalis room test");
    }
    static void TearDownTestSuite() { CloseWindow(); }

    void SetUp() override {
        ui = InterfaceState{};
        startTestGame(4242);
    }

    // One frame of the room with the mouse at (x, y); returns whether an action was recorded, and runs it.
    static bool frame(float x, float y, bool click, bool enter = false) {
        return runFrame(x, y, click, enter, [] {
            roomScreen();
        });
    }

    static Vector2 marker(const RoomObject& object, float s) {
        return Vector2{(object.mx - 640) * s + 640, (object.my - 360) * s + 360};
    }
};

TEST_F(RoomWindow, ClickingEachMarkerOpensItsMenuAtTheMouse) {
    for (float s : {1.0f, 1.1111f}) {
        ui.view.coverScale = s;
        const std::vector<RoomObject>& table = roomObjects();
        for (int i = 0; i < static_cast<int>(table.size()); ++i) {
            ui.pages.roomSelection = -1;
            const Vector2 at = marker(table[i], s);
            ASSERT_TRUE(frame(at.x + 3, at.y - 3, true)) << table[i].title << " at scale " << s;
            EXPECT_EQ(ui.pages.roomSelection, i) << table[i].title << " at scale " << s;
            const MenuCorner expected =
                objectMenuCorner(at.x + 3, at.y - 3, static_cast<int>(table[i].items.size()));
            EXPECT_EQ(roomMenuCorner().x, expected.x) << table[i].title;
            EXPECT_EQ(roomMenuCorner().y, expected.y) << table[i].title;
        }
    }
}

TEST_F(RoomWindow, EnterOnAFocusedObjectOpensItAtItsMarker) {
    // Widgets in order: the cash button, "Меню", then the objects.
    ui.focus = 2;
    ASSERT_TRUE(frame(5, 700, false, true));
    EXPECT_EQ(ui.pages.roomSelection, 0);
    EXPECT_EQ(roomMenuCorner().x, 276);
    EXPECT_EQ(roomMenuCorner().y, 282);
    EXPECT_EQ(ui.focus, -1);
}

TEST_F(RoomWindow, ClickBesideTheMenuClosesItAndClickOnItDoesNot) {
    ASSERT_TRUE(frame(420, 360, true));  // the mug
    ASSERT_EQ(ui.pages.roomSelection, 2);
    const MenuCorner corner = roomMenuCorner();

    EXPECT_FALSE(frame(corner.x + 150, corner.y + 30, true)) << "on the title of the menu";
    EXPECT_EQ(ui.pages.roomSelection, 2);

    EXPECT_TRUE(frame(corner.x + 320, corner.y + 30, true)) << "beside the menu";
    EXPECT_EQ(ui.pages.roomSelection, -1);
    EXPECT_EQ(ui.pages.page, Page::Room);
}

TEST_F(RoomWindow, CoffeeAndTeaOpensTheDrinksOfTheCanteen) {
    ASSERT_TRUE(frame(420, 360, true));
    ASSERT_EQ(ui.pages.roomSelection, 2);
    const MenuCorner corner = roomMenuCorner();
    ASSERT_TRUE(frame(corner.x + 100, corner.y + 49 + 45 + 20, true));  // the second item
    EXPECT_EQ(ui.pages.page, Page::Canteen);
    EXPECT_EQ(ui.scroll, 8);
    EXPECT_EQ(ui.pages.roomSelection, -1);

    // Back from the section returns to the room with the mug's menu open again.
    goBack();
    EXPECT_EQ(ui.pages.page, Page::Room);
    EXPECT_EQ(ui.pages.roomSelection, 2);
}

TEST_F(RoomWindow, ObjectsAreInertWhileADialogIsOpen) {
    confirmAction("Точно?", [] {});
    const Vector2 at = marker(roomObjects()[5], 1.0f);
    EXPECT_FALSE(frame(at.x, at.y, true));
    EXPECT_EQ(ui.pages.roomSelection, -1);
}

// Some buttons stand over an object's area (the bed's reaches under the week's assignment, and a wider
// picture pushes the bed under the lower buttons and the posters under the cash). Pointing at a button
// lights no object, and a click there is the button's.
TEST_F(RoomWindow, NoObjectLightsUnderAButton) {
    constexpr unsigned kBed = 1u << 5, kPosters = 1u << 4;
    struct Case {
        const char* what;
        float scale, x, y;
        bool classDay;
        unsigned lit;  // expected lit objects
        Page clickLeadsTo;
    } cases[] = {
        {"the week's assignment above the class", 1.0f, 800, 600, true, 0, Page::Life},
        {"the bed just above that button", 1.0f, 800, 570, true, kBed, Page::Room},
        {"the week's assignment at its own place", 1.1111f, 800, 650, false, 0, Page::Life},
        {"the class button", 1.1111f, 800, 650, true, 0, Page::Study},
        {"the settings", 1.1111f, 950, 650, false, 0, Page::Settings},
        {"the day plan", 1.1111f, 1100, 650, false, 0, Page::DayPlan},
        {"the bed between the buttons", 1.1111f, 1066, 650, false, kBed, Page::Room},
        {"the cash", 1.1111f, 1050, 70, false, 0, Page::Bank},
        {"the posters beside it", 1.1111f, 1125, 80, false, kPosters, Page::Room},
    };
    for (const Case& c : cases) {
        SetUp();
        ui.view.coverScale = c.scale;
        game.minute = c.classDay ? 43680 : 43680 + 1440;  // 1 Dec has the online class, 2 Dec none
        frame(c.x, c.y, false);
        EXPECT_EQ(roomObjectsLit(), c.lit) << c.what;
        frame(c.x, c.y, true);
        EXPECT_EQ(ui.pages.page, c.clickLeadsTo) << c.what;
        if (c.lit == kBed) {
            EXPECT_EQ(ui.pages.roomSelection, 5) << c.what;
        }
    }
}

// A finger covers more than a point: its tap picks the nearest marker within its reach, even inside another
// object's area, and lights only that object; beyond every marker's reach the areas count as for a mouse.
TEST_F(RoomWindow, AFingerPicksTheNearestMarkerWithinReach) {
    constexpr int kComputer = 0, kMug = 2, kBed = 5;
    struct Case {
        const char* what;
        float x, y, reach;
        int opens;
    } cases[] = {
        {"a finger in the computer's area beside the mug's marker", 362, 350, 40, kMug},
        {"a mouse at the same point", 362, 350, 0, kComputer},
        {"a finger too far from the mug's marker", 362, 350, 30, kComputer},
        {"a finger far from every marker, in the bed's area", 1200, 420, 40, kBed},
    };
    for (const Case& c : cases) {
        SetUp();
        ui.input.fingerReach = c.reach;
        ASSERT_TRUE(frame(c.x, c.y, true)) << c.what;
        EXPECT_EQ(ui.pages.roomSelection, c.opens) << c.what;
        // The frame of the tap itself lit only the object it opened.
        SetUp();
        ui.input.fingerReach = c.reach;
        ui.pages.roomSelection = -1;
        runFrame(c.x, c.y, true, false, [] {
            roomScreen();
            ui.pendingAction = nullptr;
        });
        EXPECT_EQ(roomObjectsLit(), 1u << c.opens) << c.what;
    }
}

}  // namespace
