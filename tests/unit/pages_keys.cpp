// Korvalis tests: which control a key or a gamepad button is, and the keys page that changes them.
#include <gtest/gtest.h>

#include <string>

#include "pages/gamepad.h"
#include "pages/interface.h"
#include "pages/keys.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/rows.h"
#include "store/settings.h"
#include "ui_fixture.h"

using namespace korvalis;

namespace {

constexpr int kKeyA = 65, kKeyP = 80;

class Keys : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        settings = Settings{};
        windowPresses = WindowPresses{};
    }
    void TearDown() override { settings = Settings{}; }

    // One frame of the page's input with one key down, the page's rows built; the frame's action runs.
    static void frameWithKey(const KeyChord& key) {
        WindowPresses presses;
        noteKey(presses, key);
        UiInput in;
        takeKeyPresses(presses, in);
        frameWith(in);
    }
    static void frameWith(const UiInput& in) {
        beginWidgetFrame(in);
        ui.items.clear();
        buildPageRows(ui.pages.page);
        endWidgetFrame();
        if (ui.pendingAction) {
            const Action action = std::move(ui.pendingAction);
            ui.pendingAction = nullptr;
            action();
        }
    }
    // The keys page waiting for the control's new key, as choosing its row leaves it.
    static void waitFor(Control control) {
        open(Page::Keys);
        ui.items.clear();
        buildPageRows(Page::Keys);
        for (const ListItem& row : ui.items)
            if (row.label == controlName(control)) row.action();
        ASSERT_EQ(ui.keys.waiting, int(control));
    }
};

// A key goes to its control by key and Shift, else by the key alone; a key no control has is nothing;
// chosen keys take their controls' place and the old keys are nothing.
TEST_F(Keys, EachKeyIsTheControlItIsOn) {
    struct Case {
        const char* why;
        void (*bind)();
        KeyChord key;
        Control control;  // Control::Count: nothing
    } cases[] = {
        {"Enter chooses", [] {}, {kKeyEnter}, Control::Select},
        {"the keypad's Enter too", [] {}, {kKeyKeypadEnter}, Control::Select},
        {"Shift+Enter is still Enter", [] {}, {kKeyEnter, true}, Control::Select},
        {"Tab goes on", [] {}, {kKeyTab}, Control::Next},
        {"Shift+Tab goes back a widget", [] {}, {kKeyTab, true}, Control::Previous},
        {"F11", [] {}, {kKeyF1 + 10}, Control::FullScreen},
        {"F9", [] {}, {kKeyF1 + 8}, Control::WholePage},
        {"a letter is nothing", [] {}, {kKeyA}, Control::Count},
        {"Space on choose", [] { bindKey(Control::Select, {kKeySpace}); }, {kKeySpace}, Control::Select},
        {"then Enter is nothing", [] { bindKey(Control::Select, {kKeySpace}); }, {kKeyEnter}, Control::Count},
        {"nor the keypad's Enter", [] { bindKey(Control::Select, {kKeySpace}); }, {kKeyKeypadEnter}, Control::Count},
        {"Backspace on back, Esc nothing", [] { bindKey(Control::Back, {kKeyBackspace}); }, {kKeyEscape}, Control::Count},
        {"P on previous: Shift+Tab falls to Tab", [] { bindKey(Control::Previous, {kKeyP}); }, {kKeyTab, true},
         Control::Next},
    };
    for (const Case& c : cases) {
        settings = Settings{};
        c.bind();
        EXPECT_EQ(controlOfKey(c.key), c.control) << c.why;
    }
}

// What the frame reads: the keys the controls are on, and only those.
TEST_F(Keys, TheFramesKeysFollowTheBinding) {
    bindKey(Control::Select, {kKeySpace});
    bindKey(Control::Back, {kKeyBackspace});
    struct Case {
        KeyChord key;
        bool UiInput::*flag;  // nullptr: nothing at all
    } cases[] = {
        {{kKeySpace}, &UiInput::enter}, {{kKeyBackspace}, &UiInput::escape}, {{kKeyEnter}, nullptr},
        {{kKeyEscape}, nullptr},        {{kKeyDown}, &UiInput::down},        {{kKeyTab}, &UiInput::tab},
    };
    for (const Case& c : cases) {
        WindowPresses presses;
        noteKey(presses, c.key);
        UiInput in;
        takeKeyPresses(presses, in);
        for (bool UiInput::*flag : {&UiInput::enter, &UiInput::escape, &UiInput::down, &UiInput::tab})
            EXPECT_EQ(in.*flag, flag == c.flag) << "key " << c.key.key;
        EXPECT_EQ(in.newKey, c.key) << "the keys page sees every key";
    }
}

