// Korvalis tests: the game played with a gamepad alone. Every frame gets only a gamepad's held buttons and
// sticks, latched by latchPad on a clock of 60 frames a second as the window's frame does, through the same
// input latch the keyboard tests use; the real pages are drawn and the chosen action runs with the loop's
// bookkeeping. KORVALIS_SHOTS=folder keeps a picture of every page with the gamepad's prompts.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "keyboard_frames.h"
#include "messages/chat.h"
#include "messages/chat_actions.h"
#include "month_player.h"
#include "pages/gamepad.h"
#include "pages/interface.h"
#include "pages/keys.h"
#include "pages/page_table.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/needs.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "started_game.h"
#include "store/settings.h"
#include "toolkit_window.h"
#include "ui/screens.h"

namespace fs = std::filesystem;
using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

enum class Pad { None, Up, Down, Left, Right, A, B, X, Start, LB, RB, ScrollUp, ScrollDown };

PadState held(Pad button) {
    PadState p;
    p.connected = true;
    p.up = button == Pad::Up;
    p.down = button == Pad::Down;
    p.left = button == Pad::Left;
    p.right = button == Pad::Right;
    p.a = button == Pad::A;
    p.b = button == Pad::B;
    p.x = button == Pad::X;
    p.start = button == Pad::Start;
    p.lb = button == Pad::LB;
    p.rb = button == Pad::RB;
    p.rightY = button == Pad::ScrollUp ? -0.9f : button == Pad::ScrollDown ? 0.9f : 0;
    return p;
}

double padClock = 0;
Pad heldLast = Pad::None;  // the button held in the last frame

// One frame with this button held; true when an action ran after it.
bool padFrame(Pad button = Pad::None) {
    padClock += 1.0 / 60;
    heldLast = button;
    UiInput in;
    in.pad = latchPad(held(button), ui.padMemory, padClock);
    ui.mouseX = ui.mouseY = -1000;  // the mouse rests off the canvas
    return keys::frameWith(in);
}

// A press: let go first if the same button is still held, then one frame held; a button that acts gets
// one more frame let go, in which a focus that follows its widget finds it again.
bool tap(Pad button) {
    if (heldLast == button) padFrame();
    bool ran = padFrame(button);
    const bool moves = button == Pad::Up || button == Pad::Down || button == Pad::Left || button == Pad::Right;
    if (!moves || ran) ran = padFrame() || ran;
    return ran;
}

// The widgets the D-pad walks among now: an open dialog's own, else all of the last frame's.
struct Walk {
    int begin = 0;
    std::vector<WidgetBox> boxes;
};
Walk walkNow() {
    Walk walk;
    int end = std::min(ui.widgetCountLastFrame, kMarkedWidgets);
    if (ui.modalEndLastFrame > ui.modalBeginLastFrame) {
        walk.begin = ui.modalBeginLastFrame;
        end = std::min(end, ui.modalEndLastFrame);
    }
    for (int i = walk.begin; i < end; ++i) {
        const WidgetMark& m = ui.widgets[static_cast<size_t>(i)];
        walk.boxes.push_back(WidgetBox{m.x - m.w / 2, m.y - m.h / 2, m.w, m.h});
    }
    return walk;
}

constexpr Pad kWays[] = {Pad::Up, Pad::Down, Pad::Left, Pad::Right};
constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

// The shortest run of D-pad presses from widget `from` to every widget it reaches (the toolkit's own
// directional search over the frame's widgets, as the gamepad's step uses it); empty for `from` itself,
// missing for a widget it cannot reach.
std::vector<std::optional<std::vector<Pad>>> routes(const Walk& walk, int from) {
    const int n = static_cast<int>(walk.boxes.size());
    std::vector<std::optional<std::vector<Pad>>> route(static_cast<size_t>(n));
    if (from < 0 || from >= n) return route;
    route[static_cast<size_t>(from)] = std::vector<Pad>{};
    std::vector<int> queue{from};
    for (size_t k = 0; k < queue.size(); ++k)
        for (int d = 0; d < 4; ++d) {
            const int next = directionalFocus(walk.boxes, queue[k], kDirections[d]);
            if (next < 0 || route[static_cast<size_t>(next)]) continue;
            route[static_cast<size_t>(next)] = *route[static_cast<size_t>(queue[k])];
            route[static_cast<size_t>(next)]->push_back(kWays[d]);
            queue.push_back(next);
        }
    return route;
}

