// Korvalis tests: the rows of the settings and achievement pages, built without a window.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "pages/interface.h"
#include "pages/page_table.h"
#include "pages/rows.h"
#include "pages/saves.h"
#include "sim/content.h"
#include "store/language.h"
#include "store/settings.h"
#include "ui_fixture.h"

using namespace korvalis;

namespace {

using UiPages = UiTest;

// The settings page's row with this label as the page builds it now; nullptr (and a failure) when none.
const ListItem* settingsRow(const std::string& label) {
    ui.items.clear();
    buildPageRows(Page::Settings);
    for (const ListItem& row : ui.items)
        if (row.label == label) return &row;
    ADD_FAILURE() << "no settings row " << label;
    return nullptr;
}

// Each switch of the playthrough shows its byte, flips it at once and costs no time; the rows found by
// what they say, so a new row anywhere on the page changes nothing here.
TEST_F(UiPages, SettingsRowsFlipTheirByteAtOnce) {
    struct Case {
        const char* label;
        bool GameState::*byte;
        bool knobOnWhenSet;  // chat notifications show on while the chat is not quiet
        const char* whenSet;
        const char* whenClear;
    } cases[] = {
        {"Анимация снега", &GameState::snow, true, "Включена", "Отключена"},
        {"Уведомления чата", &GameState::quietChat, false, "Без всплывающих сообщений", "Показывать"},
        {"Музыка", &GameState::music, true, "Включена", "Отключена"},
        {"Звуки", &GameState::sounds, true, "Включены", "Отключены"},
    };
    for (const Case& c : cases) {
        for (const bool set : {true, false}) {
            game.*c.byte = set;
            const ListItem* row = settingsRow(c.label);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->subtitle, set ? c.whenSet : c.whenClear) << c.label;
            EXPECT_EQ(row->switchOn, set == c.knobOnWhenSet) << c.label;
            ASSERT_TRUE(static_cast<bool>(row->action)) << c.label;
            const int minute = game.minute;
            row->action();
            EXPECT_EQ(game.*c.byte, !set) << c.label;
            EXPECT_EQ(game.minute, minute) << c.label << ": a switch costs no time";
        }
    }
    // The rows that tell how to play are information only.
    for (const char* label : {"Управление", "Геймпад", "Геймпад: меню и прокрутка"}) {
        const ListItem* row = settingsRow(label);
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->switchOn.has_value()) << label;
        EXPECT_FALSE(static_cast<bool>(row->action)) << label;
    }
    EXPECT_EQ(settingsRow("Управление")->subtitle,
              "Мышь и колесо   /   Tab и Enter   /   Esc — вернуться   /   F11 — полный экран   /   стрелки по комнате");
}

TEST_F(UiPages, LanguageRowSwitchesAtOnceAndTouchesNothingOfTheGame) {
    // No data folder here: the choice holds for the run and nothing is written.
    ui.app.saveDir.clear();
    const GameState before = game;
    for (const auto& [shown, next] : {std::pair{"Русский", Language::English}, std::pair{"English", Language::Russian}}) {
        ui.items.clear();
        buildPageRows(Page::Settings);
        const auto row = std::find_if(ui.items.begin(), ui.items.end(),
                                      [](const ListItem& item) { return item.label == "Язык / Language"; });
        ASSERT_NE(row, ui.items.end());
        EXPECT_EQ(row->subtitle, shown);
        ASSERT_TRUE(static_cast<bool>(row->action));
        row->action();
        EXPECT_EQ(currentLanguage(), next);
        EXPECT_EQ(settings.language, languageCode(next)) << "the choice goes into the settings file";
    }
    EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0) << "the playthrough does not know the language";
    settings = Settings{};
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

// The rows below the four switches set what lives outside the playthrough; none of them costs time or
// touches the game's bytes.
class SettingsRows : public UiPages {
protected:
    void SetUp() override {
        UiPages::SetUp();
        settings = Settings{};
    }
    void TearDown() override { settings = Settings{}; }
    static ListItem row(const std::string& label) {
        ui.items.clear();
        buildPageRows(Page::Settings);
        for (const ListItem& item : ui.items)
            if (item.label == label) return item;
        ADD_FAILURE() << "no row " << label;
        return ListItem{};
    }
};

