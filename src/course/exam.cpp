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

namespace korvalis {

ExamView examView;

namespace {

const Question* questionAt(int q) {
    if (q < 0 || q >= static_cast<int>(questions.size())) return nullptr;
    return &questions[q];
}

std::string feedbackText(const Question& question, bool right) {
    return std::string(right ? "Верно!   " : "Ошибка.   ") + question.explanation;
}

}  // namespace

int shownQuestion(bool real) {
    if (!real) return examView.practiceQuestion;
    return game.examQuestions[std::clamp(game.examStep, 0, 2)];
}

void syncExamFeedback(bool real) {
    if (!real || game.examPhase == 0 || !examView.examFeedback.empty()) return;
    const Question* question = questionAt(shownQuestion(true));
    if (question) examView.examFeedback = feedbackText(*question, game.examPhase == 1);
}

void answerQuestion(bool real, int option) {
    // One answer per question: a second click before "Дальше" must not count twice.
    if (!examView.examFeedback.empty()) return;
    if (real && (game.examPhase != 0 || game.examStep > 2)) return;
    int q = shownQuestion(real);
    const Question* question = questionAt(q);
    if (!question) return;
    int topic = questionTopic(q);
    bool right = option == question->correct;
    examView.examFeedback = feedbackText(*question, right);
    if (!right && topic == 0 && game.knowledge[0] >= 80) award(10);
    if (real) {
        if (right) game.examCorrect += 1;
        game.examPhase = right ? 1 : 2;
        return;
    }
    spendTime(right ? 10 : 30, 2, false);
    if (right) game.knowledge[topic] += 3;
    settle();
    int work = uiHooks().taskIndex();
    if (work >= 0 && work < kWorkCount) {
        game.works[work].brokenBuild = false;
        game.works[work].buildFixed = true;
    }
}

void continueAfterAnswer(bool real) {
    if (!real) {
        resetExamView();
        int work = uiHooks().taskIndex();
        uiHooks().navigate(work < 0 ? Page::Materials : work == kProjectWork ? Page::Project : Page::Work);
        return;
    }
    // "Дальше" exists only after an answer; without one it would skip a question.
    if (game.examPhase == 0 || game.examStep > 2) return;
    game.examPhase = 0;
    game.examStep += 1;
    resetExamView();
    if (game.examStep < 3) {
        uiHooks().navigate(Page::Exam);
        return;
    }
    recordEnding();
    uiHooks().navigate(Page::Results);
    if (failedExam()) uiHooks().openDismissal();
}

void useHint() { examView.hintUsed = true; }

bool hintOffered(bool real) {
    int q = shownQuestion(real);
    if (!questionAt(q)) return false;
    return game.knowledge[questionTopic(q)] >= 50;
}

int hiddenOption(bool real) {
    if (!examView.hintUsed) return -1;
    const Question* question = questionAt(shownQuestion(real));
    if (!question) return -1;
    return (question->correct + 1) % 3;
}

void openPractice(int topic) {
    if (topic < 0 || topic >= kTopicCount) return;
    uiHooks().setTaskIndex(-1);
    int question = random(3) + 3 * topic;
    resetExamView();
    examView.practiceQuestion = question;
    uiHooks().setPracticeQuestion(question);
    uiHooks().navigate(Page::Practice);
}

void resetExamView() {
    // The question number is set by the page that opens practice; only the answer state is per page visit.
    examView.examFeedback.clear();
    examView.hintUsed = false;
}

}  // namespace korvalis
