// Korvalis: the eight-stage pipeline shared by the five assignments and the project.
#pragma once

#include <string>

#include "store/text.h"

namespace korvalis {

enum HomeworkStage : int {
    ReadStatement = 0,
    Development = 1,
    Build = 2,
    Check = 3,
    TestsAndAnswer = 4,
    Packaging = 5,
    ZipReady = 6,
    Submitted = 7,
};

constexpr const char* kStageNames[8] = {
    N_("Прочитать условие"), N_("Разработка"), N_("Сборка"), N_("Проверка"),
    N_("Тесты и ответ"),     N_("Упаковка"),   N_("ZIP готов"), N_("Отправлено"),
};

struct TestChoice {
    const char* risk;    // the prompt
    const char* option;  // the row label
};
extern const TestChoice kTestChoices[5][3];

int workNeed(int work);               // development minutes that complete stage 1
std::string workStatus(int work);
int deadline();                       // 71280 until specAt + 5, then 72720

void advanceWork(int work);           // the default action of the current stage
void writeCode(int work, int minutes);
int correctTest(int work);            // (work + testRuns) mod 3
void chooseTest(int work, int option, int correct);
void quickDebug(int work);            // draws the practice question and opens the practice page
void skipProjectCheck();
void packIncomplete(int work);
void makeCorrections(int work);
void fixFileNames();                  // "Кодировка уплыла": 10 minutes, badge 29
void investigatePersonalCode();       // "Персональный код": 2 h
void readCourseReadme();              // badge 36 when read before the first successful build

}  // namespace korvalis
