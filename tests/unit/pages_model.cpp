// Korvalis tests: the window-free toolkit: list scrolling, keyboard focus, the dialog, the toast, timed rows.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pages/interface.h"
#include "pages/page_table.h"
#include "pages/rows.h"
#include "sim/clock.h"
#include "store/settings.h"
#include "ui_fixture.h"

using namespace korvalis;

namespace {

using UiModel = UiTest;

TEST_F(UiModel, ClampScrollKeepsEightRowsInView) {
    struct Case { int scroll, delta, count, expected; };
    const Case cases[] = {
        {0, -1, 8, 0},    // exactly eight rows: nothing to scroll
        {0, -1, 9, 1},    // nine rows: one step down
        {1, -1, 9, 1},    // and never further
        {1, 1, 9, 0},     // Up moves toward the top
        {0, 3, 20, 0},    // never above the first row
        {0, -1, 0, 0},    // an empty list
        {4, -3, 20, 7},   // a wheel of three notches down
        {10, -5, 20, 12}, // clamped to count - 8
        {30, 0, 20, 12},  // a scroll restored from a longer list is pulled back
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampScroll(c.scroll, c.delta, c.count), c.expected)
            << "scroll " << c.scroll << " delta " << c.delta << " count " << c.count;
}

// A larger text size makes the rows taller and further apart, so fewer fit where eight do at 100 %, and
// the list scrolls as far as it must to show its last row.
TEST_F(UiModel, LargerTextShowsFewerTallerRowsAndScrollsFurther) {
    struct Case { int textSize, pitch, shown; };
    const Case cases[] = {{100, 62, 8}, {125, 78, 6}, {150, 93, 5}, {200, 124, 4}};
    for (const Case& c : cases) {
        settings.textSize = c.textSize;
        EXPECT_EQ(listRowPitch(), c.pitch) << c.textSize << " %";
        EXPECT_EQ(listRowsShown(), c.shown) << c.textSize << " %";
        EXPECT_LE(c.pitch * c.shown, 8 * 62) << "the rows in view stay where eight stood";
        EXPECT_EQ(clampScroll(30, 0, 20), 20 - c.shown) << c.textSize << " %";
        EXPECT_EQ(clampScroll(0, -1, c.shown), 0) << "a list that just fits does not scroll";
        EXPECT_EQ(clampScroll(0, -1, c.shown + 1), 1);
    }
    settings.textSize = 100;
}

TEST_F(UiModel, TabWrapsBothWays) {
    struct Case { int focus, count; bool shift; int expected; };
    const Case cases[] = {
        {-1, 5, false, 0},  // Tab from no focus: the first widget
        {4, 5, false, 0},   // Tab on the last wraps to the first
        {0, 5, true, 4},    // Shift+Tab from the first goes to the last
        {2, 5, true, 1},
        {-1, 5, true, 4},   // Shift+Tab from no focus: the last widget, not the one before it
        {-1, 1, false, 0},
        {0, 1, true, 0},
        {7, 5, false, 3},   // a focus left over from a frame with more widgets
    };
    for (const Case& c : cases)
        EXPECT_EQ(tabFocus(c.focus, c.count, c.shift), c.expected)
            << "focus " << c.focus << " of " << c.count << (c.shift ? " with Shift" : "");
}

// The rules of the arrows on a small made-up layout, boxes of 20 x 20 around these centres and one wide
// bar B under them all:
//
//              N (100, 20)
//   W (20, 100)    C (100, 100)         E (180, 110)                F (400, 100)
//                        G (130, 125)
//                  D (100, 190)
//     S (40, 300)
//   B ================== (0..500, 400..420) ==================
TEST_F(UiModel, ArrowsPickTheNearestWidgetThatWay) {
    enum { C, N, W, E, F, D, G, S, B };
    const auto box = [](float cx, float cy) { return WidgetBox{cx - 10, cy - 10, 20, 20}; };
    const std::vector<WidgetBox> boxes = {box(100, 100), box(100, 20), box(20, 100),  box(180, 110),
                                          box(400, 100), box(100, 190), box(130, 125), box(40, 300),
                                          WidgetBox{0, 400, 500, 20}};
    struct Case {
        const char* what;
        int from;
        Direction direction;
        int expected;
    };
    const Case cases[] = {
        {"straight up", C, Direction::Up, N},
        {"right: the nearest, a little off the axis, before one further on it", C, Direction::Right, G},
        {"down: the nearest that way, though a little more to the side than below", C, Direction::Down, G},
        {"down: far below near the axis beats nearer but well to the side (across counts twice)", W,
         Direction::Down, S},
        {"right, the next on the line", E, Direction::Right, F},
        {"more than twice as far to the side as up is not up", F, Direction::Up, -1},
        {"a wide widget below is straight below, wherever its centre", F, Direction::Down, B},
        {"nothing below the bar", B, Direction::Down, -1},
        {"nothing above at all", N, Direction::Up, -1},
        {"no widget to start from", -1, Direction::Down, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(directionalFocus(boxes, c.from, c.direction), c.expected) << c.what;
}

TEST_F(UiModel, AddItemAppendsRowsInOrder) {
    addItem("Первая", "раз", [] {}, kCream);
    addItem("Вторая", "два", nullptr, kCoral);
    ASSERT_EQ(ui.items.size(), 2u);
    EXPECT_EQ(ui.items[0].label, "Первая");
    EXPECT_TRUE(static_cast<bool>(ui.items[0].action));
    EXPECT_EQ(ui.items[1].subtitle, "два");
    EXPECT_FALSE(static_cast<bool>(ui.items[1].action));
    EXPECT_EQ(ui.items[1].color, kCoral);
}

TEST_F(UiModel, ConfirmRunsACopySoTheActionMayAskAgain) {
    std::vector<std::string> log;
    ui.focus = 3;
    // The first action replaces the stored handler while it runs and then still uses its own captures:
    // if the dialog ran the stored handler in place, those captures would already be destroyed.
    const std::string first = "первый вопрос выполнен";
    confirmAction("Первый?", [&log, first] {
        confirmAction("Второй?", [&log] { log.push_back("второй"); });
        log.push_back(first);
    });
    EXPECT_EQ(ui.confirmMessage, "Первый?");
    EXPECT_EQ(ui.focus, -1);

    ui.focus = 1;
    confirmAccept();
    EXPECT_EQ(log, std::vector<std::string>{first});
    EXPECT_EQ(ui.confirmMessage, "Второй?");
    EXPECT_EQ(ui.focus, -1);

    confirmAccept();
    EXPECT_EQ(log, (std::vector<std::string>{first, "второй"}));
    EXPECT_TRUE(ui.confirmMessage.empty());
}

TEST_F(UiModel, CancelClosesWithoutRunning) {
    bool ran = false;
    confirmAction("Точно-точно?", [&ran] { ran = true; });
    ui.focus = 0;
    confirmCancel();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(ui.confirmMessage.empty());
    EXPECT_EQ(ui.focus, -1);
}

TEST_F(UiModel, NewerToastReplacesAndRestartsTheTime) {
    ui.now = 10;
    showToast("первый");
    EXPECT_TRUE(toastVisible());
    ui.now = 12;
    showToast("второй");
    EXPECT_EQ(ui.toastMessage, "второй");
    ui.now = 15.5;  // the first would have gone at 13.6
    EXPECT_TRUE(toastVisible());
    ui.now = 15.6;
    EXPECT_FALSE(toastVisible());
}

// A follow-up waits for its toast's time, shows as long again, and a newer toast takes it away.
TEST_F(UiModel, AFollowUpComesAfterItsToastUnlessReplaced) {
    ui.now = 10;
    showToast("первый");
    followToast("за ним");
    const struct {
        double at;
        const char* shown;
    } moments[] = {{13.5, "первый"}, {13.6, "за ним"}, {17.1, "за ним"}, {17.3, ""}};
    for (const auto& m : moments) {
        ui.now = m.at;
        EXPECT_EQ(toastShown(), m.shown) << "at " << m.at;
    }
    ui.now = 20;
    showToast("первый");
    followToast("за ним");
    showToast("новый");
    ui.now = 24;
    EXPECT_EQ(toastShown(), "") << "the newer toast took the follow-up with it";
}

TEST_F(UiModel, TimedRowShowsTheEndAndWarnsOnlyWhenCrossingTheDeadline) {
    game.specAt = 90000;  // requirements not yet out: the deadline is 20 Dec 12:00
    const int d = kDayBeforeDeadline;
    struct Case { int minute, minutes; bool asks; };
    const Case cases[] = {
        {d - 60, 60, false},  // ends exactly at the deadline
        {d - 60, 65, true},   // runs past it
        {d, 60, false},       // the deadline has already passed
        {d + 30, 480, false},
        {d - 5, 480, true},
    };
    for (const Case& c : cases) {
        ui = InterfaceState{};
        game.minute = c.minute;
        int runs = 0;
        timed("Дело", "Подпись", c.minutes, [&runs] { ++runs; });
        ASSERT_EQ(ui.items.size(), 1u);
        const ListItem row = ui.items[0];
        EXPECT_EQ(row.subtitle, "Подпись    /    до " + formatDate(c.minute + c.minutes));
        EXPECT_EQ(row.color, kCream);
        row.action();
        const std::string context = "at " + std::to_string(c.minute) + " for " + std::to_string(c.minutes);
        if (c.asks) {
            EXPECT_EQ(runs, 0) << context;
            EXPECT_EQ(ui.confirmMessage, "Действие закончится после срока. Продолжить?") << context;
            confirmAccept();
            EXPECT_EQ(runs, 1) << context;
        } else {
            EXPECT_EQ(runs, 1) << context;
            EXPECT_TRUE(ui.confirmMessage.empty()) << context;
        }
    }
}

TEST_F(UiModel, TimedRowNeverShowsAnEndAfterTheExam) {
    game.minute = kExamMinute - 30;
    timed("Сон   /   8 ч", "Энергия +80", 480, [] {});
    EXPECT_EQ(ui.items.at(0).subtitle, "Энергия +80    /    до " + formatDate(kExamMinute));
    EXPECT_EQ(formatDate(kExamMinute), "28 дек  12:00");
}

}  // namespace

namespace {

// One frame of widgets, window-free: each {label, id} is taken in order; returns the focused one's number.
struct Widget {
    const char* label;
    const char* id;
};
int widgetFrame(const UiInput& input, std::initializer_list<Widget> widgets) {
    beginWidgetFrame(input);
    float y = 100;
    for (const Widget& w : widgets) takeWidget(w.label, 100, y += 60, 200, 50, w.id);
    endWidgetFrame();
    return ui.focus;
}

// After an action the focus finds its widget by the widget's id, whatever it says now; a widget without
// an id is its label, and a changed label is another widget.
TEST_F(UiModel, TheFocusFindsItsWidgetAgainByItsId) {
    struct Case {
        const char* what;
        Widget after;
        int focus;  // what has the focus once the changed frame is drawn
    } cases[] = {
        {"the same id, a new text", {"Учёба • пара в 12:00", "study"}, 1},
        {"the same id, the same text", {"Учёба", "study"}, 1},
        {"another id with the old text", {"Учёба", "walk"}, -1},
    };
    for (const Case& c : cases) {
        ui = InterfaceState{};
        widgetFrame({}, {{"Меню", ""}, {"Учёба", "study"}, {"Прогулка", ""}});
        ui.focus = 1;
        const FocusMemo memo = focusBeforeAction();
        focusAfterAction(memo);
        EXPECT_EQ(widgetFrame({}, {{"Меню", ""}, c.after, {"Прогулка", ""}}), c.focus) << c.what;
    }
    ui = InterfaceState{};
    widgetFrame({}, {{"Кофе (3)", ""}, {"Меню", ""}});
    ui.focus = 0;
    focusAfterAction(focusBeforeAction());
    EXPECT_EQ(widgetFrame({}, {{"Кофе (4)", ""}, {"Меню", ""}}), -1) << "a label is its own id";
}

// The gamepad's X presses the page's main action by its id: a widget that only says the same is not it.
TEST_F(UiModel, XPressesTheMainActionByItsId) {
    ui.pages.page = Page::Room;
    ASSERT_STREQ(currentPageRow().mainAction, kDayPlanButtonId);
    widgetFrame({}, {{"План дня", "posters-item"}, {"Меню", ""}, {"Мой план", kDayPlanButtonId}});
    UiInput x;
    x.pad.x = x.pad.used = true;
    beginWidgetFrame(x);
    takeWidget("План дня", 0, 0, 10, 10, "posters-item");
    takeWidget("Меню", 0, 20, 10, 10);
    takeWidget("Мой план", 0, 40, 10, 10, kDayPlanButtonId);
    EXPECT_EQ(ui.focus, 2) << "the renamed button is still the main action";
    EXPECT_TRUE(ui.enterPressed);
    endWidgetFrame();
}

// A touch screen's text size gives a list's rows a finger's 44 CSS px, and grows no more than that needs.
TEST_F(UiModel, ATouchScreenTakesTheSmallestTextSizeWithFingerHighRows) {
    struct Case {
        const char* what;
        double width, height;  // CSS px, held sideways
        int size;
    } cases[] = {
        {"a phone, 844 x 390", 844, 390, 150},
        {"a small phone, 667 x 375", 667, 375, 150},
        {"a tall phone, 915 x 412", 915, 412, 150},
        {"a tablet, 1024 x 768", 1024, 768, 100},
        {"a wide tablet, 1280 x 800", 1280, 800, 100},
        {"a small tablet, 960 x 600", 960, 600, 125},
        {"a tiny window, 480 x 320", 480, 320, 200},
        {"smaller still: the largest there is", 320, 200, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textSizeForFinger(std::min(c.width / 1280, c.height / 720)), c.size) << c.what;
}

// A finger's tap that hits no widget goes to the nearest one within its reach, at the point of it nearest
// to the tap; a tap on a widget, beyond reach, or a mouse's click stays where it is. Last frame's widgets:
//   A (100..140, 100..120)   B (160..200, 100..120)
TEST_F(UiModel, AFingerTapGoesToTheNearestWidgetWithinReach) {
    struct Case {
        const char* what;
        float x, y, reach;
        bool click;
        float toX, toY;
    };
    const Case cases[] = {
        {"on A", 110, 110, 20, true, 110, 110},
        {"left of A", 90, 112, 20, true, 100.5f, 112},
        {"off A's corner", 90, 90, 20, true, 100.5f, 100.5f},
        {"between them, nearer A", 148, 105, 20, true, 139.5f, 105},
        {"between them, nearer B", 153, 105, 20, true, 160.5f, 105},
        {"under B, just within reach", 180, 139, 20, true, 180, 119.5f},
        {"under B, beyond reach", 180, 141, 20, true, 180, 141},
        {"a mouse's click", 90, 112, 0, true, 90, 112},
        {"a finger that did not press", 90, 112, 20, false, 90, 112},
    };
    for (const Case& c : cases) {
        ui = InterfaceState{};
        beginWidgetFrame(UiInput{});
        takeWidget("A", 100, 100, 40, 20);
        takeWidget("B", 160, 100, 40, 20);
        endWidgetFrame();
        UiInput tap;
        tap.leftClick = c.click;
        tap.fingerReach = c.reach;
        ui.mouseX = c.x;
        ui.mouseY = c.y;
        beginWidgetFrame(tap);
        EXPECT_FLOAT_EQ(ui.mouseX, c.toX) << c.what;
        EXPECT_FLOAT_EQ(ui.mouseY, c.toY) << c.what;
        endWidgetFrame();
    }
}

// While a dialog is open, a finger's tap reaches only the dialog's own widgets: the page behind is inert.
TEST_F(UiModel, AFingerTapUnderADialogReachesOnlyTheDialog) {
    beginWidgetFrame(UiInput{});
    takeWidget("Page", 100, 100, 40, 20);
    ui.modalBegin = ui.widgetCounter;
    takeWidget("Подтвердить", 100, 200, 40, 20);
    ui.modalEnd = ui.widgetCounter;
    endWidgetFrame();
    const auto tapAt = [](float x, float y) {
        UiInput tap;
        tap.leftClick = true;
        tap.fingerReach = 20;
        ui.mouseX = x;
        ui.mouseY = y;
        beginWidgetFrame(tap);
        const std::pair<float, float> at{ui.mouseX, ui.mouseY};
        ui.modalBegin = 1;
        ui.widgetCounter = 2;
        ui.modalEnd = 2;
        endWidgetFrame();
        return at;
    };
    EXPECT_FLOAT_EQ(tapAt(120, 125).second, 125) << "the page's widget took the tap under the dialog";
    EXPECT_FLOAT_EQ(tapAt(120, 190).second, 200.5f) << "the dialog's button did not take a tap just above it";
}

}  // namespace
