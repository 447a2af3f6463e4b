// The dismissal letter over the results after a failed module, under a real (hidden) window: it opens
// with its button focused, so Enter closes it, while the rows below stay inert.
#include <gtest/gtest.h>

#include "pages/dismissal.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/rows.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "started_game.h"
#include "toolkit_window.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

using namespace korvalis;

namespace {

class Dismissal : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(1280, 720, "Korvalis letter test");
    }
    static void TearDownTestSuite() { CloseWindow(); }

    void SetUp() override {
        ui = InterfaceState{};
        startTestGame(5);
        // A failed module: 38 points from the homework alone.
        const int points[kAssignmentCount] = {4, 4, 4, 4, 3};
        for (int w = 0; w < kAssignmentCount; ++w) game.works[w].points = points[w];
        game.examStep = kExamOver;
        game.minute = kExamMinute;
        navigate(Page::Results);
        ASSERT_TRUE(failedExam());
    }

    // One frame as the loop draws it: backdrop, page, dialog layer; then the recorded action runs.
    static bool frame(float x, float y, bool click, bool enter) {
        return runFrame(x, y, click, enter, [] {
            drawBackdrop();
            screen();
            drawDialogLayer();
        });
    }

    static bool letterOpen() { return ui.app.letterShown && !ui.confirmMessage.empty(); }
};

TEST_F(Dismissal, EnterClosesTheLetterRightAfterItOpens) {
    for (bool throughHook : {true, false}) {
        if (throughHook) uiHooks().openDismissal(); else openDismissal();
        ASSERT_TRUE(letterOpen());
        EXPECT_EQ(ui.confirmMessage, "Уведомление об отчислении");

        EXPECT_FALSE(frame(-50, -50, false, false)) << "the first frame only shows the letter";
        EXPECT_TRUE(letterOpen());
        ASSERT_TRUE(frame(-50, -50, false, true)) << (throughHook ? "hook" : "openDismissal");
        EXPECT_FALSE(ui.app.letterShown);
        EXPECT_TRUE(ui.confirmMessage.empty());
        EXPECT_EQ(ui.focus, -1);
        EXPECT_EQ(ui.pages.page, Page::Results) << "closing the letter changes nothing else";
    }
}

TEST_F(Dismissal, RowsBelowTheLetterIgnoreClicksAndItsButtonCloses) {
    openDismissal();
    // The results' "Главное меню" row lies at y 184 under the overlay, left of the sheet.
    EXPECT_FALSE(frame(150, 200, true, false));
    EXPECT_TRUE(letterOpen());
    EXPECT_TRUE(ui.app.playthroughActive);

    ASSERT_TRUE(frame(400, 530, true, false)) << "the button \"Посмотреть итоги\"";
    EXPECT_FALSE(letterOpen());
}

TEST_F(Dismissal, LetterReopensFromTheResultsRow) {
    bool found = false;
    ui.items.clear();
    buildPageRows(Page::Results);
    for (const ListItem& row : ui.items) {
        if (row.label != "Уведомление об отчислении") continue;
        found = true;
        ASSERT_TRUE(row.action);
        row.action();
    }
    ASSERT_TRUE(found);
    EXPECT_TRUE(letterOpen());
}

}  // namespace
