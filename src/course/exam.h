// Korvalis: the exam and the practice questions.
#pragma once

#include <string>

namespace korvalis {

// Page state of the practice and exam pages: not saved.
struct ExamView {
    int practiceQuestion = 0;
    std::string examFeedback;  // empty until the question on screen is answered
    bool hintUsed = false;
};
extern ExamView examView;

int shownQuestion(bool real);  // examQuestions[examStep] or practiceQuestion
void answerQuestion(bool real, int option);
void continueAfterAnswer(bool real);
// After a restart between an answer and "Дальше": rebuilds the feedback of the real question from examPhase.
void syncExamFeedback(bool real);
void useHint();
bool hintOffered(bool real);           // knowledge of the topic >= 50
int hiddenOption(bool real);           // (correct + 1) mod 3 while hintUsed, else -1
void openPractice(int topic);          // from the materials page
void resetExamView();                  // every page change

}  // namespace korvalis
