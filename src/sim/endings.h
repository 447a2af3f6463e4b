// Korvalis: the course grade, the twelve endings and the achievements.
#pragma once

#include <string>

#include "store/text.h"

namespace korvalis {

struct Ending {
    const char* title;
    const char* text;
};

int score();              // course points 0..100
int homeworkPoints();     // sum of the five assignments' points
std::string scoreText();  // points / 10, a comma, points mod 10: "7,3"
std::string weightsLabel();  // "Предварительные веса   40 / 20 / 40" until 15 Dec 12:00, then "Итоговые …"
Text gradeDetails();  // "ДЗ   3,5 / 10      Проект   10 / 10      Экзамен   2 верных"

Ending ending();                 // the first matching row of the endings table
const char* endingTitle();
void recordEnding();             // once, after the exam
bool failedExam();
bool recursionEnding();          // the ending is "Рекурсия"
int endingKind();                // 4 early, 3 recursion, 2 failed, 1 any other

void award(int bit);
bool hasBadge(int bit);

}  // namespace korvalis
