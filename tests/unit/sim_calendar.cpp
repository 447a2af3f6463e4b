// Korvalis tests: midnight, the weekly work, the scholarship, classes and the random evening events.
#include "sim/calendar.h"
#include "sim/clock.h"
#include "sim/endings.h"
#include "sim/needs.h"
#include "sim_fixture.h"

using namespace korvalis;

using Calendar = FreshGame;

namespace {
// Days count from 1 Nov as day 0, so 1 Dec is day 30: (1 + 29) * 1440 = 43200, and a new game's
// 43680 is 08:00 on that day.
constexpr int kDec(int dayOfMonth) { return (dayOfMonth + 29) * 1440; }  // 00:00 of that December day
constexpr int at(int dayOfMonth, int hours, int minutes = 0) { return kDec(dayOfMonth) + hours * 60 + minutes; }
}  // namespace

// The 240 minutes run from 2 Dec 23:50 to 3 Dec 03:50, so the reset has to happen when a step
// passes midnight, not when an action ends there. The counters start nonzero so that a zero
// afterwards proves the reset.
TEST_F(Calendar, MidnightResetsTheDailyCounters) {
    game.minute = at(2, 23, 50);
    game.dayMask = 7;
    game.assistantUsed = 5;
    game.assistantKinds = 31;
    game.caffeineToday = 4;
    game.coffeeToday = 3;
    game.askStreak = 2;
    // The midnight passed here opens day 32, whose yesterday is day 31; 30 is one day too old, so
    // the streak must drop to 0.
    game.askStreakDay = 30;  // 1 Dec: not yesterday for 3 Dec
    spendTime(240, 0, false);  // crosses midnight and ends hours later
    EXPECT_EQ(game.dayMask, 0);
    EXPECT_EQ(game.assistantUsed, 0);
    EXPECT_EQ(game.assistantKinds, 0);
    EXPECT_EQ(game.caffeineToday, 0);
    EXPECT_EQ(game.coffeeToday, 0);
    EXPECT_EQ(game.askStreak, 0);

    // Asked yesterday: the streak survives the night.
    game.minute = at(4, 23, 55);
    game.askStreak = 2;
    game.askStreakDay = at(4, 0) / 1440;
    spendTime(5, 0, false);
    EXPECT_EQ(game.askStreak, 2);
}

// Weeks start at multiples of 10080, and each case takes the step that lands on such a boundary.
// The week judged is the one just closed: 50400 closes week 4, 10080 closes week 0, 80640 closes
// week 7. weeklyWeek names the week whose work was done, so 4 spares the first date, while 6 does
// not excuse week 7.
TEST_F(Calendar, AMissedWeeklyWorkCostsSanityOnSunday) {
    struct Case {
        const char* name;
        int start;
        int weeklyWeek;
        double moodAfter;
        const char* notice;
    };
    const Case cases[] = {
        {"the first December week", at(6, 0) - 5, -1, 62, "Пропущена недельная работа: История. Рассудок −8."},
        {"done: no penalty", at(6, 0) - 5, 4, 70, nullptr},
        {"a November week", 10075, -1, 62, "Пропущена недельная работа: Матанализ. Рассудок −8."},
        {"the week before the exam", at(27, 0) - 5, 6, 62,
         "Пропущена недельная работа: Линейная алгебра. Рассудок −8."},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.randomEvents = false;
        game.minute = c.start;
        game.mood = 70;
        game.weeklyWeek = c.weeklyWeek;
        const int count = game.chatCount;
        spendTime(5, 0, false);
        EXPECT_NEAR(game.mood, c.moodAfter, 1e-9) << c.name;
        if (c.notice) {
            EXPECT_EQ(newestLine(), c.notice) << c.name;
            EXPECT_FALSE(game.notifyFlag) << c.name;
        } else {
            EXPECT_EQ(game.chatCount, count) << c.name;
        }
    }
}

