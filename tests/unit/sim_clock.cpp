// Korvalis tests: the clock, the generator, the calendar seed and the two text forms of time.
#include <cmath>
#include <cstring>
#include <set>

#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim_fixture.h"

using namespace korvalis;

using Clock = FreshGame;

// Satiety falls by 4 an hour awake and 1 at rest, in five-minute steps, and the energy cost is
// shared out over the minutes requested. Hunger is judged after a step's own decay: 20.5 - 2 x 1/3
// = 19.83, so the second step already costs half as much again. A length that is no multiple of
// five ends in a shorter step: 7 minutes take 7 x 4 / 60 satiety. At the exam neither time nor
// energy is taken.
TEST_F(Clock, SpendTimeDecaysTheNeedsStepByStep) {
    struct Case {
        const char* name;
        int start;
        double full;
        int minutes;
        double energyCost;
        bool resting;
        int endMinute;
        double endFull;
        double endEnergy;
    };
    const Case cases[] = {
        {"8 h asleep costs 8 satiety", 43680, 80, 480, 0, true, 44160, 72, 100},
        {"8 h awake costs 32 satiety", 43680, 80, 480, 0, false, 44160, 48, 100},
        {"energy cost spread over the action", 43680, 80, 90, 10, false, 43770, 74, 90},
        // 20.5 falls below 20 in the second step: 1 + 11 x 1.5 energy.
        {"hungry steps cost half as much again", 43680, 20.5, 60, 12, false, 43740, 16.5, 82.5},
        {"starving drains 5 energy an hour", 43680, 0, 60, 0, false, 43740, 0, 95},
        {"an action past the exam stops at 82800", 82700, 80, 200, 0, false, 82800, 80 - 100 * 4 / 60.0, 100},
        // Cut short to 60 of 120 minutes, it still divides by the 120 requested: 6 of 12 energy.
        {"the exam cuts the cost, not the divisor", 82740, 80, 120, 12, false, 82800, 76, 94},
        {"nothing passes at the exam", 82800, 80, 10, 5, false, 82800, 80, 100},
        {"an odd length ends exactly", 43680, 80, 7, 0, false, 43687, 80 - 28 / 60.0, 100},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.randomEvents = false;
        game.minute = c.start;
        game.full = c.full;
        spendTime(c.minutes, c.energyCost, c.resting);
        EXPECT_EQ(game.minute, c.endMinute) << c.name;
        EXPECT_NEAR(game.full, c.endFull, 1e-9) << c.name;
        EXPECT_NEAR(game.energy, c.endEnergy, 1e-9) << c.name;
    }
}

// Caffeine wears off by 5 an hour, 30 to 20 in two hours. Sanity stays at exactly 100 while there
// is satiety left; at 0 it loses 3 an hour, so two hours take 6.
TEST_F(Clock, CaffeineWearsOffAndSanityDrainsOnlyWhileStarving) {
    game.caffeine = 30;
    game.full = 80;
    spendTime(120, 0, false);
    EXPECT_NEAR(game.caffeine, 20, 1e-9);
    EXPECT_EQ(game.mood, 100);

    game.full = 0;
    spendTime(120, 0, false);
    EXPECT_NEAR(game.mood, 94, 1e-9);  // 3 an hour
}

// The same empty sanity gives two endings, told apart by hunger: -2 when satiety is 0, -3
// otherwise. The check follows a step, so even a game that starts at sanity 0 still passes five
// minutes before it ends.
TEST_F(Clock, RunningOutOfSanityEndsTheGameAtThatStep) {
    struct Case {
        double full;
        double mood;
        int endingValue;
        const char* notice;
        int endMinute;
    };
    const Case cases[] = {
        // 2 sanity at 0.25 a step lasts eight steps of a two-hour wait.
        {0, 2, -2, "Голод и истощение. Студента увезла скорая.", 43680 + 40},
        {80, 0, -3, "Рассудок исчерпан. Приехали мемные санитары.", 43680 + 5},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.full = c.full;
        game.mood = c.mood;
        spendTime(120, 0, false);
        EXPECT_EQ(game.ending, c.endingValue);
        EXPECT_EQ(game.minute, c.endMinute);
        EXPECT_EQ(newestLine(), c.notice);
        EXPECT_TRUE(game.notifyFlag);

        // Once over, time no longer passes.
        const int count = game.chatCount;
        spendTime(60, 0, false);
        EXPECT_EQ(game.minute, c.endMinute);
        EXPECT_EQ(game.chatCount, count);
    }
}

