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
// time, teaches when right and fixes the build it came from either way.
void scoreAnswer(bool real, int q, bool right);
void continueAfterAnswer(bool real);
void openPractice(int topic);          // from the materials page

}  // namespace korvalis