TEST_F(Calendar, WeeklyWorkRunsThroughTheWeeks) {
    EXPECT_TRUE(weeklyWorkDue());
    EXPECT_EQ(weeklySubject(), 4) << "the first week is История";

    doWeeklyWork();
    EXPECT_EQ(game.minute, 43680 + 120);
    EXPECT_EQ(game.weeklyDone, 1);
    EXPECT_NEAR(game.energy, 90, 1e-9);
    EXPECT_EQ(newestLine(), "История   Задание недели выполнено.");
    EXPECT_FALSE(weeklyWorkDue());
    doWeeklyWork();
    EXPECT_EQ(game.weeklyDone, 1) << "once a week";

    // 60960 / 10080 is week 6, while the work above belonged to week 4 (43680 / 10080), so work is
    // due again.
    game.minute = 60960;  // a week later
    EXPECT_TRUE(weeklyWorkDue());
    EXPECT_EQ(weeklySubject(), 0);

    // Too late to start; just in time to finish at the deadline.
    game.minute = weekEnd() - 115;
    const int tooLate = game.minute;
    doWeeklyWork();
    EXPECT_EQ(game.minute, tooLate);
    game.minute = weekEnd() - 120;
    // Read before the work: once the clock stands on the boundary, weekEnd() answers for the
    // following week, here 80640 instead of 70560.
    const int deadline = weekEnd();
    doWeeklyWork();
    EXPECT_EQ(game.minute, deadline);
    EXPECT_EQ(game.weeklyDone, 2);

    // The last week's work is due at the exam itself.
    game.minute = kExamMinute - 120;
    EXPECT_EQ(weekEnd(), kExamMinute);
    doWeeklyWork();
    EXPECT_EQ(game.weeklyDone, 3);
    EXPECT_FALSE(weeklyWorkDue()) << "nothing is due at the exam";
}

// Satiety 4 refuses the work before any time passes, 5 lets it start. With sanity at 0 the game
// then ends after the first five-minute step, hence 43685 and not 43800. weeklyWeek must be -1
// afterwards, or unfinished work would count as done.
TEST_F(Calendar, WeeklyWorkRefusalsAndTheCutShortWork) {
    game.full = 4;
    doWeeklyWork();
    EXPECT_EQ(game.minute, 43680) << "too hungry";

    // Sanity runs out during the two hours: the work is not done and the week is open again.
    game.full = 5;
    game.mood = 0;
    doWeeklyWork();
    EXPECT_EQ(game.minute, 43685);
    EXPECT_EQ(game.ending, kSanityEnding);
    EXPECT_EQ(game.weeklyWeek, -1);
    EXPECT_EQ(game.weeklyDone, 0);
    EXPECT_FALSE(weeklyWorkDue()) << "the game is over";
}

// 6 Dec is a Sunday, so 4 Dec is a Friday, and the step from 08:55 lands on 09:00, when the
// reminder is posted. The second half repeats it with weeklyWeek at 4, the current week, and no
// line may appear.
TEST_F(Calendar, FridayReminderNamesThisWeeksWork) {
    game.minute = at(4, 9) - 5;
    spendTime(5, 0, false);
    EXPECT_EQ(newestLine(), "Календарь   История. Задание до 06 дек  00:00.");
    EXPECT_FALSE(game.notifyFlag);

    newGame(41, false);
    game.randomEvents = false;
    game.weeklyWeek = 4;
    game.minute = at(4, 9) - 5;
    const int count = game.chatCount;
    spendTime(5, 0, false);
    EXPECT_EQ(game.chatCount, count) << "done works are not reminded";
}

// The sleep runs from 08:55 to 09:55, so the payment has to come from inside it. stipendAt keeps
// the payday minute, not the end of the sleep.
TEST_F(Calendar, TheScholarshipIsPaidOnceDuringWhateverRunsAt9) {
    game.minute = kStipendMinute - 5;
    game.mood = 50;
    sleep(60);
    EXPECT_EQ(game.cash, 3860);
    EXPECT_EQ(game.stipendCount, 1);
    EXPECT_EQ(game.stipendAt, kStipendMinute);
    EXPECT_EQ(game.earned, 2360);
    EXPECT_TRUE(hasBadge(15));
    EXPECT_TRUE(hasBadge(17)) << "1500 on the card and no side income";
    EXPECT_NEAR(game.mood, 70, 1e-9);
    EXPECT_TRUE(game.notifyFlag);
    EXPECT_TRUE(logHas("Банк   Стипендия +2 360 ₽. На карте 3860 ₽."));
    EXPECT_TRUE(startsWith(game.ledger[0].text, "Стипендия   +2360 ₽"));

    // Called again after a restore: nothing more.
    payStipend();
    EXPECT_EQ(game.cash, 3860);
    EXPECT_EQ(game.stipendCount, 1);
}