TEST_F(SettingsRows, VolumesStepWithTheArrowsAndTheRowAndStayWithinTheirRange) {
    struct Case {
        const char* label;
        int Settings::*volume;
        int from;
        const char* key;  // "left", "right" or "enter" (the row's action: Enter or a click beside the bar)
        int expected;     // -1: the key asks for nothing
    } cases[] = {
        {"Громкость музыки", &Settings::musicVolume, 50, "left", 40},
        {"Громкость музыки", &Settings::musicVolume, 50, "right", 60},
        {"Громкость музыки", &Settings::musicVolume, 0, "left", -1},
        {"Громкость музыки", &Settings::musicVolume, 100, "right", -1},
        {"Громкость музыки", &Settings::musicVolume, 90, "enter", 100},
        {"Громкость музыки", &Settings::musicVolume, 100, "enter", 100},  // the top stays: never round to 0
        {"Громкость звуков", &Settings::soundVolume, 10, "left", 0},
        {"Громкость звуков", &Settings::soundVolume, 0, "enter", 10},
        {"Громкость звуков", &Settings::soundVolume, 100, "left", 90},
    };
    const GameState before = game;
    for (const Case& c : cases) {
        settings = Settings{};
        settings.*c.volume = c.from;
        const ListItem item = row(c.label);
        ASSERT_EQ(item.level, c.from) << c.label;
        EXPECT_FALSE(item.switchOn.has_value()) << "a bar, not a switch";
        const std::string key = c.key;
        const Action action = key == "enter" ? item.action : levelInput(item, key == "left", key == "right");
        EXPECT_EQ(static_cast<bool>(action), c.expected >= 0) << c.label << " from " << c.from << ' ' << key;
        if (action) action();
        EXPECT_EQ(settings.*c.volume, c.expected >= 0 ? c.expected : c.from) << c.label << " from " << c.from << ' ' << key;
        EXPECT_EQ(row(c.label).level, settings.*c.volume) << "the bar shows the new value";
    }
    EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0) << "the volumes are not the game's";
    // Both arrows at once, or none, ask for nothing.
    EXPECT_FALSE(static_cast<bool>(levelInput(row("Громкость звуков"), true, true)));
    EXPECT_FALSE(static_cast<bool>(levelInput(row("Громкость звуков"), false, false)));
}

TEST_F(SettingsRows, AClickOnTheBarPicksTheNearestStep) {
    struct Case { float x; int level; } cases[] = {
        {500, 0}, {489, 0}, {509, 0}, {510, 10}, {600, 50}, {689, 90}, {691, 100}, {700, 100}, {900, 100},
    };
    for (const Case& c : cases) EXPECT_EQ(levelAtPoint(c.x, 500, 200), c.level) << "x " << c.x;
}

TEST_F(SettingsRows, SubtitlesTellWhyAVolumeIsSilent) {
    struct Case {
        bool musicOn, soundsOn;
        int music, sound;
        bool finger;  // the last press came from a finger
        const char *musicNote, *soundNote;
    } cases[] = {
        {true, true, 70, 30, false, "Стрелки влево и вправо   /   щелчок по шкале", "Стрелки влево и вправо   /   щелчок по шкале"},
        {true, true, 70, 30, true, "Нажми на шкалу", "Нажми на шкалу"},
        {true, true, 0, 0, true, "0 % — как выключенная музыка", "Тишина"},
        {false, false, 70, 30, false, "Музыка отключена выше", "Звуки отключены выше"},
    };
    for (const Case& c : cases) {
        ui.touchPrompts = c.finger;
        game.music = c.musicOn, game.sounds = c.soundsOn;
        settings.musicVolume = c.music, settings.soundVolume = c.sound;
        EXPECT_EQ(row("Громкость музыки").subtitle, c.musicNote);
        EXPECT_EQ(row("Громкость звуков").subtitle, c.soundNote);
    }
}

TEST_F(SettingsRows, SwitchesAndTheCardRow) {
    // Full screen: the switch shows the window's state and only asks the frame loop to toggle it, as F11.
    settings.fullScreen = false;
    ListItem full = row("Полный экран");
    EXPECT_EQ(full.switchOn, false);
    EXPECT_EQ(full.subtitle, "В окне   /   F11");
    full.action();
    EXPECT_TRUE(ui.app.fullScreenAsked);
    EXPECT_FALSE(settings.fullScreen) << "the window, not the row, decides";
    settings.fullScreen = true;
    EXPECT_EQ(row("Полный экран").switchOn, true);
    EXPECT_EQ(row("Полный экран").subtitle, "Без рамки, на весь экран   /   F11");

    // Quiet in the background: on by default, flips.
    ListItem quiet = row("Тише в фоне");
    EXPECT_EQ(quiet.switchOn, true);
    quiet.action();
    EXPECT_FALSE(settings.quietInBackground);
    EXPECT_EQ(row("Тише в фоне").switchOn, false);
    EXPECT_EQ(row("Тише в фоне").subtitle, "Звучит и в фоне");

    // The first-run card comes back over the page, as a dialog: the page below is inert.
    ui.pages.page = Page::Settings;
    bool oldQuestionRan = false;
    ui.confirmHandler = [&oldQuestionRan] { oldQuestionRan = true; };  // left from an answered question
    row("Как тут всё устроено").action();
    confirmAccept();
    EXPECT_FALSE(oldQuestionRan) << "the card is no question: nothing answered before may run under it";
    showFirstHint();
    EXPECT_TRUE(ui.app.hintShown);
    EXPECT_EQ(ui.confirmMessage, kFirstHintTitle);
    EXPECT_EQ(ui.pages.page, Page::Settings);
}

