// Korvalis tests: a row that the list's change moved under a still mouse takes no click until the mouse
// moves. The case from play: the side job done, its row vanished, and the next click at the same place
// would have sold an item instead.
#include <string>

#include "keyboard_frames.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "toolkit_window.h"

using namespace korvalis;
using korvalis::keys::frame;
using korvalis::keys::frameAt;
using korvalis::keys::Key;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

constexpr float kX = 640;
float rowY(int row) { return 122 + 62 * row + 28; }

class PointerGuard : public keys::PlayInRoom {
protected:
    void SetUp() override {
        PlayInRoom::SetUp();
        navigate(Page::Life);
    }

    // The row of the life page with this label, as the page lists it now.
    static int rowOf(const std::string& label) {
        for (size_t i = 0; i < ui.items.size(); ++i)
            if (ui.items[i].label == label) return static_cast<int>(i);
        return -1;
    }
    // The side job done with a click on its row; "Продать ненужную вещь" now stands where it stood.
    int sideJobDone() {
        frameAt(kX, 300, false);
        const int row = rowOf("Подработка");
        EXPECT_GE(row, 0);
        frameAt(kX, rowY(row), false);  // the player moves onto the row ...
        EXPECT_TRUE(frameAt(kX, rowY(row), true)) << "... and clicks it";
        EXPECT_EQ(game.sideJobWeek, game.minute / 10080);
        frameAt(kX, rowY(row), false);
        EXPECT_EQ(rowOf("Продать ненужную вещь"), row);
        return row;
    }
};

TEST_F(PointerGuard, ARowThatMovedUnderTheStillPointerWaitsForItToMove) {
    const int row = sideJobDone();
    EXPECT_FALSE(ui.hoverAny) << "the row that arrived does not light up";
    const int cash = game.cash;
    EXPECT_FALSE(frameAt(kX, rowY(row), true)) << "a click without moving the mouse does nothing";
    EXPECT_FALSE(frameAt(kX, rowY(row), true));
    EXPECT_FALSE(game.itemSold);
    EXPECT_EQ(game.cash, cash);

    frameAt(kX + 1, rowY(row), false);  // the mouse moves
    EXPECT_TRUE(ui.hoverAny);
    EXPECT_TRUE(frameAt(kX + 1, rowY(row), true)) << "now the click counts";
    EXPECT_TRUE(game.itemSold);
}

TEST_F(PointerGuard, TheKeyboardIsNotHeldBack) {
    const int row = sideJobDone();
    ui.focus = row + 1;  // the back button is widget 0; the rows follow
    ASSERT_TRUE(keys::focusedIs("Продать ненужную вещь"));
    EXPECT_TRUE(frameAt(kX, rowY(row), false, Key::Enter));
    EXPECT_TRUE(game.itemSold);
}

TEST_F(PointerGuard, ScrollingIsNoChangeOfTheRows) {
    frameAt(kX, rowY(7), false);
    ASSERT_GT(ui.items.size(), 8u);
    ASSERT_EQ(ui.items[8].label, "Продать ненужную вещь");
    ASSERT_FALSE(frameAt(kX, rowY(7), false, Key::Down)) << "Down scrolls the list by one row";
    ASSERT_EQ(ui.scroll, 1);
    EXPECT_TRUE(frameAt(kX, rowY(7), true)) << "the row scrolled under the still mouse takes the click";
    EXPECT_TRUE(game.itemSold);
}

}  // namespace
