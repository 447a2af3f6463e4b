// Korvalis tests: one whole December played through the rule functions alone.
//
// The student studies while waiting for the archive, works every assignment and the project through every
// stage, eats and sleeps when needed, submits both forms once they open and answers the exam right. Nothing
// but the rule functions touches the game record (random events are switched off, as the settings would),
// so this passes only when the rules together make the best result reachable.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include "course/exam.h"
#include "course/forms.h"
#include "course/homework.h"
#include "course/project.h"
#include "course_fixture.h"
#include "pages/exam_page.h"
#include "sim/clock.h"
#include "sim/endings.h"
#include "sim/needs.h"
#include "sim/state.h"

using namespace korvalis;

namespace {

constexpr int kGrechka = 1;  // 45 ₽ for 45 satiety: the cheapest filling meal per minute

std::string snapshot() {
    std::ostringstream out;
    out << formatDate(game.minute) << " cash " << game.cash << " energy " << static_cast<int>(game.energy)
        << " full " << static_cast<int>(game.full) << " mood " << static_cast<int>(game.mood) << " stages ";
    for (const WorkRecord& w : game.works) out << w.stage;
    out << " ending " << game.ending << " last \"" << game.lastPosted << "\"";
    return out.str();
}

// One player action followed by what the frame loop does after every action.
void act(const std::function<void()>& action) {
    int before = game.minute;
    action();
    settle();
    if (game.minute > before) faintCheck();
    if (requirementsJustPublished(before, recorded.page == Page::Practice)) openPublishedRequirements();
}

int hourOfDay() { return game.minute % 1440 / 60; }

// Keeps the student fed, rested and sane; reports whether it took an action.
bool care() {
    if (game.full < 50) {
        if (game.cash < kFoods[kGrechka].price) {
            ADD_FAILURE() << "ran out of food money: " << snapshot();
            return false;
        }
        act([] { consume(kGrechka); });
        return true;
    }
    bool night = hourOfDay() >= 22 && game.energy < 80;
    if ((night || game.energy < 35) && game.minute < kExamMinute) {
        act([] { sleep(480); });
        return true;
    }
    if (game.mood < 40) {
        act(walk);
        return true;
    }
    return false;
}

void waitUntil(int moment) {
    while (game.minute < moment && !endedEarly()) {
        if (care()) continue;
        int step = std::min(60, moment - game.minute);
        act([step] { spendTime(step, 0, false); });
    }
}

// Drives one work item to a ready archive, picking the correct test at every pick.
void finishWork(int work) {
    for (int steps = 0; game.works[work].stage < ZipReady; ++steps) {
        ASSERT_LT(steps, 1000) << "work " << work << " stuck: " << snapshot();
        ASSERT_GE(game.ending, kNoEnding) << snapshot();
        ASSERT_LT(game.minute, kDeadline) << "work " << work << " not ready in time: " << snapshot();
        if (care()) continue;
        const WorkRecord& w = game.works[work];
        if (w.stage == TestsAndAnswer && w.testRuns < 3) {
            int correct = correctTest(work);
            act([work, correct] { chooseTest(work, correct, correct); });
        } else {
            act([work] { advanceWork(work); });
        }
    }
}

TEST(MonthPlaythrough, BestResultThroughTheRulesAlone) {
    fillSyntheticQuestions();
    installRecordingHooks();
    newGame(41, false);
    game.randomEvents = false;

    // Before the archive: the general hour for the project and self-study, which speeds up all coding.
    act(prepareProject);
    while (game.minute < game.archiveAt) {
        ASSERT_GE(game.ending, kNoEnding) << snapshot();
        if (care()) continue;
        int* weakest = std::min_element(game.knowledge, game.knowledge + kTopicCount);
        if (*weakest < 80) {
            int topic = static_cast<int>(weakest - game.knowledge);
            act([topic] { study(topic, 7); });
        } else {
            act([] { spendTime(std::min(60, game.archiveAt - game.minute), 0, false); });
        }
    }

    for (int work = 0; work < kAssignmentCount; ++work) {
        finishWork(work);
        if (::testing::Test::HasFatalFailure()) return;
    }

    ASSERT_LT(game.theme, 0);
    act([] { chooseTheme(0); });  // "Калькулятор", 3 h
    ASSERT_EQ(game.theme, 0);
    ASSERT_EQ(game.works[kProjectWork].progress, 60) << "the preparation hour is credited";
    finishWork(kProjectWork);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(game.works[kProjectWork].buildFixed) << "checked in a clean folder";
    EXPECT_FALSE(game.works[kProjectWork].flawed);

    waitUntil(game.projectFormAt);
    ASSERT_LT(game.minute, kDeadline - 10) << snapshot();
    act([] { submit(0); });
    act([] { submit(kProjectWork); });
    for (int work = 0; work < kWorkCount; ++work) {
        EXPECT_EQ(game.works[work].stage, Submitted) << "work " << work << ": " << snapshot();
        EXPECT_LE(game.works[work].submittedAt, kDeadline - 2) << "work " << work;
    }
    EXPECT_EQ(homeworkPoints(), 20);
    EXPECT_EQ(game.works[kProjectWork].points, 10);
    EXPECT_TRUE(game.specOpened) << "the requirements opened themselves when published";

    waitUntil(kExamMinute);
    ASSERT_EQ(game.minute, kExamMinute) << snapshot();
    for (int step = 0; step < 3; ++step) {
        act([] { answerQuestion(true, questions[shownQuestion(true)].correct); });
        act([] { continueAfterAnswer(true, -1); });
    }

    EXPECT_EQ(game.examStep, kExamOver);
    EXPECT_EQ(game.examCorrect, 3);
    EXPECT_EQ(score(), 100) << snapshot();
    EXPECT_STREQ(endingTitle(), "Отличник") << snapshot();
    EXPECT_EQ(recorded.dismissals, 0);
    EXPECT_EQ(recorded.page, Page::Results);
    uiHooks() = UiHooks{};
}

}  // namespace
