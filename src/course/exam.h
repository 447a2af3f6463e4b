// Korvalis: the exam and the practice questions.
#pragma once

#include <string>

namespace korvalis {

struct Question;

// The rules of the practice and exam questions; what the page shows of an answer is pages/exam_page.h.
const Question* examQuestion(int q);   // nullptr outside the loaded questions
int realQuestion();                    // examQuestions[examStep]
std::string feedbackText(const Question& question, bool right);  // "Верно!   " or "Ошибка.   " + explanation
// What an answer does: the real exam counts it and moves to its feedback phase; a practice answer costs
// time, teaches when right and fixes the build of `work` (the work item it came from, -1 none) either way.
void scoreAnswer(bool real, int q, bool right, int work);
// The real exam's next question or its results; a practice goes back to `work`'s page (-1 the materials).
void continueAfterAnswer(bool real, int work);
void openPractice(int topic);          // from the materials page

}  // namespace korvalis
