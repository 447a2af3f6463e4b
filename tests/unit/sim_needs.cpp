// Korvalis tests: money, meals and drinks, sleep, fainting, study and the leisure actions.
#include "sim/calendar.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/needs.h"
#include "sim_fixture.h"

using namespace korvalis;

using Needs = FreshGame;

namespace {
std::string ledgerLine(int k) { return game.ledger[k % kLedgerRing].text; }
// Needs at least one posted line: with a count of 0 the index would be -1, and its remainder stays
// negative.
std::string newestLedgerLine() { return ledgerLine(game.ledgerCount - 1); }
}  // namespace

TEST_F(Needs, TransferWritesTheBankLine) {
    struct Case {
        int cash;
        int amount;
        const char* label;
        const char* line;
    };
    // Only income gets a plus sign, zero gets no sign, and the balance shown is the one after the
    // transfer, 1500 - 40 = 1460. The debt row shows that transfer lets cash go below zero;
    // consume and buyThree do their own refusing.
    const Case cases[] = {
        {1500, -40, "Макароны", "Макароны   -40 ₽   /   1460 ₽"},
        {1500, 800, "Подработка", "Подработка   +800 ₽   /   2300 ₽"},
        {1500, 2360, "Стипендия", "Стипендия   +2360 ₽   /   3860 ₽"},
        {10, -50, "Долг", "Долг   -50 ₽   /   -40 ₽"},
        {100, 0, "Ноль", "Ноль   0 ₽   /   100 ₽"},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.cash = c.cash;
        transfer(c.amount, c.label);
        EXPECT_EQ(newestLedgerLine(), c.line);
        EXPECT_EQ(game.ledger[0].minute, 43680);
        EXPECT_EQ(game.cash, c.cash + c.amount);
        EXPECT_EQ(game.spent, c.amount < 0 ? -c.amount : 0);
        EXPECT_EQ(game.earned, c.amount > 0 ? c.amount : 0);
    }
}

TEST_F(Needs, TheStatementKeepsTheLast128Lines) {
    // The 129th line, numbered 128, wraps to slot 0 and replaces the oldest, so slot 1 becomes the
    // oldest one kept. ledgerCount goes on counting past the ring size, which is why a slot is
    // found by remainder.
    for (int i = 0; i < 129; ++i) transfer(1, "Строка " + std::to_string(i));
    EXPECT_EQ(game.ledgerCount, 129);
    EXPECT_TRUE(startsWith(ledgerLine(0), "Строка 128   +1 ₽")) << ledgerLine(0);
    EXPECT_TRUE(startsWith(game.ledger[1].text, "Строка 1   +1 ₽"));
}

TEST_F(Needs, MoneyBadges) {
    game.cash = 40;
    consume(0);
    EXPECT_EQ(game.cash, 0);
    EXPECT_TRUE(hasBadge(12)) << "cash exactly 0";

    // 2360 paid out within 24 hours after the scholarship.
    newGame(41, false);
    game.stipendAt = 60000;
    // Minute 1435 is still inside the window. The first 2000 falls short of 2360 and the further
    // 360 reaches it exactly, so the sum builds up over several payments.
    game.minute = 60000 + 1435;
    transfer(-2000, "a");
    EXPECT_FALSE(hasBadge(14));
    transfer(-360, "b");
    EXPECT_TRUE(hasBadge(14));

    newGame(41, false);
    game.stipendAt = 60000;
    game.minute = 60000 + 1440;
    transfer(-2400, "a");
    EXPECT_FALSE(hasBadge(14)) << "24 hours later it no longer counts";
}

