// What the narration says: the computer screen's frames without a window, driven by keys through the
// toolkit's focus path (the rows in view take their widget numbers, the focused one is noted as the
// toolkit notes it, Enter runs its action with the loop's bookkeeping), and the utterances each frame
// queues, in Russian and in English.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/narration.h"
#include "pages/navigation.h"
#include "pages/rows.h"
#include "store/history.h"
#include "store/language.h"
#include "store/settings.h"
#include "ui_fixture.h"

using namespace korvalis;

namespace {

enum class Key { None, Tab, ShiftTab, Enter, Right, Left, Down, F2, F4, F8, F9 };

// One frame of a list page: the rows in view (eight from the scroll), then the dialog's two buttons while
// a question is open, as the computer screen and the dialog layer draw them.
void frame(Key key = Key::None) {
    UiInput in;
    in.tab = key == Key::Tab || key == Key::ShiftTab;
    in.shift = key == Key::ShiftTab;
    in.enter = key == Key::Enter;
    in.right = key == Key::Right;
    in.left = key == Key::Left;
    in.down = key == Key::Down;
    // As the frame loop does before it draws: the narration's keys, then the player's choice followed.
    narrationKeys(key == Key::F2, key == Key::F4, key == Key::F8, key == Key::F9);
    followNarrationSetting();
    beginWidgetFrame(in);
    ui.items.clear();
    buildPageRows(ui.pages.page);
    for (int i = ui.scroll; i < static_cast<int>(ui.items.size()) && i < ui.scroll + 8; ++i) {
        const ListItem& item = ui.items[static_cast<size_t>(i)];
        if (!item.action) continue;
        const int widget = takeWidget(item.label, 100, float(122 + 62 * (i - ui.scroll)), 1000, 56, item.id);
        if (widget != ui.focus) continue;
        noteFocusedRow(item);
        if (!ui.confirmMessage.empty()) continue;
        if (ui.enterPressed) ui.pendingAction = item.action;
        if (item.level) ui.pendingAction = levelInput(item, in.left, in.right);
    }
    if (!ui.confirmMessage.empty()) {
        ui.modalBegin = ui.widgetCounter;
        const struct {
            const char* label;
            Action action;
        } buttons[] = {{N_("Подтвердить"), confirmAccept}, {N_("Отмена"), confirmCancel}};
        for (const auto& b : buttons) {
            const int widget = takeWidget(b.label, 400, 390, 300, 55);
            if (widget != ui.focus) continue;
            noteFocusedButton(b.label);
            if (ui.enterPressed) ui.pendingAction = b.action;
        }
        ui.modalEnd = ui.widgetCounter;
    }
    endWidgetFrame();
    if (!ui.pendingAction) return;
    const Action action = std::move(ui.pendingAction);
    ui.pendingAction = nullptr;
    runAction(action);
}

struct Said {
    std::string words;
    bool interrupts;
    bool operator==(const Said&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Said& said) {
    return out << (said.interrupts ? "[cut] " : "[then] ") << said.words;
}

std::vector<Said> heard(Language language) {
    std::vector<Said> out;
    for (const Utterance& u : takeUtterances()) out.push_back({u.in(language), u.interrupts});
    return out;
}

class Narration : public UiTest {
protected:
    static void SetUpTestSuite() {
        // The catalog the build made, read as the game reads it.
        const std::filesystem::path here = std::filesystem::current_path();
        std::filesystem::current_path(KORVALIS_BUILD_DIR);
        for (const std::string& file : loadEnglish())
            if (file.ends_with(".mo")) missing.push_back(file);
        std::filesystem::current_path(here);
    }
    void SetUp() override {
        // A build of the rules alone makes no catalog.
        if (!missing.empty()) GTEST_SKIP() << "the English files did not load: " << missing.front();
        UiTest::SetUp();
        settings = Settings{};
        settings.musicVolume = 70;
        settings.narration = "on";
        installUiHooks();
        open(Page::Settings);
    }
    void TearDown() override { setLanguage(Language::Russian); }
    static inline std::vector<std::string> missing;
};

// A step of a case: a key for one frame, or something the game does between frames (a question asked, a
// toast shown) followed by one frame without a key.
struct Step {
    Key key = Key::None;
    Action happens = nullptr;
};

// Each case: steps on the settings page after it opened and said its title, then everything heard over
// them, oldest first.
TEST_F(Narration, SettingsPageByKeys) {
    const Action ask = [] { confirmAction(C_("quit", "Точно-точно?"), [] {}); };
    const Action toast = [] { showToast(N_("Ошибка записи сохранения.")); };
    // The list scrolled so that the narration's row is the first in view.
    const Action scrolled = [] { ui.scroll = 9; };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<Said> russian, english;
    };
    const Case cases[] = {
        {"the first row: a switch with its state and place, its subtitle left out where it only names the state",
         {{Key::Tab}},
         {{"Анимация снега, включено, 1 из 15", true}},
         {{"Snow animation, on, 1 of 15", true}}},
        {"a fast Tab: each row cuts off the one before",
         {{Key::Tab}, {Key::Tab}, {Key::Tab}},
         {{"Анимация снега, включено, 1 из 15", true},
          {"Уведомления чата, включено, 2 из 15. Показывать", true},
          {"Музыка, включено, 3 из 15", true}},
         {{"Snow animation, on, 1 of 15", true},
          {"Chat notifications, on, 2 of 15. Show", true},
          {"Music, on, 3 of 15", true}}},
        {"Shift+Tab from nothing: the last row in view, a slash in its subtitle read as a pause",
         {{Key::ShiftTab}},
         {{"Тише в фоне, включено, 8 из 15. Музыка и звуки стихают, пока окно не впереди", true}},
         {{"Quieter in the background, on, 8 of 15. Music and sounds fade while the game is in the background", true}}},
        {"a switch flipped: the same row again, with its new state",
         {{Key::Tab}, {Key::Enter}, {}},
         {{"Анимация снега, включено, 1 из 15", true},
          {"Анимация снега, выключено, 1 из 15", true}},
         {{"Snow animation, on, 1 of 15", true}, {"Snow animation, off, 1 of 15", true}}},
        {"a level stepped with Right: its new value",
         {{Key::Tab}, {Key::Tab}, {Key::Tab}, {Key::Tab}, {Key::Tab}, {Key::Right}, {}},
         {{"Анимация снега, включено, 1 из 15", true},
          {"Уведомления чата, включено, 2 из 15. Показывать", true},
          {"Музыка, включено, 3 из 15", true},
          {"Звуки, включено, 4 из 15", true},
          {"Громкость музыки, 70 процентов, 5 из 15. Стрелки влево и вправо, щелчок по шкале", true},
          {"Громкость музыки, 80 процентов, 5 из 15. Стрелки влево и вправо, щелчок по шкале", true}},
         {{"Snow animation, on, 1 of 15", true},
          {"Chat notifications, on, 2 of 15. Show", true},
          {"Music, on, 3 of 15", true},
          {"Sounds, on, 4 of 15", true},
          {"Music volume, 70 percent, 5 of 15. Left and right arrows, click on the bar", true},
          {"Music volume, 80 percent, 5 of 15. Left and right arrows, click on the bar", true}}},
        {"a question: said at once, then its buttons as Tab reaches them",
         {{Key::Tab}, {Key::None, ask}, {Key::Tab}, {Key::Tab}},
         {{"Анимация снега, включено, 1 из 15", true},
          {"Точно-точно?", true},
          {"Подтвердить, кнопка", true},
          {"Отмена, кнопка", true}},
         {{"Snow animation, on, 1 of 15", true},
          {"Quit? Really, really?", true},
          {"Confirm, button", true},
          {"Cancel, button", true}}},
        {"a toast follows the focus's line and does not cut it off",
         {{Key::Tab, toast}},
         {{"Анимация снега, включено, 1 из 15", true}, {"Ошибка записи сохранения.", false}},
         {{"Snow animation, on, 1 of 15", true}, {"Could not write the save.", false}}},
        {"the narration's own row names its keys",
         {{Key::Tab, scrolled}},
         {{"Озвучивание, включено, 10 из 15. F2 — озвучивание, F4 — повторить, F8 — состояние, F9 — вся страница", true}},
         {{"Narration, on, 10 of 15. F2 — narration, F4 — repeat, F8 — status, F9 — whole page", true}}},
        {"F4 repeats the last line",
         {{Key::Tab}, {Key::F4}},
         {{"Анимация снега, включено, 1 из 15", true}, {"Анимация снега, включено, 1 из 15", true}},
         {{"Snow animation, on, 1 of 15", true}, {"Snow animation, on, 1 of 15", true}}},
        {"F8 reads the date, the needs and the money",
         {{Key::F8}},
         {{"01 дек  08:00, Энергия 100, Сытость 80, Рассудок 100, Знания 0, 1500 рублей", true}},
         {{"01 Dec  08:00, Energy 100, Satiety 80, Sanity 100, Knowledge 0, 1500 rubles", true}}},
        {"F2 turns narration off and says so, then nothing more is said",
         {{Key::F2}, {Key::Tab}, {Key::F8}},
         {{"Озвучивание выключено", true}},
         {{"Narration off", true}}},
        {"F2 twice: on again, the page and the focus said anew",
         {{Key::Tab}, {Key::F2}, {Key::F2}},
         {{"Анимация снега, включено, 1 из 15", true},
          {"Озвучивание выключено", true},
          {"Озвучивание включено", true},
          {"Настройки", false},
          {"Анимация снега, включено, 1 из 15", false}},
         {{"Snow animation, on, 1 of 15", true},
          {"Narration off", true},
          {"Narration on", true},
          {"Settings", false},
          {"Snow animation, on, 1 of 15", false}}},
        {"a toast still shown is said once",
         {{Key::None, toast}, {}, {}},
         {{"Ошибка записи сохранения.", false}},
         {{"Could not write the save.", false}}},
    };
    for (const Language language : {Language::Russian, Language::English}) {
        for (const Case& c : cases) {
            SetUp();
            setLanguage(language);
            frame();
            EXPECT_EQ(heard(language), (std::vector<Said>{{language == Language::Russian ? "Настройки" : "Settings", false}}))
                << "the page's title as it opens";
            for (const Step& step : c.steps) {
                if (step.happens) runAction(step.happens);
                frame(step.key);
            }
            EXPECT_EQ(heard(language), language == Language::Russian ? c.russian : c.english)
                << c.what << " (" << languageCode(language) << ")";
        }
    }
}

// Narration off: nothing is noted and nothing is queued, whatever the keys do.
TEST_F(Narration, OffSaysNothing) {
    settings.narration = "off";
    takeUtterances();
    for (const Key key : {Key::None, Key::Tab, Key::Tab, Key::Enter}) frame(key);
    EXPECT_TRUE(takeUtterances().empty());
    EXPECT_FALSE(ui.narration.focusNoted);
}

}  // namespace

