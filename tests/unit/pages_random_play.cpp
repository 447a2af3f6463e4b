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
    fixedCalendarSeed = true;
    const fs::path file = fs::temp_directory_path() / ("korvalis-random-" + std::to_string(getpid()) + ".bin");
    int actions = 0, reachedExam = 0, submitted = 0, earlyEnds = 0, examsDone = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        ui = InterfaceState{};
        ui.app.playtest = true;  // no saving inside runAction: the test saves and loads each state itself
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
    fixedCalendarSeed = false;
    std::printf("%d random actions, every state sound; %d of 24 Decembers reached the exam, %d finished it, "
                "%d ended early; %d works submitted\n", actions, reachedExam, examsDone, earlyEnds, submitted);
    // The players must get far enough for the late fields (exam, submissions) to be exercised at all.
    EXPECT_GT(examsDone, 0);
    EXPECT_GT(submitted, 0);
}

}  // namespace
