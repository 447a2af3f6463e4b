// Korvalis: what the practice and exam pages show of the question on screen; never saved.
#pragma once

#include <string>

namespace korvalis {

struct ExamView {
    int practiceQuestion = 0;
    std::string examFeedback;  // empty until the question on screen is answered
    bool hintUsed = false;
};

int shownQuestion(bool real);  // examQuestions[examStep] or practiceQuestion
// One answer per question: the feedback is shown, and the rules score it (course/exam.h).
void answerQuestion(bool real, int option);
// After a restart between an answer and "Дальше": rebuilds the feedback of the real question from examPhase.
void syncExamFeedback(bool real);
void useHint();
bool hintOffered(bool real);   // knowledge of the topic >= 50
int hiddenOption(bool real);   // (correct + 1) mod 3 while hintUsed, else -1
void resetExamView();          // every page change

}  // namespace korvalis
