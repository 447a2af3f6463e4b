// Korvalis tests: the gamepad's latch without a window: presses count once, directions past the dead zone
// count at once and then repeat on hold, a gamepad that appears or goes away acts on nothing, and the
// prompts follow the device used last.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pages/gamepad.h"
#include "pages/interface.h"
#include "pages/model.h"

using namespace korvalis;

namespace {

constexpr double kFrame = 1.0 / 60;

// Which direction a frame's input steps, as a letter; '.' for none.
char way(const PadInput& in) {
    if (in.up) return 'U';
    if (in.down) return 'D';
    if (in.left) return 'L';
    if (in.right) return 'R';
    return '.';
}

PadState held(std::function<void(PadState&)> set) {
    PadState pad;
    pad.connected = true;
    set(pad);
    return pad;
}

// A script of held states, each for some seconds at 60 frames a second; the times the latch stepped.
struct Hold {
    PadState pad;
    double seconds;
};

std::vector<std::pair<double, char>> steps(const std::vector<Hold>& script) {
    PadMemory memory;
    latchPad(held([](PadState&) {}), memory, 0);  // plugged in with nothing held
    std::vector<std::pair<double, char>> out;
    double t = 0;
    for (const Hold& h : script) {
        const int frames = static_cast<int>(h.seconds / kFrame + 0.5);
        for (int f = 0; f < frames; ++f, t += kFrame) {
            const PadInput in = latchPad(h.pad, memory, t);
            if (way(in) != '.') out.emplace_back(t, way(in));
        }
    }
    return out;
}

std::string ways(const std::vector<std::pair<double, char>>& s) {
    std::string text;
    for (const auto& [t, w] : s) text += w;
    return text;
}

const PadState kNothing = held([](PadState&) {});
PadState stick(float x, float y) {
    return held([=](PadState& p) {
        p.leftX = x;
        p.leftY = y;
    });
}
const PadState kDpadDown = held([](PadState& p) { p.down = true; });

TEST(GamepadLatch, DeadZoneAndDirection) {
    struct Case {
        const char* what;
        std::vector<Hold> script;
        std::string expected;
    };
    const Case cases[] = {
        {"a stick resting inside the dead zone", {{stick(0.3f, -0.45f), 1}}, ""},
        {"one short push is one step", {{stick(0, 0.8f), 0.2}, {kNothing, 0.2}}, "D"},
        {"a push wavering near the edge stays one push", {{stick(0, -0.6f), 0.1}, {stick(0, -0.4f), 0.1},
                                                          {stick(0, -0.55f), 0.1}},
         "U"},
        {"let go below the release line and pushed again: two steps",
         {{stick(0.6f, 0), 0.1}, {stick(0.2f, 0), 0.1}, {stick(0.6f, 0), 0.1}}, "RR"},
        {"a diagonal counts along its stronger axis", {{stick(-0.7f, 0.6f), 0.1}, {stick(0.6f, -0.9f), 0.1}}, "LU"},
        {"the D-pad wins over the stick", {{held([](PadState& p) {
                                               p.left = true;
                                               p.leftX = 0.9f;
                                           }),
                                           0.1}},
         "L"},
        {"turning the stick to another side steps at once", {{stick(0, 0.9f), 0.1}, {stick(0.9f, 0), 0.1}}, "DR"},
    };
    for (const Case& c : cases) EXPECT_EQ(ways(steps(c.script)), c.expected) << c.what;
}

TEST(GamepadLatch, HoldRepeatsAfterAPauseThenSteadily) {
    // Held for one second: at once, after 0.35 s, then every 0.12 s.
    const auto s = steps({{kDpadDown, 1.0}});
    const std::vector<double> expected = {0, 0.35, 0.47, 0.59, 0.71, 0.83, 0.95};
    ASSERT_EQ(s.size(), expected.size()) << ways(s);
    for (size_t k = 0; k < s.size(); ++k) EXPECT_NEAR(s[k].first, expected[k], kFrame) << "step " << k;
    // The same with the stick.
    EXPECT_EQ(ways(steps({{stick(0, 0.9f), 1.0}})), "DDDDDDD");
}

TEST(GamepadLatch, ALongFrameStepsOnceNotInABurst) {
    PadMemory memory;
    latchPad(kNothing, memory, 0);
    EXPECT_TRUE(latchPad(kDpadDown, memory, 0.1).down);
    EXPECT_TRUE(latchPad(kDpadDown, memory, 0.5).down);   // the first repeat
    EXPECT_TRUE(latchPad(kDpadDown, memory, 2.5).down);   // two seconds stalled: one step
    EXPECT_FALSE(latchPad(kDpadDown, memory, 2.52).down);
    EXPECT_TRUE(latchPad(kDpadDown, memory, 2.63).down);  // and steadily on from there
}

TEST(GamepadLatch, ButtonsCountOnceWhenTheyGoDown) {
    PadMemory memory;
    latchPad(kNothing, memory, 0);
    const PadState a = held([](PadState& p) { p.a = true; });
    int presses = 0;
    for (int f = 1; f <= 60; ++f) presses += latchPad(a, memory, f * kFrame).a ? 1 : 0;
    EXPECT_EQ(presses, 1) << "held for a second";
    latchPad(kNothing, memory, 1.1);
    EXPECT_TRUE(latchPad(a, memory, 1.2).a) << "pressed again";

    struct Case {
        const char* what;
        std::function<void(PadState&)> set;
        std::function<bool(const PadInput&)> got;
    };
    const Case cases[] = {
        {"B", [](PadState& p) { p.b = true; }, [](const PadInput& in) { return in.b; }},
        {"X", [](PadState& p) { p.x = true; }, [](const PadInput& in) { return in.x; }},
        {"Start", [](PadState& p) { p.start = true; }, [](const PadInput& in) { return in.start; }},
        {"LB", [](PadState& p) { p.lb = true; }, [](const PadInput& in) { return in.lb; }},
        {"RB", [](PadState& p) { p.rb = true; }, [](const PadInput& in) { return in.rb; }},
        {"the right stick up scrolls up", [](PadState& p) { p.rightY = -0.8f; },
         [](const PadInput& in) { return in.scroll == 1; }},
        {"the right trigger scrolls down", [](PadState& p) { p.rightTrigger = 0.9f; },
         [](const PadInput& in) { return in.scroll == -1; }},
        {"the left trigger scrolls up", [](PadState& p) { p.leftTrigger = 0.9f; },
         [](const PadInput& in) { return in.scroll == 1; }},
    };
    for (const Case& c : cases) {
        PadMemory m;
        latchPad(kNothing, m, 0);
        const PadInput in = latchPad(held(c.set), m, 0.1);
        EXPECT_TRUE(c.got(in) && in.used) << c.what;
        EXPECT_FALSE(c.got(latchPad(held(c.set), m, 0.2))) << c.what << " held: not again before the repeat";
    }
    PadMemory m;
    latchPad(kNothing, m, 0);
    EXPECT_EQ(latchPad(held([](PadState& p) { p.rightTrigger = 0.3f; }), m, 0.1).scroll, 0) << "a trigger touched";
}

TEST(GamepadLatch, AGamepadThatAppearsOrGoesActsOnNothing) {
    PadMemory memory;
    // Plugged in with A held and the stick pushed: nothing acts, not even when the repeat would come.
    const PadState busy = held([](PadState& p) {
        p.a = true;
        p.leftY = 0.9f;
    });
    PadInput in = latchPad(busy, memory, 0);
    EXPECT_TRUE(in.plugged && in.connected && !in.used);
    for (int f = 1; f < 60; ++f) EXPECT_FALSE(latchPad(busy, memory, f * kFrame).used) << "frame " << f;
    // Let go and pressed again: now it counts.
    latchPad(kNothing, memory, 1.0);
    in = latchPad(busy, memory, 1.1);
    EXPECT_TRUE(in.a && in.down);

    // Lost in the middle of a hold.
    in = latchPad(PadState{}, memory, 1.2);
    EXPECT_TRUE(in.plugged && !in.connected && !in.used);
    EXPECT_FALSE(latchPad(PadState{}, memory, 1.3).plugged);
}

// The prompts show the gamepad's buttons while it was used last, what a finger does after a finger's press
// (a touch screen), and keys from the next key press or mouse click on; the mouse's hover yields to the
// gamepad's focus until the mouse moves.
TEST(GamepadLatch, PromptsAndHoverFollowTheDeviceUsedLast) {
    ui = InterfaceState{};
    struct Step {
        const char* what;
        std::function<void(UiInput&)> input;
        bool prompts, holds, touch;
    };
    const auto finger = [](UiInput& in) { in.fingerReach = 20; };
    const Step script[] = {
        {"nothing yet", [](UiInput&) {}, false, false, false},
        {"a gamepad plugged in shows its buttons", [](UiInput& in) { in.pad.plugged = in.pad.connected = true; },
         true, false, false},
        {"a key press shows keys", [](UiInput& in) { in.anyKey = true; }, false, false, false},
        {"the D-pad", [](UiInput& in) { in.pad.used = in.pad.down = true; }, true, true, false},
        {"the mouse moving takes the hover back, the prompts stay", [](UiInput& in) { in.mouseDX = 3; }, true,
         false, false},
        {"A", [](UiInput& in) { in.pad.used = in.pad.a = true; }, true, true, false},
        {"a click takes the hover back", [](UiInput& in) { in.leftClick = true; }, true, false, false},
        {"a finger's tap shows what a finger does", [&](UiInput& in) { finger(in), in.leftClick = true; }, false,
         false, true},
        {"a frame without a press keeps them", [&](UiInput& in) { finger(in); }, false, false, true},
        {"the gamepad's D-pad shows its buttons", [](UiInput& in) { in.pad.used = in.pad.down = true; }, true,
         true, false},
        {"a finger's long press, the right button", [&](UiInput& in) { finger(in), in.rightClick = true; }, false,
         false, true},
        {"a mouse's click shows keys", [](UiInput& in) { in.leftClick = true; }, false, false, false},
        {"a finger again", [&](UiInput& in) { finger(in), in.leftClick = true; }, false, false, true},
        {"a key shows keys", [](UiInput& in) { in.anyKey = true; }, false, false, false},
        {"a finger again", [&](UiInput& in) { finger(in), in.leftClick = true; }, false, false, true},
        {"a gamepad plugged in shows its buttons", [](UiInput& in) { in.pad.plugged = in.pad.connected = true; },
         true, false, false},
        {"the gamepad lost shows keys", [](UiInput& in) { in.pad.plugged = true; }, false, false, false},
    };
    for (const Step& s : script) {
        UiInput in;
        s.input(in);
        ui.mouseX = ui.mouseY = 50;
        beginWidgetFrame(in);
        endWidgetFrame();
        EXPECT_EQ(ui.padPrompts, s.prompts) << s.what;
        EXPECT_EQ(ui.padHolds, s.holds) << s.what;
        EXPECT_EQ(ui.touchPrompts, s.touch) << s.what;
        EXPECT_EQ(ui.mouseX < 0, s.holds) << s.what << ": the pointer hovers nothing while the gamepad holds";
    }
}

}  // namespace
