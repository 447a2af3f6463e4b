// Korvalis: the answer state of the practice and exam pages.
//
// One screen serves two purposes. The real exam's progress lives in GameState, so an exam interrupted
// between an answer and "Дальше" shows the same feedback after a restart; the practice question and the
// hint only live while the page is open.
#include "pages/exam_page.h"

#include "course/exam.h"
#include "pages/interface.h"
#include "sim/content.h"
#include "sim/state.h"

namespace korvalis {

int shownQuestion(bool real) { return real ? realQuestion() : ui.exam.practiceQuestion; }

void syncExamFeedback(bool real) {
    if (!real || game.examPhase == 0 || !ui.exam.examFeedback.empty()) return;
    const Question* question = examQuestion(shownQuestion(true));
    if (question) ui.exam.examFeedback = feedbackText(*question, game.examPhase == 1);
}

void answerQuestion(bool real, int option) {
    // One answer per question: a second click before "Дальше" must not count twice.
    if (!ui.exam.examFeedback.empty()) return;
    if (real && (game.examPhase != 0 || game.examStep >= kExamOver)) return;
    const int q = shownQuestion(real);
    const Question* question = examQuestion(q);
    if (!question) return;
    const bool right = option == question->correct;
    ui.exam.examFeedback = feedbackText(*question, right);
    scoreAnswer(real, q, right, ui.pages.taskIndex);
}

void useHint() { ui.exam.hintUsed = true; }

bool hintOffered(bool real) {
    const int q = shownQuestion(real);
    if (!examQuestion(q)) return false;
    return game.knowledge[questionTopic(q)] >= 50;
}

int hiddenOption(bool real) {
    if (!ui.exam.hintUsed) return -1;
    const Question* question = examQuestion(shownQuestion(real));
    if (!question) return -1;
    return (question->correct + 1) % 3;
}

void resetExamView() {
    // The question number is set by the page that opens practice; only the answer state is per page visit.
    ui.exam.examFeedback.clear();
    ui.exam.hintUsed = false;
}

}  // namespace korvalis
