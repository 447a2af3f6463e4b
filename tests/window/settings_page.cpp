// Korvalis tests: the settings page played through whole frames, by keyboard and by mouse: the volume
// bars, the rows below the four switches, the list scrolling like any other, and the settings file
// written after the action that changed it. With KORVALIS_SHOTS set to a folder, the page is saved there
// as pictures (1280 x 720) to be looked at.
#include <unistd.h>

#include <cstdlib>
#include <vector>
#include <algorithm>
#include <filesystem>
#include <string>

#include "app/audio.h"
#include "keyboard_frames.h"
#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/keys.h"
#include "sim/state.h"
#include "started_game.h"
#include "store/settings.h"
#include "toolkit_window.h"
#include "ui/toolkit.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "store/language.h"
#include "ui/first_hint.h"
#include "ui/platform_state.h"

namespace fs = std::filesystem;
using namespace korvalis;
using korvalis::keys::focusedIs;
using korvalis::keys::focusOn;
using korvalis::keys::frame;
using korvalis::keys::Key;
using korvalis::keys::widgetNumber;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

// A frame in which the mouse is at (x, y) and the left button goes down there, if `click`.
bool mouseFrame(float x, float y, bool click) {
    UiInput in;
    in.leftClick = click;
    beginWidgetFrame(in);
    ui.mouseX = x, ui.mouseY = y;
    BeginDrawing();
    drawInterface();
    EndDrawing();
    endWidgetFrame();
    if (!ui.pendingAction) return false;
    const Action action = std::move(ui.pendingAction);
    ui.pendingAction = nullptr;
    runAction(action);
    return true;
}

void keepShot(const char* name) {
    const char* shots = std::getenv("KORVALIS_SHOTS");
    if (shots == nullptr) return;
    static RenderTexture2D target = LoadRenderTexture(1280, 720);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    const int counter = ui.widgetCounter;
    ui.widgetCounter = 0;
    drawInterface();
    ui.widgetCounter = counter;
    ui.pendingAction = nullptr;
    EndTextureMode();
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);
    fs::create_directories(shots);
    ExportImage(image, (fs::path(shots) / name).c_str());
    UnloadImage(image);
}

class SettingsPage : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvalis-settings-page-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        installUiHooks();
        actionEffects() = ActionEffects{playClick, [] {}};  // the program's own click after each action
        ui = InterfaceState{};
        ui.pages = PageState{};
        ui.app = AppFlags{};
        ui.app.saveDir = folder.string();
        ui.app.playersGame = true;  // as in the player's own game: settings.txt is written back
        startTestGame(41);
        game.randomEvents = false;
        navigate(Page::Settings);
        settings = Settings{};
        settings.musicVolume = 70;
        settings.soundVolume = 40;
        frame();
    }
    void TearDown() override {
        fs::remove_all(folder);
        settings = Settings{};
        actionEffects() = ActionEffects{};
    }
    bool scrollTo(const std::string& label) {
        for (int i = 0; i < 12 && widgetNumber(label) < 0; ++i) frame(Key::Down);
        return widgetNumber(label) >= 0;
    }
    // What the settings file in the data folder holds now.
    Settings written() const {
        const Settings now = settings;
        readSettings(folder);
        const Settings inFile = settings;
        settings = now;
        return inFile;
    }
};