TEST_F(SettingsRows, TheNewRowsComeAfterTheFourSwitchesAndBeforeTheControls) {
    buildPageRows(Page::Settings);
    const char* labels[] = {"Анимация снега",   "Уведомления чата", "Музыка",      "Звуки",
                            "Громкость музыки", "Громкость звуков", "Полный экран", "Тише в фоне",
                            "Как тут всё устроено", "Язык / Language", "Управление", "Геймпад",
                            "Геймпад: меню и прокрутка"};
    // In this order, the four switches of the playthrough first; a row added later may stand between.
    size_t at = 0;
    for (const char* label : labels) {
        while (at < ui.items.size() && ui.items[at].label != label) ++at;
        EXPECT_LT(at, ui.items.size()) << label << " is missing or out of its order";
        if (at == ui.items.size()) break;
        ++at;
    }
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(ui.items[i].label, labels[i]) << "row " << i;
    const int n = int(ui.items.size());
    ASSERT_GT(n, 8) << "more rows than the window shows";
    EXPECT_EQ(clampScroll(0, -1, n), 1) << "the rows scroll like any list";
    EXPECT_EQ(clampScroll(1, -50, n), n - 8);
}

// The table holds what the switches over pages used to: a slot the room's computer skips, or two pages in
// one slot, would drop or reorder that menu; a page shown on the computer screen without a builder would
// be an empty window.
// Every row the player can press on these pages is known by an id of its own, so that the focus finds it
// again after an action whatever the row says by then; two rows of one page never share an id.
TEST_F(UiPages, EveryRowThePlayerCanPressIsKnownByItsId) {
    struct Case {
        const char* what;
        Page page;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"the settings", Page::Settings, [] {}},
        {"the day plan", Page::DayPlan, [] {}},
        {"the day plan after the deadline", Page::DayPlan, [] { game.minute = kDeadline; }},
        {"the study page", Page::Study, [] {}},
        {"the study page, too hungry", Page::Study, [] { game.full = 0; }},
        {"a topic's materials", Page::Materials, [] { ui.pages.topic = 2; }},
        {"the canteen with meals at home", Page::Canteen, [] { game.pantry[0] = game.pantry[3] = 2; }},
        {"the slots, one filled, the browser's ways in and out", Page::Saves,
         [] {
             ui.slots.summaries[1].filled = true;
             ui.slots.offerDownload = [](const std::filesystem::path&, const std::string&) {};
             ui.slots.chooseFile = [] {};
         }},
        {"the slots for a new game", Page::Saves,
         [] {
             ui.slots.summaries[0].filled = true;
             ui.slots.choosingForNewGame = true;
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setUp();
        ui.items.clear();
        buildPageRows(c.page);
        std::set<std::string> ids;
        int pressable = 0;
        for (const ListItem& row : ui.items) {
            if (!row.action) continue;
            ++pressable;
            EXPECT_FALSE(row.id.empty()) << c.what << ": «" << row.label << "» has no id";
            EXPECT_TRUE(ids.insert(row.id).second) << c.what << ": two rows are " << row.id;
        }
        EXPECT_GT(pressable, 0) << c.what << ": no row to press";
    }
}

TEST_F(UiPages, TheTableOfPagesHoldsTogether) {
    std::vector<int> slots;
    for (int i = 0; i < kPageCount; ++i) {
        const PageRow& row = pageRow(Page(i));
        EXPECT_EQ(row.page, Page(i));
        EXPECT_NE(row.label, nullptr) << i;
        const bool drawnOnItsOwn = row.page == Page::Menu || row.page == Page::Room || row.ownBody || row.charts;
        EXPECT_EQ(row.buildRows != nullptr, !drawnOnItsOwn) << row.label;
        if (row.computerSlot < 0) continue;
        EXPECT_NE(row.computerLabel, nullptr) << row.label;
        slots.push_back(row.computerSlot);
    }
    std::sort(slots.begin(), slots.end());
    for (size_t k = 0; k < slots.size(); ++k) EXPECT_EQ(slots[k], int(k)) << "the computer's menu slots";
    EXPECT_EQ(pageTitle(Page::Journal), "Журнал") << "the label is the title unless another is given";
    EXPECT_EQ(pageTitle(Page::Bank), "Выписка по счёту");
    ui.pages.taskIndex = 2;
    EXPECT_EQ(pageTitle(Page::Work), "~/hw04/solution.cpp");
}

}  // namespace