// Values are pulled back into 0 to 100 from both sides. Knowledge clamped from 140 to 100 still
// counts for badge 23.
TEST_F(Clock, SettleClampsAndAwardsTheStateBadges) {
    game.energy = 130;
    game.mood = -4;
    game.full = 101;
    game.caffeine = -0.5;
    game.knowledge[2] = 140;
    game.knowledge[3] = -3;
    settle();
    EXPECT_EQ(game.energy, 100);
    EXPECT_EQ(game.mood, 0);
    EXPECT_EQ(game.full, 100);
    EXPECT_EQ(game.caffeine, 0);
    EXPECT_EQ(game.knowledge[2], 100);
    EXPECT_EQ(game.knowledge[3], 0);
    EXPECT_TRUE(hasBadge(23));

    // Knowledge of 70 counts only before 22 Dec 00:00.
    struct KnowledgeCase {
        int minute;
        int knowledge;
        bool badge;
    };
    // 73440 is 51 * 1440, the first minute of 22 Dec, and is already too late; 73435 is the last
    // five-minute mark that counts. The third case is early enough but one point short of 70.
    for (const KnowledgeCase c : {KnowledgeCase{73435, 70, true}, {73440, 70, false}, {50000, 69, false}}) {
        newGame(41, false);
        game.minute = c.minute;
        game.knowledge[5] = c.knowledge;
        settle();
        EXPECT_EQ(hasBadge(23), c.badge) << c.minute << " " << c.knowledge;
    }
}

// The seven are the five homework works, the project and this week's work. The project counts as
// open only once a theme is chosen, and the homework only from archiveAt itself, so five minutes
// earlier fails. Each later case closes a single duty, which must be enough to withhold the badge.
TEST_F(Clock, SevenOpenDutiesAtOnce) {
    struct Case {
        const char* name;
        int minuteOffset;  // from archiveAt
        int theme;
        int submitted;     // work submitted, -1 none
        bool weeklyDone;
        bool badge;
    };
    const Case cases[] = {
        {"all seven open", 0, 0, -1, false, true},
        {"before the archive", -5, 0, -1, false, false},
        {"no theme yet", 0, -1, -1, false, false},
        {"an assignment is in", 0, 0, 2, false, false},
        {"the project is in", 0, 0, kProjectWork, false, false},
        {"this week's work done", 0, 0, -1, true, false},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.minute = game.archiveAt + c.minuteOffset;
        game.theme = c.theme;
        if (c.submitted >= 0) game.works[c.submitted].submittedAt = game.minute - 5;
        // weeklyWeek stores the week index, so the current week has to be derived from the clock
        // just set above, not from the start of the game.
        if (c.weeklyDone) game.weeklyWeek = game.minute / 10080;
        settle();
        EXPECT_EQ(hasBadge(6), c.badge) << c.name;
    }
    newGame(41, false);
    game.minute = kDeadline;
    game.theme = 0;
    settle();
    EXPECT_FALSE(hasBadge(6)) << "after the forms close";
}

// Units that come out as zero are left out, so 2885 = 2 x 1440 + 5 shows days and minutes without
// hours. Only a duration of 0 keeps its zero, since the text would otherwise be empty.
TEST(TimeText, FormatDuration) {
    const std::pair<int, const char*> cases[] = {
        {0, "0 мин"},   {5, "5 мин"},           {45, "45 мин"},         {60, "1 ч"},
        {90, "1 ч 30 мин"}, {1440, "1 д"},      {1502, "1 д 1 ч 2 мин"}, {1505, "1 д 1 ч 5 мин"},
        {2885, "2 д 5 мин"}, {1500, "1 д 1 ч"}, {360, "6 ч"},
    };
    for (const auto& [minutes, expected] : cases) EXPECT_EQ(formatDuration(minutes), expected) << minutes;
}

