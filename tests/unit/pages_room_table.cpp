// Korvalis tests: the room's objects without a window: the table itself, what each item of an object's
// menu does, the question a fatal sleep asks over the open menu, and where the menu opens.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "pages/interface.h"
#include "pages/model.h"
#include "pages/page_table.h"
#include "pages/room_table.h"
#include "sim/calendar.h"
#include "sim/state.h"
#include "started_game.h"

namespace korvalis {
namespace {

class RoomTable : public ::testing::Test {
protected:
    void SetUp() override {
        ui = InterfaceState{};
        startTestGame(4242);
        game.randomEvents = false;
    }

    // Opens the object `object` at its marker and returns the index of its item `item` (-1 when missing).
    static int openAt(const char* object, const char* item) {
        const int index = roomObjectIndex(object);
        if (index < 0) return -1;
        const RoomObject& row = roomObjects()[index];
        openRoomObject(index, float(row.mx), float(row.my));
        for (size_t k = 0; k < row.items.size(); ++k)
            if (row.items[k].id == item) return static_cast<int>(k);
        return -1;
    }
};

TEST_F(RoomTable, EveryObjectHasItsPlaceTitleAndMenu) {
    const std::vector<RoomObject>& table = roomObjects();
    ASSERT_EQ(table.size(), 7u) << "the room picture has seven objects";
    std::set<std::string> objectIds;
    for (const RoomObject& object : table) {
        EXPECT_TRUE(objectIds.insert(object.id).second) << "two objects are " << object.id;
        EXPECT_EQ(roomObjectIndex(object.id), static_cast<int>(objectIds.size()) - 1);
        EXPECT_TRUE(object.title && *object.title) << object.id;
        EXPECT_TRUE(object.mx >= object.x && object.mx < object.x + object.w && object.my >= object.y &&
                    object.my < object.y + object.h)
            << object.id << ": the marker stands on its object";
        EXPECT_FALSE(object.items.empty()) << object.id;
        std::set<std::string> itemIds;
        for (const RoomMenuItem& item : object.items) {
            EXPECT_TRUE(itemIds.insert(item.id).second) << object.id << " has two items " << item.id;
            EXPECT_FALSE(roomItemLabel(item).empty()) << object.id << " " << item.id;
            EXPECT_TRUE(item.action) << object.id << " " << item.id;
        }
    }
    EXPECT_EQ(roomObjectIndex("no such object"), -1);
}

// The computer offers the pages whose rows ask for it, in the order of their places.
TEST_F(RoomTable, TheComputerOffersThePagesOfThePageTable) {
    const RoomObject& computer = roomObjects()[roomObjectIndex("computer")];
    size_t k = 0;
    for (int slot = 0; k < computer.items.size(); ++slot) {
        bool found = false;
        for (int i = 0; i < kPageCount; ++i) {
            const PageRow& row = pageRow(Page(i));
            if (row.computerSlot != slot) continue;
            found = true;
            ASSERT_LT(k, computer.items.size());
            EXPECT_EQ(computer.items[k].label, row.computerLabel);
            ui.pages.page = Page::Room;
            roomMenuChoice(roomObjectIndex("computer"), static_cast<int>(k))();
            EXPECT_EQ(ui.pages.page, row.page) << row.computerLabel;
            ++k;
        }
        ASSERT_TRUE(found) << "no page in place " << slot << " though the menu goes on";
    }
}

// Each item, chosen from its open menu, closes the menu and does what it says.
TEST_F(RoomTable, EachItemDoesWhatItSays) {
    struct Case {
        const char* object;
        const char* item;
        Page page;
        int scroll;
        int minutes;
    } cases[] = {
        {"shelf", "achievements", Page::Achievements, 0, 0},
        {"mug", "food", Page::Canteen, 0, 0},
        {"mug", "drinks", Page::Canteen, 8, 0},  // the drinks start at the food list's eighth row
        {"window", "snow", Page::Room, 0, 10},
        {"window", "walk", Page::Room, 0, 45},
        {"window", "life", Page::Life, 0, 0},
        {"posters", "day-plan", Page::DayPlan, 0, 0},
        {"posters", "journal", Page::Journal, 0, 0},
        {"bed", "nap", Page::Room, 0, 60},
        {"bed", "sleep", Page::Room, 0, 480},
        {"notes", "study", Page::Study, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        game.full = 90;
        game.mood = 90;
        const int item = openAt(c.object, c.item);
        ASSERT_GE(item, 0) << c.object << " " << c.item;
        ASSERT_EQ(ui.pages.roomSelection, roomObjectIndex(c.object));
        const int before = game.minute;
        ui.focus = 3;
        roomMenuChoice(ui.pages.roomSelection, item)();
        EXPECT_EQ(ui.pages.roomSelection, -1) << c.item << ": the menu closes";
        EXPECT_EQ(ui.focus, -1) << c.item;
        EXPECT_EQ(ui.pages.page, c.page) << c.item;
        EXPECT_EQ(ui.scroll, c.scroll) << c.item;
        EXPECT_EQ(game.minute - before, c.minutes) << c.item;
    }
    EXPECT_FALSE(roomMenuChoice(0, 99)) << "no such item";
    EXPECT_FALSE(roomMenuChoice(-1, 0)) << "no such object";
}

// A night's sleep the starving student would not survive asks first, over the open menu.
TEST_F(RoomTable, AFatalSleepAsksOverTheOpenMenu) {
    for (const bool confirmed : {false, true}) {
        SetUp();
        game.full = 0;
        game.mood = 20;
        const int item = openAt("bed", "sleep");
        const int before = game.minute;
        roomMenuChoice(ui.pages.roomSelection, item)();
        ASSERT_EQ(ui.confirmMessage, "Голод и истощение закончат партию. Всё равно продолжить?");
        EXPECT_EQ(ui.pages.roomSelection, roomObjectIndex("bed")) << "the menu stays under the question";
        EXPECT_EQ(game.minute, before) << "nothing happens before the answer";
        if (confirmed) {
            confirmAccept();
            EXPECT_EQ(ui.pages.roomSelection, -1);
            EXPECT_GT(game.minute, before);
        } else {
            confirmCancel();
            EXPECT_EQ(ui.pages.roomSelection, roomObjectIndex("bed"));
            EXPECT_EQ(game.minute, before);
        }
    }
}

// On a class day the study item says when the class is; its id stays what it is.
TEST_F(RoomTable, TheStudyItemTellsOfTodaysClass) {
    const RoomMenuItem& study = roomObjects()[roomObjectIndex("notes")].items[0];
    ASSERT_EQ(study.id, "study");
    bool sawClass = false, sawPlain = false;
    for (int hour = 0; hour < 14 * 24; hour += 3) {
        const std::string label = roomItemLabel(study);
        EXPECT_EQ(label, classToday() ? "Учёба • пара в 12:00" : "Учёба");
        (classToday() ? sawClass : sawPlain) = true;
        game.minute += 180;
    }
    EXPECT_TRUE(sawClass && sawPlain);
}

TEST(RoomMenuCorner, StaysInsideTheCanvasBand) {
    struct Case {
        float x, y;
        int items;
        int expectX, expectY;
    };
    const Case cases[] = {
        {276, 302, 6, 276, 282},    // the computer, from its marker
        {1250, 600, 2, 952, 550},   // bottom right: frame ends at 550 + 150 = 700
        {946, 700, 2, 946, 550},
        {416, 690, 6, 416, 370},    // six items: 370 + 330 = 700
        {0, 0, 1, 16, 92},          // the top: never above 92
        {119, 105, 1, 119, 92},
        {119, 112, 1, 119, 92},     // 112 - 20 = 92 exactly
        {119, 113, 1, 119, 93},
    };
    for (const Case& c : cases) {
        const MenuCorner corner = objectMenuCorner(c.x, c.y, c.items);
        EXPECT_EQ(corner.x, c.expectX) << "anchor " << c.x << "," << c.y << " items " << c.items;
        EXPECT_EQ(corner.y, c.expectY) << "anchor " << c.x << "," << c.y << " items " << c.items;
        EXPECT_LE(corner.y + 45 * c.items + 60, 700);
        EXPECT_GE(corner.y, 92);
    }
}

}  // namespace
}  // namespace korvalis