TEST_F(Needs, ConsumePaysOrTakesFromThePantry) {
    // A portion in the pantry is used before money: no cash and no bank line, but the meal still
    // takes its 15 minutes. The second call finds the pantry empty and pays 115.
    game.pantry[4] = 1;
    consume(4);
    EXPECT_EQ(game.cash, 1500);
    EXPECT_EQ(game.pantry[4], 0);
    EXPECT_EQ(game.minute, 43680 + 15);
    EXPECT_EQ(game.ledgerCount, 0);
    consume(4);
    EXPECT_EQ(game.cash, 1385);
    EXPECT_EQ(newestLedgerLine(), "Пельмени   -115 ₽   /   1385 ₽");

    // "Вода" is free and only passes its ten minutes.
    newGame(41, false);
    consume(8);
    EXPECT_EQ(game.minute, 43690);
    EXPECT_EQ(game.cash, 1500);
    EXPECT_EQ(game.ledgerCount, 0);
    EXPECT_EQ(game.energy, 100);
    EXPECT_EQ(game.drinkCount, 0);
    EXPECT_EQ(game.cupsOnDesk, 0);
}

TEST_F(Needs, ConsumeRefusesWithoutMoney) {
    game.cash = 499;
    const int count = game.chatCount;
    consume(7);
    EXPECT_EQ(game.cash, 499);
    EXPECT_EQ(game.minute, 43680);
    EXPECT_EQ(game.full, 80);
    EXPECT_TRUE(hasBadge(13));
    EXPECT_EQ(game.chatCount, count + 1);
    EXPECT_EQ(newestLine(), "Банк   Средств не хватает.");
    EXPECT_TRUE(game.notifyFlag);
}

TEST_F(Needs, TheSameMealThreeTimesCheersUpHalfAsMuch) {
    struct Case {
        const char* name;
        int meals[4];
        double moodGains[4];
    };
    // Halving starts with the third equal meal in a row and stays at half: 5, 5, 2.5, 2.5. Meal 3
    // in between starts the run over, while drink 8 leaves it standing, so the last entry there is
    // the third meal 6 in the run and gives 6 instead of 12.
    const Case cases[] = {
        {"Пельмени thrice", {4, 4, 4, 4}, {5, 5, 2.5, 2.5}},
        {"a negative effect is never halved", {0, 0, 0, -1}, {-2, -2, -2, 0}},
        {"another meal resets the run", {4, 4, 3, 4}, {5, 5, 2, 5}},
        {"a drink keeps the run", {6, 6, 8, 6}, {12, 12, 0, 6}},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.mood = 50;
        for (int i = 0; i < 4; ++i) {
            if (c.meals[i] < 0) continue;
            // Fullness goes back to 10 before each meal so that the meals start alike and only
            // repetition changes the gain.
            game.full = 10;
            const double before = game.mood;
            consume(c.meals[i]);
            EXPECT_DOUBLE_EQ(game.mood - before, c.moodGains[i]) << c.name << ", meal " << i;
        }
    }
}

TEST_F(Needs, EachCaffeinatedDrinkOfTheDayGivesLess) {
    // "Домашний кофе": 15 energy, then 0.7, 0.4, 0.2 and nothing; the fifth costs 10 sanity.
    const double gains[5] = {15, 10.5, 6, 3, 0};
    game.minute = 45000;  // 2 Dec 06:00, well clear of midnight
    for (int i = 0; i < 5; ++i) {
        game.energy = 10;
        const double mood = game.mood;
        consume(10);
        EXPECT_NEAR(game.energy - 10, gains[i], 1e-9) << "drink " << i + 1;
        EXPECT_EQ(hasBadge(18), i >= 2) << "the third coffee, drink " << i + 1;
        EXPECT_EQ(hasBadge(19), i >= 4) << "drink " << i + 1;
        EXPECT_NEAR(mood - game.mood, i == 4 ? 10 : 0, 1e-9) << "drink " << i + 1;
    }
    EXPECT_EQ(game.caffeineToday, 5);
    EXPECT_EQ(game.coffeeToday, 5);
    EXPECT_EQ(game.cupsOnDesk, 5);
    EXPECT_EQ(game.drinkCount, 5);

    // Midnight starts the count again.
    game.minute = 46080 - 10;  // 2 Dec 23:50
    // Ten minutes from 23:50 land exactly on midnight, so reaching the day boundary is enough to
    // clear the count. The energy drink then works in full, 10 + 35 = 45.
    spendTime(10, 0, false);
    EXPECT_EQ(game.caffeineToday, 0);
    game.energy = 10;
    consume(12);
    EXPECT_NEAR(game.energy, 45, 1e-9);
    EXPECT_EQ(game.coffeeToday, 0) << "an energy drink is not a coffee";
}