TEST(TimeText, FormatDate) {
    const std::pair<int, const char*> cases[] = {
        {43680, "01 дек  08:00"}, {0, "01 ноя  00:00"},     {43199, "30 ноя  23:59"},
        {62460, "14 дек  09:00"}, {72720, "21 дек  12:00"}, {82800, "28 дек  12:00"},
        {50400, "06 дек  00:00"},
    };
    for (const auto& [minute, expected] : cases) EXPECT_EQ(formatDate(minute), expected) << minute;
}

// Both results fit (seed >> 8) % 100 taken after the step: 1013904223 >> 8 is 3960563, giving 63,
// and 1196435762 >> 8 is 4673577, giving 77. The low eight bits do not reach the result.
TEST_F(Clock, RandomIsOneStepOfTheGamesGenerator) {
    game.seed = 0;
    EXPECT_EQ(random(100), 63);
    EXPECT_EQ(game.seed, 1013904223u);
    EXPECT_EQ(random(100), 77);
    EXPECT_EQ(game.seed, 1196435762u);
    for (int i = 0; i < 1000; ++i) {
        const int r = random(7);
        ASSERT_TRUE(r >= 0 && r < 7) << r;
    }
}

// These values pin the number and order of the draws in newGame(): one more draw, or two swapped,
// moves the dates or the final seed. As a reading example, 68360 = 47 * 1440 + 680, which is 11:20
// on day 47.
TEST(CalendarSeed, SeedFortyOneGivesItsKnownCalendar) {
    // Worked out by hand from the generator and the hash in 32-bit unsigned arithmetic.
    newGame(41, false);
    EXPECT_EQ(game.archiveAt, 57240);   // 10 Dec 18:00
    EXPECT_EQ(game.specAt, 68360);      // 18 Dec 11:20
    EXPECT_EQ(game.projectFormAt, 68390);
    EXPECT_EQ(game.requestsFrom, 61620);  // 13 Dec 19:00
    EXPECT_EQ(game.examQuestions[0], 28);
    EXPECT_EQ(game.examQuestions[1], 20);
    EXPECT_EQ(game.examQuestions[2], 24);
    EXPECT_EQ(game.seed, 868902129u) << "the generator is left at the eighth successor";
    EXPECT_EQ(reminderTime(30), 43860);
    EXPECT_EQ(reminderTime(49), 71255);
}

// The ranges behind the order, as day indices with 1 Dec as 30: the archive comes on 8 to 12 Dec
// at 18:00, the requests on 13 to 15 Dec between 10:00 and 21:00, the requirements on 18 or 19 Dec
// between 10:00 and 16:00. The windows do not overlap, which keeps the order for any draw inside
// them.
TEST(CalendarSeed, EverySeedKeepsTheCalendarInOrder) {
    for (uint32_t s = 1; s <= 256; ++s) {
        newGame(s, false);
        const int archiveDay = game.archiveAt / 1440;
        const int specDay = game.specAt / 1440;
        const int requestsDay = game.requestsFrom / 1440;
        SCOPED_TRACE("seed " + std::to_string(s));
        EXPECT_LT(kNewGameMinute, game.archiveAt);
        EXPECT_LT(game.archiveAt, kStipendMinute);
        EXPECT_LT(game.archiveAt, game.requestsFrom);
        EXPECT_LT(game.requestsFrom, game.specAt);
        EXPECT_LT(game.specAt, game.projectFormAt);
        EXPECT_LT(game.projectFormAt, kDayBeforeDeadline);

        EXPECT_TRUE(archiveDay >= 37 && archiveDay <= 41 && game.archiveAt % 1440 == 1080);
        EXPECT_TRUE(specDay == 47 || specDay == 48);
        EXPECT_TRUE(game.specAt % 1440 >= 600 && game.specAt % 1440 <= 960 && game.specAt % 5 == 0);
        EXPECT_EQ(game.projectFormAt, game.specAt + 30);
        EXPECT_TRUE(requestsDay >= 42 && requestsDay <= 44);
        EXPECT_EQ(game.requestsFrom, reminderTime(requestsDay));
        EXPECT_TRUE(game.requestsFrom % 1440 >= 600 && game.requestsFrom % 1440 <= 1260 &&
                    game.requestsFrom % 5 == 0);

        // Three questions from three different topics, two apart.
        std::set<int> topics;
        for (int q : game.examQuestions) {
            EXPECT_TRUE(q >= 0 && q < kQuestionCount) << q;
            topics.insert(questionTopic(q));
        }
        EXPECT_EQ(topics.size(), 3u);
        // Adding 6 before the remainder keeps it from going negative when the topics wrap round:
        // from topic 5 to topic 1 it is (1 - 5 + 6) % 6 = 2.
        EXPECT_EQ((questionTopic(game.examQuestions[1]) - questionTopic(game.examQuestions[0]) + 6) % 6, 2);
        EXPECT_EQ((questionTopic(game.examQuestions[2]) - questionTopic(game.examQuestions[0]) + 6) % 6, 4);
    }
}