TEST_F(SettingsPage, TheKeyboardMovesAVolumeAndKeepsTheFocusOnIt) {
    ASSERT_TRUE(focusOn("Громкость музыки"));
    keepShot("settings-volume-focus.png");
    struct Press { Key key; int music; } presses[] = {
        {Key::Right, 80}, {Key::Right, 90}, {Key::Right, 100}, {Key::Right, 100},  // held at the top
        {Key::Enter, 100},  // Enter steps up, and at the top stays: no single press silences it
        {Key::Left, 90}, {Key::Enter, 100},
        {Key::Left, 90}, {Key::Left, 80}, {Key::Left, 70}, {Key::Left, 60}, {Key::Left, 50}, {Key::Left, 40},
        {Key::Left, 30}, {Key::Left, 20}, {Key::Left, 10}, {Key::Left, 0}, {Key::Left, 0},
        {Key::Right, 10}, {Key::Left, 0}, {Key::Enter, 10}, {Key::Left, 0},
    };
    for (const Press& p : presses) {
        frame(p.key);
        frame();  // the focus finds its widget again
        EXPECT_EQ(settings.musicVolume, p.music) << "after key " << int(p.key);
        EXPECT_TRUE(focusedIs("Громкость музыки")) << "after key " << int(p.key);
    }
    keepShot("settings-music-silent.png");
    EXPECT_EQ(settings.soundVolume, 40) << "the other bar is untouched";
    EXPECT_EQ(written().musicVolume, 0) << "the file follows every change";

    ASSERT_TRUE(focusOn("Громкость звуков"));
    frame(Key::Left);
    EXPECT_EQ(settings.soundVolume, 30);
    EXPECT_FLOAT_EQ(audioLevels().sound, 0.09f) << "the click after the action is at the new volume";
}

TEST_F(SettingsPage, TheMouseClicksOnTheBarOrBesideIt) {
    // The settings window runs from x 295 to 985; the music bar of row 4 lies from x 723 to 923 at y 370.
    struct Click { float x, y; int music; } clicks[] = {
        {823, 395, 50},   // the middle of the bar
        {923, 380, 100},  // its end
        {400, 395, 100},  // on the label at the top: it stays there
        {725, 400, 0},    // its start
        {400, 395, 10},   // on the label: one step up
        {880, 395, 80},
    };
    for (const Click& c : clicks) {
        mouseFrame(c.x, c.y, false);
        EXPECT_TRUE(mouseFrame(c.x, c.y, true)) << c.x;
        EXPECT_EQ(settings.musicVolume, c.music) << "click at " << c.x;
    }
    EXPECT_EQ(written().musicVolume, 80);
}

TEST_F(SettingsPage, TheRowsBelowScrollIntoViewAndTheCardComesBackOverThePage) {
    EXPECT_LT(widgetNumber("Как тут всё устроено"), 0) << "eight rows show; the ninth waits below";
    ASSERT_TRUE(scrollTo("Как тут всё устроено"));
    EXPECT_GT(ui.scroll, 0);
    // Down goes a row at a time until the last row (the gamepad's) is in view, and no further.
    const int rows = static_cast<int>(ui.items.size());
    for (int expected = ui.scroll + 1; expected <= rows - 8; ++expected) {
        frame(Key::Down);
        EXPECT_EQ(ui.scroll, expected);
    }
    frame(Key::Down);
    EXPECT_EQ(ui.scroll, rows - 8) << "no further than the last row";
    keepShot("settings-bottom.png");

    ASSERT_TRUE(focusOn("Высокий контраст"));
    frame(Key::Enter);
    EXPECT_TRUE(settings.highContrast);
    EXPECT_TRUE(written().highContrast);
    frame();
    keepShot("settings-high-contrast.png");
    frame(Key::Enter);
    EXPECT_FALSE(written().highContrast);

    ASSERT_TRUE(focusOn("Как тут всё устроено"));
    frame(Key::Enter);
    EXPECT_TRUE(ui.app.hintShown);
    frame();
    keepShot("settings-card.png");
    frame(Key::Escape);
    frame();
    EXPECT_FALSE(ui.app.hintShown);
    EXPECT_EQ(ui.pages.page, Page::Settings) << "Esc closes the card, not the page";
}

