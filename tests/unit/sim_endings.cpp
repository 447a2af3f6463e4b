// Korvalis tests: the course grade, the choice of ending and what the end of the module records.
#include "sim/endings.h"

#include <string>

#include "sim_fixture.h"

using namespace korvalis;

using Endings = FreshGame;

namespace {
// Homework points per assignment, project points and correct exam answers, as the forms and exam leave them.
void setResult(std::initializer_list<int> homework, int project, int examCorrect) {
    // A list shorter than five leaves the remaining works as they were, and zero points leave
    // submittedAt alone. A case that wants its own submittedAt for a work with points has to write
    // it after this call, or the stamp of 70000 replaces it.
    int i = 0;
    for (int p : homework) {
        game.works[i].points = p;
        if (p > 0) game.works[i].submittedAt = 70000;
        ++i;
    }
    game.works[kProjectWork].points = project;
    if (project > 0) game.works[kProjectWork].submittedAt = 70000;
    game.examCorrect = examCorrect;
    game.examStep = kExamOver;
}
}  // namespace

TEST_F(Endings, ScoreAndItsText) {
    struct Case {
        std::initializer_list<int> homework;
        int project;
        int exam;
        int score;
        const char* text;
        const char* details;
    };
    // The rows fit weights of 40, 30 and 30. Homework is shown as half its raw points, so 7 points
    // read 3,5 and give 14; two correct answers add 24, which makes 38. One more homework point is
    // worth 2 and lifts the next row to exactly 40. In the last row 6 + 30 + 12 make 48.
    const Case cases[] = {
        {{4, 4, 4, 4, 4}, 10, 3, 100, "10,0", "ДЗ   10 / 10      Проект   10 / 10      Экзамен   3 верных"},
        {{0, 0, 0, 0, 0}, 0, 0, 0, "0,0", "ДЗ   0 / 10      Проект   0 / 10      Экзамен   0 верных"},
        {{2, 2, 2, 1, 0}, 0, 2, 38, "3,8", "ДЗ   3,5 / 10      Проект   0 / 10      Экзамен   2 верных"},
        {{2, 2, 2, 2, 0}, 0, 2, 40, "4,0", "ДЗ   4 / 10      Проект   0 / 10      Экзамен   2 верных"},
        {{3, 0, 0, 0, 0}, 10, 1, 48, "4,8", "ДЗ   1,5 / 10      Проект   10 / 10      Экзамен   1 верный"},
    };
    for (const Case& c : cases) {
        // Each row needs a new game because setResult does not clear a submittedAt left by an
        // earlier row.
        newGame(41, false);
        setResult(c.homework, c.project, c.exam);
        EXPECT_EQ(score(), c.score) << c.text;
        EXPECT_EQ(scoreText(), c.text);
        EXPECT_EQ(gradeDetails(), c.details);
    }
}

TEST_F(Endings, TheWeightsLabelChangesOnTheFifteenth) {
    // Project and exam must earn different shares here, or a change of their weights would not
    // show. Under 40 / 30 / 30 this result is 16 + 30 + 12 = 58, while 40 / 20 / 40 would give 52.
    setResult({4, 4, 0, 0, 0}, 10, 1);
    game.minute = kWeightsFinal - 5;
    EXPECT_EQ(weightsLabel(), "Предварительные веса   40 / 20 / 40");
    const int before = score();
    game.minute = kWeightsFinal;
    EXPECT_EQ(weightsLabel(), "Итоговые веса   40 / 30 / 30");
    EXPECT_EQ(score(), before) << "the points never follow the label";
}

