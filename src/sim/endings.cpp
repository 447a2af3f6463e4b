// Korvalis: the course grade, the twelve endings and the achievements.
#include "sim/endings.h"

#include <algorithm>

#include "sim/content.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/text.h"

namespace korvalis {

namespace {

// In the order they are tried: the first row whose condition holds tells the story of the playthrough.
constexpr Ending kEndings[12] = {
    {N_("Скорая помощь"), N_("Из-за длительного голода студент не смог продолжать модуль.")},
    {N_("Игра окончена"), N_("Рассудок упал до нуля, и модуль закончился досрочно.")},
    {N_("Рекурсия"), N_("Ты сдал симулятор этого курса и набрал проходной балл.")},
    {N_("На моей машине работает"), N_("В отправленном архиве не хватило файла для сборки проекта.")},
    {N_("На тоненького"), N_("Курс закрыт, и одну из работ приняли в последнюю минуту.")},
    {N_("Отличник"), N_("Все домашки и проект получили максимум, на экзамене три верных ответа.")},
    {N_("Финансовая независимость"),
     N_("Курс закрыт, и к стипендии у тебя осталось не меньше 300 ₽ без подработок и переводов.")},
    {N_("Типичный студент"), N_("Ты набрал проходной балл и закрыл курс.")},
    {N_("Зато матан сдал"), N_("Все пять работ по другим предметам закрыты, а итог по C++ ниже 4,0.")},
    {N_("Зато личный проект работает"), N_("Ты потратил не меньше 30 часов на личный проект, а итог по C++ ниже 4,0.")},
    {N_("Вечное ожидание"), N_("Ты дождался ТЗ, но так и не продвинулся в проекте. Итог по курсу ниже 4,0.")},
    {N_("Повторное прохождение"), N_("По домашкам, проекту и экзамену в сумме вышло меньше 4,0.")},
};
// These are row positions in kEndings and also the numbers endingIndex() returns, so inserting or
// moving a row means changing the table, the returns and both constants together.
constexpr int kRecursionEnding = 2;
constexpr int kFlawedEnding = 3;

// Each test relies on the earlier ones having failed. The early ends come first because they hold
// whatever the score is, and rows 8 to 11 are reached only below 40 points.
int endingIndex() {
    const WorkRecord& project = game.works[kProjectWork];
    const int points = score();
    if (game.ending == kHungerEnding) return 0;
    if (game.ending == kSanityEnding) return 1;
    if (game.theme == kRecursionTheme && project.points > 0 && points >= 40) return 2;
    // Handed in but worth nothing. This stands before the pass check, so a student with 40 points
    // from homework and 30 from the exam still lands here.
    if (project.submittedAt >= 0 && project.points == 0) return 3;
    if (points >= 40) {
        // kDeadline is 72720, so a work accepted at 72719 or later qualifies. One is enough, and
        // it outranks even a perfect 100.
        for (const WorkRecord& w : game.works)
            if (w.submittedAt > 72718) return 4;
    }
    if (points == 100) return 5;
    if (points >= 40 && hasBadge(kBadgeStrongGuarantee) && game.sideIncome == 0) return 6;
    if (points >= 40) return 7;
    if (game.weeklyDone >= 5) return 8;
    if (game.hobbyMinutes >= 1800) return 9;
    if (project.progress == 0 && game.specOpened) return 10;
    return 11;
}

}  // namespace

int homeworkPoints() {
    int sum = 0;
    for (int i = 0; i < kAssignmentCount; ++i) sum += game.works[i].points;
    return sum;
}

// The result is in tenths of a grade: homework brings at most 20 * 2, the project 10 * 3 and the
// exam 10 * 3. Homework 14, project 10 and two right answers make 28 + 30 + 24 = 82, shown as 8,2.
int score() {
    static constexpr int kExamPoints[4] = {0, 4, 8, 10};
    const int correct = std::clamp(game.examCorrect, 0, 3);
    return homeworkPoints() * 2 + game.works[kProjectWork].points * 3 + kExamPoints[correct] * 3;
}

std::string scoreText() {
    const int points = score();
    return std::to_string(points / 10) + "," + std::to_string(points % 10);
}

// Only the wording follows the clock; score() applies 40 / 30 / 30 on every day.
std::string weightsLabel() {
    return game.minute < kWeightsFinal ? N_("Предварительные веса   40 / 20 / 40") : N_("Итоговые веса   40 / 30 / 30");
}

Text gradeDetails() {
    const int homework = homeworkPoints();
    const std::string homeworkText = std::to_string(homework / 2) + (homework % 2 != 0 ? ",5" : "");
    return _("ДЗ   %s / 10      Проект   %d / 10      Экзамен   %s", homeworkText, game.works[kProjectWork].points,
             P_("%d верный", "%d верных", "%d верных", game.examCorrect));
}

Ending ending() { return kEndings[endingIndex()]; }

const char* endingTitle() { return kEndings[endingIndex()].title; }

void recordEnding() {
    const int index = endingIndex();
    if (index == kRecursionEnding) {
        award(kBadgeRecursion);
        // Repeating award() changes nothing, but depth grows on every call, so a second call for
        // the same playthrough would count it twice.
        countUp(game.depth);
    }
    if (index == kFlawedEnding) award(kBadgeWorksOnMyMachine);
}

bool failedExam() { return game.examStep == kExamOver && !endedEarly() && score() < 40; }

bool recursionEnding() { return endingIndex() == kRecursionEnding; }

int endingKind() {
    if (endedEarly()) return 4;
    if (endingIndex() == kRecursionEnding) return 3;
    if (failedExam()) return 2;
    return 1;
}

void award(int bit) {
    // The one must be 64 bits wide: with 38 badges the highest bits do not fit a 32-bit shift.
    if (bit >= 0 && bit < kBadgeCount) game.badges |= uint64_t{1} << bit;
}

bool hasBadge(int bit) { return bit >= 0 && bit < kBadgeCount && (game.badges >> bit & 1u) != 0; }

}  // namespace korvalis
