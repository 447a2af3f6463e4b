// Korvalis tests: what a first-time player meets: the coral meters and the one toast when a need falls
// below its danger line, and the first hint over the room on the first new game ever. With KORVALIS_SHOTS
// set to a folder, the pictures are saved there to be looked at.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>

#include "app/assets.h"
#include "pages/bookkeeping.h"
#include "keyboard_frames.h"
#include "pages/interface.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/content.h"
#include "store/hint.h"
#include "store/language.h"
#include "store/settings.h"
#include "scratch_folder.h"
#include "toolkit_window.h"
#include "ui/toolkit.h"

namespace fs = std::filesystem;
using namespace korvalis;
using korvalis::keys::enter;
using korvalis::keys::focusOn;
using korvalis::keys::focusedIs;
using korvalis::keys::frame;
using korvalis::keys::Key;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

// The current frame drawn into a canvas-sized picture.
Image picture() {
    static RenderTexture2D target = LoadRenderTexture(1280, 720);
    ui.mouseX = ui.mouseY = -1000;
    beginWidgetFrame(UiInput{});
    BeginTextureMode(target);
    ClearBackground(BLACK);
    drawInterface();
    EndTextureMode();
    endWidgetFrame();
    ui.pendingAction = nullptr;
    Image image = LoadImageFromTexture(target.texture);
    ImageFlipVertical(&image);
    return image;
}

void keepShot(const Image& image, const char* name) {
    const char* shots = std::getenv("KORVALIS_SHOTS");
    if (shots == nullptr) return;
    fs::create_directories(shots);
    ExportImage(image, (fs::path(shots) / name).c_str());
}

class Newcomer : public ::testing::Test {
protected:
    ScratchFolder scratch{"newcomer"};
    const fs::path& folder = scratch.path;
    void SetUp() override {
        scratch.clear();
        installUiHooks();
        ui = InterfaceState{};
        ui.now = 100;
        ui.app.saveDir = folder.string();
        ui.app.playersGame = true;  // as the program sets it for the player's own game
        resetGame();  // the record before any game, with the sounds off: a new game keeps them off
        game.sounds = false;
    }
    std::string toast() const { return toastVisible() ? ui.toastMessage.russian() : "(none)"; }
    // A game started as the menu starts one, without the chance events, then the page to play on.
    static void startOn(Page page) {
        startNewGame(41, false);
        game.randomEvents = false;
        ui.pages.page = page;
    }
};

// Each crossing of a danger line is told once: staying below says nothing new, climbing back and falling
// again warns again. The time toast meanwhile says what eating did.
TEST_F(Newcomer, WarningsFireOncePerCrossing) {
    startOn(Page::DayPlan);
    struct Step {
        const char* what;
        std::function<void()> action;
        const char* toast;  // a prefix of the expected toast
        const char* also = "";  // and a part of it further on
    };
    const Step steps[] = {
        {"satiety 25 -> 18", [] { game.full = 18; game.minute += 60; },
         "Сытость ниже 20   /   всё отнимает в полтора раза больше сил. Пора поесть"},
        {"still hungry, 18 -> 12", [] { game.full = 12; game.minute += 60; }, "+1 ч   /   "},
        {"a meal, 12 -> 55", [] { consume(1); }, "+25 мин   /   ", "₽   /   Сытость +45   /   Рассудок −2"},
        {"hungry again, 52 -> 19", [] { game.full = 19; game.minute += 60; }, "Сытость ниже 20"},
        {"sanity and energy at once", [] { game.mood = 24; game.energy = 10; game.minute += 5; },
         "Осторожно   /   рассудок ниже 25, энергия ниже 20"},
        {"nothing new", [] { game.minute += 5; }, "+5 мин"},
    };
    game.full = 25;
    for (const Step& s : steps) {
        ui.now += 10;  // the earlier toast is long gone
        runAction(s.action);
        EXPECT_EQ(toast().rfind(s.toast, 0), 0u) << s.what << ": " << toast();
        EXPECT_NE(toast().find(s.also), std::string::npos) << s.what << ": " << toast();
    }
}

// What a meal and a faint tell the player: the meal's toast names only what changed (no sign the fonts
// lack), and the faint's toast names the faint, here after a lecture the student had no energy left for.
TEST_F(Newcomer, AMealAndAFaintSayWhatHappened) {
    startOn(Page::Canteen);
    game.full = 30;
    runAction([] { consume(1); });
    EXPECT_EQ(toast(), "+25 мин   /   01 дек  08:25   /   1455 ₽   /   Сытость +45   /   Рассудок −2");
    Image meal = picture();
    keepShot(meal, "meal-toast.png");
    UnloadImage(meal);

    ui.now += 10;
    runAction([] { navigate(Page::Room); });
    game.energy = 5;
    runAction([] { study(0, 0); });
    EXPECT_EQ(toast(), "Уснул за столом на два часа. Рассудок −25.");
    Image faint = picture();
    keepShot(faint, "faint-toast.png");
    UnloadImage(faint);
}