// The keys page through whole frames: a row chosen waits for the next key, a free key is taken at once, one
// another control has asks before the two swap, the settings file keeps each change, the settings page
// names the new keys, and «Как было» puts every key back.
TEST_F(SettingsPage, TheKeysPageRebindsAndTheFileKeepsIt) {
    const auto subtitle = [](const std::string& label) {
        for (const ListItem& row : ui.items)
            if (row.label == label) return row.subtitle.russian();
        return std::string("(no row)");
    };
    ASSERT_TRUE(scrollTo("Клавиши"));
    ASSERT_TRUE(focusOn("Клавиши"));
    frame(Key::Enter);
    ASSERT_EQ(ui.pages.page, Page::Keys);
    frame();
    EXPECT_EQ(subtitle("Выбрать"), "Клавиша Enter   /   геймпад A");

    ASSERT_TRUE(focusOn("Выбрать"));
    frame(Key::Enter);
    frame();
    EXPECT_EQ(subtitle("Выбрать"), "Нажми новую клавишу или кнопку геймпада   /   щелчок — отмена");
    keepShot("keys-waiting.png");
    frame(Key::Space);
    frame();
    EXPECT_EQ(boundKey(settings, Control::Select), (KeyChord{kKeySpace}));
    EXPECT_EQ(boundKey(written(), Control::Select), (KeyChord{kKeySpace})) << "kept in settings.txt";
    EXPECT_EQ(subtitle("Выбрать"), "Клавиша Пробел   /   геймпад A");

    // Enter is nobody's now; Space chooses.
    ASSERT_TRUE(focusOn("Назад"));
    EXPECT_FALSE(frame(Key::Enter));
    frame(Key::Space);
    frame(Key::Enter);
    frame();
    EXPECT_EQ(boundKey(settings, Control::Back), (KeyChord{kKeyEnter})) << "a free key, taken at once";
    EXPECT_TRUE(ui.confirmMessage.empty());

    ASSERT_TRUE(focusOn("Стрелка вверх"));
    frame(Key::Space);
    frame(Key::Down);
    frame();
    EXPECT_EQ(ui.confirmMessage.russian(), "«Вниз» уже у действия «Стрелка вниз». Поменять их местами?");
    EXPECT_EQ(boundKey(settings, Control::Up), (KeyChord{kKeyUp})) << "nothing changes before the answer";
    keepShot("keys-swap.png");
    ASSERT_TRUE(focusOn("Подтвердить"));
    frame(Key::Space);
    frame();
    EXPECT_EQ(boundKey(written(), Control::Up), (KeyChord{kKeyDown}));
    EXPECT_EQ(boundKey(written(), Control::Down), (KeyChord{kKeyUp}));
    keepShot("keys-rebound.png");

    // Enter goes back now, and the settings page names the keys as they are.
    frame(Key::Enter);
    frame();
    ASSERT_EQ(ui.pages.page, Page::Settings);
    EXPECT_EQ(subtitle("Управление"),
              "Мышь и колесо   /   Tab и Пробел   /   Enter — вернуться   /   F11 — полный экран   /   стрелки по комнате");

    ASSERT_TRUE(focusOn("Клавиши"));
    frame(Key::Space);
    // The list scrolls down with the Up key now.
    for (int i = 0; i < 12 && widgetNumber("Как было") < 0; ++i) frame(Key::Up);
    ASSERT_TRUE(focusOn("Как было"));
    frame(Key::Space);
    Settings expected;
    expected.musicVolume = 70;
    expected.soundVolume = 40;
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(settingsText(written()).find("key_"), std::string::npos) << "no key line is left in the file";
}

// The text size row goes through the four sizes and round again: each press applies on the next frame,
// the list shows fewer, taller rows, the row itself stays in view with the focus on it, and the file keeps
// the choice.
TEST_F(SettingsPage, TheTextSizeRowStepsThroughTheSizesAndKeepsItsFocus) {
    ASSERT_TRUE(scrollTo("Размер текста"));
    ASSERT_TRUE(focusOn("Размер текста"));
    struct Step { int size, rowsInView; float rowHeight; } steps[] = {{125, 6, 70}, {150, 5, 85}, {200, 4, 113}, {100, 8, 56}};
    for (const Step& step : steps) {
        frame(Key::Enter);
        frame();  // the focus finds its row again
        EXPECT_EQ(settings.textSize, step.size);
        EXPECT_EQ(written().textSize, step.size);
        EXPECT_TRUE(focusedIs("Размер текста")) << step.size << " %";
        EXPECT_LE(ui.listWidgets.count, step.rowsInView) << step.size << " %: the rows in view";
        ASSERT_GE(ui.focus, 0);
        EXPECT_EQ(ui.widgets[size_t(ui.focus)].h, step.rowHeight) << step.size << " %: the row the pointer takes";
        if (step.size == 150) keepShot("settings-150.png");
        if (step.size == 200) keepShot("settings-200.png");
    }
}