TEST_F(Needs, BuyThreePortions) {
    game.cash = 179;
    const int count = game.chatCount;
    std::vector<std::string> toasts;
    // The hook keeps a reference to the local vector, which is gone after this test; the fixture's
    // TearDown puts the default hooks back before another test runs.
    uiHooks().toast = [&](Text t) { toasts.push_back(t.russian()); };
    buyThree(2);
    EXPECT_EQ(game.cash, 179);
    EXPECT_EQ(game.pantry[2], 0);
    EXPECT_EQ(game.minute, 43680);
    EXPECT_EQ(game.chatCount, count) << "a toast only, no post";
    EXPECT_TRUE(hasBadge(13));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Недостаточно денег.");

    game.cash = 180;
    buyThree(2);
    EXPECT_EQ(game.cash, 0);
    EXPECT_EQ(game.pantry[2], 3);
    EXPECT_EQ(game.minute, 43685);
    EXPECT_EQ(newestLedgerLine(), "Лапша ×3   -180 ₽   /   0 ₽");
    EXPECT_TRUE(hasBadge(12));

    buyThree(5);  // only noodles, sandwiches and dumplings come in packs
    EXPECT_EQ(game.pantry[5], 0);
    EXPECT_EQ(game.minute, 43685);
}

TEST_F(Needs, SleepRestoresByLengthAndCaffeineBeforeIt) {
    struct Case {
        const char* name;
        int minutes;
        double caffeine;
        double energyGain;
        double moodGain;
    };
    // A night of 480 minutes gives 10 energy an hour, 80 in all, or 50 when caffeine is above 60;
    // its 12 mood stays either way. The shorter sleeps give 15 an hour, so 60 minutes bring 15 and
    // 120 bring 30, without any mood.
    const Case cases[] = {
        {"the night", 480, 0, 80, 12},
        {"the night after coffee", 480, 61, 50, 12},
        {"caffeine at 60 does not spoil it", 480, 60, 80, 12},
        {"the nap", 60, 0, 15, 0},
        {"fainting", 120, 0, 30, 0},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.minute = 44400;  // 1 Dec 20:00
        game.energy = 10;
        game.mood = 50;
        game.caffeine = c.caffeine;
        sleep(c.minutes);
        EXPECT_EQ(game.minute, 44400 + c.minutes) << c.name;
        EXPECT_EQ(game.sleepMinutes, c.minutes) << c.name;
        EXPECT_NEAR(game.energy, 10 + c.energyGain, 1e-9) << c.name;
        EXPECT_NEAR(game.mood, 50 + c.moodGain, 1e-9) << c.name;
        EXPECT_NEAR(game.full, 80 - c.minutes / 60.0, 1e-9) << c.name << ": hunger at the resting rate";
    }
}

TEST_F(Needs, TiredSleepCompletesTheVariedDay) {
    struct Case {
        double energy;
        int dayMask;
        int expectedMask;
        bool badge;
    };
    // Sleep adds the value 4 to the mask if energy was at most 80 beforehand, so 3 becomes 7 and 1
    // becomes 5. Badge 24 needs all three bits, and study supplies the lowest one.
    const Case cases[] = {
        {80, 3, 7, true},
        {81, 3, 3, false},  // not tired: the sleep does not count
        {50, 1, 5, false},
        {50, 0, 4, false},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.minute = 44400;
        game.energy = c.energy;
        game.dayMask = c.dayMask;
        sleep(60);
        EXPECT_EQ(game.dayMask, c.expectedMask) << c.energy << " " << c.dayMask;
        EXPECT_EQ(hasBadge(24), c.badge) << c.energy << " " << c.dayMask;
    }
}

