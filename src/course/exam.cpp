// Korvalis: the exam and the practice questions.
//
// One screen serves two purposes. The real exam (three seeded questions on 28 Dec) only counts answers and
// takes no time; its progress lives in GameState, so an exam interrupted between an answer and "Дальше"
// shows the same feedback after a restart. A practice question costs time and teaches, and when it came
// from a failed build it also fixes that build, right or wrong: the debugging itself is what counts.

#include "course/exam.h"

#include <algorithm>

#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/text.h"

namespace korvalis {

const Question* examQuestion(int q) {
    if (q < 0 || q >= static_cast<int>(questions.size())) return nullptr;
    return &questions[q];
}

int realQuestion() { return game.examQuestions[std::clamp(game.examStep, kExamFirstQuestion, kExamQuestions - 1)]; }

std::string feedbackText(const Question& question, bool right) {
    return std::string(right ? N_("Верно!   ") : N_("Ошибка.   ")) + question.explanation;
}

void scoreAnswer(bool real, int q, bool right, int work) {
    const int topic = questionTopic(q);
    if (!right && topic == 0 && game.knowledge[0] >= 80) award(kBadgeMemoryLeak);
    if (real) {
        if (right) game.examCorrect += 1;
        game.examPhase = right ? 1 : 2;
        return;
    }
    if (!spendActionTime(right ? 10 : 30, 2, false)) return;
    if (right) game.knowledge[topic] += 3;
    settle();
    if (work >= 0 && work < kWorkCount) {
        game.works[work].brokenBuild = false;
        game.works[work].buildFixed = true;
    }
}

// Every branch opens a page, and opening a page clears the answer shown on the exam page.
void continueAfterAnswer(bool real, int work) {
    if (!real) {
        uiHooks().navigate(work < 0 ? Page::Materials : work == kProjectWork ? Page::Project : Page::Work);
        return;
    }
    // "Дальше" exists only after an answer; without one it would skip a question.
    if (game.examPhase == 0 || game.examStep >= kExamOver) return;
    game.examPhase = 0;
    game.examStep += 1;
    if (game.examStep < kExamOver) {
        uiHooks().navigate(Page::Exam);
        return;
    }
    recordEnding();
    uiHooks().navigate(Page::Results);
    if (failedExam()) uiHooks().openDismissal();
}

void openPractice(int topic) {
    if (topic < 0 || topic >= kTopicCount) return;
    uiHooks().setTaskIndex(-1);
    const int question = topicQuestion(topic, random(topicQuestionCount(topic, false)));
    uiHooks().setPracticeQuestion(question);
    uiHooks().navigate(Page::Practice);
}

}  // namespace korvalis