// The D-pad to the widget with this label along the shortest way there; false when it is not shown or
// cannot be reached.
bool padFocusOn(std::string_view label) {
    if (ui.widgetCountLastFrame == 0) padFrame();
    for (int tries = 0; tries < 4; ++tries) {
        if (keys::focusedIs(label)) return true;
        const int target = keys::widgetNumber(label);
        if (target < 0) return false;
        const Walk walk = walkNow();
        if (ui.focus < walk.begin || ui.focus >= walk.begin + int(walk.boxes.size())) {
            tap(Pad::Down);  // the first push only shows the focus
            continue;
        }
        const auto way = routes(walk, ui.focus - walk.begin)[static_cast<size_t>(target - walk.begin)];
        if (!way) return false;
        for (Pad p : *way) tap(p);
    }
    return keys::focusedIs(label);
}

// The gamepad's hands for the month: the D-pad to a widget and A, B to go back, the right stick to scroll,
// X for the room's main action, the day plan.
// The buttons the player chose for choosing and going back.
struct DefaultButtons {
    static constexpr Pad select = Pad::A, back = Pad::B;
};
struct SwappedButtons {
    static constexpr Pad select = Pad::B, back = Pad::A;
};

template <class Hands = DefaultButtons>
struct PadInputs {
    static bool press(const std::string& label) {
        if (!padFocusOn(label)) return false;
        tap(Hands::select);
        return true;
    }
    static void back() { tap(Hands::back); }
    static void scroll(bool up) { tap(up ? Pad::ScrollUp : Pad::ScrollDown); }
    static void openDayPlan() { tap(Pad::X); }
};

class GamepadPlay : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvalis-pad-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        installUiHooks();
        ui = InterfaceState{};
        ui.pages = PageState{};
        ui.app = AppFlags{};
        ui.app.saveDir = folder.string();
        settings = Settings{};
        startTestGame(41);
        game.randomEvents = false;
        game.sounds = false;
        padFrame();  // the gamepad appears, with nothing held
    }
    void TearDown() override { fs::remove_all(folder); }

    // As if a widget of the page shown opened it: the way back leads there.
    static void open(Page page) {
        ui.pages.origin = currentEntry();
        navigate(page);
        padFrame();
    }
};

