// Korvalis tests: three games in the three slots, started, left and continued in turn with the keys alone
// (Tab, Enter, Esc), each going on exactly where it stood.
#include <filesystem>
#include <string>

#include "keyboard_frames.h"
#include "pages/saves.h"
#include "sim/clock.h"
#include "toolkit_window.h"

using namespace korvalis;
using korvalis::keys::enter;
using korvalis::keys::focusOn;
using korvalis::keys::frame;
using korvalis::keys::Key;

namespace fs = std::filesystem;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

std::string slotRow(int slot) {
    const SlotSummary s = summarizeSlot(ui.app.saveDir, slot);
    return "Слот " + std::to_string(slot) + "   /   " + (s.filled ? formatDate(s.minute) : std::string("пусто"));
}

// From the room: the bed's one-hour nap, then back to the main menu.
void napAndLeave() {
    ASSERT_TRUE(focusOn("Кровать"));
    enter();
    ASSERT_TRUE(focusOn("Вздремнуть   1 ч"));
    enter();
    frame(Key::Escape);
    frame();
    ASSERT_EQ(ui.pages.page, Page::Menu);
}

TEST(SlotsByKeys, ThreeGamesPlayedInTurnGoOnWhereTheyStood) {
    const fs::path folder = fs::temp_directory_path() / ("korvalis-slot-keys-" + std::to_string(getpid()));
    fs::remove_all(folder);
    installUiHooks();
    resetGame();
    ui = InterfaceState{};
    ui.app.saveDir = folder;
    ui.app.calendarSeed = 41;
    useSlot(1);
    navigate(Page::Menu);
    frame();

    int stood[kSlotCount + 1] = {};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        ASSERT_TRUE(focusOn("Новая игра"));
        enter();
        if (slot > 1) {  // the slots page asks which slot takes the new game
            ASSERT_EQ(ui.pages.page, Page::Saves);
            ASSERT_TRUE(focusOn(slotRow(slot)));
            enter();
        }
        ASSERT_EQ(ui.pages.page, Page::Room) << "slot " << slot;
        game.sounds = false;
        for (int naps = 0; naps < slot; ++naps) {
            napAndLeave();
            if (naps + 1 < slot) {
                ASSERT_TRUE(focusOn("Продолжить"));
                enter();
            }
        }
        stood[slot] = game.minute;
    }
    for (const int slot : {2, 1, 3, 1}) {
        ASSERT_TRUE(focusOn("Сохранения"));
        enter();
        ASSERT_TRUE(focusOn(slotRow(slot)));
        enter();
        ASSERT_EQ(ui.pages.page, Page::Room);
        EXPECT_EQ(ui.app.slot, slot);
        EXPECT_EQ(game.minute, stood[slot]) << "slot " << slot << " goes on where it stood";
        napAndLeave();
        stood[slot] = game.minute;
    }
    for (int slot = 1; slot <= kSlotCount; ++slot)
        EXPECT_EQ(summarizeSlot(folder, slot).minute, stood[slot]) << "slot " << slot << " as saved";
    fs::remove_all(folder);
}

}  // namespace
