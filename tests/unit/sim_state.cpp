// Korvalis tests: the record of a playthrough, a new game and the demo start.
#include <cstring>

#include "sim/clock.h"
#include "sim_fixture.h"

using namespace korvalis;

// Must stay the first test of this file: before any save, preferences or new game the record already holds
// the default settings, so the first "Новая игра" carries over music, sounds and snow switched on.
TEST(GameRecord, StartsWithDefaultSettingsBeforeAnyGame) {
    EXPECT_TRUE(game.music);
    EXPECT_TRUE(game.sounds);
    EXPECT_TRUE(game.snow);
    EXPECT_FALSE(game.quietChat);
    EXPECT_EQ(bestDepth, 1);
    EXPECT_EQ(everBadges, 0u);
}

TEST(NewGame, ResetsEveryFieldToTheNewGameValues) {
    // Dirty the whole record first, so that nothing can survive from an earlier playthrough.
    std::memset(&game, 0x5a, sizeof game);
    newGame(41, false);

    EXPECT_EQ(game.minute, 43680);
    EXPECT_EQ(formatDate(game.minute), "01 дек  08:00");
    EXPECT_EQ(game.cash, 1500);
    EXPECT_EQ(game.spent, 0);
    EXPECT_EQ(game.stipendAt, -4320);
    EXPECT_EQ(game.energy, 100);
    EXPECT_EQ(game.mood, 100);
    EXPECT_EQ(game.full, 80);
    EXPECT_EQ(game.caffeine, 0);
    for (int k : game.knowledge) EXPECT_EQ(k, 0);
    for (int p : game.pantry) EXPECT_EQ(p, 0);
    EXPECT_EQ(game.lastFood, -1);
    EXPECT_EQ(game.theme, -1);
    EXPECT_EQ(game.chatSeen, -1);
    EXPECT_EQ(game.lastReminderAt, -1440);
    EXPECT_EQ(game.snowDay, -1);
    EXPECT_EQ(game.sideJobWeek, -1);
    EXPECT_EQ(game.weeklyWeek, -1);
    EXPECT_EQ(game.sleepStreakDay, -2);
    EXPECT_EQ(game.askStreakDay, -2);
    EXPECT_EQ(game.depth, 1);
    EXPECT_EQ(game.ending, kNoEnding);
    EXPECT_EQ(game.reserved0 | game.reserved1 | game.reserved2, 0);
    EXPECT_FALSE(game.demo);
    EXPECT_TRUE(game.snow && game.music && game.sounds && game.randomEvents);
    EXPECT_FALSE(game.quietChat || game.itemSold || game.specOpened || game.notifyFlag || game.reserved3);
    EXPECT_EQ(game.badges, 0u);
    for (const WorkRecord& w : game.works) {
        EXPECT_EQ(w.stage, 0);
        EXPECT_EQ(w.progress, 0);
        EXPECT_EQ(w.submittedAt, -1);
        EXPECT_EQ(w.points, 0);
        EXPECT_FALSE(w.partial || w.brokenBuild || w.buildFixed || w.flawed);
    }
    EXPECT_EQ(game.ledgerCount, 0);
    EXPECT_EQ(game.ledger[5].text[0], '\0');
    EXPECT_EQ(game.chat[7].text[0], '\0');

    // The opening line is the log's first entry and raises no notification.
    const std::string opening = "Студент 1   Всем привет! Кто-нибудь знает, в этом модуле будет проект по C++?";
    EXPECT_EQ(game.chatCount, 1);
    EXPECT_EQ(std::string(game.chat[0].text), opening);
    EXPECT_EQ(game.chat[0].minute, 43680);
    EXPECT_EQ(std::string(game.lastPosted), opening);
    EXPECT_FALSE(game.notifyFlag);
}

TEST(NewGame, DemoStartsTenMinutesBeforeTheRequirements) {
    newGame(8, true);
    EXPECT_TRUE(game.demo);
    EXPECT_FALSE(game.randomEvents);
    EXPECT_FALSE(game.notifyFlag);
    EXPECT_EQ(game.minute, game.specAt - 10);
    EXPECT_EQ(game.works[0].stage, 6);
    EXPECT_EQ(game.works[0].progress, 240);
    EXPECT_EQ(game.works[0].testRuns, 3);
    EXPECT_EQ(game.theme, 4);
    EXPECT_EQ(game.works[kProjectWork].stage, 6);
    EXPECT_EQ(game.works[kProjectWork].progress, 900);
    EXPECT_TRUE(game.works[kProjectWork].buildFixed);
    EXPECT_EQ(game.energy, 90);
    EXPECT_EQ(game.mood, 90);
    EXPECT_EQ(game.full, 90);
    EXPECT_EQ(game.chatCount, 2);
    EXPECT_EQ(std::string(game.lastPosted), "Демо   До публикации 10 минут. Загляни в чат или подожди.");
    // The calendar is the seed's own; only the clock moved.
    newGame(8, false);
    const int specAt = game.specAt;
    newGame(8, true);
    EXPECT_EQ(game.specAt, specAt);
}

TEST(NewGame, TopicLevelTruncatesTheMeanOfTheWorksTopics) {
    struct Case {
        int work;
        int knowledge[kTopicCount];
        int expected;
    };
    const Case cases[] = {
        {4, {0, 30, 0, 0, 0, 45}, 37},   // topics 1 and 5
        {0, {31, 0, 0, 0, 0, 0}, 15},    // topics 0 and 1
        {1, {10, 0, 21, 0, 0, 0}, 15},   // topics 0 and 2
        {2, {0, 0, 50, 51, 0, 0}, 50},   // topics 2 and 3
        {3, {0, 0, 0, 100, 100, 0}, 100},
        {5, {10, 20, 30, 40, 50, 61}, 35},  // the project: all six
    };
    for (const Case& c : cases) {
        newGame(41, false);
        std::memcpy(game.knowledge, c.knowledge, sizeof game.knowledge);
        EXPECT_EQ(topicLevel(c.work), c.expected) << "work " << c.work;
    }
}

TEST(StartNewGame, KeepsTheFourSettingsAndCarriesTheBestDepth) {
    uiHooks() = UiHooks{};
    std::vector<Page> opened;
    int started = 0;
    uiHooks().navigate = [&](Page p) { opened.push_back(p); };
    uiHooks().newGameStarted = [&] { ++started; };

    newGame(3, false);
    game.quietChat = true;
    game.snow = false;
    game.music = false;
    game.sounds = false;  // every carried setting differs from a new game's default
    game.cash = 7;
    bestDepth = 3;
    startNewGame(5, false);
    const int specAt = game.specAt;

    EXPECT_TRUE(game.quietChat);
    EXPECT_FALSE(game.snow);
    EXPECT_FALSE(game.music);
    EXPECT_FALSE(game.sounds);
    EXPECT_EQ(game.cash, 1500);
    EXPECT_EQ(game.depth, 3);
    EXPECT_FALSE(game.demo);
    EXPECT_EQ(started, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Page::Room);

    startNewGame(5, true);
    EXPECT_TRUE(game.demo);
    EXPECT_EQ(game.depth, 1) << "a demo always starts at depth 1";
    EXPECT_TRUE(game.quietChat);
    EXPECT_FALSE(game.music);

    // The calendar is the given seed's.
    newGame(5, false);
    EXPECT_EQ(game.specAt, specAt);

    bestDepth = 1;
    uiHooks() = UiHooks{};
}
