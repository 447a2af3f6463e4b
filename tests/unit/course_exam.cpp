// Korvalis tests: exam and practice answers, hints, the end of the module and the dismissal.

#include "course/exam.h"

#include "course/homework.h"
#include "course_fixture.h"
#include "pages/exam_page.h"
#include "pages/interface.h"
#include "sim/clock.h"
#include "sim/endings.h"

using namespace korvalis;

namespace {

using Exam = CourseTest;

int rightOption(int q) { return questions[q].correct; }
int wrongOption(int q) { return (questions[q].correct + 1) % 3; }

TEST_F(Exam, HintDependsOnTheTopicsKnowledge) {
    struct Case {
        int question, knowledge;
        bool offered;
    };
    // Question 7 belongs to topic 2, question 25 to topic 3 (the second group: two per topic).
    const Case cases[] = {{7, 49, false}, {7, 50, true}, {7, 79, true}, {7, 80, true}, {25, 60, true}, {25, 10, false}};
    for (const Case& c : cases) {
        SetUp();
        ui.exam.practiceQuestion = c.question;
        game.knowledge[questionTopic(c.question)] = c.knowledge;
        EXPECT_EQ(hintOffered(false), c.offered) << "question " << c.question << " knowledge " << c.knowledge;
        EXPECT_EQ(hiddenOption(false), -1);
        useHint();
        int hidden = hiddenOption(false);
        EXPECT_EQ(hidden, (rightOption(c.question) + 1) % 3);
        EXPECT_NE(hidden, rightOption(c.question)) << "the hint never hides the right answer";
    }
    resetExamView();
    EXPECT_EQ(hiddenOption(false), -1) << "a page change brings every option back";
    EXPECT_EQ(ui.exam.practiceQuestion, 25) << "a page change keeps the practice question";
}

TEST_F(Exam, PracticeCostsTimeAndTeaches) {
    struct Case {
        const char* name;
        bool right;
        int minutes, knowledgeGain;
        const char* feedbackStart;
    };
    const Case cases[] = {{"right", true, 10, 3, "Верно!   "}, {"wrong", false, 30, 0, "Ошибка.   "}};
    for (const Case& c : cases) {
        SetUp();
        int q = 10;  // topic 3
        ui.exam.practiceQuestion = q;
        game.knowledge[3] = 40;
        int start = game.minute;
        double energy = game.energy;
        answerQuestion(false, c.right ? rightOption(q) : wrongOption(q));
        EXPECT_EQ(game.minute - start, c.minutes) << c.name;
        EXPECT_NEAR(energy - game.energy, 2, 1e-6) << c.name;
        EXPECT_EQ(game.knowledge[3], 40 + c.knowledgeGain) << c.name;
        EXPECT_EQ(ui.exam.examFeedback, std::string(c.feedbackStart) + "Разбор 10") << c.name;
        EXPECT_EQ(game.examCorrect, 0) << c.name;

        answerQuestion(false, rightOption(q));
        EXPECT_EQ(game.minute - start, c.minutes) << c.name << ": one answer per question";
    }
}

TEST_F(Exam, MemoryLeakBadge) {
    struct Case {
        const char* name;
        bool real;
        int question, knowledge0;
        bool right, badge;
    };
    const Case cases[] = {
        {"practice, wrong, topic 0 at 80", false, 1, 80, false, true},
        {"exam, wrong, topic 0 at 95", true, 19, 95, false, true},  // 19 is topic 0 of the second group
        {"practice, wrong, topic 0 at 79", false, 1, 79, false, false},
        {"practice, right, topic 0 at 80", false, 1, 80, true, false},
        {"practice, wrong, topic 1", false, 4, 80, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        game.knowledge[0] = c.knowledge0;
        game.knowledge[1] = c.knowledge0;
        if (c.real)
            game.examQuestions[0] = c.question;
        else
            ui.exam.practiceQuestion = c.question;
        answerQuestion(c.real, c.right ? rightOption(c.question) : wrongOption(c.question));
        EXPECT_EQ(hasBadge(10), c.badge) << c.name;
    }
}

TEST_F(Exam, DebuggingQuestionFixesTheBuildEitherWay) {
    struct Case {
        int taskIndex;
        bool right;
    };
    for (Case c : {Case{2, true}, Case{2, false}, Case{5, false}}) {
        SetUp();
        ui.pages.taskIndex = c.taskIndex;  // the practice came from this work's page
        game.works[c.taskIndex].stage = Build;
        game.works[c.taskIndex].brokenBuild = true;
        ui.exam.practiceQuestion = 22;
        answerQuestion(false, c.right ? rightOption(22) : wrongOption(22));
        EXPECT_FALSE(game.works[c.taskIndex].brokenBuild) << "work " << c.taskIndex;
        EXPECT_TRUE(game.works[c.taskIndex].buildFixed) << "work " << c.taskIndex;
    }

    SetUp();
    ui.pages.taskIndex = -1;  // from the materials: no work to fix
    game.works[0].brokenBuild = true;
    ui.exam.practiceQuestion = 0;
    answerQuestion(false, wrongOption(0));
    EXPECT_TRUE(game.works[0].brokenBuild);
}

TEST_F(Exam, PracticeReturnsWhereItCameFrom) {
    struct Case {
        int taskIndex;
        Page page;
    };
    for (Case c : {Case{-1, Page::Materials}, Case{0, Page::Work}, Case{4, Page::Work}, Case{5, Page::Project}}) {
        SetUp();
        ui.pages.taskIndex = c.taskIndex;
        ui.exam.practiceQuestion = 3;
        answerQuestion(false, rightOption(3));
        continueAfterAnswer(false, c.taskIndex);
        EXPECT_EQ(recorded.visited, std::vector<Page>{c.page}) << "task " << c.taskIndex;
        EXPECT_TRUE(ui.exam.examFeedback.empty());
    }
}

TEST_F(Exam, MaterialsPracticeDrawsAQuestionOfTheTopic) {
    for (int draw = 0; draw < 3; ++draw) {
        SetUp();
        recorded.taskIndex = 3;
        game.seed = seedGiving(3, draw);
        openPractice(4);
        EXPECT_EQ(recorded.taskIndex, -1);
        EXPECT_EQ(recorded.practiceQuestion, 12 + draw);
        EXPECT_EQ(shownQuestion(false), 12 + draw);
        EXPECT_EQ(recorded.visited, std::vector<Page>{Page::Practice});
    }
}

TEST_F(Exam, RealAnswersTakeNoTimeAndSurviveARestart) {
    at(kExamMinute);
    ASSERT_EQ(shownQuestion(true), game.examQuestions[0]);
    int q = game.examQuestions[0];
    answerQuestion(true, rightOption(q));
    EXPECT_EQ(game.minute, kExamMinute);
    EXPECT_EQ(game.examCorrect, 1);
    EXPECT_EQ(game.examPhase, 1);
    answerQuestion(true, rightOption(q));
    EXPECT_EQ(game.examCorrect, 1) << "a second click before \"Дальше\" does not count";

    // A restart loses the page state, not the mark of the question.
    ui.exam = ExamView{};
    answerQuestion(true, rightOption(q));
    EXPECT_EQ(game.examCorrect, 1);
    syncExamFeedback(true);
    EXPECT_EQ(ui.exam.examFeedback, "Верно!   Разбор " + std::to_string(q));

    continueAfterAnswer(true, -1);
    EXPECT_EQ(game.examStep, kExamFirstQuestion + 1);
    EXPECT_EQ(game.examPhase, 0);
    EXPECT_EQ(recorded.visited, std::vector<Page>{Page::Exam});
    EXPECT_TRUE(ui.exam.examFeedback.empty());
    continueAfterAnswer(true, -1);
    EXPECT_EQ(game.examStep, kExamFirstQuestion + 1) << "no skipping a question without an answer";

    int q2 = shownQuestion(true);
    EXPECT_EQ(q2, game.examQuestions[1]);
    answerQuestion(true, wrongOption(q2));
    EXPECT_EQ(game.examPhase, 2);
    ui.exam = ExamView{};
    syncExamFeedback(true);
    EXPECT_EQ(ui.exam.examFeedback, "Ошибка.   Разбор " + std::to_string(q2));
}

// The grade only takes even values, so 38 is the best failing score and 40 the pass mark.
TEST_F(Exam, ThirdAnswerEndsTheModule) {
    struct Case {
        const char* name;
        int homework[5];
        int score;
        bool dismissal;
    };
    const Case cases[] = {
        {"38 points fail", {2, 2, 2, 1, 0}, 38, true},
        {"40 points pass", {2, 2, 2, 2, 0}, 40, false},
        {"no points at all", {0, 0, 0, 0, 0}, 24, true},
    };
    for (const Case& c : cases) {
        SetUp();
        at(kExamMinute);
        for (int i = 0; i < 5; ++i) game.works[i].points = c.homework[i];
        game.examStep = 2;
        game.examCorrect = 1;
        answerQuestion(true, rightOption(game.examQuestions[2]));
        continueAfterAnswer(true, -1);
        EXPECT_EQ(game.examStep, kExamOver) << c.name;
        EXPECT_EQ(score(), c.score) << c.name;
        EXPECT_EQ(recorded.visited, std::vector<Page>{Page::Results}) << c.name;
        EXPECT_EQ(recorded.dismissals, c.dismissal ? 1 : 0) << c.name;
        continueAfterAnswer(true, -1);
        EXPECT_EQ(game.examStep, kExamOver) << c.name << ": the exam is over";
    }
}

TEST_F(Exam, ThreeRightAnswersRecordTheRecursion) {
    bestDepth = 1;
    game.theme = 4;
    game.works[5].points = 10;
    game.works[5].submittedAt = 71000;
    at(kExamMinute);
    for (int step = 0; step < 3; ++step) {
        answerQuestion(true, rightOption(shownQuestion(true)));
        continueAfterAnswer(true, -1);
    }
    EXPECT_EQ(game.examCorrect, 3);
    EXPECT_EQ(score(), 60);
    EXPECT_STREQ(endingTitle(), "Рекурсия");
    EXPECT_EQ(game.depth, 2);
    EXPECT_TRUE(hasBadge(37));
    EXPECT_EQ(recorded.dismissals, 0);
}

}  // namespace