// The question table's layout: every question is some topic's, once, its ordinary ones before its extras,
// and the exam draws every question of the file over enough seeds (a new line would be drawn too).
TEST(CalendarSeed, TheExamDrawsEveryQuestionOfTheTable) {
    // Each listed number is in range and none comes twice, so a final size of kQuestionCount
    // proves that no question is left without a topic. Ranks count the ordinary questions first,
    // then the extras, and the rank just past the end gives -1.
    std::set<int> listed;
    for (int t = 0; t < kTopicCount; ++t) {
        EXPECT_GT(topicQuestionCount(t, false), 0) << "topic " << t << " has questions to practise";
        for (int r = 0; r < topicQuestionCount(t, true); ++r) {
            const int q = topicQuestion(t, r);
            ASSERT_TRUE(q >= 0 && q < kQuestionCount) << "topic " << t << " question " << r;
            EXPECT_EQ(questionTopic(q), t);
            EXPECT_EQ(kQuestionPlaces[q].extra, r >= topicQuestionCount(t, false)) << q;
            EXPECT_TRUE(listed.insert(q).second) << q << " twice";
        }
        EXPECT_EQ(topicQuestion(t, topicQuestionCount(t, true)), -1);
    }
    EXPECT_EQ(listed.size(), size_t(kQuestionCount));

    std::set<int> drawn;
    // Stops as soon as each question has come up; the limit of 2000 seeds turns a question that is
    // never drawn into a failed check instead of an endless loop.
    for (uint32_t s = 1; s <= 2000 && drawn.size() < size_t(kQuestionCount); ++s) {
        newGame(s, false);
        drawn.insert(std::begin(game.examQuestions), std::end(game.examQuestions));
    }
    EXPECT_EQ(drawn.size(), size_t(kQuestionCount));
}

TEST(CalendarSeed, DifferentSeedsGiveDifferentMoments) {
    std::set<int> requestTimes, archives, specs;
    for (uint32_t s = 1; s <= 32; ++s) {
        newGame(s, false);
        requestTimes.insert(game.requestsFrom % 1440);
        archives.insert(game.archiveAt);
        specs.insert(game.specAt);
    }
    EXPECT_GT(requestTimes.size(), 1u);
    EXPECT_GT(archives.size(), 1u);
    EXPECT_GT(specs.size(), 1u);
}

// Days 30 to 57 are 1 to 28 Dec. The count of distinct times guards against a moment that stays in
// range but hardly depends on the day.
TEST(CalendarSeed, DailyMomentsStayBetweenTenAndNine) {
    newGame(77, false);
    std::set<int> times;
    for (int d = 30; d < 58; ++d) {
        const int t = reminderTime(d);
        EXPECT_EQ(t / 1440, d);
        EXPECT_TRUE(t % 1440 >= 600 && t % 1440 <= 1260 && t % 5 == 0) << d;
        times.insert(t % 1440);
    }
    EXPECT_GT(times.size(), 5u);
}

namespace {
// A rough month of play with random events on: waits, meals and nights. Two runs from the same seed must
// give byte-identical records, chat and statement included.
void playMonth(uint32_t seed, GameState& out) {
    newGame(seed, false);
    while (game.minute < kExamMinute && !endedEarly()) {
        if (game.full < 40) {
            spendTime(20, 0, false);
            game.full += 50;
        } else if (game.minute % 1440 >= 1320) {
            spendTime(480, 0, true);
            game.energy = 100;
        } else {
            spendTime(60, 4, false);
        }
        if (game.mood < 30) game.mood = 80;
    }
    // The record is copied and later compared as raw bytes, padding included. GameState therefore
    // has to stay plain data: a member that owns memory, such as std::string, would break the copy
    // and make equal runs compare as different.
    std::memcpy(&out, &game, sizeof game);
}
}  // namespace