TEST_F(Newcomer, ALowNeedTurnsItsMeterCoral) {
    startOn(Page::Room);
    game.full = 25;
    runAction([] { game.full = 15; game.minute += 60; });
    Image room = picture();
    // The satiety gauge of the room: its fill starts at (442, 56); energy's, still fine, at (267, 56).
    EXPECT_EQ(ColorToInt(GetImageColor(room, 445, 58)), ColorToInt(toColor(kCoral)));
    EXPECT_EQ(ColorToInt(GetImageColor(room, 270, 58)), ColorToInt(toColor(kTeal)));
    keepShot(room, "coral-room.png");
    UnloadImage(room);

    runAction([] { navigate(Page::Canteen); });
    runAction([] { game.full = 15; game.mood = 20; game.minute += 5; });
    Image page = picture();
    // The meter strip above the computer window: satiety's fill at (362, 35), sanity's at (542, 35).
    EXPECT_EQ(ColorToInt(GetImageColor(page, 364, 36)), ColorToInt(toColor(kCoral)));
    EXPECT_EQ(ColorToInt(GetImageColor(page, 544, 36)), ColorToInt(toColor(kCoral)));
    EXPECT_EQ(ColorToInt(GetImageColor(page, 184, 36)), ColorToInt(toColor(kTeal)));
    keepShot(page, "coral-page.png");
    UnloadImage(page);
}

// The first new game ever brings the card; Enter (or Esc) closes it for good, and neither a later game, the
// demo nor a scripted run shows it.
TEST_F(Newcomer, TheFirstHintComesOnceOnTheFirstNewGame) {
    ui.pages.page = Page::Menu;
    frame();
    ASSERT_TRUE(focusOn("Новая игра"));
    enter();
    ASSERT_EQ(ui.pages.page, Page::Room);
    EXPECT_TRUE(ui.app.hintShown);
    EXPECT_EQ(ui.confirmMessage, "Как тут всё устроено");
    Image card = picture();
    keepShot(card, "first-hint.png");
    UnloadImage(card);
    frame(Key::Tab);
    EXPECT_TRUE(focusedIs("Понятно")) << "Tab stays on the card";
    frame(Key::Tab);
    EXPECT_TRUE(focusedIs("English")) << "the other language, one click away";
    frame(Key::Tab);
    EXPECT_TRUE(focusedIs("Понятно"));
    EXPECT_FALSE(hintSeen(folder));
    enter();
    EXPECT_FALSE(ui.app.hintShown);
    EXPECT_TRUE(ui.confirmMessage.empty());
    EXPECT_TRUE(hintSeen(folder)) << "the mark is beside the save";

    // Another new game from the menu, confirmed over the save: no card.
    runAction([] { navigate(Page::Menu); });
    frame();
    ASSERT_TRUE(focusOn("Новая игра"));
    enter();
    ASSERT_TRUE(focusOn("Подтвердить"));
    enter();
    EXPECT_EQ(ui.pages.page, Page::Room);
    EXPECT_FALSE(ui.app.hintShown);

    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* button;
    };
    const Case never[] = {
        {"the demo", [] {}, "Демо   /   До ТЗ 10 минут"},
        // The self-check has a data folder of its own; the play-through and the preview have none.
        {"not the player's own game, with a data folder", [] { ui.app.playersGame = false; }, "Новая игра"},
        {"no data folder", [] { ui.app.saveDir.clear(); }, "Новая игра"},
    };
    for (const Case& c : never) {
        TearDown();
        SetUp();
        c.prepare();
        ui.pages.page = Page::Menu;
        frame();
        ASSERT_TRUE(focusOn(c.button)) << c.what;
        enter();
        EXPECT_EQ(ui.pages.page, Page::Room) << c.what;
        EXPECT_FALSE(ui.app.hintShown) << c.what;
        EXPECT_FALSE(hintSeen(folder)) << c.what;
    }
}

// The language the card was read in becomes the player's once the card is closed: the settings file keeps
// it, so the next start does not follow the system's language again. A choice made before is left alone.
TEST_F(Newcomer, TheLanguageTheCardWasReadInIsKept) {
    struct Case {
        const char* what;
        Language shown;
        const char* before;
        const char* kept;
    } cases[] = {
        {"the system's Russian", Language::Russian, "", "ru"},
        {"the system's English", Language::English, "", "en"},
        {"English for this run over a choice of Russian", Language::English, "ru", "ru"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        settings = Settings{};
        settings.language = c.before;
        setLanguage(c.shown);
        ui.pages.page = Page::Menu;
        frame();
        ASSERT_TRUE(focusOn("Новая игра")) << c.what;
        enter();
        ASSERT_TRUE(ui.app.hintShown) << c.what;
        EXPECT_EQ(settings.language, c.before) << c.what << ": nothing is kept before the card is read";
        frame(Key::Tab);
        ASSERT_TRUE(focusedIs("Понятно")) << c.what;
        enter();
        EXPECT_FALSE(ui.app.hintShown) << c.what;
        EXPECT_EQ(settings.language, c.kept) << c.what;
        std::ifstream file(folder / "settings.txt");
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        EXPECT_NE(text.find(std::string("language ") + c.kept), std::string::npos) << c.what << ": " << text;
    }
    setLanguage(Language::Russian);
    settings = Settings{};
}

TEST_F(Newcomer, EscapeClosesTheHintAndAFolderThatTakesNoMarkBringsItBack) {
    ui.pages.page = Page::Menu;
    frame();
    ASSERT_TRUE(focusOn("Новая игра"));
    enter();
    ASSERT_TRUE(ui.app.hintShown);
    fs::remove_all(folder);  // the data folder is gone: the mark cannot be written
    frame(Key::Escape);
    frame();
    EXPECT_FALSE(ui.app.hintShown);
    EXPECT_EQ(ui.pages.page, Page::Room) << "Esc closed the card, not the room";
    EXPECT_FALSE(hintSeen(folder));
}

}  // namespace
