// Korvalis tests: the homework pipeline (stages, builds, coding, test picks, quick debugging, side rows).

#include "course/homework.h"

#include <cmath>

#include "course/exam.h"
#include "course/forms.h"
#include "course_fixture.h"
#include "pages/interface.h"
#include "sim/clock.h"
#include "sim/endings.h"

using namespace korvalis;

namespace {

using HomeworkPipeline = CourseTest;

// The percentage is progress over the need of the work: 120 of 240 gives 50%, and 60 of 180 gives
// 33%. The project's need depends on its theme, with -1 standing for none chosen. The rows run
// without a reset because each one overwrites every field it sets up. The deadline is read from
// the clock: 71280 until specAt + 4, and from specAt + 5 on 72720, a day (1440 minutes) later.
TEST_F(HomeworkPipeline, StatusLineAndDeadline) {
    struct Case {
        int work, stage, theme;
        double progress;
        int submittedAt;
        const char* expected;
    };
    const Case cases[] = {
        {0, 0, -1, 0, -1, "Прочитать условие   •   0%"},
        {0, 1, -1, 120, -1, "Разработка   •   50%"},
        {3, 1, -1, 539, -1, "Разработка   •   99%"},  // the percentage is truncated
        {0, 7, -1, 240, 72720, "Отправлено   •   100%   •   21 дек  12:00"},
        {5, 0, -1, 30, -1, "Прочитать условие   •   50%"},  // no theme yet: a need of 60
        {5, 1, 0, 60, -1, "Разработка   •   33%"},         // "Калькулятор": 60 of 180
    };
    for (const Case& c : cases) {
        game.theme = c.theme;
        WorkRecord& w = game.works[c.work];
        w.stage = c.stage;
        w.progress = c.progress;
        w.submittedAt = c.submittedAt;
        EXPECT_EQ(workStatus(c.work), c.expected) << "work " << c.work << " stage " << c.stage;
    }

    struct DeadlineCase {
        int minute, expected;
    };
    const DeadlineCase deadlines[] = {
        {44100, 71280}, {game.specAt + 4, 71280}, {game.specAt + 5, 72720}, {72000, 72720}};
    for (const DeadlineCase& c : deadlines) {
        at(c.minute);
        EXPECT_EQ(deadline(), c.expected) << "at " << formatDate(c.minute);
    }
}

// Every stage's default action: how long it takes and where it leaves the work.
TEST_F(HomeworkPipeline, EachStageTakesItsTimeAndMovesOn) {
    // Stages are raw numbers here, from 0 for reading the statement to 7 for submitted. Stages 1
    // and 6 have no row, since writeCode() and submit() carry those and are tested on their own.
    // Build appears only as broken or already fixed, because a plain build would depend on a
    // random draw. The project goes from 3 straight to 5, skipping the tests, and its check leaves
    // buildFixed set.
    struct Case {
        const char* name;
        int work, stage, testRuns;
        bool brokenBuild, buildFixed;
        int minutes, stageAfter, testRunsAfter;
        bool brokenAfter, fixedAfter;
    };
    const Case cases[] = {
        {"read statement", 0, 0, 0, false, false, 30, 1, 0, false, false},
        {"debugging", 1, 2, 0, true, false, 30, 2, 0, false, true},
        {"fixed build", 1, 2, 0, false, true, 5, 3, 0, false, false},
        {"project fixed build", 5, 2, 0, false, true, 15, 3, 0, false, false},
        {"open tests", 2, 3, 0, false, false, 5, 4, 0, false, false},
        {"project clean-folder check", 5, 3, 0, false, false, 15, 5, 0, false, true},
        {"one test", 3, 4, 1, false, false, 10, 4, 2, false, false},
        {"answer file", 3, 4, 3, false, false, 15, 5, 3, false, false},
        {"packaging", 4, 5, 3, false, false, 5, 6, 3, false, false},
        {"submitted stays", 0, 7, 3, false, false, 0, 7, 3, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        game.theme = 0;
        WorkRecord& w = game.works[c.work];
        w.stage = c.stage;
        w.testRuns = c.testRuns;
        w.brokenBuild = c.brokenBuild;
        w.buildFixed = c.buildFixed;
        int start = game.minute;
        advanceWork(c.work);
        EXPECT_EQ(game.minute - start, c.minutes) << c.name;
        EXPECT_EQ(w.stage, c.stageAfter) << c.name;
        EXPECT_EQ(w.testRuns, c.testRunsAfter) << c.name;
        EXPECT_EQ(w.brokenBuild, c.brokenAfter) << c.name;
        EXPECT_EQ(w.buildFixed, c.fixedAfter) << c.name;
    }
}

// Hunger blocks advanceWork() and writeCode() before any time passes, each with its own line.
// Submitting does not look at it, so even full = 0 lets an archive arrive 5 minutes after specAt +
// 20.
TEST_F(HomeworkPipeline, HungerStopsStageActionsButNotSubmission) {
    game.full = 4;
    game.works[0].stage = 0;
    int start = game.minute, count = game.chatCount;
    advanceWork(0);
    EXPECT_EQ(game.minute, start);
    EXPECT_EQ(game.works[0].stage, 0);
    EXPECT_EQ(linesSince(count), std::vector<std::string>{"Слишком голодно для работы. Сначала поешьте."});

    writeCode(0, 60);
    EXPECT_EQ(game.minute, start);
    EXPECT_EQ(game.works[0].progress, 0);
    // The refusal is the newest line, and chatCount keeps growing past the ring's size, so the
    // last slot is (chatCount - 1) modulo kChatRing.
    EXPECT_EQ(game.chat[(game.chatCount - 1) % kChatRing].text,
              std::string("Вы слишком голодны, чтобы писать код. Сначала поешьте."));

    game.full = 0;
    at(game.specAt + 20);
    game.works[0].stage = ZipReady;
    submit(0);
    EXPECT_EQ(game.works[0].submittedAt, game.specAt + 25);
}

// The build fails when the draw is below 30: 29 fails, 30 succeeds; a fix makes the next build safe.
TEST_F(HomeworkPipeline, BuildFailsThreeInTenUntilFixed) {
    game.works[0].stage = Build;
    game.seed = seedGiving(100, 29);
    int count = game.chatCount;
    advanceWork(0);
    EXPECT_TRUE(game.works[0].brokenBuild);
    EXPECT_EQ(game.works[0].stage, Build);
    EXPECT_FALSE(hasBadge(0));
    EXPECT_TRUE(postedSince(count, "Сборка   Пропущена точка с запятой. Доступна отладка.")) << joinLines(linesSince(count));

    // The same call repairs instead of building while brokenBuild is set, and the work stays at
    // Build until it is called once more.
    advanceWork(0);  // debugging
    EXPECT_FALSE(game.works[0].brokenBuild);
    EXPECT_TRUE(game.works[0].buildFixed);

    game.seed = seedGiving(100, 0);  // would fail, but a fixed build makes no draw
    uint32_t seedBefore = game.seed;
    advanceWork(0);
    EXPECT_EQ(game.works[0].stage, Check);
    // An unchanged seed proves that the build was not drawn at all, which a lucky success could
    // not show.
    EXPECT_EQ(game.seed, seedBefore);
    EXPECT_TRUE(hasBadge(0));
    EXPECT_FALSE(game.works[0].buildFixed) << "a later corrected version must be able to fail again";

    game.works[1].stage = Build;
    game.seed = seedGiving(100, 30);
    advanceWork(1);
    EXPECT_EQ(game.works[1].stage, Check);
    EXPECT_FALSE(game.works[1].brokenBuild);

    // Over many generator states roughly three builds in ten fail.
    int failures = 0;
    // Multiplying by a large odd constant spreads neighbouring values of s over the whole 32-bit
    // range, so the draws do not follow each other closely. The seeds are fixed, so the outcome is
    // the same on each run.
    for (uint32_t s = 1; s <= 2000; ++s) {
        // Each round needs a fresh record at Build, since a failed one would make the next call
        // debug instead. The clock and fullness are put back as well, so that neither the passing
        // of time nor hunger can stop a later build.
        game.works[2] = WorkRecord{0, Build, 0, -1, 0, false, false, false, false, 0};
        game.minute = 44100;
        game.full = 80;
        game.seed = s * 2654435761u;
        advanceWork(2);
        failures += game.works[2].brokenBuild;
    }
    // The tolerance accepts between 520 and 680 failures out of 2000.
    EXPECT_NEAR(failures / 2000.0, 0.30, 0.04);
}

// With no knowledge an hour yields 45, or 0.75 a minute; knowledge 50 raises that to 1 a minute.
// Low energy multiplies the yield by 0.75 (33.75) and low mood by 0.8 (36). Hunger leaves the
// yield alone but raises the energy cost from 8 to 12. The tired row falls from 30 to 22 energy
// during the hour and keeps the same factor throughout.
TEST_F(HomeworkPipeline, CodingProgressFollowsKnowledgeEnergyAndMood) {
    struct Case {
        const char* name;
        int knowledge;  // both topics of assignment 0
        double energy, mood, full;
        double expectedProgress, expectedEnergyUsed;
    };
    const Case cases[] = {
        {"no knowledge", 0, 100, 100, 80, 45, 8},
        {"knowledge 50", 50, 100, 100, 80, 60, 8},
        {"tired", 0, 30, 100, 80, 45 * 0.75, 8},
        {"low sanity", 0, 100, 20, 80, 45 * 0.8, 8},
        {"hungry costs more energy", 0, 100, 100, 15, 45, 12},
    };
    for (const Case& c : cases) {
        SetUp();
        game.knowledge[0] = game.knowledge[1] = c.knowledge;
        game.energy = c.energy;
        game.mood = c.mood;
        game.full = c.full;
        game.works[0].stage = Development;
        int start = game.minute;
        writeCode(0, 60);
        EXPECT_EQ(game.minute - start, 60) << c.name;
        EXPECT_NEAR(game.works[0].progress, c.expectedProgress, 1e-9) << c.name;
        EXPECT_NEAR(c.energy - game.energy, c.expectedEnergyUsed, 1e-6) << c.name;
    }
}

// The clock must still move when there is no energy, but only by 5 of the 60 minutes asked for,
// and the work gains nothing.
TEST_F(HomeworkPipeline, ExhaustedCodingPassesFiveMinutesWithoutProgress) {
    game.energy = 0;
    game.works[0].stage = Development;
    int start = game.minute;
    writeCode(0, 60);
    EXPECT_EQ(game.minute - start, 5);
    EXPECT_EQ(game.works[0].progress, 0);
}

// Four points are missing from 240. At 0.75 a minute, 5 minutes reach only 239.75 and 10 would
// reach 243.5, so coding ends after 10 of the 120 minutes and the progress is capped at the need.
TEST_F(HomeworkPipeline, DevelopmentCompletesAtTheNeed) {
    game.works[0].stage = Development;
    game.works[0].progress = 236;
    int start = game.minute;
    writeCode(0, 120);
    EXPECT_EQ(game.minute - start, 10) << "coding stops once the need is met";
    EXPECT_EQ(game.works[0].progress, 240);
    EXPECT_EQ(game.works[0].stage, Build);

    game.theme = 6;
    game.works[5].stage = Development;
    // Starts one point short of this theme's need of 6000, so that a single session finishes it.
    game.works[5].progress = 5999;
    writeCode(5, 60);
    EXPECT_EQ(game.works[5].progress, 6000);
    EXPECT_TRUE(hasBadge(33));
}

// Badge 7 needs three different homework works, not three sessions. The streak is cleared by
// homework and must survive project coding, which is why it is set to 2 again before the second
// half.
TEST_F(HomeworkPipeline, CodingBadgesAndCounters) {
    game.askStreak = 2;
    for (int i = 0; i < 2; ++i) {
        game.works[i].stage = Development;
        writeCode(i, 5);
    }
    EXPECT_FALSE(hasBadge(7));
    EXPECT_EQ(game.askStreak, 0) << "homework coding breaks the question streak";
    game.works[2].stage = Development;
    writeCode(2, 5);
    EXPECT_TRUE(hasBadge(7));
    // One bit per homework coded: works 0, 1 and 2 give 1 + 2 + 4 = 7.
    EXPECT_EQ(game.assistantKinds, 7);

    EXPECT_FALSE(hasBadge(24));
    // Two of the day's bits are set by hand; the next coding session then completes what badge 24
    // asks for.
    game.dayMask |= 1 | 4;
    writeCode(2, 5);
    EXPECT_TRUE(hasBadge(24));

    game.theme = 1;
    game.askStreak = 2;
    at(game.specAt - 100);
    game.works[5].stage = Development;
    writeCode(5, 5);
    EXPECT_TRUE(hasBadge(4)) << "coding the project before the requirements";
    EXPECT_EQ(game.askStreak, 2) << "only homework coding breaks the question streak";
}

TEST_F(HomeworkPipeline, ProjectCodedAfterRequirementsIsNotUndefinedBehaviour) {
    game.theme = 1;
    at(game.specAt + 20);
    game.works[5].stage = Development;
    writeCode(5, 5);
    EXPECT_FALSE(hasBadge(4));
}

// The right option moves on with each collected test, (work + testRuns) % 3, so for work 1 it is
// 1, then 2, then 0. A wrong pick costs the same 10 minutes plus 3 mood and leaves testRuns alone,
// so the same option stays right for the next try.
TEST_F(HomeworkPipeline, TestPicks) {
    game.works[1].stage = TestsAndAnswer;
    std::string prompts;
    for (int collected = 0; collected < 3; ++collected) {
        int correct = correctTest(1);
        EXPECT_EQ(correct, (1 + collected) % 3);
        prompts += kTestChoices[1][correct].risk;
        int start = game.minute, count = game.chatCount;
        double mood = game.mood;
        int wrong = (correct + 1) % 3;
        chooseTest(1, wrong, correct);
        EXPECT_EQ(game.minute - start, 10);
        EXPECT_DOUBLE_EQ(mood - game.mood, 3);
        EXPECT_EQ(game.works[1].testRuns, collected) << "a wrong test collects nothing";
        EXPECT_TRUE(postedSince(count, "Этот тест полезен, но сначала проверь риск из условия."));

        start = game.minute;
        count = game.chatCount;
        chooseTest(1, correct, correct);
        EXPECT_EQ(game.minute - start, 10);
        EXPECT_EQ(game.works[1].testRuns, collected + 1);
        EXPECT_TRUE(postedSince(count, "Тест принят. Найден важный граничный случай."));
    }
    // The three prompts differ: "В рейтинге…", "Результаты…", "У двух…".
    EXPECT_EQ(prompts, std::string(kTestChoices[1][1].risk) + kTestChoices[1][2].risk + kTestChoices[1][0].risk);

    // With three tests collected the rule gives (1 + 3) % 3 = 1 again, a valid option, so it is
    // the full count that refuses the pick and not a wrong answer.
    int start = game.minute;
    chooseTest(1, correctTest(1), correctTest(1));
    EXPECT_EQ(game.minute, start) << "no pick once three tests are collected";
    EXPECT_EQ(game.works[1].testRuns, 3);
}

// A topic's questions lie in two blocks. Draws 0 to 2 give work × 3 + draw, and draws 3 and 4 give
// 18 + work × 2 + (draw - 3). So work 2 with draw 1 opens 7, work 2 with draw 3 opens 22, and work
// 4 with draw 4 opens 27.
TEST_F(HomeworkPipeline, QuickDebuggingChoosesTheQuestionOfTheWork) {
    struct Case {
        int work, draw, question;
    };
    const Case cases[] = {{0, 0, 0}, {0, 2, 2}, {0, 3, 18}, {0, 4, 19}, {2, 1, 7}, {2, 3, 22}, {4, 4, 27}, {4, 2, 14}};
    for (const Case& c : cases) {
        // Clears the list of visited pages, which must hold exactly one entry after each call.
        installRecordingHooks();
        game.seed = seedGiving(topicQuestionCount(c.work, true), c.draw);  // any of the topic's questions
        quickDebug(c.work);
        EXPECT_EQ(recorded.taskIndex, c.work);
        EXPECT_EQ(recorded.practiceQuestion, c.question) << "work " << c.work << " draw " << c.draw;
        EXPECT_EQ(ui.exam.practiceQuestion, c.question);
        EXPECT_EQ(recorded.visited, std::vector<Page>{Page::Practice});
    }
}

// None of these actions moves the clock. Skipping the check leaves buildFixed false, the state in
// which packaging may flaw the project, and packing early sets partial, which lowers the points
// later.
TEST_F(HomeworkPipeline, RowActionsWithoutTime) {
    int start = game.minute;
    game.works[5].stage = Check;
    skipProjectCheck();
    EXPECT_EQ(game.works[5].stage, Packaging);
    EXPECT_FALSE(game.works[5].buildFixed);

    game.works[0].stage = TestsAndAnswer;
    game.works[0].testRuns = 2;
    packIncomplete(0);
    EXPECT_TRUE(game.works[0].partial);
    EXPECT_EQ(game.works[0].stage, Packaging);

    WorkRecord& w = game.works[1];
    w.stage = Submitted;
    w.submittedAt = 70000;
    w.points = 4;
    w.partial = true;
    w.buildFixed = true;
    // Going back to Check clears the flags of the old attempt but keeps its arrival minute and
    // points, so a correction that comes too late cannot cost the student what was already
    // accepted.
    makeCorrections(1);
    EXPECT_EQ(w.stage, Check);
    EXPECT_FALSE(w.partial);
    EXPECT_FALSE(w.buildFixed);
    EXPECT_EQ(w.submittedAt, 70000) << "the accepted version stays until a new one is accepted";
    EXPECT_EQ(w.points, 4);
    EXPECT_EQ(game.minute, start);

    game.works[2].stage = Submitted;
    at(kDeadline);
    makeCorrections(2);
    EXPECT_EQ(game.works[2].stage, Submitted) << "no corrections after the forms close";
}

// Renaming files works at archiveAt and 5 minutes later, but not 5 minutes before or 10 after;
// outside that window it costs no time and gives no badge.
TEST_F(HomeworkPipeline, HomeworkPageSideActions) {
    struct Case {
        int offset;  // minutes after archiveAt
        bool fixes;
    };
    for (Case c : {Case{0, true}, Case{5, true}, Case{10, false}, Case{-5, false}}) {
        SetUp();
        int start = at(game.archiveAt + c.offset);
        fixFileNames();
        EXPECT_EQ(game.minute - start, c.fixes ? 10 : 0) << "offset " << c.offset;
        EXPECT_EQ(hasBadge(29), c.fixes) << "offset " << c.offset;
    }

    SetUp();
    int start = game.minute, count = game.chatCount;
    investigatePersonalCode();
    EXPECT_EQ(game.minute - start, 120);
    EXPECT_EQ(game.knowledge[0], 2);
    EXPECT_TRUE(hasBadge(25));
    EXPECT_TRUE(postedSince(count, "Назначение кода по-прежнему неизвестно."));
}

// Badge 36 depends on whether a build has ever succeeded, not on whether one was tried. A draw of
// 10 is below 30 and fails, so the badge is still given after it.
TEST_F(HomeworkPipeline, ReadmeBeforeTheFirstSuccessfulBuild) {
    int start = game.minute, count = game.chatCount;
    readCourseReadme();
    EXPECT_EQ(game.minute, start);
    EXPECT_TRUE(hasBadge(36));
    EXPECT_EQ(linesSince(count), std::vector<std::string>{"README   Если программа компилируется, это уже хороший знак."});

    SetUp();
    game.works[0].stage = Build;
    game.seed = seedGiving(100, 10);  // the first build fails: still no successful build
    advanceWork(0);
    readCourseReadme();
    EXPECT_TRUE(hasBadge(36));

    SetUp();
    game.works[0].stage = Build;
    // A build marked as fixed makes no draw, so it surely succeeds and badge 0 is in place before
    // the text is read.
    game.works[0].buildFixed = true;
    advanceWork(0);
    ASSERT_TRUE(hasBadge(0));
    readCourseReadme();
    EXPECT_FALSE(hasBadge(36)) << "read after a successful build";
}

}  // namespace