TEST_F(Needs, SevenNightsInARowFromSixInTheEvening) {
    // The clock is set outright, so the hours between nights are not simulated. Fullness returns
    // to 80 because each night takes 8, and growing hunger should not disturb the streak.
    auto nightAt = [](int d, int timeOfDay) {
        game.minute = d * 1440 + timeOfDay;
        game.full = 80;
        sleep(480);
    };
    for (int i = 0; i < 6; ++i) nightAt(31 + i, 1320);
    EXPECT_EQ(game.sleepStreak, 6);
    EXPECT_FALSE(hasBadge(11));

    // 17:55 neither extends nor restarts the streak.
    nightAt(37, 1075);
    EXPECT_EQ(game.sleepStreak, 6);
    EXPECT_EQ(game.sleepStreakDay, 36);

    // The clock goes back to the same evening at 18:00, the first time that counts. Day 37 follows
    // the stored 36, so the streak reaches 7; that works only because the 17:55 sleep left the
    // stored day alone.
    nightAt(37, 1080);
    EXPECT_EQ(game.sleepStreak, 7);
    EXPECT_TRUE(hasBadge(11));

    // A night skipped starts a new streak.
    nightAt(39, 1200);
    EXPECT_EQ(game.sleepStreak, 1);
    EXPECT_EQ(game.sleepStreakDay, 39);

    // A nap never counts.
    game.minute = 40 * 1440 + 1200;
    sleep(60);
    EXPECT_EQ(game.sleepStreak, 1);
}

TEST_F(Needs, FaintingAtTheDesk) {
    struct Case {
        double energy;
        double mood;
        int minutes;
        double endMood;
        int endingValue;
        const char* notice;
    };
    // Fainting gives 30 energy and costs 25 sanity: 80 falls to 55, while 25 falls to 0 and ends
    // the game with its own message. At 0.5 energy nothing happens, so a small remainder is enough
    // to stay awake.
    const Case cases[] = {
        {0, 80, 120, 55, -1, "Уснул за столом на два часа. Рассудок −25."},
        {0, 25, 120, 0, -3, "Уснул за столом. После пробуждения приехали санитары."},
        {0.5, 80, 0, 80, -1, nullptr},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.energy = c.energy;
        game.mood = c.mood;
        const int count = game.chatCount;
        faintCheck();
        EXPECT_EQ(game.minute - 43680, c.minutes) << c.mood;
        EXPECT_NEAR(game.mood, c.endMood, 1e-9) << c.mood;
        EXPECT_EQ(game.ending, c.endingValue) << c.mood;
        if (c.notice) {
            EXPECT_EQ(newestLine(), c.notice);
            EXPECT_EQ(game.notifyFlag, c.endingValue == -3);
            EXPECT_NEAR(game.energy, 30, 1e-9);
        } else {
            EXPECT_EQ(game.chatCount, count);
        }
    }

    // Never at the exam, and never after the game is over.
    newGame(41, false);
    game.minute = kExamMinute;
    game.energy = 0;
    faintCheck();
    EXPECT_EQ(game.mood, 100);
    game.minute = 50000;
    game.ending = kHungerEnding;
    faintCheck();
    EXPECT_EQ(game.minute, 50000);
}

TEST_F(Needs, StarvingThroughTheFaintKeepsTheHungerEnding) {
    game.energy = 0;
    game.full = 0;
    // Starvation drains 3 sanity an hour here, so the hunger ending comes during the sleep. The 25
    // lost by fainting would also empty the mood, yet it must neither replace that ending nor post
    // a later line.
    game.mood = 4;  // lasts 80 minutes of the two hours
    faintCheck();
    EXPECT_EQ(game.ending, kHungerEnding);
    EXPECT_EQ(newestLine(), "Голод и истощение. Студента увезла скорая.");
}

