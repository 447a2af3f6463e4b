// The scripted player's clicks against the real widgets: each case sets up a situation, lets the player
// choose its click, draws the page as the frame loop does (so the click lands or misses exactly as it
// would in a run), runs the recorded action and checks what it did.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pages/bookkeeping.h"
#include "diag/diag.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/content.h"
#include "sim/state.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

using namespace korvalis;

namespace {

class ScriptedPlayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(1280, 720, "Korvalis");
        installUiHooks();
    }
    static void TearDownTestSuite() { CloseWindow(); }

    void SetUp() override {
        ui = InterfaceState{};
        ui.pages = PageState{};
        ui.app = AppFlags{};
        ui.app.playtest = true;
        startNewGame(41, false);
        game.randomEvents = false;
        questions.assign(kQuestionCount, Question{"Вопрос", {"А", "Б", "В"}, 0, "Разбор"});
    }

    // One frame of the play-through: the player's move, the page drawn, then the recorded action.
    static void playOneFrame() {
        beginUiFrame();
        ui.clicked = false;
        ui.enterPressed = false;
        playtestStep();
        BeginDrawing();
        switch (ui.pages.page) {
            case Page::Menu: home(); break;
            case Page::Room: roomScreen(); break;
            default: screen(); break;
        }
        drawDialogLayer();
        EndDrawing();
        endUiFrame();
        if (ui.pendingAction) {
            const Action action = std::move(ui.pendingAction);
            ui.pendingAction = nullptr;
            runAction(action);
        }
    }
};

TEST_F(ScriptedPlayer, EachClickLandsOnTheWidgetItMeans) {
    struct Case {
        const char* situation;
        std::function<void()> setUp;
        std::function<bool()> done;
    } cases[] = {
        {"the menu starts a new game", [] { ui.app.playthroughActive = false; ui.pages.page = Page::Menu; },
         [] { return ui.pages.page == Page::Room && ui.app.playthroughActive; }},
        {"the room opens the day plan", [] { ui.pages.page = Page::Room; },
         [] { return ui.pages.page == Page::DayPlan; }},
        {"a hungry student leaves the work screen by the room button",
         [] {
             ui.pages.page = Page::Work;
             ui.pages.taskIndex = 0;
             game.works[0].stage = 1;
             game.full = 40;
         },
         [] { return ui.pages.page == Page::Room; }},
        {"a question is confirmed",
         [] {
             ui.pages.page = Page::Canteen;
             confirmAction("Точно?", [] { game.cash = 12345; });
         },
         [] { return game.cash == 12345 && ui.confirmMessage.empty(); }},
        // Nothing to do at 08:00 on 1 Dec once the project is in: the six-hour wait, the last row, which
        // sits below the eight visible ones until the list is scrolled.
        {"the six-hour wait is scrolled into view",
         [] {
             ui.pages.page = Page::DayPlan;
             game.theme = 0;
             game.works[kProjectWork].stage = 7;
             game.works[kProjectWork].submittedAt = kNewGameMinute;
         },
         [] { return game.minute == kNewGameMinute + 360; }},
        // An option that begins another one: "3" must not be taken for "3,5".
        {"the exam is answered with the whole right option",
         [] {
             questions[2] = Question{"Чему равно x после int x = 7 / 2;?", {"3,5", "3", "4"}, 1, "Целочисленно."};
             game.examQuestions[0] = 2;
             game.minute = kExamMinute;
             navigate(Page::Exam);
         },
         [] { return game.examCorrect == 1 && game.examPhase == 1; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.setUp();
        playOneFrame();
        EXPECT_TRUE(c.done()) << c.situation << ": now on page " << static_cast<int>(ui.pages.page) << " at "
                              << game.minute << ", clicked at (" << ui.mouseX << ", " << ui.mouseY << ")";
    }
}

// Each play-through counts its own steps: one opened after another in the same process starts its report at
// the first step again, and the earlier report keeps its lines.
TEST_F(ScriptedPlayer, ASecondPlayThroughCountsFromItsOwnStart) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("korvalis-playthrough-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const auto stepsOf = [](const fs::path& file) {
        std::vector<std::string> steps;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) steps.push_back(line.substr(0, line.find(' ')));
        return steps;
    };
    openPlaytestReport(folder / "first.txt");
    for (int i = 0; i < 3; ++i) playOneFrame();
    openPlaytestReport(folder / "second.txt");
    SetUp();
    playOneFrame();
    playOneFrame();
    openPlaytestReport(folder / "third.txt");  // the second report is closed and complete
    EXPECT_EQ(stepsOf(folder / "first.txt"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(stepsOf(folder / "second.txt"), (std::vector<std::string>{"1", "2"}));
    fs::remove_all(folder);
}

}  // namespace