TEST(CalendarSeed, SameSeedPlaysTheSameMonth) {
    static GameState first, second, other;
    playMonth(1234, first);
    playMonth(1234, second);
    playMonth(1235, other);
    EXPECT_EQ(std::memcmp(&first, &second, sizeof first), 0);
    // Shows that the run lasted the whole month; two identical runs that broke off early would
    // prove much less.
    EXPECT_EQ(first.minute, kExamMinute);
    EXPECT_NE(std::memcmp(&first, &other, sizeof first), 0);
    // The month's random events drew from the same sequence: the generator moved past the calendar.
    newGame(1234, false);
    EXPECT_NE(first.seed, game.seed);
}

// The end lies strictly ahead of the clock: 50399 gives 50400, but 50400 itself gives 60480. The
// week from 80640 would end at 90720 and is cut to the exam at 82800.
TEST_F(Clock, WeekEndStopsAtTheExam) {
    const std::pair<int, int> cases[] = {
        {43680, 50400}, {50399, 50400}, {50400, 60480}, {80640, 82800}, {82795, 82800},
    };
    for (const auto& [minute, expected] : cases) {
        game.minute = minute;
        EXPECT_EQ(weekEnd(), expected) << minute;
    }
}

// Only moments strictly after now and within 360 minutes count. With none in reach nextEventAt()
// still returns now + 360, so nextEventOffered() has to be asked whether that minute is a real
// event. After the requirements at s the candidates follow at s + 5, s + 15 and s + 30, the last
// being the project form.
TEST_F(Clock, NextEventIsTheNearestFixedMomentWithinSixHours) {
    struct Case {
        const char* name;
        int now;
        int expected;
        bool offered;
    };
    const int a = game.archiveAt, s = game.specAt, f = game.projectFormAt;
    const Case cases[] = {
        {"the archive ahead", a - 100, a, true},
        {"a moment exactly now is no candidate", a, a + 360, false},
        {"nothing near", 45000, 45360, false},
        {"the scholarship", kStipendMinute - 60, kStipendMinute, true},
        {"the requirements", s - 30, s, true},
        {"the extension", s, s + 5, true},
        {"the homework form", s + 5, s + 15, true},
        {"the project form", s + 15, f, true},
        {"after the project form", f, f + 360, false},
        {"one day before the deadline", kDayBeforeDeadline - 30, kDayBeforeDeadline, true},
        {"the deadline", kDeadline - 100, kDeadline, true},
    };
    for (const Case& c : cases) {
        game.minute = c.now;
        EXPECT_EQ(nextEventAt(), c.expected) << c.name;
        EXPECT_EQ(nextEventOffered(), c.offered) << c.name;
    }

    game.minute = a - 100;
    waitForNextEvent();
    EXPECT_EQ(game.minute, a);
    EXPECT_EQ(newestLine(), "Преподаватель   Выложил архив с пятью домашними работами.");
}

// The waits add up on one game, so the starting minute is read anew each time. Together they take
// 430 minutes, from 08:00 to 15:10, and end before the random events at 17:00.
TEST_F(Clock, PlainWaitsPassTheirMinutes) {
    for (int minutes : {10, 60, 360}) {
        const int before = game.minute;
        waitMinutes(minutes);
        EXPECT_EQ(game.minute - before, minutes);
        EXPECT_EQ(game.energy, 100) << "waiting costs no energy";
    }
}

// Two calls in a row may fall on the same clock tick and give equal seeds, so the second is
// repeated up to 1000 times before equality counts as a failure.
TEST(CalendarSeed, TwoReadingsOfTheClockGiveTwoSeeds) {
    // Two readings of the monotonic clock nanoseconds apart are not the same seed.
    const uint32_t first = chooseCalendarSeed();
    uint32_t second = first;
    for (int i = 0; i < 1000 && second == first; ++i) second = chooseCalendarSeed();
    EXPECT_NE(first, second);
}