TEST_F(Needs, RepeatedLecturesAndSeminarsTeachLess) {
    struct Case {
        const char* name;
        int kinds[3];
        int gains[3];
        int minutes;
        double energyCost;
    };
    // The second time gives half, rounded down (25 becomes 12), and the third nothing. In the
    // mixed row the second call is a plain lecture, so it gives half of its own 20. An energyCost
    // of 0 there means the cost is not checked, because the two kinds cost 10 and 15.
    const Case cases[] = {
        {"lectures", {0, 0, 0}, {20, 10, 0}, 90, 10},
        {"lectures with notes", {1, 1, 1}, {25, 12, 0}, 90, 15},
        {"both lecture kinds share one count", {1, 0, 1}, {25, 10, 0}, 90, 0},
        {"seminars", {3, 3, 3}, {25, 12, 0}, 90, 10},
        {"self-study never decays", {7, 7, 7}, {15, 15, 15}, 60, 8},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        for (int i = 0; i < 3; ++i) {
            const int knowledge = game.knowledge[2];
            const int minute = game.minute;
            game.energy = 100;
            game.full = 80;
            study(2, c.kinds[i]);
            EXPECT_EQ(game.knowledge[2] - knowledge, c.gains[i]) << c.name << ", time " << i + 1;
            EXPECT_EQ(game.minute - minute, c.minutes) << c.name;
            if (c.energyCost > 0) {
                EXPECT_NEAR(100 - game.energy, c.energyCost, 1e-9) << c.name;
            }
        }
    }

    // A seminar keeps its own count beside the lectures.
    newGame(41, false);
    study(4, 0);
    study(4, 0);
    const int before = game.knowledge[4];
    study(4, 3);
    EXPECT_EQ(game.knowledge[4] - before, 25);
    EXPECT_EQ(game.dayMask & 1, 1);
}

TEST_F(Needs, TooHungryToStudy) {
    // The limit is 5, checked before the lecture starts: 4.9 is refused with a post, no time and
    // no mark in dayMask, while exactly 5 is enough.
    game.full = 4.9;
    const int count = game.chatCount;
    study(0, 0);
    EXPECT_EQ(game.minute, 43680);
    EXPECT_EQ(game.knowledge[0], 0);
    EXPECT_EQ(game.chatCount, count + 1);
    EXPECT_EQ(newestLine(), "Слишком голодно для занятий. Сначала поешьте.");
    EXPECT_FALSE(game.notifyFlag);
    EXPECT_EQ(game.dayMask, 0);

    game.full = 5;
    study(0, 0);
    EXPECT_EQ(game.knowledge[0], 20);
}

TEST_F(Needs, LeisureAndSideIncome) {
    struct Case {
        const char* name;
        void (*op)();
        int minutes;
        double moodGain;
        int cashGain;
        int sideIncome;
    };
    const Case cases[] = {
        {"walk", walk, 45, 12, 0, 0},
        {"watchSnow", watchSnow, 10, 3, 0, 0},
        {"play", play, 120, 20, 0, 0},
        {"hobbyProject", [] { hobbyProject(0); }, 120, 15, 0, 0},
        {"sideJob", sideJob, 360, 0, 800, 1},
        {"sellItem", sellItem, 60, 0, 500, 1},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        // newGame runs again for each row, after the fixture has switched the events off, so the
        // switch is repeated here.
        game.randomEvents = false;
        game.mood = 50;
        c.op();
        EXPECT_EQ(game.minute - 43680, c.minutes) << c.name;
        EXPECT_NEAR(game.mood - 50, c.moodGain, 1e-9) << c.name;
        EXPECT_EQ(game.cash - 1500, c.cashGain) << c.name;
        EXPECT_EQ(game.sideIncome, c.sideIncome) << c.name;
    }
}

