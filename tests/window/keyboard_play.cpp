// Korvalis tests: the game played with the keyboard alone. Every frame gets only key presses through the
// toolkit's input latch, draws the real pages and runs the chosen action with the loop's bookkeeping.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "course/homework.h"
#include "keyboard_frames.h"
#include "month_player.h"
#include "pages/interface.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "toolkit_window.h"
#include "app/assets.h"
#include "store/content.h"
#include "ui/screens.h"
#include "pages/rows.h"
#include "pages/shell.h"

namespace fs = std::filesystem;
using namespace korvalis;
using korvalis::keys::Key;
using korvalis::keys::enter;
using korvalis::keys::focusOn;
using korvalis::keys::focusedIs;
using korvalis::keys::frame;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

class KeyboardPlay : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvalis-keys-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        installUiHooks();
        ui = InterfaceState{};
        ui.pages = PageState{};
        ui.app = AppFlags{};
        ui.app.saveDir = folder.string();
        newGame(41, false);
        game.randomEvents = false;
        game.sounds = false;
        ui.app.playthroughActive = true;
        ui.pages.page = Page::Room;
    }
    void TearDown() override { fs::remove_all(folder); }

    static void open(Page page) {
        navigate(page);
        frame();
    }
    // Down until a row with this label is drawn (the lists scroll with the arrows).
    static bool scrollTo(const std::string& label) {
        for (int i = 0; i < 40 && keys::widgetNumber(label) < 0; ++i) frame(Key::Down);
        return keys::widgetNumber(label) >= 0;
    }
};

// After each of these actions Enter repeats the widget the player saw focused, or, when that widget is
// gone, does nothing at all: the focus never slides onto a neighbour.
TEST_F(KeyboardPlay, EnterRepeatsTheSameWidgetOrNothing) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::string label;
        std::function<double()> measure;
        std::vector<double> changes;  // of `measure` after each Enter
    };
    const auto minute = [] { return double(game.minute); };
    const Case cases[] = {
        {"three waits of six hours at the bottom of the day plan, the next-event row vanishing",
         [] {
             game.minute = game.archiveAt - 120;  // "Дождаться ближайшего события" is offered now
             open(Page::DayPlan);
         },
         "Подождать 6 ч", minute, {360, 360, 360}},
        {"a theme chosen: its row is gone, so the second Enter spends nothing",
         [] { open(Page::Project); }, "Калькулятор",
         [] { return double(game.minute) + 1000.0 * game.theme; }, {1000, 0}},
        {"a lecture keeps the focus on the lecture, not on a topic row",
         [] {
             ui.pages.topic = 2;
             open(Page::Materials);
         },
         "Послушать лекцию", minute, {90, 90}},
        {"a meal with the same label is eaten again",
         [] {
             game.full = 10;
             open(Page::Canteen);
         },
         "Макароны    40 ₽", [] { return double(game.cash); }, {-40, -40}},
        {"a switch flips back", [] { open(Page::Settings); }, "Анимация снега",
         [] { return game.snow ? 1.0 : 0.0; }, {-1, 1}},
        {"a page change starts from nothing", [] { frame(); }, "План дня",
         [] { return double(static_cast<int>(ui.pages.page)); }, {double(int(Page::DayPlan)) - int(Page::Room), 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setUp();
        if (!scrollTo(c.label)) ADD_FAILURE() << c.what << ": no widget " << c.label;
        ASSERT_TRUE(focusOn(c.label)) << c.what;
        for (size_t k = 0; k < c.changes.size(); ++k) {
            const double before = c.measure();
            const bool sameWidget = focusedIs(c.label);
            enter();
            EXPECT_EQ(c.measure() - before, c.changes[k]) << c.what << ", Enter " << k + 1;
            // Either the widget is focused again or nothing is.
            EXPECT_TRUE(focusedIs(c.label) || ui.focus < 0) << c.what << ", Enter " << k + 1;
            if (c.changes[k] == 0) {
                EXPECT_FALSE(sameWidget) << c.what << ": nothing ran, so the widget must have been gone";
            }
        }
        TearDown();
    }
}

// With the confirmation open, Tab and Shift+Tab walk its two buttons only, and Shift+Tab from nothing
// goes to the last one.
TEST_F(KeyboardPlay, TheDialogKeepsTheFocus) {
    struct Case {
        std::vector<Key> presses;
        const char* focused;
    };
    const Case cases[] = {
        {{Key::Tab}, "Подтвердить"},
        {{Key::Tab, Key::Tab}, "Отмена"},
        {{Key::Tab, Key::Tab, Key::Tab}, "Подтвердить"},
        {{Key::ShiftTab}, "Отмена"},
        {{Key::ShiftTab, Key::ShiftTab}, "Подтвердить"},
        {{Key::Tab, Key::ShiftTab, Key::ShiftTab}, "Подтвердить"},
    };
    for (const Case& c : cases) {
        SetUp();
        open(Page::DayPlan);  // a page full of rows, which stay numbered but inert under the dialog
        confirmAction("Действие закончится после срока. Продолжить?", [] {});
        frame();
        for (Key key : c.presses) frame(key);
        EXPECT_TRUE(focusedIs(c.focused)) << c.presses.size() << " presses, expected " << c.focused
                                          << ", focus " << ui.focus;
        TearDown();
    }
}

TEST_F(KeyboardPlay, ShiftTabFromNothingGoesToTheLastWidget) {
    struct Case {
        Page page;
        const char* last;
    };
    const Case cases[] = {
        {Page::Room, "План дня"},
        {Page::Study, "В комнату"},
        {Page::Menu, "Выход"},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.page == Page::Menu) ui.app.playthroughActive = false;
        open(c.page);
        ASSERT_LT(ui.focus, 0);
        frame(Key::ShiftTab);
        EXPECT_TRUE(focusedIs(c.last)) << "page " << int(c.page) << ": focus " << ui.focus << " of "
                                       << ui.widgetCountLastFrame;
        TearDown();
    }
}

