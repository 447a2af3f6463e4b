// Korvalis tests: what buttons, rows and the dialog record during a frame (drawn into a hidden window).
#include <functional>

#include "pages/interface.h"
#include "pages/navigation.h"
#include "store/settings.h"
#include "toolkit_window.h"
#include "ui/toolkit.h"

using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new ToolkitWindow);

// Each test runs inside one open raylib frame and talks to the widgets only through the global ui:
// set the pointer, keys or focus, draw, then read back what was recorded. A widget that is
// activated leaves its action in ui.pendingAction, and nothing runs until the test runs it.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override {
        ui = InterfaceState{};
        ui.pages = PageState{};
        BeginDrawing();
    }
    // Closes the frame SetUp opened; GoogleTest calls this even after a fatal failure in the test
    // body, so the begin and end calls stay paired.
    void TearDown() override { EndDrawing(); }
    static void pointAt(float x, float y, bool click) {
        ui.mouseX = x;
        ui.mouseY = y;
        ui.clicked = click;
    }
    // The assertion keeps an empty action from being called, but a fatal failure here returns only
    // from this helper, and the calling test goes on. The action stays recorded afterwards unless
    // it clears itself.
    static void runPending() {
        ASSERT_TRUE(static_cast<bool>(ui.pendingAction));
        ui.pendingAction();
    }
    int runs = 0;
    // Captures the fixture, so a copy left in the global ui must not be run once the test is over;
    // the next SetUp drops it.
    Action count = [this] { ++runs; };
};

TEST_F(Widgets, ClickRecordsTheActionWithoutRunningIt) {
    pointAt(100, 100, true);
    EXPECT_TRUE(button("Да", 90, 90, 50, 40, count, kAmber, 22));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(ui.hoverAny);
    EXPECT_EQ(ui.widgetCounter, 1);
    runPending();
    EXPECT_EQ(runs, 1);
}