TEST_F(Endings, TheFirstMatchingRowTellsTheEnding) {
    struct Case {
        const char* name;
        void (*arrange)();
        const char* title;
    };
    // Several rows satisfy more than one ending, so they pin the order of the checks as well as
    // the conditions. Moving a check can break a row whose own condition is untouched.
    const Case cases[] = {
        {"hunger", [] { game.ending = kHungerEnding; game.weeklyDone = 5; }, "Скорая помощь"},
        {"sanity", [] { game.ending = kSanityEnding; setResult({4, 4, 4, 4, 4}, 10, 3); }, "Игра окончена"},
        {"recursion beats the perfect score", [] { game.theme = 4; setResult({4, 4, 4, 4, 4}, 10, 3); },
         "Рекурсия"},
        {"recursion needs the pass mark", [] { game.theme = 4; setResult({0, 0, 0, 0, 0}, 10, 0); },
         "Повторное прохождение"},
        {"a flawed project beats everything but the early endings",
         [] {
             game.theme = 4;
             // This ending needs a project handed in for zero points. setResult stamps only works
             // with points, so the time is written by hand. The other marks still give 70, enough
             // for the recursion if that were checked first.
             setResult({4, 4, 4, 4, 4}, 0, 3);
             game.works[kProjectWork].submittedAt = 72000;
         },
         "На моей машине работает"},
        {"accepted in the last minutes",
         [] {
             setResult({4, 4, 4, 4, 4}, 10, 3);
             game.works[3].submittedAt = 72719;
         },
         "На тоненького"},
        {"72718 is not the last minutes",
         [] {
             setResult({4, 4, 4, 4, 4}, 10, 3);
             game.works[3].submittedAt = 72718;
         },
         "Отличник"},
        {"late but failed", [] { setResult({4, 0, 0, 0, 0}, 0, 0); game.works[0].submittedAt = 72720; },
         "Повторное прохождение"},
        {"savings", [] { setResult({4, 4, 4, 4, 0}, 10, 0); game.badges |= uint64_t{1} << 17; },
         "Финансовая независимость"},
        {"savings, but with side income",
         [] {
             // These marks come to 32 + 30 + 0 = 62, above the pass mark but short of perfect, so
             // only the side income decides between this row and the one before.
             setResult({4, 4, 4, 4, 0}, 10, 0);
             game.badges |= uint64_t{1} << 17;
             game.sideIncome = 1;
         },
         "Типичный студент"},
        {"typical", [] { setResult({2, 2, 2, 2, 0}, 0, 2); }, "Типичный студент"},
        {"weekly works", [] { setResult({2, 2, 2, 1, 0}, 0, 2); game.weeklyDone = 5; game.hobbyMinutes = 1800; },
         "Зато матан сдал"},
        {"hobby", [] { game.hobbyMinutes = 1800; game.specOpened = true; }, "Зато личный проект работает"},
        {"waiting", [] { game.specOpened = true; }, "Вечное ожидание"},
        {"waiting needs an untouched project", [] { game.specOpened = true; game.works[kProjectWork].progress = 5; },
         "Повторное прохождение"},
        {"nothing at all", [] {}, "Повторное прохождение"},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        c.arrange();
        EXPECT_STREQ(endingTitle(), c.title) << c.name;
        EXPECT_STREQ(ending().title, c.title) << c.name;
        EXPECT_NE(std::string(ending().text), "") << c.name;
    }
}

TEST_F(Endings, RecordingTheEnding) {
    game.theme = 4;
    game.depth = 2;
    // The marks give 82, a pass, so theme 4 leads to the recursion: depth goes up by one and badge
    // 37 is set.
    setResult({4, 4, 4, 4, 4}, 10, 1);
    recordEnding();
    EXPECT_EQ(game.depth, 3);
    EXPECT_TRUE(hasBadge(37));
    EXPECT_FALSE(hasBadge(34));

    newGame(41, false);
    setResult({4, 4, 4, 4, 4}, 0, 3);
    game.works[kProjectWork].submittedAt = 72000;
    recordEnding();
    EXPECT_TRUE(hasBadge(34));
    EXPECT_FALSE(hasBadge(37));
    EXPECT_EQ(game.depth, 1);

    newGame(41, false);
    setResult({2, 2, 2, 2, 0}, 0, 2);
    recordEnding();
    EXPECT_EQ(game.badges, 0u);
}

TEST_F(Endings, FailedExamAndTheEndingKind) {
    struct Case {
        const char* name;
        void (*arrange)();
        bool failed;
        int kind;
        bool recursion;
    };
    // Kind 4 is an early ending, 3 the recursion, 2 a failed exam and 1 the rest. Failing takes a
    // score below 40 and a finished exam, so zero points at step 2 are no failure. That row lowers
    // examStep after setResult, which always sets it to kExamOver.
    const Case cases[] = {
        {"38 points fail", [] { setResult({2, 2, 2, 1, 0}, 0, 2); }, true, 2, false},
        {"40 points pass", [] { setResult({2, 2, 2, 2, 0}, 0, 2); }, false, 1, false},
        {"an early ending has no grade", [] { setResult({}, 0, 0); game.ending = kHungerEnding; }, false, 4, false},
        {"before the exam is over", [] { setResult({}, 0, 0); game.examStep = 2; }, false, 1, false},
        {"the recursion", [] { game.theme = 4; setResult({4, 4, 0, 0, 0}, 10, 1); }, false, 3, true},
    };
    for (const Case& c : cases) {
        newGame(41, false);
        c.arrange();
        EXPECT_EQ(failedExam(), c.failed) << c.name;
        EXPECT_EQ(endingKind(), c.kind) << c.name;
        EXPECT_EQ(recursionEnding(), c.recursion) << c.name;
    }
}

TEST_F(Endings, AwardKeepsSixtyFourBits) {
    award(37);
    award(0);
    award(kBadgeCount);  // no such achievement
    award(-1);
    // Badge 37 lies beyond 32 bits, so the shift has to start from a uint64_t. The comparison
    // covers the whole mask to show that the two out-of-range calls left no bit behind.
    EXPECT_EQ(game.badges, (uint64_t{1} << 37) | 1u);
    EXPECT_TRUE(hasBadge(37));
    EXPECT_FALSE(hasBadge(5));
    EXPECT_FALSE(hasBadge(kBadgeCount));
}