// In the room the arrows walk the objects and buttons line by line, left to right, from the top.
TEST_F(KeyboardPlay, RoomArrowsFollowReadingOrder) {
    frame();
    const std::vector<const char*> order = {"1500 ₽", "Меню", "Книжная полка", "Окно", "Плакаты и календарь",
                                            "Компьютер", "Конспекты", "Кружка", "Кровать"};
    ASSERT_EQ(game.cash, 1500);
    for (size_t k = 0; k < order.size(); ++k) {
        frame(Key::Down);
        EXPECT_TRUE(focusedIs(order[k])) << "Down " << k + 1 << " expected " << order[k];
    }
    frame(Key::Up);
    EXPECT_TRUE(focusedIs("Кружка"));
    ui.focus = -1;
    frame(Key::Up);  // from nothing the last one, the day plan, which Tab reaches only after 13 presses
    EXPECT_TRUE(focusedIs("План дня"));
    enter();
    EXPECT_EQ(ui.pages.page, Page::DayPlan);
}

TEST_F(KeyboardPlay, EscapeLeavesThePracticeQuestionButNotTheExam) {
    ui.pages.topic = 1;
    open(Page::Materials);
    ASSERT_TRUE(focusOn("Проверить себя"));
    enter();
    ASSERT_EQ(ui.pages.page, Page::Practice);
    const int minute = game.minute;
    frame(Key::Escape);
    EXPECT_EQ(ui.pages.page, Page::Materials) << "back where the question was taken";
    EXPECT_EQ(game.minute, minute) << "an unanswered question costs nothing";

    game.minute = kExamMinute;
    open(Page::Exam);
    frame(Key::Escape);
    EXPECT_EQ(ui.pages.page, Page::Exam);
}

// ---------------------------------------------------------------------------------------------------
// A whole December with the keyboard alone: the student eats, sleeps, writes the calculator project,
// submits it when the form opens, waits for the exam and answers it. Every move is Tab, Shift+Tab, the
// arrows, Enter or Esc.

// The keyboard's hands: Tab and Shift+Tab to a widget, Enter, Esc, the arrows.
struct KeyInput {
    static bool press(const std::string& label) {
        if (!focusOn(label)) return false;
        enter();
        return true;
    }
    static void back() { frame(Key::Escape); }
    static void scroll(bool up) { frame(up ? Key::Up : Key::Down); }
    static void openDayPlan() {
        ui.focus = -1;
        frame(Key::Up);  // the day plan, last in reading order
        press("План дня");
    }
};

TEST_F(KeyboardPlay, AWholeMonthToAnEnding) {
    frame();
    MonthPlayer<KeyInput> player;
    const long framesBefore = keys::framesRun;
    int steps = 0;
    for (; steps < 3000 && ui.pages.page != Page::Results && player.stuck.empty(); ++steps) {
        if (endedEarly()) break;
        player.step();
    }
    EXPECT_TRUE(player.stuck.empty()) << "asked: " << player.stuck << " at " << formatDate(game.minute);
    ASSERT_EQ(ui.pages.page, Page::Results) << "after " << steps << " decisions, " << formatDate(game.minute)
                                         << ", page " << int(ui.pages.page) << ", ending " << game.ending;
    EXPECT_EQ(game.examStep, 3);
    EXPECT_EQ(game.examCorrect, 3);
    EXPECT_EQ(game.works[kProjectWork].points, 10) << "the project went in through the form";
    EXPECT_GE(score(), 40) << endingTitle();
    std::printf("keyboard month: %d decisions, %ld key frames, ending %s, grade %d\n", steps,
                keys::framesRun - framesBefore, endingTitle(), score());
}

}  // namespace