// The left and top edges belong to the button, the right and bottom ones do not: x = 90 hits,
// while x = 90 + 50 = 140 and y = 90 + 40 = 130 miss.
TEST_F(Widgets, HalfOpenRectangleDecidesTheHover) {
    struct Case { float x, y; bool inside; };
    const Case cases[] = {{90, 90, true}, {139.9f, 129.9f, true}, {140, 100, false}, {100, 130, false}, {89.9f, 100, false}};
    for (const Case& c : cases) {
        // Without a fresh state, the action recorded by an earlier hit would make the later misses
        // look like clicks.
        ui = InterfaceState{};
        pointAt(c.x, c.y, true);
        EXPECT_EQ(button("Да", 90, 90, 50, 40, count, kNavy, 22), c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(static_cast<bool>(ui.pendingAction), c.inside) << c.x << ", " << c.y;
    }
}

TEST_F(Widgets, EnterActivatesOnlyTheFocusedWidget) {
    // The pointer is off both buttons, so only Enter can activate one. Indexes follow drawing
    // order from 0, which makes focus 1 the second button.
    pointAt(-50, -50, false);
    ui.enterPressed = true;
    ui.focus = 1;
    int first = 0, second = 0;
    EXPECT_FALSE(button("Один", 0, 0, 100, 40, [&first] { ++first; }, kNavy, 22));
    EXPECT_TRUE(button("Два", 0, 50, 100, 40, [&second] { ++second; }, kNavy, 22));
    runPending();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    ui = InterfaceState{};  // Enter with no focus does nothing
    ui.enterPressed = true;
    button("Один", 0, 0, 100, 40, count, kNavy, 22);
    EXPECT_FALSE(static_cast<bool>(ui.pendingAction));
}

TEST_F(Widgets, PageWidgetsAreInertUnderADialog) {
    confirmAction("Точно-точно?", count);
    pointAt(100, 100, true);
    ui.enterPressed = true;
    // Index 0 is the one this button would take if it were live, so both the click and Enter are
    // aimed at it.
    ui.focus = 0;
    EXPECT_FALSE(button("Страница", 90, 90, 50, 40, count, kAmber, 22));
    EXPECT_EQ(ui.widgetCounter, 0);  // takes no index either
    EXPECT_FALSE(ui.hoverAny);
    EXPECT_FALSE(static_cast<bool>(ui.pendingAction));

    // A row keeps its index (so focus numbers stay put) but ignores the click.
    ui.rowY = 122;
    // The button took no index, so this row gets 0, the focused one, with Enter still pressed; the
    // pointer at x = 100 is left of the row. The second drawing puts the clicking pointer on the
    // row instead.
    drawRow(ListItem{"Ряд", "подпись", count, kCream}, RowLook{}, 165, 1115);
    pointAt(300, 140, true);
    ui.rowY = 122;
    drawRow(ListItem{"Ряд", "подпись", count, kCream}, RowLook{}, 165, 1115);
    EXPECT_EQ(ui.widgetCounter, 2);
    EXPECT_FALSE(static_cast<bool>(ui.pendingAction));
    EXPECT_FALSE(ui.hoverAny);
}

TEST_F(Widgets, RowsWithoutActionTakeNoIndex) {
    pointAt(300, 140, true);
    drawRow(ListItem{"Сведения", "", nullptr, kCream}, RowLook{}, 165, 1115);
    EXPECT_EQ(ui.widgetCounter, 0);
    EXPECT_FALSE(ui.hoverAny);
    // A row without an action still takes up its place: 122 + 62 = 184.
    EXPECT_EQ(ui.rowY, 184);
    drawRow(ListItem{"Действие", "", count, kCream}, RowLook{RowStyle::Card}, 165, 1115);
    EXPECT_EQ(ui.widgetCounter, 1);
    EXPECT_FALSE(static_cast<bool>(ui.pendingAction));  // the mouse is over the first row only
    pointAt(300, 190, true);
    ui.rowY = 184;
    drawRow(ListItem{"Действие", "", count, kCream}, RowLook{RowStyle::Code}, 165, 1115);
    runPending();
    EXPECT_EQ(runs, 1);
}

// At a larger text size a row is as much taller as its texts: it takes the pointer over its whole height,
// the next row starts a pitch further down, and a row past the last place in view is not drawn.
TEST_F(Widgets, RowsGrowWithTheTextSize) {
    // The height is the part that takes the pointer, the pitch is the distance between row tops,
    // and shown is how many rows fit. At 100 % the gap is 62 - 57 = 5 pixels.
    struct Case { int textSize, height, pitch, shown; };
    const Case cases[] = {{100, 57, 62, 8}, {150, 86, 93, 5}, {200, 114, 124, 4}};
    for (const Case& c : cases) {
        settings.textSize = c.textSize;
        for (RowStyle style : {RowStyle::Toggle, RowStyle::Code, RowStyle::Card, RowStyle::Sheet}) {
            ui = InterfaceState{};
            ui.rowY = 122;
            pointAt(300, float(122 + c.height - 2), true);  // the first row's lowest pixel row
            drawRow(ListItem{"Первая", "строка", count, kCream}, RowLook{style}, 165, 1115);
            EXPECT_EQ(ui.rowY, 122 + c.pitch) << c.textSize << " %";
            EXPECT_TRUE(static_cast<bool>(ui.pendingAction)) << c.textSize << " %: the row's foot takes the click";
            // The recorded action outlives the drawing, so it is cleared before the check that the
            // gap records nothing.
            ui.pendingAction = nullptr;
            pointAt(300, float(122 + c.height), true);  // just under it, in the gap before the next
            ui.rowY = 122;
            drawRow(ListItem{"Первая", "строка", count, kCream}, RowLook{style}, 165, 1115);
            EXPECT_FALSE(static_cast<bool>(ui.pendingAction)) << c.textSize << " %: the gap is no row's";
            const int before = ui.widgetCounter;
            // Jumps to the last place in view, at 100 % 122 + 62 * 7 = 556. Drawing that row moves
            // ui.rowY on by a pitch to 618, where the next one must be left out and take no index.
            ui.rowY = 122 + c.pitch * (c.shown - 1);
            drawRow(ListItem{"Последняя", "", count, kCream}, RowLook{style}, 165, 1115);
            EXPECT_EQ(ui.widgetCounter, before + 1) << c.textSize << " %: the last row in view";
            drawRow(ListItem{"За краем", "", count, kCream}, RowLook{style}, 165, 1115);
            EXPECT_EQ(ui.widgetCounter, before + 1) << c.textSize << " %: the row after it is out of view";
        }
    }
    // The settings are global and not reset by the fixture, so later tests would otherwise measure
    // at 200 %.
    settings.textSize = 100;
}

TEST_F(Widgets, TheDialogAnswersWithItsOwnButtons) {
    confirmAction("Начать модуль заново? Текущая партия заменится.", count);
    pointAt(320, 380, true);  // on "Подтвердить"
    drawDialogLayer();
    EXPECT_EQ(ui.widgetCounter, 2);
    EXPECT_FALSE(ui.inModal);
    runPending();
    EXPECT_EQ(runs, 1);
    // An empty message means the dialog is closed: the recorded action both runs the confirmed one
    // and clears the message.
    EXPECT_TRUE(ui.confirmMessage.empty());

    ui = InterfaceState{};
    confirmAction("Точно-точно?", count);
    pointAt(640, 380, true);  // on "Отмена"
    drawDialogLayer();
    runPending();
    // The counter is not reset between the halves, so it staying at 1 shows that cancelling did
    // not run the action.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(ui.confirmMessage.empty());
}

// A volume row of the settings page (left 295, right 985): the bar lies from x 723 to 923 of the first row.
TEST_F(Widgets, LevelRowsTakeTheArrowsAndClicksOnTheirBar) {
    // A click on the bar sets its share of the 200 pixels: x = 823 gives (823 - 723) / 200, or 50.
    // Just left of the bar, 712 is held at 0. Other ways of changing the level move it by 10 from
    // 30.
    struct Case {
        const char* what;
        float x, y;
        bool click, left, right, enter;
        int focus;      // -1 none, 0 the row, 5 another widget
        bool dialog;    // a confirmation is open
        int expected;   // the level set, -1 nothing
    } cases[] = {
        {"click in the middle of the bar", 823, 150, true, false, false, false, -1, false, 50},
        {"click at its start", 723, 130, true, false, false, false, -1, false, 0},
        {"click just before its start", 712, 170, true, false, false, false, -1, false, 0},
        {"click at its end", 923, 150, true, false, false, false, -1, false, 100},
        {"click on the label: one step up", 400, 150, true, false, false, false, -1, false, 40},
        {"Right with the focus", -50, -50, false, false, true, false, 0, false, 40},
        {"Left with the focus", -50, -50, false, true, false, false, 0, false, 20},
        {"Enter with the focus: one step up", -50, -50, false, false, false, true, 0, false, 40},
        {"Left under the mouse, no focus", 500, 150, false, true, false, false, -1, false, 20},
        {"Right under the mouse while another widget has the focus", 500, 150, false, false, true, false, 5, false, -1},
        {"Right while the row has no focus and no mouse", -50, -50, false, false, true, false, -1, false, -1},
        {"a click on the bar under a dialog", 823, 150, true, false, false, false, -1, true, -1},
        {"Right under a dialog", -50, -50, false, false, true, false, 0, true, -1},
    };
    for (const Case& c : cases) {
        ui = InterfaceState{};
        // The setter writes to set and leaves level alone; -1 lies outside the 0 to 100 range, so
        // it can only mean that nothing was set.
        int level = 30, set = -1;
        addLevel("Громкость музыки", "подпись", level, [&set](int to) { set = to; });
        const ListItem item = ui.items.back();
        if (c.dialog) confirmAction("Точно-точно?", count);
        pointAt(c.x, c.y, c.click);
        ui.input.left = c.left, ui.input.right = c.right;
        ui.enterPressed = c.enter;
        // The row drawn below takes index 0. With no focus (-1) the arrows go to the row under the
        // mouse, but a focus elsewhere (5) takes them away from it.
        ui.focus = c.focus;
        drawRow(item, RowLook{RowStyle::Toggle}, 295, 985);
        if (ui.pendingAction) ui.pendingAction();
        EXPECT_EQ(set, c.expected) << c.what;
    }
}

}  // namespace
