// Korvalis tests: the game played with the keyboard alone. Every frame gets only key presses through the
// toolkit's input latch, draws the real pages and runs the chosen action with the loop's bookkeeping.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "course/homework.h"
#include "keyboard_frames.h"
#include "month_player.h"
#include "pages/interface.h"
#include "pages/keys.h"
#include "pages/room_table.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "toolkit_window.h"
#include "app/assets.h"
#include "store/content.h"
#include "store/settings.h"
#include "ui/screens.h"
#include "pages/rows.h"
#include "pages/shell.h"

using namespace korvalis;
using korvalis::keys::Key;
using korvalis::keys::enter;
using korvalis::keys::focusOn;
using korvalis::keys::focusedIs;
using korvalis::keys::frame;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PictureWindow);

class KeyboardPlay : public keys::PlayInRoom {
protected:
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

// A row is what its builder says it is, not what it says: a meal from the pantry counts its stock down in
// its own label as it is eaten, and the focus stays on it, so Enter eats the same meal again.
TEST_F(KeyboardPlay, ARowKeepsTheFocusWhenItsLabelChanges) {
    game.full = 10;
    game.pantry[0] = 3;
    open(Page::Canteen);
    ASSERT_TRUE(focusOn("Макароны    в запасе 3"));
    enter();
    EXPECT_EQ(game.pantry[0], 2);
    EXPECT_TRUE(focusedIs("Макароны    в запасе 2")) << "the row, renamed by its own action, keeps the focus";
    enter();
    EXPECT_EQ(game.pantry[0], 1) << "Enter eats the same meal again";
    EXPECT_TRUE(focusedIs("Макароны    в запасе 1"));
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

// A dialog cancelled with Esc, the right button or "Отмена" gives the focus back to the widget that
// opened it, so the next Tab goes on from there; confirming leaves the focus to the page it leads to.
TEST_F(KeyboardPlay, CancellingADialogReturnsTheFocusToItsOpener) {
    struct Case {
        const char* what;
        std::function<void()> open;  // shows the page with the opener
        const char* opener;
        std::vector<Key> cancel;
    };
    const auto fatalDayPlan = [] {
        game.full = 0;
        game.mood = 12;  // six hours starving would end the game, so the wait asks first
        open(Page::DayPlan);
    };
    const auto fatalBed = [] {
        game.full = 0;
        game.mood = 12;
        frame();
        ASSERT_TRUE(focusOn("Кровать"));
        enter();
    };
    const auto menuWithSave = [] {
        ui.app.saveExists = true;
        ui.app.playthroughActive = false;
        open(Page::Menu);
    };
    const Case cases[] = {
        {"a wait on the day plan, Esc", fatalDayPlan, "Подождать 6 ч", {Key::Escape}},
        {"a wait on the day plan, the right button", fatalDayPlan, "Подождать 6 ч", {Key::RightClick}},
        {"a wait on the day plan, Отмена", fatalDayPlan, "Подождать 6 ч", {Key::Tab, Key::Tab, Key::Enter}},
        {"the bed's sleep in its menu, Esc", fatalBed, "Спать   8 ч", {Key::Escape}},
        {"a new game over the save, Esc", menuWithSave, "Новая игра", {Key::Escape}},
    };
    for (const Case& c : cases) {
        SetUp();
        c.open();
        if (!scrollTo(c.opener)) ADD_FAILURE() << c.what << ": no widget " << c.opener;
        ASSERT_TRUE(focusOn(c.opener)) << c.what;
        const Page page = ui.pages.page;
        const int roomMenu = ui.pages.roomSelection;
        const int opener = ui.focus;
        const GameState before = game;
        enter();
        ASSERT_FALSE(ui.confirmMessage.empty()) << c.what << ": the question";
        for (Key key : c.cancel) frame(key);
        frame();
        EXPECT_TRUE(ui.confirmMessage.empty()) << c.what;
        EXPECT_EQ(std::memcmp(&before, &game, sizeof(GameState)), 0) << c.what << ": nothing ran";
        EXPECT_EQ(ui.pages.page, page) << c.what;
        EXPECT_EQ(ui.pages.roomSelection, roomMenu) << c.what << ": a menu stays open behind its question";
        EXPECT_TRUE(focusedIs(c.opener)) << c.what << ": focus " << ui.focus << ", opener was " << opener;
        frame(Key::Tab);
        EXPECT_EQ(ui.focus, opener + 1) << c.what << ": Tab goes on from the opener";
        TearDown();
    }

    // Confirming the bed's question closes the menu and sleeps, as before.
    SetUp();
    fatalBed();
    ASSERT_TRUE(focusOn("Спать   8 ч"));
    enter();
    ASSERT_TRUE(focusOn("Подтвердить"));
    enter();
    EXPECT_EQ(game.ending, kHungerEnding);
    EXPECT_EQ(ui.pages.roomSelection, -1);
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

// The room's widgets by what the player sees: a label, and for the two empty-labelled cards a name.
struct RoomWidget {
    const char* name;
    const char* label;
    int occurrence;  // of that label in the frame
};
constexpr RoomWidget kRoomWidgets[] = {
    {"1500 ₽", "1500 ₽", 0}, {"Меню", "Меню", 0}, {"Компьютер", "Компьютер", 0},
    {"Книжная полка", "Книжная полка", 0}, {"Кружка", "Кружка", 0}, {"Окно", "Окно", 0},
    {"Плакаты и календарь", "Плакаты и календарь", 0}, {"Кровать", "Кровать", 0},
    {"Конспекты", "Конспекты", 0}, {"чат", "", 0}, {"пара", "Пара онлайн в 12:00", 0},
    {"задание недели", "", 1}, {"Настройки", "Настройки", 0}, {"План дня", "План дня", 0},
};

// The number of the named widget in the last frame, -1 when it was not drawn.
int roomWidget(std::string_view name) {
    for (const RoomWidget& w : kRoomWidgets) {
        if (name != w.name) continue;
        int seen = 0;
        for (int i = 0; i < std::min(ui.widgetCountLastFrame, kMarkedWidgets); ++i)
            if (ui.widgets[static_cast<size_t>(i)].labelKey == widgetKey(w.label) && seen++ == w.occurrence) return i;
    }
    return -1;
}

std::string roomWidgetName(int number) {
    for (const RoomWidget& w : kRoomWidgets)
        if (roomWidget(w.name) == number) return w.name;
    return number < 0 ? "nothing" : "widget " + std::to_string(number);
}

// The arrows in the room lead to the nearest widget that way, on 1 December at 08:00 (the online class
// and the week's assignment shown). A dash: nothing lies that way, the focus stays.
// Tab reaches the rows below the fold, scrolling each into view as it comes to it, and Shift+Tab the rows
// above; a list without more rows goes on to the paging buttons as before.
TEST_F(KeyboardPlay, TabScrollsTheRowsBelowTheFoldIntoView) {
    for (const Page page : {Page::Canteen, Page::Settings, Page::DayPlan}) {
        SetUp();
        open(page);
        std::vector<int> rows;
        for (size_t i = 0; i < ui.items.size(); ++i)
            if (ui.items[i].action) rows.push_back(int(i));
        ASSERT_GT(ui.items.size(), 8u) << int(page);
        std::vector<int> forward, backward;
        for (int i = 0; i < 80 && forward.size() < rows.size(); ++i) {
            frame(Key::Tab);
            if (focusedListRow() >= 0 && (forward.empty() || forward.back() != focusedListRow()))
                forward.push_back(focusedListRow());
        }
        EXPECT_EQ(forward, rows) << "Tab, page " << int(page);
        EXPECT_EQ(ui.scroll, std::max(rows.back() - 7, 0)) << "the last action row came into view, page " << int(page);
        frame(Key::Tab);
        EXPECT_TRUE(focusedIs("↑")) << "after the last row, the paging buttons";
        frame(Key::ShiftTab);
        for (int i = 0; i < 80 && focusedListRow() >= 0; ++i) {
            if (backward.empty() || backward.back() != focusedListRow()) backward.push_back(focusedListRow());
            frame(Key::ShiftTab);
        }
        EXPECT_EQ(std::vector<int>(backward.rbegin(), backward.rend()), rows) << "Shift+Tab, page " << int(page);
        EXPECT_EQ(ui.scroll, 0);
        TearDown();
    }
}

TEST_F(KeyboardPlay, RoomArrowsGoWhereTheyPoint) {
    struct Case {
        const char* from;
        const char* up;
        const char* right;
        const char* down;
        const char* left;
    };
    const Case cases[] = {
        {"1500 ₽", "-", "Меню", "Плакаты и календарь", "Окно"},
        {"Меню", "-", "-", "Плакаты и календарь", "1500 ₽"},
        {"Компьютер", "Книжная полка", "Кружка", "чат", "Конспекты"},
        {"Книжная полка", "-", "Компьютер", "Конспекты", "-"},
        {"Кружка", "Окно", "Окно", "чат", "Компьютер"},
        {"Окно", "1500 ₽", "Плакаты и календарь", "задание недели", "Кружка"},
        {"Плакаты и календарь", "1500 ₽", "Меню", "План дня", "Окно"},
        {"Кровать", "1500 ₽", "План дня", "Настройки", "задание недели"},
        {"Конспекты", "Книжная полка", "Компьютер", "чат", "-"},
        {"чат", "Конспекты", "пара", "-", "Конспекты"},
        {"пара", "задание недели", "Настройки", "-", "чат"},
        {"задание недели", "Кровать", "Настройки", "пара", "чат"},
        {"Настройки", "Кровать", "План дня", "-", "пара"},
        {"План дня", "Кровать", "-", "-", "Настройки"},
    };
    for (const Case& c : cases) {
        const std::pair<Key, const char*> arrows[] = {
            {Key::Up, c.up}, {Key::Right, c.right}, {Key::Down, c.down}, {Key::Left, c.left}};
        for (const auto& [key, expected] : arrows) {
            SetUp();
            frame();
            ui.focus = roomWidget(c.from);
            ASSERT_GE(ui.focus, 0) << c.from;
            frame(key);
            const std::string wanted = std::string(expected) == "-" ? c.from : expected;
            EXPECT_EQ(roomWidgetName(ui.focus), wanted) << "from " << c.from << ", arrow " << int(key);
            TearDown();
        }
    }
}

// Inside an object's menu the arrows walk its items and reach its close button; from no focus Down
// starts at the first item and Up at the last, as everywhere in the room.
TEST_F(KeyboardPlay, ArrowsInsideAnObjectMenu) {
    struct Case {
        std::vector<Key> presses;
        const char* focused;
    };
    // The computer's last item, whichever page the table puts there.
    const std::string lastItem = roomObjects()[roomObjectIndex("computer")].items.back().label;
    const char* last = lastItem.c_str();
    const Case cases[] = {
        {{Key::Down}, "Чат C++"},
        {{Key::Down, Key::Down}, "Домашки"},
        {{Key::Down, Key::Down, Key::Down}, "Проект"},
        {{Key::Down, Key::Down, Key::Up}, "Чат C++"},
        {{Key::Down, Key::Up}, "×"},
        {{Key::Down, Key::Up, Key::Left}, "Чат C++"},
        {{Key::Up}, last},
        {{Key::Up, Key::Down}, last},
        {{Key::Down, Key::Right}, "×"},  // from the first item: the close button stands up and to the right
        {{Key::Up, Key::Left}, last},
    };
    for (const Case& c : cases) {
        SetUp();
        frame();
        ASSERT_TRUE(focusOn("Компьютер"));
        enter();
        ASSERT_EQ(ui.pages.roomSelection, 0);
        ASSERT_LT(ui.focus, 0);
        for (Key key : c.presses) frame(key);
        EXPECT_TRUE(focusedIs(c.focused)) << c.presses.size() << " presses, expected " << c.focused;
        TearDown();
    }
}

// A keyboard player's way: Tab to the computer, Right to its nearest neighbour, the mug, and Enter opens
// the mug's menu. From no focus Up goes to the last widget, the day plan.
TEST_F(KeyboardPlay, RightFromTheComputerOpensTheMug) {
    frame();
    ASSERT_TRUE(focusOn("Компьютер"));
    frame(Key::Right);
    EXPECT_TRUE(focusedIs("Кружка"));
    enter();
    EXPECT_EQ(ui.pages.roomSelection, 2) << "the mug's menu is open";
    frame(Key::Escape);
    ui.focus = -1;
    frame(Key::Up);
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

// The keys the player chose for choosing and going back; `rebound` when they are not Enter and Esc, which
// then must do nothing at all.
struct DefaultKeys {
    static constexpr Key select = Key::Enter, back = Key::Escape;
    static constexpr bool rebound = false;
};
struct SpaceAndBackspace {
    static constexpr Key select = Key::Space, back = Key::Backspace;
    static constexpr bool rebound = true;
};

// Enter and Esc off their controls: a frame of each runs nothing and changes neither the page, the dialog
// nor the focus.
void oldKeyDoesNothing(Key key) {
    const Page page = ui.pages.page;
    const int focus = ui.focus;
    const std::string dialog = ui.confirmMessage.russian();
    EXPECT_FALSE(frame(key)) << "an old key ran an action";
    EXPECT_EQ(ui.pages.page, page);
    EXPECT_EQ(ui.focus, focus);
    EXPECT_EQ(ui.confirmMessage.russian(), dialog);
}

// The keyboard's hands: Tab and Shift+Tab to a widget, the choose key, the back key, the arrows.
template <class Hands>
struct KeyInput {
    static bool press(const std::string& label) {
        if (!focusOn(label)) return false;
        if (Hands::rebound) oldKeyDoesNothing(Key::Enter);
        frame(Hands::select);
        frame();
        return true;
    }
    static void back() {
        if (Hands::rebound) oldKeyDoesNothing(Key::Escape);
        frame(Hands::back);
    }
    static void scroll(bool up) { frame(up ? Key::Up : Key::Down); }
    static void openDayPlan() {
        ui.focus = -1;
        frame(Key::Up);  // the day plan, last in reading order
        press("План дня");
    }
};

TEST_F(KeyboardPlay, AWholeMonthToAnEnding) {
    frame();
    playMonthToAnEnding<KeyInput<DefaultKeys>>("keyboard");
}

// The same month with Space to choose and Backspace to go back, as the keys page sets them; Enter and Esc
// do nothing on the way.
TEST_F(KeyboardPlay, AWholeMonthWithKeysOfThePlayersChoice) {
    struct Restore {
        ~Restore() { settings = Settings{}; }
    } restore;
    bindKey(Control::Select, {kKeySpace});
    bindKey(Control::Back, {kKeyBackspace});
    frame();
    playMonthToAnEnding<KeyInput<SpaceAndBackspace>>("keyboard, Space and Backspace");
}

// The same month at the largest text size: taller rows, fewer in view, wrapped subtitles, a grown room and
// dialog; every action is still reached with the keys alone.
TEST_F(KeyboardPlay, AWholeMonthToAnEndingAtTheLargestTextSize) {
    settings.textSize = 200;
    frame();
    playMonthToAnEnding<KeyInput<DefaultKeys>>("keyboard at 200 %");
    settings.textSize = 100;
}

}  // namespace
