// Korvalis tests: the frame loop runs an installed script at its places and stops when the script says so.
#include <gtest/gtest.h>

#include <vector>

#include "app/assets.h"
#include "app/frame.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "started_game.h"
#include "toolkit_window.h"
#include "ui/screens.h"

using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new ToolkitWindow);

std::vector<int> inputFrames;
int drawingCalls = 0;
int actionsRun = 0;
int lastFrame = 0;

bool recordInput(int frame) {
    inputFrames.push_back(frame);
    return false;
}
// Records an action as a widget would, so the frame decides whether it runs.
void recordAction() {
    ++drawingCalls;
    ui.pendingAction = [] { ++actionsRun; };
}
// The frame's clock as the script's first place sees it, and a toast shown there.
double clockAtInput = 0;
bool toastAtInput(int) {
    clockAtInput = ui.now;
    showToast("Сценарий");
    return false;
}
bool endAtLastFrame(int frame, int& exitCode) {
    exitCode = 40 + frame;
    return frame >= lastFrame;
}

class FrameScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        inputFrames.clear();
        drawingCalls = actionsRun = 0;
        startTestGame(chooseCalendarSeed(), true);  // a demo in the room; with no save folder nothing is written
        game.sounds = false;
    }
};

TEST_F(FrameScriptTest, StepsCountFromTheInstallationAndTheScriptEndsTheRun) {
    lastFrame = 2;
    installFrameScript(FrameScript{recordInput, nullptr, endAtLastFrame, true});
    EXPECT_TRUE(stepFrame());
    EXPECT_TRUE(stepFrame());
    EXPECT_FALSE(stepFrame());
    EXPECT_EQ(inputFrames, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(frameExitCode(), 42);

    installFrameScript(FrameScript{recordInput, nullptr, endAtLastFrame, true});
    EXPECT_TRUE(stepFrame());
    EXPECT_EQ(inputFrames.back(), 0);
}

TEST_F(FrameScriptTest, ARecordedActionRunsOnlyWhenTheScriptRunsActions) {
    lastFrame = 100;
    for (const bool runsActions : {true, false}) {
        actionsRun = 0;
        installFrameScript(FrameScript{nullptr, recordAction, endAtLastFrame, runsActions});
        EXPECT_TRUE(stepFrame());
        EXPECT_TRUE(stepFrame());
        EXPECT_EQ(actionsRun, runsActions ? 2 : 0) << "runsActions " << runsActions;
        ui.pendingAction = nullptr;
    }
    EXPECT_EQ(drawingCalls, 4);
}

// Every frame reads raylib's clock once, before its script: a toast shown anywhere in the frame is timed
// from this frame, never from an earlier one.
TEST_F(FrameScriptTest, TheFrameReadsTheClockBeforeItsScript) {
    installFrameScript(FrameScript{toastAtInput, nullptr, nullptr, true});
    for (int frame = 0; frame < 3; ++frame) {
        ui.now = -100;  // whatever a test or the last frame left
        const double before = GetTime();
        EXPECT_TRUE(stepFrame());
        EXPECT_GE(clockAtInput, before) << "frame " << frame;
        EXPECT_LE(clockAtInput, GetTime()) << "frame " << frame;
        EXPECT_EQ(ui.now, clockAtInput) << "frame " << frame << ": read once";
        EXPECT_EQ(ui.toastUntil, clockAtInput + 3.6) << "frame " << frame;
    }
}

TEST_F(FrameScriptTest, WithoutAScriptAFrameDrawsAndNeverEndsTheRun) {
    installFrameScript(FrameScript{});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stepFrame());
    EXPECT_EQ(frameExitCode(), 0);
}

// A player's game shows its first frame with the room picture alone; the optional pictures follow, one a
// frame while the menu shows, and all that are left before any other page is drawn.
TEST_F(FrameScriptTest, TheOptionalPicturesFollowTheFirstFrame) {
    auto optionalLoaded = [] {
        int loaded = 0;
        const Pictures& p = platform.pictures;
        for (const Texture2D* t : {&p.endingSanitary, &p.endingAmbulance, &p.endingComplete, &p.endingFailed,
                                   &p.endingRecursion, &p.dismissalLetter})
            loaded += t->id != 0;
        return loaded;
    };
    ASSERT_TRUE(loadRoomPicture());
    EXPECT_EQ(optionalLoaded(), 0);
    ui.pages.page = Page::Menu;
    installFrameScript(FrameScript{});
    EXPECT_TRUE(stepFrame());
    EXPECT_EQ(optionalLoaded(), 0) << "the first frame waits for nothing";
    EXPECT_TRUE(stepFrame());
    EXPECT_TRUE(stepFrame());
    EXPECT_EQ(optionalLoaded(), 2) << "one a frame on the menu";
    ui.pages.page = Page::Results;
    EXPECT_TRUE(stepFrame());
    EXPECT_EQ(optionalLoaded(), 6) << "another page has them all";
    EXPECT_FALSE(loadNextPicture());
    unloadPictures();

    // Started on another page, even the first frame has them all.
    ASSERT_TRUE(loadRoomPicture());
    installFrameScript(FrameScript{});
    EXPECT_TRUE(stepFrame());
    EXPECT_EQ(optionalLoaded(), 6);
    unloadPictures();
}

}  // namespace