namespace {

// F9: the title cuts off what is said, then every row from the top follows it, the information rows too.
TEST_F(Narration, WholePageFromTheTop) {
    frame();
    frame(Key::Tab);
    takeUtterances();
    frame(Key::F9);
    const std::vector<Said> said = heard(Language::Russian);
    ASSERT_EQ(said.size(), ui.items.size() + 1);
    EXPECT_EQ(said[0], (Said{"Настройки", true}));
    EXPECT_EQ(said[1], (Said{"Анимация снега, включено, 1 из 15", false}));
    EXPECT_EQ(said.back().words.find(ui.items.back().label), 0u) << said.back();
    for (size_t i = 1; i < said.size(); ++i) EXPECT_FALSE(said[i].interrupts) << said[i];
}

// The choice in settings.txt: "narration on" or "off"; a file from before it, or a value it does not
// know, leaves it unchosen, and an unchosen one is not written, so the older keys keep their bytes.
TEST(NarrationSetting, ReadAndWrittenAsOnOrOff) {
    const struct {
        const char* file;
        const char* narration;
    } cases[] = {
        {"music_volume 70\nlanguage ru\n", ""},
        {"music_volume 70\nnarration on\n", "on"},
        {"narration off\n", "off"},
        {"narration yes\n", ""},
        {"narration ON\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(parseSettings(c.file).narration, c.narration) << c.file;

    Settings chosen;
    chosen.language = "ru";
    const std::string before = settingsText(chosen);
    EXPECT_EQ(before.find("narration"), std::string::npos) << before;
    chosen.narration = "off";
    // One line more, in its place among the keys, and nothing else changed.
    std::string after = settingsText(chosen);
    const size_t line = after.find("\nnarration off\n");
    ASSERT_NE(line, std::string::npos) << after;
    EXPECT_EQ(after.erase(line + 1, std::string("narration off\n").size()), before);
    EXPECT_EQ(parseSettings(settingsText(chosen)), chosen);
}

// Unchosen, narration follows the platform's screen reader; a choice outweighs it either way.
TEST(NarrationSetting, ScreenReaderIsTheDefault) {
    const struct {
        const char* chosen;
        bool screenReader, on;
    } cases[] = {{"", false, false}, {"", true, true}, {"off", true, false}, {"on", false, true}};
    for (const auto& c : cases) {
        ui = InterfaceState{};
        settings = Settings{};
        settings.narration = c.chosen;
        ui.narration.screenReader = c.screenReader;
        followNarrationSetting();
        EXPECT_EQ(ui.narration.on, c.on) << "chosen '" << c.chosen << "', screen reader " << c.screenReader;
    }
    settings = Settings{};
    ui = InterfaceState{};
}

}  // namespace

namespace {

// The month's charts: opened, how each line went; a day reached with Left or Right, its values.
TEST_F(Narration, MonthChartsSayTheirLinesAndTheDayReached) {
    ui.slots.history = {DayRecord{1, 100, 80, 100, 1500, 0, 0, 0}, DayRecord{2, 40, 60, 90, 1200, 1, 10, 0},
                        DayRecord{3, 70, 50, 95, 900, 2, 20, 5}};
    open(Page::Month);
    frame();
    takeUtterances();
    open(Page::Settings);
    frame();
    takeUtterances();
    open(Page::Month);
    frame();
    const std::vector<Said> opened = heard(Language::Russian);
    ASSERT_EQ(opened.size(), 1u) << ::testing::PrintToString(opened);
    EXPECT_TRUE(opened[0].words.find("Энергия: от 100 до 70, ниже всего 2 декабря") != std::string::npos) << opened[0];
    ui.chartDay = 2;
    frame();
    frame();
    const std::vector<Said> day = heard(Language::Russian);
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day[0].words.find("2 дек   Энергия 40"), 0u) << day[0];
    setLanguage(Language::English);
    ui.chartDay = 3;
    frame();
    const std::vector<Said> english = heard(Language::English);
    ASSERT_EQ(english.size(), 1u);
    EXPECT_EQ(english[0].words.find("3 Dec   Energy 70"), 0u) << english[0];
}

}  // namespace
