// Korvalis tests: the two submission forms, their points, refusals and the last-minute rule.

#include "course/forms.h"

#include "course/homework.h"
#include "course/project.h"
#include "course_fixture.h"
#include "sim/clock.h"
#include "sim/endings.h"

using namespace korvalis;

namespace {

using Forms = CourseTest;

// Puts a work straight at ZipReady, skipping reading, coding and packaging, so testRuns, partial
// and flawed keep whatever the case set. The cases share one pattern: reset the global game, shape
// a WorkRecord, set the clock, note chatCount, call submit(), then compare the record, the clock,
// the badges and the lines posted since. The clock must be set before submit(), because it decides
// whether a form is not yet pinned, open or closed.
void ready(int work) { game.works[work].stage = ZipReady; }

// Sending takes 5 minutes, and the arrival minute, not the start, is held against the deadline at
// 72720. A start at 72715 arrives at 72720 and counts; 72716 arrives at 72721 and is refused, yet
// its 5 minutes are still spent. Badge 8 needs an accepted arrival in the last minutes: 72719 and
// 72720 earn it, 72718 does not.
TEST_F(Forms, LastMinuteSubmissions) {
    struct Case {
        int start;
        bool accepted, raceBadge;
    };
    const Case cases[] = {
        {72713, true, false},  // arrives 72718: in time, not in the last minutes
        {72714, true, true},   // arrives 72719
        {72715, true, true},   // arrives exactly at the deadline
        {72716, false, false}, // would arrive 72721
    };
    for (const Case& c : cases) {
        // gtest runs SetUp once per test, not once per table row. Without this call the badge
        // earned by the second and third rows would still be there in the last one, which expects
        // none.
        SetUp();
        // An earlier accepted version that a corrected archive tries to replace.
        game.works[0].submittedAt = 71000;
        // Differs from the 4 points a complete archive earns, so the checks below can tell a
        // replaced score from a kept one.
        game.works[0].points = 2;
        game.works[0].testRuns = 3;
        ready(0);
        at(c.start);
        int count = game.chatCount;
        submit(0);
        EXPECT_EQ(game.minute, c.start + 5) << "start " << c.start;
        EXPECT_EQ(hasBadge(8), c.raceBadge) << "start " << c.start;
        if (c.accepted) {
            EXPECT_EQ(game.works[0].submittedAt, c.start + 5);
            EXPECT_EQ(game.works[0].points, 4);
            EXPECT_EQ(game.works[0].stage, Submitted);
            EXPECT_TRUE(postedSince(count, "Форма ДЗ   Готовые архивы приняты.")) << joinLines(linesSince(count));
        } else {
            EXPECT_EQ(game.works[0].submittedAt, 71000) << "the previous version stands";
            EXPECT_EQ(game.works[0].points, 2);
            EXPECT_EQ(game.works[0].stage, ZipReady);
            EXPECT_TRUE(postedSince(count, "Поздно. Предыдущая отправка сохранена.")) << joinLines(linesSince(count));
        }
    }
}

// A refusal before sending costs no time, unlike the late arrival above. Starting exactly at
// kDeadline is refused, although an archive that arrives in that minute is accepted. The rows at
// specAt + 14 and specAt + 29 sit late in each form's wait, while 20 and 40 are past it, so there
// the missing archive is what refuses.
TEST_F(Forms, RefusalsPostOneLineAndChangeNothing) {
    struct Case {
        const char* name;
        int work, minute;  // minute relative to specAt, or absolute when >= 72720
        bool anyReady, offline;
        const char* line;  // nullptr: the offline notice
        int badge;         // -1 none
    };
    const Case cases[] = {
        {"homework form not yet pinned", 0, 14, true, false, "Форма пока недоступна. А куда сдавать?", -1},
        {"project form not yet pinned", 5, 29, true, false, "Форма пока недоступна. А куда сдавать?", 22},
        {"project form before anything", 5, -300, true, false, "Форма пока недоступна. А куда сдавать?", 22},
        {"forms closed", 0, kDeadline, true, false, "Приём завершён.", 3},
        {"project form closed", 5, kDeadline + 600, true, false, "Приём завершён.", 3},
        {"no ready homework", 0, 20, false, false, "Нет готовых архивов.", -1},
        {"no ready project", 5, 40, false, false, "Нет готовых архивов.", -1},
        {"offline", 0, 20, true, true, nullptr, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.anyReady) ready(c.work);
        // One column holds two kinds of minute: 14 becomes specAt + 14, while kDeadline + 600 is
        // used as it stands. This works only while the offsets stay below kDeadline.
        int start = at(c.minute >= kDeadline ? c.minute : game.specAt + c.minute);
        if (c.offline) game.offlineUntil = start + 40;
        WorkRecord before = game.works[c.work];
        int count = game.chatCount;
        submit(c.work);
        std::string expected = c.line ? c.line : "Связь восстановится " + formatDate(start + 40);
        // Comparing the whole list, instead of searching it, also proves that no second line was
        // posted.
        EXPECT_EQ(linesSince(count), std::vector<std::string>{expected}) << c.name;
        EXPECT_EQ(game.minute, start) << c.name;
        EXPECT_EQ(game.works[c.work].stage, before.stage) << c.name;
        EXPECT_EQ(game.works[c.work].submittedAt, before.submittedAt) << c.name;
        if (c.badge >= 0) {
            EXPECT_TRUE(hasBadge(c.badge)) << c.name;
        }
        // Badge 22 belongs to asking for the project form too early. The homework form asked too
        // early posts the same line but must not give it.
        EXPECT_FALSE(hasBadge(22) && c.badge != 22) << c.name;
    }
}

// A complete homework earns 4 whatever its tests. A partial one earns 2, or 3 once all three tests
// are collected, so two tests pay no more than none. The project is all or nothing: 10, or 0 when
// flawed.
TEST_F(Forms, PointsOfAnAcceptedSubmission) {
    struct Case {
        const char* name;
        int work;
        bool partial;
        int testRuns;
        bool flawed;
        int points;
    };
    const Case cases[] = {
        {"complete homework", 1, false, 3, false, 4},
        {"incomplete after three tests", 1, true, 3, false, 3},
        {"incomplete after two tests", 1, true, 2, false, 2},
        {"incomplete without tests", 1, true, 0, false, 2},
        {"clean project", 5, false, 0, false, 10},
        {"flawed project", 5, false, 0, true, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        game.theme = 0;
        WorkRecord& w = game.works[c.work];
        w.partial = c.partial;
        w.testRuns = c.testRuns;
        w.flawed = c.flawed;
        ready(c.work);
        // Both forms take archives at this minute, so one start time serves the homework and the
        // project rows.
        at(game.projectFormAt);
        int count = game.chatCount;
        submit(c.work);
        EXPECT_EQ(w.points, c.points) << c.name;
        EXPECT_EQ(w.submittedAt, game.projectFormAt + 5) << c.name;
        const char* receipt = c.work == 5 ? "Форма проекта   Архив принят." : "Форма ДЗ   Готовые архивы приняты.";
        EXPECT_TRUE(postedSince(count, receipt)) << c.name << ": " << joinLines(linesSince(count));
    }
}

// The index given to submit() picks the form, not a single archive: work 0 is already submitted,
// yet works 2 and 4 go out together and share one arrival minute.
TEST_F(Forms, OneHomeworkSubmissionTakesEveryReadyArchive) {
    game.works[0].stage = Submitted;
    game.works[0].submittedAt = 70000;
    game.works[0].points = 3;
    ready(2);
    ready(4);
    game.works[3].stage = Packaging;
    int now = at(game.specAt + 15);  // the project form still refuses here
    submit(0);
    EXPECT_EQ(game.works[0].submittedAt, 70000);
    EXPECT_EQ(game.works[0].points, 3);
    EXPECT_EQ(game.works[2].submittedAt, now + 5);
    EXPECT_EQ(game.works[4].submittedAt, now + 5);
    EXPECT_EQ(game.works[3].submittedAt, -1);
    // Work 0 keeps its 3 and works 2 and 4 earn 4 each: 3 + 4 + 4 = 11. Work 3 is still being
    // packaged and adds nothing.
    EXPECT_EQ(homeworkPoints(), 11);

    ready(5);
    submit(5);
    EXPECT_TRUE(hasBadge(22));
    EXPECT_EQ(game.works[5].stage, ZipReady);
}

// Four complete works make 16 points and no badge; the fifth brings 5 × 4 = 20 and the badge, even
// though it arrives in a separate submission.
TEST_F(Forms, FiveCompleteAssignmentsMarkTheRuleOfFive) {
    at(game.specAt + 20);
    for (int i = 0; i < 4; ++i) ready(i);
    submit(0);
    EXPECT_FALSE(hasBadge(1));
    ready(4);
    advanceWork(4);  // a ready archive's stage action is the submission
    EXPECT_EQ(game.works[4].stage, Submitted);
    EXPECT_EQ(homeworkPoints(), 20);
    EXPECT_TRUE(hasBadge(1));
}

// The project whose check was skipped can be packaged with a missing file: it is accepted all the same,
// earns nothing, and ends the module as "На моей машине работает" whatever else was earned.
TEST_F(Forms, FlawedProjectWorksOnlyOnMyMachine) {
    applyTheme(kRecursionTheme);
    game.works[5].stage = Check;
    skipProjectCheck();
    // Packaging draws from a range of five, and 0 is the draw that flaws the archive. Seeding
    // right before advanceWork() keeps any earlier step from using up that draw.
    game.seed = seedGiving(5, 0);
    advanceWork(5);
    ASSERT_TRUE(game.works[5].flawed);
    EXPECT_EQ(game.works[5].stage, ZipReady);

    at(game.projectFormAt);
    int count = game.chatCount;
    submit(5);
    EXPECT_TRUE(postedSince(count, "Форма проекта   Архив принят."));
    EXPECT_EQ(game.works[5].points, 0);
    for (int i = 0; i < 5; ++i) game.works[i].points = 4;
    game.examStep = kExamOver;
    game.examCorrect = 3;
    // Full homework marks and three right answers lift the total to 70 with the project at 0, so
    // the ending is checked against a score that is not low.
    EXPECT_EQ(score(), 70);
    EXPECT_STREQ(endingTitle(), "На моей машине работает");
    recordEnding();
    EXPECT_TRUE(hasBadge(34));
    EXPECT_FALSE(hasBadge(37));
}

TEST_F(Forms, PackagingFlawsOnlyAnUncheckedProject) {
    struct Case {
        const char* name;
        bool checked;
        int draw;
        bool flawed;
    };
    const Case cases[] = {
        {"skipped, draw 0", false, 0, true},
        {"skipped, draw 1", false, 1, false},
        {"skipped, draw 4", false, 4, false},
        {"checked, draw 0", true, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        applyTheme(0);
        game.works[5].stage = Check;
        game.seed = seedGiving(5, c.draw);
        if (c.checked)
            advanceWork(5);  // the clean-folder check draws nothing
        else
            skipProjectCheck();
        // Seeds again so that packaging meets the chosen draw whatever the step before it did to
        // the generator. In the checked row the draw is 0, the flawing one, so only the passed
        // check can explain a sound archive.
        game.seed = seedGiving(5, c.draw);
        advanceWork(5);
        EXPECT_EQ(game.works[5].flawed, c.flawed) << c.name;
        EXPECT_EQ(game.works[5].stage, ZipReady) << c.name;
    }

    // Homework packaging never flaws and never draws.
    SetUp();
    // Same seed that flaws an unchecked project, so an unflawed result and an unchanged seed
    // together show that homework skips the draw.
    game.works[0].stage = Packaging;
    game.seed = seedGiving(5, 0);
    uint32_t seed = game.seed;
    advanceWork(0);
    EXPECT_FALSE(game.works[0].flawed);
    EXPECT_EQ(game.seed, seed);
}

// The states have an order: a closed form wins over everything, then the lack of ready archives,
// then the wait for the link, which ends at specAt + 15. The label counts accepted works when
// nothing is ready, and ready ones otherwise, so the last row says 2 and not 1. The row still acts
// while waiting or closed, states in which submit() answers with a refusal line.
TEST_F(Forms, HomeworkFormRow) {
    struct Case {
        const char* name;
        int minute;  // relative to specAt, or absolute when >= 72720
        int ready, accepted;
        const char* label;
        const char* subtitle;
        bool acts;
    };
    const Case cases[] = {
        {"closed", kDeadline, 1, 2, "Приём закрыт", "Открыть форму • принято работ 2 / 5", true},
        {"nothing new", 20, 0, 3, "Форма ДЗ   •   принято 3 / 5", "Нет новых ZIP для отправки", false},
        {"all accepted", 20, 0, 5, "Форма ДЗ   •   принято 5 / 5", "Все домашки приняты", false},
        {"waiting for the link", 14, 2, 0, "Форма ДЗ   •   готово 2 / 5", "Ожидание ссылки", true},
        {"open", 15, 2, 1, "Форма ДЗ   •   готово 2 / 5", "Отправить готовые ZIP   /   5 мин", true},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < c.accepted; ++i) {
            game.works[i].stage = Submitted;
            game.works[i].submittedAt = 70000;
        }
        // Ready works start after the accepted ones so that no work is counted twice; accepted
        // plus ready must stay within the five homework slots.
        for (int i = c.accepted; i < c.accepted + c.ready; ++i) ready(i);
        at(c.minute >= kDeadline ? c.minute : game.specAt + c.minute);
        FormRow row = homeworkFormRow();
        EXPECT_EQ(row.label, c.label) << c.name;
        EXPECT_EQ(row.subtitle, c.subtitle) << c.name;
        EXPECT_EQ(row.acts, c.acts) << c.name;
    }
}

}  // namespace