// Page by page, what one button does: where the focus goes or what happens.
TEST_F(GamepadPlay, EachButtonOnEachPage) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<Pad> presses;
        std::function<bool()> expected;
    };
    const auto page = [](Page p) { return [p] { return ui.pages.page == p; }; };
    const Case cases[] = {
        {"room, nothing focused: the first push shows the focus on the first widget and moves nothing",
         [] {}, {Pad::Down}, [] { return ui.focus == 0 && ui.pages.page == Page::Room; }},
        {"room, nothing focused: A only shows the focus too", [] {}, {Pad::A},
         [] { return ui.focus == 0 && ui.pages.page == Page::Room && ui.pages.roomSelection < 0; }},
        {"room: the second push moves the focus", [] {}, {Pad::Down, Pad::Down}, [] { return ui.focus > 0; }},
        {"room: X opens the day plan, its main action", [] {}, {Pad::X}, page(Page::DayPlan)},
        {"room: Start opens the main menu", [] {}, {Pad::Start}, page(Page::Menu)},
        {"room: the D-pad to the computer and A opens its menu", [] { ASSERT_TRUE(padFocusOn("Компьютер")); },
         {Pad::A}, [] { return ui.pages.roomSelection >= 0; }},
        {"the computer's menu: the D-pad walks it and A opens the page",
         [] {
             ASSERT_TRUE(padFocusOn("Компьютер"));
             tap(Pad::A);
             ASSERT_TRUE(padFocusOn("Банк"));
         },
         {Pad::A}, page(Page::Bank)},
        {"the computer's menu: B closes it", [] {
             ASSERT_TRUE(padFocusOn("Компьютер"));
             tap(Pad::A);
         },
         {Pad::B}, [] { return ui.pages.roomSelection < 0 && ui.pages.page == Page::Room; }},
        {"day plan: B goes back to the room", [] { open(Page::DayPlan); }, {Pad::B}, page(Page::Room)},
        {"day plan: Start opens the main menu", [] { open(Page::DayPlan); }, {Pad::Start}, page(Page::Menu)},
        {"day plan: X does nothing where the page has no main action", [] { open(Page::DayPlan); }, {Pad::X},
         [] { return ui.pages.page == Page::DayPlan && ui.pendingAction == nullptr && ui.focus < 0; }},
        {"main menu: Start asks whether to leave, as Esc does",
         [] {
             ui.app.playthroughActive = false;
             open(Page::Menu);
         },
         {Pad::Start}, [] { return ui.confirmMessage == "Точно-точно?"; }},
        {"main menu: B asks the same, and B again closes the question",
         [] {
             ui.app.playthroughActive = false;
             open(Page::Menu);
         },
         {Pad::B, Pad::B}, [] { return ui.confirmMessage.empty() && ui.pages.page == Page::Menu; }},
        {"dialog: the first push lands on its first button, not on the page below",
         [] {
             open(Page::DayPlan);
             confirmAction("Действие закончится после срока. Продолжить?", [] { game.cash = 7; });
             padFrame();
         },
         {Pad::Down}, [] { return keys::focusedIs("Подтвердить"); }},
        {"dialog: Right goes to \"Отмена\" and A there runs nothing",
         [] {
             open(Page::DayPlan);
             confirmAction("Действие закончится после срока. Продолжить?", [] { game.cash = 7; });
             padFrame();
         },
         {Pad::Down, Pad::Right, Pad::A}, [] { return ui.confirmMessage.empty() && game.cash != 7; }},
        {"dialog: A on \"Подтвердить\" runs the action",
         [] {
             open(Page::DayPlan);
             confirmAction("Действие закончится после срока. Продолжить?", [] { game.cash = 7; });
             padFrame();
         },
         {Pad::Down, Pad::A}, [] { return game.cash == 7; }},
        {"dialog: Start closes it like B, and stays on the page",
         [] {
             open(Page::DayPlan);
             confirmAction("Действие закончится после срока. Продолжить?", [] { game.cash = 7; });
             padFrame();
         },
         {Pad::Start}, [] { return ui.confirmMessage.empty() && ui.pages.page == Page::DayPlan && game.cash != 7; }},
        {"chat: X opens the phrase list, its main action", [] { open(Page::Chat); }, {Pad::X},
         [] { return ui.chat.phraseListOpen; }},
        {"chat: B closes the phrase list before it leaves the page", [] {
             open(Page::Chat);
             tap(Pad::X);
         },
         {Pad::B}, [] { return !ui.chat.phraseListOpen && ui.pages.page == Page::Chat; }},
        {"chat: the list opened with X waits on the phrase next to the button; A takes it", [] {
             open(Page::Chat);
             tap(Pad::X);
         },
         {Pad::A}, [] {
             return ui.chat.selectedPhrase != 0 && !ui.chat.phraseListOpen && keys::focusedIs("Отправить   5 мин");
         }},
        {"chat: A on the chosen phrase, then A again on «Отправить» sends it", [] {
             open(Page::Chat);
             tap(Pad::X);
             tap(Pad::A);
         },
         {Pad::A}, [] { return ui.chat.selectedPhrase == 0 && game.actionCount > 0; }},
        {"chat: Up walks the phrases, A takes that one", [] {
             open(Page::Chat);
             tap(Pad::X);
             ui.chat.selectedPhrase = 0;
         },
         {Pad::Up, Pad::A}, [] {
             std::vector<int> offered;
             for (int p = 1; p <= 6; ++p)
                 if (phraseAvailable(p)) offered.push_back(p);
             // One above the last, which the list opened on.
             return offered.size() >= 2 && ui.chat.selectedPhrase == offered[offered.size() - 2] &&
                    !ui.chat.phraseListOpen;
         }},
        {"exam: B and Start leave nothing", [] {
             game.minute = kExamMinute;
             open(Page::Exam);
         },
         {Pad::B, Pad::Start}, page(Page::Exam)},
        {"exam: the D-pad to an option and A answers it", [] {
             game.minute = kExamMinute;
             open(Page::Exam);
         },
         {Pad::Down, Pad::A}, [] { return game.examPhase != 0 || game.examStep > kExamFirstQuestion; }},
        {"practice: B leaves the question", [] {
             ui.pages.topic = 1;
             open(Page::Materials);
             ASSERT_TRUE(padFocusOn("Проверить себя"));
             tap(Pad::A);
             ASSERT_EQ(ui.pages.page, Page::Practice);
         },
         {Pad::B}, page(Page::Materials)},
        {"settings: Right on a focused volume raises it a step, the focus stays", [] {
             settings.musicVolume = 50;
             open(Page::Settings);
             ASSERT_TRUE(padFocusOn("Громкость музыки"));
         },
         {Pad::Right}, [] { return settings.musicVolume == 50 + kLevelStep &&
                                   keys::focusedIs("Громкость музыки"); }},
        {"settings: Left lowers it", [] {
             open(Page::Settings);
             ASSERT_TRUE(padFocusOn("Громкость звуков"));
         },
         {Pad::Left}, [] { return settings.soundVolume == Settings{}.soundVolume - kLevelStep; }},
        {"settings: A flips a switch", [] {
             open(Page::Settings);
             ASSERT_TRUE(padFocusOn("Анимация снега"));
         },
         {Pad::A}, [] { return !game.snow; }},
        {"a long list: RB pages down by 6, as \"↓\" does", [] { open(Page::Settings); }, {Pad::RB},
         [] { return ui.scroll == std::min(6, int(ui.items.size()) - 8); }},
        {"a long list: RB then LB back to the top", [] { open(Page::Settings); }, {Pad::RB, Pad::LB},
         [] { return ui.scroll == 0; }},
        {"a long list: the right stick down scrolls one row", [] { open(Page::Settings); }, {Pad::ScrollDown},
         [] { return ui.scroll == 1; }},
        {"chat: the right stick up scrolls the messages back", [] {
             for (int k = 0; k < 30; ++k) post("Студент   сообщение " + std::to_string(k), false);
             open(Page::Chat);
         },
         {Pad::ScrollUp}, [] { return ui.chat.chatScroll == 1; }},
        {"the first-run card: A shows the focus on \"Понятно\", A again closes it", [] {
             showFirstHint();
             padFrame();
         },
         {Pad::A, Pad::A}, [] { return !ui.app.hintShown; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setUp();
        for (Pad p : c.presses) tap(p);
        EXPECT_TRUE(c.expected()) << c.what << ": page " << int(ui.pages.page) << ", focus " << ui.focus
                                  << ", scroll " << ui.scroll << ", dialog \"" << ui.confirmMessage << "\"";
        TearDown();
    }
}

// On every page the D-pad alone reaches every widget from the one the first push shows: nothing needs a
// keyboard or a mouse. (The way there is planned with the toolkit's directional search over the frame's
// widgets; the table above checks that presses take those steps.)
TEST_F(GamepadPlay, TheDpadReachesEveryWidgetOfEveryPage) {
    const auto check = [](const char* what) {
        padFrame();
        tap(Pad::Down);
        const Walk walk = walkNow();
        ASSERT_GE(ui.focus, walk.begin) << what;
        const auto route = routes(walk, ui.focus - walk.begin);
        for (size_t i = 0; i < route.size(); ++i)
            EXPECT_TRUE(route[i].has_value()) << what << ": widget " << walk.begin + int(i) << " of "
                                              << walk.boxes.size() << " at " << walk.boxes[i].x << ","
                                              << walk.boxes[i].y << " cannot be reached";
    };
    for (int p = 0; p < kPageCount; ++p) {
        const Page page = Page(p);
        SetUp();
        game.minute = page == Page::Exam ? kExamMinute : game.projectFormAt + 60;  // every button shown
        if (page == Page::Menu) ui.app.playthroughActive = false;
        open(page);
        check(pageRow(page).label);
        EXPECT_EQ(ui.pages.page, page) << "showing the focus never acts";
        TearDown();
    }
    struct Extra {
        const char* what;
        std::function<void()> open;
    };
    const Extra extras[] = {
        {"the computer's menu", [] {
             ASSERT_TRUE(padFocusOn("Компьютер"));
             tap(Pad::A);
         }},
        {"the chat's phrase list", [] {
             open(Page::Chat);
             tap(Pad::X);
         }},
        {"a dialog", [] { confirmAction("Действие закончится после срока. Продолжить?", [] {}); }},
        {"the first-run card", [] { showFirstHint(); }},
    };
    for (const Extra& e : extras) {
        SetUp();
        e.open();
        check(e.what);
        TearDown();
    }
}

// Every page's list made as long as the game makes it: a month of notices (the journal, the results), a
// statement full of payments (the bank), every button of the day shown.
void longestLists() {
    game.minute = game.projectFormAt + 60;
    for (int k = 0; k < 60; ++k) {
        post("Учебный офис   уведомление " + std::to_string(k), false);
        transfer(k % 2 == 0 ? 100 : -50, "Перевод");
    }
}

// The action rows of the list shown, by their place in it.
std::vector<int> actionRows() {
    std::vector<int> rows;
    for (size_t i = 0; i < ui.items.size(); ++i)
        if (ui.items[i].action) rows.push_back(int(i));
    return rows;
}

// The D-pad's Down alone, from the first row, reaches every action row of every page's list: past the last
// row in view the list scrolls one row and the focus goes on to the next row (the day plan's «Подождать
// 6 ч» below the fold, with no bumper).
TEST_F(GamepadPlay, TheDpadWalksEveryRowOfEveryList) {
    for (int p = 0; p < kPageCount; ++p) {
        const Page page = Page(p);
        if (pageRow(page).buildRows == nullptr) continue;
        SetUp();
        longestLists();
        if (page == Page::Exam) game.minute = kExamMinute;
        open(page);
        const std::vector<int> rows = actionRows();
        if (rows.empty()) {
            TearDown();
            continue;
        }
        tap(Pad::Down);  // the focus shows
        for (int i = 0; i < 20 && focusedListRow() != rows.front(); ++i) tap(Pad::Down);
        std::vector<int> reached;
        for (int i = 0; i < 3 * int(ui.items.size()) && focusedListRow() >= 0; ++i) {
            if (reached.empty() || reached.back() != focusedListRow()) reached.push_back(focusedListRow());
            tap(Pad::Down);
        }
        EXPECT_EQ(reached, rows) << pageRow(page).label << ": " << ui.items.size() << " rows";
        EXPECT_EQ(ui.pages.page, page) << "moving the focus never acts";
        TearDown();
    }
}

// The bumpers and the right stick scroll the list under a focused row, and the focus stays on that row's
// item while it is in view, else on the nearest row in view; the D-pad's Up at the top scrolls back.
TEST_F(GamepadPlay, TheFocusFollowsItsRowAsTheListScrolls) {
    struct Case {
        const char* what;
        int focusedRow;
        std::vector<Pad> presses;
        int scroll, row;  // then: the list's scroll and the row the focus is on
    };
    const Case cases[] = {
        {"RB from the last row in view: the row is still in view", 7, {Pad::RB}, 6, 7},
        {"RB from the first row: it went out at the top, the first row in view takes it", 0, {Pad::RB}, 6, 6},
        {"RB then LB: back on the same row", 7, {Pad::RB, Pad::LB}, 0, 7},
        {"the stick down one row", 3, {Pad::ScrollDown}, 1, 3},
        {"Down past the last row in view: one row on, the focus on the next", 7, {Pad::Down}, 1, 8},
        {"Up past the first row in view: back one row", 7, {Pad::Down, Pad::Up, Pad::Up, Pad::Up, Pad::Up, Pad::Up,
                                                              Pad::Up, Pad::Up, Pad::Up}, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        open(Page::Canteen);  // every row of the buffet's list is a dish or a drink
        ASSERT_GT(ui.items.size(), 16u);
        tap(Pad::Down);
        for (int i = 0; i < 20 && focusedListRow() != c.focusedRow; ++i) tap(Pad::Down);
        ASSERT_EQ(focusedListRow(), c.focusedRow) << c.what;
        for (Pad p : c.presses) tap(p);
        padFrame();
        EXPECT_EQ(ui.scroll, c.scroll) << c.what;
        EXPECT_EQ(focusedListRow(), c.row) << c.what;
        TearDown();
    }
}

// The footer's hint shows keys, the gamepad's buttons once it is used, and keys again after a key press; a
// finger's tap shows what a finger does, and a key the keys again.
TEST_F(GamepadPlay, PromptsFollowTheLastInput) {
    ui.app.playthroughActive = false;
    open(Page::Settings);  // opened from outside a playthrough: the footer names the way back
    RenderTexture2D target = LoadRenderTexture(1280, 720);
    const auto footer = [&] {
        BeginTextureMode(target);
        ClearBackground(BLACK);
        drawInterface();
        EndTextureMode();
        Image image = LoadImageFromTexture(target.texture);
        ImageFlipVertical(&image);
        std::vector<Color> strip;
        for (int y = 620; y < 672; ++y)
            for (int x = 300; x < 900; ++x) strip.push_back(GetImageColor(image, x, y));
        UnloadImage(image);
        return strip;
    };
    const auto same = [](const std::vector<Color>& a, const std::vector<Color>& b) {
        int differ = 0;
        for (size_t i = 0; i < a.size(); ++i)
            differ += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b ? 1 : 0;
        return differ;
    };
    UiInput key;
    key.anyKey = true;
    ui.mouseX = ui.mouseY = -1000;
    keys::frameWith(key);  // the gamepad was plugged in, which showed its buttons; a key shows keys
    ASSERT_FALSE(ui.padPrompts);
    const auto keysShown = footer();
    tap(Pad::ScrollDown);
    tap(Pad::ScrollUp);
    ASSERT_TRUE(ui.padPrompts);
    const auto padShown = footer();
    EXPECT_GT(same(keysShown, padShown), 500) << "the glyphs stand where \"Esc   /   Назад\" stood";
    keys::frameWith(key);
    EXPECT_FALSE(ui.padPrompts);
    EXPECT_EQ(same(keysShown, footer()), 0) << "a key press brings the keys' names back, pixel for pixel";

    UiInput finger;  // a tap on nothing, from a touch screen
    finger.leftClick = true;
    finger.fingerReach = 40;
    keys::frameWith(finger);
    ASSERT_TRUE(ui.touchPrompts);
    const auto touchShown = footer();
    EXPECT_GT(same(keysShown, touchShown), 500) << "a finger's hint stands where \"Esc   /   Назад\" stood";
    EXPECT_GT(same(padShown, touchShown), 500) << "the finger's hint is not the gamepad's";
    tap(Pad::ScrollDown);
    EXPECT_TRUE(ui.padPrompts && !ui.touchPrompts);
    keys::frameWith(finger);
    keys::frameWith(key);
    EXPECT_FALSE(ui.padPrompts || ui.touchPrompts);
    EXPECT_EQ(same(keysShown, footer()), 0) << "after a finger, a key brings the keys' names back";
    UnloadRenderTexture(target);
}

// In a playthrough too, every computer page's footer shows the gamepad's buttons while it is in use (where
// the keys show the needs), and LB RB where the list scrolls.
TEST_F(GamepadPlay, EveryPagesFooterShowsTheGamepadsButtons) {
    RenderTexture2D target = LoadRenderTexture(1280, 720);
    // The footer's strip between "В комнату" and the paging buttons.
    const auto footer = [&] {
        BeginTextureMode(target);
        ClearBackground(BLACK);
        const int counter = ui.widgetCounter;
        drawInterface();
        ui.widgetCounter = counter;
        EndTextureMode();
        Image image = LoadImageFromTexture(target.texture);
        ImageFlipVertical(&image);
        std::vector<Color> strip;
        const int left = windowLeft(), right = windowRight(), y = footerY();
        for (int py = y - 52; py < y - 18; ++py)
            for (int px = left + 181; px < right - 150; ++px) strip.push_back(GetImageColor(image, px, py));
        UnloadImage(image);
        return strip;
    };
    const auto differ = [](const std::vector<Color>& a, const std::vector<Color>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b ? 1 : 0;
        return n;
    };
    for (int p = 0; p < kPageCount; ++p) {
        const Page page = Page(p);
        const PageRow& row = pageRow(page);
        if (page <= Page::Room || row.ownBody || row.answerOnly || page == Page::Results) continue;
        SetUp();
        longestLists();
        open(page);
        ASSERT_TRUE(ui.app.playthroughActive);
        ui.padPrompts = false;
        const auto keysShown = footer();
        ui.padPrompts = true;
        const auto padShown = footer();
        EXPECT_GT(differ(keysShown, padShown), 300) << row.label << ": the gamepad's buttons in the footer";
        TearDown();
    }
    UnloadRenderTexture(target);
}

// Pictures of every page with the gamepad's prompts and its focus, for looking at.
TEST_F(GamepadPlay, PicturesWithTheGamepadsPrompts) {
    const char* shots = std::getenv("KORVALIS_SHOTS");
    if (shots == nullptr) GTEST_SKIP() << "KORVALIS_SHOTS not set";
    fs::create_directories(shots);
    RenderTexture2D target = LoadRenderTexture(1280, 720);
    // One more frame as the loop draws it, into the picture.
    const auto keep = [&](const std::string& name) {
        beginWidgetFrame(UiInput{});
        BeginTextureMode(target);
        ClearBackground(BLACK);
        drawInterface();
        EndTextureMode();
        endWidgetFrame();
        ui.pendingAction = nullptr;
        Image image = LoadImageFromTexture(target.texture);
        ImageFlipVertical(&image);
        ExportImage(image, (fs::path(shots) / name).c_str());
        UnloadImage(image);
    };
    for (int p = 0; p < kPageCount; ++p) {
        for (const bool fromMenu : {false, true}) {
            const Page page = Page(p);
            if (fromMenu && !pageRow(page).fromMenu) continue;
            SetUp();
            game.minute = page == Page::Exam ? kExamMinute : game.projectFormAt + 60;
            if (page == Page::Menu || fromMenu) ui.app.playthroughActive = false;
            open(page);
            tap(Pad::Down);
            tap(Pad::Down);
            keep(std::string("pad-") + std::to_string(p) + (fromMenu ? "-menu" : "") + ".png");
            TearDown();
        }
    }
    struct Extra {
        const char* file;
        std::function<void()> open;
    };
    const Extra extras[] = {
        {"pad-first-card.png", [] {
             showFirstHint();
             tap(Pad::A);
         }},
        {"pad-computer-menu.png", [] {
             ASSERT_TRUE(padFocusOn("Компьютер"));
             tap(Pad::A);
             tap(Pad::Down);
         }},
        {"pad-chat-phrases.png", [] {
             open(Page::Chat);
             tap(Pad::X);
         }},
        {"pad-dialog.png", [] {
             open(Page::DayPlan);
             confirmAction("Действие закончится после срока. Продолжить?", [] {});
             padFrame();
             tap(Pad::Right);
         }},
        {"pad-practice.png", [] {
             ui.pages.topic = 1;
             open(Page::Materials);
             ASSERT_TRUE(padFocusOn("Проверить себя"));
             tap(Pad::A);
             tap(Pad::Down);
         }},
    };
    for (const Extra& e : extras) {
        SetUp();
        e.open();
        keep(e.file);
        TearDown();
    }
    UnloadRenderTexture(target);
}

// A whole December with the gamepad alone, as the keyboard plays it: the same player, only its hands are
// the D-pad, A, B, X and the right stick.
TEST_F(GamepadPlay, AWholeMonthToAnEnding) {
    padFrame();
    playMonthToAnEnding<PadInputs<>>("gamepad");
    EXPECT_TRUE(ui.padPrompts);
}

// The same month with A and B swapped on the keys page: B chooses, A goes back.
TEST_F(GamepadPlay, AWholeMonthWithAAndBSwapped) {
    struct Restore {
        ~Restore() { settings = Settings{}; }
    } restore;
    bindButton(Control::Select, PadButton::B);
    ASSERT_EQ(boundButton(settings, Control::Back), PadButton::A);
    padFrame();
    playMonthToAnEnding<PadInputs<SwappedButtons>>("gamepad, A and B swapped");
}

}  // namespace