// At the largest text size the first-run card takes the whole canvas and two pages: Enter goes on to the
// second, and only there closes it.
TEST_F(SettingsPage, AtTheLargestTextSizeTheCardTakesTwoPages) {
    settings.textSize = 200;
    frame();
    ASSERT_TRUE(scrollTo("Как тут всё устроено"));
    ASSERT_TRUE(focusOn("Как тут всё устроено"));
    frame(Key::Enter);
    frame();
    ASSERT_TRUE(ui.app.hintShown);
    EXPECT_EQ(ui.app.hintPage, 0);
    keepShot("card-200-first.png");
    frame(Key::Enter);
    frame();
    EXPECT_TRUE(ui.app.hintShown) << "the first Enter turns the page";
    EXPECT_EQ(ui.app.hintPage, 1);
    keepShot("card-200-second.png");
    frame(Key::Enter);
    frame();
    EXPECT_FALSE(ui.app.hintShown) << "the second closes the card";
    EXPECT_EQ(ui.app.hintPage, 0) << "it opens on its first page next time";
}

// Every text drawn in the last frame, as shown.
std::vector<std::string> drawnTexts;
void noteDrawn(std::string_view, std::string_view shown, int, int, UiFont) { drawnTexts.emplace_back(shown); }

// With Space to choose and Backspace to go back, the first-run card and the footer of a page opened from the
// main menu name those keys, in Russian and in English.
TEST_F(SettingsPage, TheCardAndTheFooterNameTheBoundKeys) {
    bindKey(Control::Select, {kKeySpace});
    bindKey(Control::Back, {kKeyBackspace});
    bindButton(Control::Select, PadButton::B);
    struct Case {
        Language language;
        std::vector<std::string> card, footer;
    } cases[] = {
        {Language::Russian,
         {"Мышь и колесо   /   Tab и Пробел   /   стрелки по комнате", "Backspace — назад   /   F11 — полный экран",
          "Геймпад: крестовина и левый стик — выбор   /   B — нажать   /   A — назад   /   X — главное"},
         {"Backspace   /   Назад"}},
        {Language::English,
         {"Mouse and wheel   /   Tab and Space   /   arrows around the room", "Backspace — back   /   F11 — full screen",
          "Gamepad: D-pad and left stick — choose   /   B — press   /   A — back   /   X — main action"},
         {"Backspace   /   Back"}},
    };
    const std::vector<std::string> missing = loadEnglish();
    ASSERT_TRUE(missing.empty()) << "the English files did not load: " << missing.front();
    platform.shownTextWatcher = noteDrawn;
    for (const Case& c : cases) {
        setLanguage(c.language);
        const auto drawn = [](const std::string& text) {
            return std::find(drawnTexts.begin(), drawnTexts.end(), text) != drawnTexts.end();
        };
        showFirstHint();
        drawnTexts.clear();
        frame();
        for (const std::string& line : c.card) EXPECT_TRUE(drawn(line)) << "the card: " << line;
        closeFirstHint();
        ui.app.playthroughActive = false;
        navigate(Page::Menu);
        navigate(Page::Settings);
        drawnTexts.clear();
        frame();
        for (const std::string& line : c.footer) EXPECT_TRUE(drawn(line)) << "the footer: " << line;
    }
    platform.shownTextWatcher = nullptr;
    setLanguage(Language::Russian);
}

}  // namespace