// Payment and badge 17 are separate decisions. A late call still pays, and ending 1 does not block
// it while -2 does. The badge also needs no side income and at least 300 on the card before the
// payment: 299 fails although the balance is 2659 afterwards.
TEST_F(Calendar, TheScholarshipRefusals) {
    struct Case {
        const char* name;
        int minute;
        bool demo;
        int endingValue;
        int cash;
        int sideIncome;
        bool paid;
        bool savingsBadge;
    };
    const Case cases[] = {
        {"before 09:00", kStipendMinute - 5, false, -1, 1500, 0, false, false},
        {"a restored game after 09:00", kStipendMinute + 600, false, -1, 1500, 0, true, true},
        {"a demo", kStipendMinute, true, -1, 1500, 0, false, false},
        {"after an early ending", kStipendMinute, false, -2, 1500, 0, false, false},
        {"with the help offer open", kStipendMinute, false, 1, 1500, 0, true, true},
        {"with side income", kStipendMinute, false, -1, 1500, 1, true, false},
        {"with less than 300", kStipendMinute, false, -1, 299, 0, true, false},
        {"with exactly 300", kStipendMinute, false, -1, 300, 0, true, true},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.minute = c.minute;
        game.demo = c.demo;
        game.ending = c.endingValue;
        game.cash = c.cash;
        game.sideIncome = c.sideIncome;
        payStipend();
        EXPECT_EQ(game.stipendCount, c.paid ? 1 : 0) << c.name;
        EXPECT_EQ(game.cash, c.cash + (c.paid ? 2360 : 0)) << c.name;
        EXPECT_EQ(hasBadge(17), c.savingsBadge) << c.name;
    }
}

// The offer covers 14 Dec from 00:00 up to, but not including, 09:00. Checking earns badge 16 and
// moves neither clock nor money; once stipendCount is 1 the offer is gone, even at 08:00.
TEST_F(Calendar, CheckingTheScholarshipEarly) {
    const std::pair<int, bool> cases[] = {
        {at(14, 8, 55), true}, {at(14, 0), true}, {at(13, 23, 55), false}, {kStipendMinute, false},
    };
    for (const auto& [minute, offered] : cases) {
        game.minute = minute;
        EXPECT_EQ(stipendCheckOffered(), offered) << formatDate(minute);
    }
    game.minute = at(14, 8);
    checkStipendArrival();
    EXPECT_TRUE(hasBadge(16));
    EXPECT_EQ(game.minute, at(14, 8));
    EXPECT_EQ(game.cash, 1500);
    game.stipendCount = 1;
    EXPECT_FALSE(stipendCheckOffered());
}

// Both kinds of day have to make the 12:00 start, and 11:15 plus 45 minutes of travel is exactly
// that. classTravel() also answers on days without a class, such as 45 on Wednesday 2 Dec, so it
// cannot tell whether one is held.
TEST_F(Calendar, ClassesOnTuesdaysAndThursdaysUntilTheTenth) {
    struct Case {
        int minute;
        bool today;
        int travel;
        int topic;
    };
    const Case cases[] = {
        {at(1, 8), true, 0, 4},         // online Tuesday
        {at(1, 12), true, 0, 4},        // online until 12:00 itself
        {at(1, 12, 5), false, 0, 4},
        {at(3, 11, 15), true, 45, 4},   // Thursday at the university: leave by 11:15
        {at(3, 11, 16), false, 45, 4},
        {at(3, 11, 20), false, 45, 4},
        {at(2, 8), false, 45, 4},       // Wednesday
        {at(8, 10), true, 0, 5},
        {at(10, 8), true, 45, 5},
        {at(15, 8), false, 0, 0},       // from 13 Dec on no more classes
        {at(17, 8), false, 45, 0},
    };
    for (const Case& c : cases) {
        game.minute = c.minute;
        EXPECT_EQ(classToday(), c.today) << formatDate(c.minute);
        EXPECT_EQ(classTravel(), c.travel) << formatDate(c.minute);
        if (c.today) {
            EXPECT_EQ(classTopic(), c.topic) << formatDate(c.minute);
        }
    }
}

