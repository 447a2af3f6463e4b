// Korvalis tests: the rows of the settings and achievement pages, built without a window.
#include <cstring>
#include <string>

#include "pages/interface.h"
#include "pages/rows.h"
#include "sim/content.h"
#include "store/language.h"
#include "ui_fixture.h"

using namespace korvalis;

namespace {

using UiPages = UiTest;

TEST_F(UiPages, SettingsRowsFlipTheirByteAtOnce) {
    game.snow = true;
    game.quietChat = false;
    game.music = true;
    game.sounds = false;
    buildPageRows(Page::Settings);
    ASSERT_EQ(ui.items.size(), 6u);
    EXPECT_EQ(ui.items[0].subtitle, "Включена");
    EXPECT_EQ(ui.items[1].subtitle, "Показывать");
    EXPECT_EQ(ui.items[3].subtitle, "Отключены");
    // The knobs show the same bytes; chat notifications are on while the chat is not quiet.
    EXPECT_EQ(ui.items[0].switchOn, true);
    EXPECT_EQ(ui.items[1].switchOn, true);
    EXPECT_EQ(ui.items[2].switchOn, true);
    EXPECT_EQ(ui.items[3].switchOn, false);
    EXPECT_FALSE(ui.items[5].switchOn.has_value());
    EXPECT_FALSE(static_cast<bool>(ui.items[5].action));
    EXPECT_EQ(ui.items[5].subtitle,
              "Мышь и колесо   /   Tab и Enter   /   Esc — вернуться   /   F11 — полный экран");

    const int minute = game.minute;
    for (int i = 0; i < 4; ++i) ui.items[i].action();
    EXPECT_FALSE(game.snow);
    EXPECT_TRUE(game.quietChat);
    EXPECT_FALSE(game.music);
    EXPECT_TRUE(game.sounds);
    EXPECT_EQ(game.minute, minute);  // a switch costs no time

    ui.items.clear();
    buildPageRows(Page::Settings);
    EXPECT_EQ(ui.items[0].subtitle, "Отключена");
    EXPECT_EQ(ui.items[1].subtitle, "Без всплывающих сообщений");
    EXPECT_EQ(ui.items[2].subtitle, "Отключена");
    EXPECT_EQ(ui.items[3].subtitle, "Включены");
    EXPECT_EQ(ui.items[1].switchOn, false);
    EXPECT_EQ(ui.items[3].switchOn, true);
}

TEST_F(UiPages, LanguageRowSwitchesAtOnceAndTouchesNothingOfTheGame) {
    // No data folder here: the choice holds for the run and nothing is written.
    ui.app.saveDir.clear();
    const GameState before = game;
    for (const auto& [shown, next] : {std::pair{"Русский", Language::English}, std::pair{"English", Language::Russian}}) {
        ui.items.clear();
        buildPageRows(Page::Settings);
        ASSERT_EQ(ui.items[4].label, "Язык / Language");
        EXPECT_EQ(ui.items[4].subtitle, shown);
        ASSERT_TRUE(static_cast<bool>(ui.items[4].action));
        ui.items[4].action();
        EXPECT_EQ(currentLanguage(), next);
    }
    EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0) << "the playthrough does not know the language";
}

TEST_F(UiPages, AchievementsListUnlockedFirstAndHideSecrets) {
    for (int i = 0; i < kBadgeCount; ++i) badgeDescriptions[i] = "описание " + std::to_string(i);
    game.badges = uint64_t{1} << 5;
    everBadges = (uint64_t{1} << 33) | (uint64_t{1} << 1);
    buildPageRows(Page::Achievements);
    ASSERT_EQ(ui.items.size(), size_t(kBadgeCount));
    // Unlocked, in badge order: 1, 5 and the secret 33 with its real name.
    EXPECT_EQ(ui.items[0].label, kBadgeTitles[1]);
    EXPECT_EQ(ui.items[1].label, kBadgeTitles[5]);
    EXPECT_EQ(ui.items[2].label, kBadgeTitles[33]);
    EXPECT_EQ(ui.items[2].subtitle, "описание 33");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ui.items[i].color, kTeal) << "row " << i;
    // Then the locked ones: 0, 2, ... with real names up to 30, "???" for the secrets.
    EXPECT_EQ(ui.items[3].label, kBadgeTitles[0]);
    EXPECT_EQ(ui.items[3].color, kMist);
    const ListItem& lastOpen = ui.items[3 + 28];  // badge 30 is the last one shown by name
    EXPECT_EQ(lastOpen.label, kBadgeTitles[30]);
    EXPECT_EQ(lastOpen.subtitle, "описание 30");
    const ListItem& secret = ui.items[3 + 29];  // badge 31
    EXPECT_EQ(secret.label, "???");
    EXPECT_EQ(secret.subtitle, "Секретное достижение");
    EXPECT_EQ(secret.color, kMist);
    for (const ListItem& row : ui.items) EXPECT_FALSE(static_cast<bool>(row.action));
}

TEST_F(UiPages, DemoShowsOnlyItsOwnBadges) {
    game.demo = true;
    game.badges = uint64_t{1} << 0;
    everBadges = uint64_t{1} << 14;
    buildPageRows(Page::Achievements);
    EXPECT_EQ(ui.items[0].color, kTeal);
    EXPECT_EQ(ui.items[1].color, kMist);
    EXPECT_EQ(ui.items[1].label, kBadgeTitles[1]);
}

TEST_F(UiPages, PagesWithoutBuildersHaveNoRows) {
    for (Page page : {Page::Chat, Page::Menu, Page::Room}) {
        ui.items.clear();
        buildPageRows(page);
        EXPECT_TRUE(ui.items.empty()) << "page " << int(page);
    }
}

}  // namespace
