// Random players through whole Decembers: after every action the state must be one the save accepts and
// the game's invariants must hold. This is what keeps the save's domains honest: a domain narrower than
// what play reaches would make the game refuse its own save after a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "pages/interface.h"
#include "random_player.h"
#include "sim/clock.h"
#include "store/content.h"
#include "store/save.h"
#include "store/save_check.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

TEST(RandomPlay, EveryStateOfPlayIsSoundAndItsSaveLoads) {
    const fs::path before = fs::current_path();
    fs::current_path(KORVALIS_SOURCE_DIR);  // the content texts are the shipped ones
    loadContent();
    fs::current_path(before);
    installUiHooks();
    uiNow = [] { return 0.0; };
    const fs::path file = fs::temp_directory_path() / ("korvalis-random-" + std::to_string(getpid()) + ".bin");
    int actions = 0, reachedExam = 0, submitted = 0, earlyEnds = 0, examsDone = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        ui = InterfaceState{};  // no save folder: runAction saves nothing, the test saves and loads each state
        ui.app.calendarSeed = 41;  // the players' new games are repeatable too
        everBadges = 0;
        bestDepth = 1;
        startNewGame(seed * 2654435761u, false);
        game.randomEvents = seed % 4 != 0;
        RandomPlayer player{seed * 7919u + 1, seed % 2 == 0};
        for (int step = 0; step < 2000; ++step) {
            player.move();
            ++actions;
            const std::string broken = brokenInvariant();
            ASSERT_EQ(broken, "") << "seed " << seed << " step " << step << " after \"" << player.lastMove
                                  << "\" at " << formatDate(game.minute);
            if (step % 10 != 0) continue;
            everBadges |= game.badges;
            if (game.depth > bestDepth) bestDepth = game.depth;
            {
                const std::vector<uint8_t> image = buildSaveImage();
                std::ofstream out(file, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
            }
            const GameState running = game;
            ASSERT_TRUE(loadSave(file)) << "seed " << seed << " step " << step << " after \"" << player.lastMove
                                        << "\": the game's own save is refused";
            game = running;
        }
        reachedExam += game.minute == kExamMinute;
        examsDone += game.examStep == kExamOver;
        earlyEnds += endedEarly();
        for (const WorkRecord& w : game.works) submitted += w.submittedAt >= 0;
    }
    fs::remove(file);
    std::printf("%d random actions, every state sound; %d of 24 Decembers reached the exam, %d finished it, "
                "%d ended early; %d works submitted\n", actions, reachedExam, examsDone, earlyEnds, submitted);
    // The players must get far enough for the late fields (exam, submissions) to be exercised at all.
    EXPECT_GT(examsDone, 0);
    EXPECT_GT(submitted, 0);
}

// Any save the game accepts must stay one it accepts however it is played on: a counter the save allows
// up to its limit may not run past that limit three actions later and get the game's own save refused.
// Natural states from random play get their free-running counters (and the money) pushed to the very
// edge of what the save accepts, are accepted, and are played for 2000 more random actions each.
TEST(RandomPlay, EveryAcceptedSaveStaysSavableFor2000Actions) {
    const fs::path before = fs::current_path();
    fs::current_path(KORVALIS_SOURCE_DIR);
    loadContent();
    fs::current_path(before);
    installUiHooks();
    uiNow = [] { return 0.0; };
    int actions = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        ui = InterfaceState{};
        everBadges = 0;
        bestDepth = 1;
        startNewGame(seed * 40503u, false);
        game.randomEvents = seed % 3 != 0;
        RandomPlayer player{seed * 104729u + 3, true};
        const int lead = int(seed * 137 % 1200);  // from the first morning to the days of the exam
        for (int step = 0; step < lead; ++step) player.move();

        // The edges: every counter that nothing but the save's limit bounds, at that limit (or just
        // below it), and the money a few rubles short of its own.
        GameState& g = game;
        const auto edge = [&](int32_t& counter) { counter = kCountLimit - int32_t(player.below(2)); };
        edge(g.chatCount), edge(g.ledgerCount), edge(g.chatChecks), edge(g.hobbyMinutes), edge(g.sideIncome);
        edge(g.depth);
        for (auto& reps : g.studyReps) edge(reps[0]), edge(reps[1]);
        for (int32_t& portions : g.pantry) edge(portions);
        if (g.lastFood >= 0) edge(g.foodStreak);
        edge(g.drinkCount);
        g.cupsCleared = g.drinkCount - g.cupsOnDesk;
        const int32_t cash = g.cash;
        if (seed % 2 == 0 || cash > 1500) {
            g.earned = kMoneyLimit - 1500 - int32_t(player.below(1000));
            g.spent = g.earned + 1500 - cash;
        } else {
            g.spent = kMoneyLimit - int32_t(player.below(1000));
            g.earned = g.spent - 1500 + cash;
        }
        everBadges |= g.badges;
        bestDepth = g.depth;
        const std::vector<uint8_t> image = buildSaveImage();
        ASSERT_TRUE(loadSaveImage(image.data(), image.size()))
            << "seed " << seed << ": the edge save is refused: " << brokenSaveRule(g, everBadges, bestDepth);

        for (int step = 0; step < 2000; ++step) {
            player.move();
            ++actions;
            const std::string broken = brokenInvariant();
            ASSERT_EQ(broken, "") << "seed " << seed << " step " << step << " after \"" << player.lastMove
                                  << "\" at " << formatDate(game.minute);
        }
    }
    std::printf("%d random actions from saves at the edges of their domains, every state still savable\n",
                actions);
}

}  // namespace