// The class ends at 13:30 whether the student starts at 08:00 or 11:00, since coming early only
// means waiting; Thursday adds 45 minutes home, giving 14:15. Its energy loss of 18 is 4 + 10 + 4.
// Online, notes buy 5 more knowledge for 5 more energy. A negative loss is a gain: sleeping gives
// back 15.
TEST_F(Calendar, AttendingTheClass) {
    struct Case {
        const char* name;
        int start;
        int choice;
        int endMinute;
        int knowledgeGain;
        int hobbyGain;
        double moodGain;
        double energyLoss;
    };
    const Case cases[] = {
        // Thursday: the way there and back cost 4 energy each; "Слушать" is the seminar.
        {"seminar", at(3, 8), 0, at(3, 14, 15), 25, 0, 0, 18},
        {"seminar with notes is still the seminar", at(3, 8), 1, at(3, 14, 15), 25, 0, 0, 18},
        {"online lecture", at(1, 8), 0, at(1, 13, 30), 20, 0, 0, 10},
        {"online lecture with notes", at(1, 11), 1, at(1, 13, 30), 25, 0, 0, 15},
        {"sleeping in class", at(1, 8), 2, at(1, 13, 30), 0, 0, 0, -15},
        {"the personal project in class", at(1, 8), 3, at(1, 13, 30), 0, 90, 10, 9},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.randomEvents = false;
        game.minute = c.start;
        game.energy = 50;
        game.mood = 50;
        const int topic = classTopic();
        attendClass(c.choice, c.start % 1440, topic, classTravel());
        EXPECT_EQ(game.minute, c.endMinute) << c.name;
        EXPECT_EQ(game.knowledge[topic], c.knowledgeGain) << c.name;
        EXPECT_EQ(game.hobbyMinutes, c.hobbyGain) << c.name;
        EXPECT_NEAR(game.mood - 50, c.moodGain, 1e-9) << c.name;
        EXPECT_NEAR(50 - game.energy, c.energyLoss, 1e-9) << c.name;
    }

    // The seminar counts on its own slot, the lecture on the lecture slot.
    newGame(41, false);
    game.minute = at(3, 8);
    attendClass(0, game.minute % 1440, 4, 45);
    EXPECT_EQ(game.studyReps[4][1], 1);
    EXPECT_EQ(game.studyReps[4][0], 0);
}

namespace {
// A generator state whose next two draws at 17:00 pick random event `index`.
uint32_t seedForEvent(int index) {
    for (uint32_t s = 1;; ++s) {
        game.seed = s;
        if (random(100) < 35 && random(12) == index) return s;
    }
}
}  // namespace

// eventDay holds the day index plus one, which leaves 0 to mean never. 5 Dec is day 34, stored as
// 35: a stored 30 is five days back and blocks the event, 29 is six days back and allows it. A
// blocked event leaves the stored day alone.
TEST_F(Calendar, RandomEventsAtFiveInTheEvening) {
    game.randomEvents = true;
    const int d = at(5, 0) / 1440;
    struct Case {
        const char* name;
        int eventDay;
        bool happens;
    };
    const Case cases[] = {
        {"never before", 0, true},
        {"five days ago", d + 1 - 5, false},
        {"six days ago", d + 1 - 6, true},
    };
    for (const Case& c : cases) {
        game.minute = at(5, 16, 55);
        game.mood = 50;
        game.eventDay[2] = c.eventDay;
        game.seed = seedForEvent(2);
        spendTime(5, 0, false);
        EXPECT_NEAR(game.mood, c.happens ? 60 : 50, 1e-9) << c.name;
        EXPECT_EQ(game.eventDay[2], c.happens ? d + 1 : c.eventDay) << c.name;
        if (c.happens) {
            EXPECT_EQ(newestLine(), "Собралось с первого раза. Подозрительно. Рассудок +10.");
        }
    }
}