// Swapping A and B on the gamepad swaps what they do; a button a control took loses its own use.
TEST_F(Keys, GamepadButtonsInTheirControlsPlaces) {
    bindButton(Control::Select, PadButton::B);
    EXPECT_EQ(boundButton(settings, Control::Back), PadButton::A) << "B's control took A";
    PadState held;
    held.connected = true;
    held.b = true;
    EXPECT_TRUE(boundPad(held).a);
    EXPECT_FALSE(boundPad(held).b);
    held = PadState{};
    held.connected = true;
    held.a = true;
    EXPECT_TRUE(boundPad(held).b);
    EXPECT_FALSE(boundPad(held).a);

    bindButton(Control::Back, PadButton::X);
    held = PadState{};
    held.connected = true;
    held.x = true;
    EXPECT_TRUE(boundPad(held).b);
    EXPECT_FALSE(boundPad(held).x) << "X no longer presses the page's main action";
    EXPECT_EQ(boundButton(settings, Control::Select), PadButton::B);
    bindButton(Control::FullScreen, PadButton::Y);
    EXPECT_EQ(boundButton(settings, Control::FullScreen), PadButton::None) << "full screen is a key alone";
}

// On the keys page: a free key is taken at once; Esc while waiting is the new key, not the way back; a
// key another control has asks, and yes swaps the two; a click gives up; «Как было» restores all.
TEST_F(Keys, ThePageTakesTheNextKeyAndAsksBeforeASwap) {
    waitFor(Control::Select);
    frameWithKey({kKeySpace});
    EXPECT_EQ(boundKey(settings, Control::Select), (KeyChord{kKeySpace}));
    EXPECT_EQ(ui.keys.waiting, -1);
    EXPECT_TRUE(ui.confirmMessage.empty());

    waitFor(Control::Next);
    frameWithKey({kKeyEscape});
    EXPECT_EQ(ui.pages.page, Page::Keys) << "Esc did not go back";
    ASSERT_FALSE(ui.confirmMessage.empty()) << "Esc is the back key's: the question comes";
    EXPECT_EQ(ui.confirmMessage.russian(), "«Esc» уже у действия «Назад». Поменять их местами?");
    ui.confirmHandler();
    ui.confirmMessage.clear();
    EXPECT_EQ(boundKey(settings, Control::Next), (KeyChord{kKeyEscape}));
    EXPECT_EQ(boundKey(settings, Control::Back), (KeyChord{kKeyTab})) << "swapped";

    waitFor(Control::Back);
    frameWithKey({kKeyLeftShift});
    EXPECT_EQ(ui.keys.waiting, int(Control::Back)) << "Shift alone is no key: still waiting";
    UiInput click;
    click.leftClick = true;
    frameWith(click);
    EXPECT_EQ(ui.keys.waiting, -1);
    EXPECT_EQ(boundKey(settings, Control::Back), (KeyChord{kKeyTab})) << "a click changes nothing";

    waitFor(Control::Back);
    UiInput pad;
    pad.padHeld.connected = true;
    frameWith(pad);  // the gamepad as it rests
    pad.padHeld.a = true;
    frameWith(pad);
    ASSERT_FALSE(ui.confirmMessage.empty()) << "A is choose's button";
    ui.confirmHandler();
    ui.confirmMessage.clear();
    EXPECT_EQ(boundButton(settings, Control::Back), PadButton::A);
    EXPECT_EQ(boundButton(settings, Control::Select), PadButton::B);

    open(Page::Keys);
    ui.items.clear();
    buildPageRows(Page::Keys);
    for (const ListItem& row : ui.items)
        if (row.label == std::string("Как было")) row.action();
    EXPECT_EQ(settings, Settings{});
}

}  // namespace
