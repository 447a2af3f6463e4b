// Korvalis tests: the frame loop runs an installed script at its places and stops when the script says so.
#include <gtest/gtest.h>

#include <vector>

#include "app/assets.h"
#include "app/frame.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "toolkit_window.h"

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
bool endAtLastFrame(int frame, int& exitCode) {
    exitCode = 40 + frame;
    return frame >= lastFrame;
}

class FrameScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        inputFrames.clear();
        drawingCalls = actionsRun = 0;
        startNewGame(chooseCalendarSeed(), true);
        game.sounds = false;
        ui.app.playtest = true;  // no save folder in a test
        ui.pages.page = Page::Room;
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

TEST_F(FrameScriptTest, WithoutAScriptAFrameDrawsAndNeverEndsTheRun) {
    installFrameScript(FrameScript{});
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(stepFrame());
    EXPECT_EQ(frameExitCode(), 0);
}

}  // namespace