// Draws are counted by replaying the generator from the starting seed, so a draw whose result is
// thrown away shows too. The seed passes the 35 in 100 chance in each case, yet on 20 Dec the
// second draw is not made and no line is posted.
TEST_F(Calendar, RandomEventDrawsOnlyWhenAllowed) {
    struct Case {
        const char* name;
        int minute;  // where the step ends
        bool randomEvents;
        int draws;
    };
    const Case cases[] = {
        {"an ordinary evening", at(5, 17), true, 2},
        {"no events: no draw", at(5, 17), false, 0},
        {"not at five", at(5, 17, 5), true, 0},
        {"the day before the deadline: one draw only", at(20, 17), true, 1},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.randomEvents = c.randomEvents;
        game.seed = seedForEvent(9);
        const uint32_t start = game.seed;
        game.minute = c.minute - 5;
        const int count = game.chatCount;
        spendTime(5, 0, false);
        uint32_t expected = start;
        // Unsigned 32-bit arithmetic wraps modulo 2^32, so the replayed state can be compared
        // exactly. The constants must match the step inside random().
        for (int i = 0; i < c.draws; ++i) expected = expected * 1664525u + 1013904223u;
        EXPECT_EQ(game.seed, expected) << c.name;
        EXPECT_EQ(game.chatCount - count, c.draws == 2 ? 1 : 0) << c.name;
    }
}

TEST_F(Calendar, TheTwelveEvents) {
    struct Case {
        int index;
        const char* post;
        double moodGain;
        int cashGain;
        int offlineFor;
        int endingValue;
    };
    const Case cases[] = {
        {0, "Банк   Перевод +1 000 ₽.", 0, 1000, 0, -1},
        {1, "Нужна помощь с компьютером. Предложение в разделе «Быт».", 0, 0, 0, 1},
        {2, "Собралось с первого раза. Подозрительно. Рассудок +10.", 10, 0, 0, -1},
        {3, "В общежитии пропал интернет на час.", 0, 0, 60, -1},
        {4, "150 сообщений. Один стикер. Информации о проекте +0.", 0, 0, 0, -1},
        {5, "Преподаватель печатает…   •   Преподаватель перестал печатать.", 0, 0, 0, -1},
        {6, "На клавиатуре спит кот. Это его рабочее место.", 5, 0, 0, -1},
        {7, "Студент 1   У меня уже три файла с названием «финальная лекция».", 0, 0, 0, -1},
        {8, "Студент 3   Не понимаю указатели. Кто может объяснить?", 0, 0, 0, -1},
        {9, "Открылась новая серия. Свободный вечер под угрозой.", 0, 0, 0, -1},
        {10, "Сосед зовёт поиграть. Отдых доступен в комнате.", 0, 0, 0, -1},
        {11, "Провайдер обновляет сеть. Интернет недоступен 40 минут.", 0, 0, 40, -1},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        game.mood = 50;
        const int count = game.chatCount;
        performRandomEvent(c.index);
        EXPECT_EQ(game.chatCount, count + 1) << c.index << ": one line, never split";
        EXPECT_EQ(newestLine(), c.post) << c.index;
        EXPECT_FALSE(game.notifyFlag) << c.index;
        EXPECT_NEAR(game.mood - 50, c.moodGain, 1e-9) << c.index;
        EXPECT_EQ(game.cash - 1500, c.cashGain) << c.index;
        EXPECT_EQ(game.sideIncome, c.cashGain > 0 ? 1 : 0) << c.index;
        // offlineUntil is an absolute minute, and 0 when the event cuts nothing: event 3 at 43680
        // gives 43740, event 11 gives 43720.
        EXPECT_EQ(game.offlineUntil, c.offlineFor ? 43680 + c.offlineFor : 0) << c.index;
        EXPECT_EQ(game.ending, c.endingValue) << c.index;
    }
}