TEST_F(Needs, OncePerDayOncePerWeekOnceAtAll) {
    game.mood = 50;
    watchSnow();
    watchSnow();
    EXPECT_NEAR(game.mood, 53, 1e-9) << "snow cheers up once a day";
    EXPECT_EQ(game.minute, 43700);

    // The hobby project's knowledge bonus goes to the topic last opened, once a day.
    hobbyProject(3);
    hobbyProject(3);
    EXPECT_EQ(game.knowledge[3], 3);
    EXPECT_EQ(game.hobbyMinutes, 240);
    // Both runs fall on day 30 by minute / 1440, so this field stores one more than that, unlike
    // sleepStreakDay, which holds the plain quotient.
    EXPECT_EQ(game.hobbyBonusDay, 31);

    // A side job started on Saturday evening belongs to that week even though it ends in the next.
    game.minute = 50400 - 240;
    game.full = 80;
    EXPECT_TRUE(sideJobOffered());
    sideJob();
    EXPECT_EQ(game.sideJobWeek, 4);
    EXPECT_EQ(game.minute / 10080, 5);
    EXPECT_TRUE(sideJobOffered());
    // Fullness is topped up so that the job already done this week, not hunger, closes the offer.
    game.full = 80;
    sideJob();
    EXPECT_FALSE(sideJobOffered());
    const int cash = game.cash;
    sideJob();
    EXPECT_EQ(game.cash, cash);

    sellItem();
    EXPECT_TRUE(game.itemSold);
    const int minute = game.minute;
    sellItem();
    EXPECT_EQ(game.minute, minute) << "only one thing to sell";

    // Hunger blocks the hobby project and the side job.
    game.full = 4;
    EXPECT_TRUE(tooHungryToWork());
    EXPECT_FALSE(hobbyProjectOffered());
    hobbyProject(0);
    EXPECT_EQ(game.minute, minute);
}

// An action that took time counts; it breaks the chat's refresh streak unless it raised the streak itself.
TEST_F(Needs, ATimedActionCountsAndBreaksTheRefreshStreak) {
    struct Case {
        const char* name;
        int minutes, streakBefore, streakAfter;
        int counted, streak;
    } cases[] = {
        {"a timed action", 60, 3, 3, 1, 0},
        {"a refresh that raised the streak", 5, 3, 4, 1, 4},
        {"no time spent", 0, 3, 3, 0, 3},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        const int before = game.minute;
        // The action is imitated by moving the clock and the streak directly. A streak that rose
        // from 3 to 4 is kept, one that stayed at 3 falls to 0, and with no time spent nothing is
        // counted or reset.
        game.minute += c.minutes;
        game.refreshStreak = c.streakAfter;
        countTimedAction(before, c.streakBefore);
        EXPECT_EQ(game.actionCount, c.counted) << c.name;
        EXPECT_EQ(game.refreshStreak, c.streak) << c.name;
    }
}

TEST_F(Needs, HelpingWithTheComputerClosesTheOffer) {
    helpWithComputer();
    EXPECT_EQ(game.minute, 43680) << "no offer open";
    // The open offer is stored in the same field as the endings, so code that reads game.ending
    // has to tell kHelpOffered from a finished game. Accepting puts back kNoEnding, takes 120
    // minutes and 10 energy, and pays 300.
    game.ending = kHelpOffered;
    helpWithComputer();
    EXPECT_EQ(game.ending, kNoEnding);
    EXPECT_EQ(game.minute, 43800);
    EXPECT_EQ(game.cash, 1800);
    EXPECT_EQ(game.sideIncome, 1);
    EXPECT_NEAR(game.energy, 90, 1e-9);
}

TEST_F(Needs, ClearingTheDesk) {
    game.cupsOnDesk = 3;
    // cupsCleared adds up over the calls, 3 then 4 then 5, and badge 35 comes once it passes four.
    // Clearing takes no time.
    clearDesk();
    EXPECT_EQ(game.cupsOnDesk, 0);
    EXPECT_EQ(game.cupsCleared, 3);
    EXPECT_FALSE(hasBadge(35));
    game.cupsOnDesk = 1;
    clearDesk();
    EXPECT_FALSE(hasBadge(35)) << "four is not more than four";
    game.cupsOnDesk = 1;
    clearDesk();
    EXPECT_TRUE(hasBadge(35));
    EXPECT_EQ(game.minute, 43680);
}
