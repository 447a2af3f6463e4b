// Korvalis self-check: one whole playthrough to each of the twelve endings.
//
// The routes play as a patient player would, through the pages: every meal, sleep, theme, stage and
// answer is a row picked by its label on its section, run as a click with the frame loop's bookkeeping.
// Between the actions the clock runs on in hours. Each route expects its ending and the music and screens
// that belong to it; the recursion route then walks back through the menu, the save and a new game.
#include <algorithm>
#include <string>
#include <string_view>

#include "app/audio.h"
#include "course/homework.h"
#include "diag/self_check.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/calendar.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/save.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

bool gameOver() { return endedEarly(); }

// Opens the section unless it is shown and runs its first row whose label begins with `label`; a row that
// would run past the deadline is confirmed, as the player would.
void pick(Page section, std::string_view label) {
    if (ui.pages.page != section) openPage(section);
    if (!clickRowStarting(label)) fail("Missing ending route action: " + std::string(label));
    acceptDeadlineQuestion();
}

// Keeps the student fed, rested and sane; true when it took an action.
bool care() {
    if (game.full < 48) {
        if (game.cash < kFoods[0].price) fail("Ending route cannot afford food");
        pick(Page::Canteen, N_("Макароны"));
        return true;
    }
    if (game.energy < 30 || game.minute % 1440 >= 22 * 60) {
        pick(Page::Life, N_("Сон   /   8 ч"));
        return true;
    }
    if (game.mood < 35) {
        pick(Page::Life, N_("Поиграть"));
        return true;
    }
    return false;
}

void waitUntil(int t) {
    while (game.minute < t && !gameOver()) {
        if (game.full < 5) fail("Ending route went hungry");
        const int remaining = t - game.minute;
        if (remaining >= 480 && care()) continue;
        spendTime(std::min(60, remaining), 0, false);
    }
    if (game.minute != t || gameOver()) fail("Ending route interrupted while waiting");
}

// The project form is pinned, and the chat (which the form needs) is online.
void waitForProjectForm() {
    waitUntil(game.projectFormAt);
    if (game.minute < game.offlineUntil) waitUntil(game.offlineUntil);
}

void openWork(int work) {
    if (work == kProjectWork) {
        if (ui.pages.page != Page::Project) openPage(Page::Project);
    } else if (ui.pages.page != Page::Work || ui.pages.taskIndex != work) {
        pick(Page::HomeworkList, "HW0" + std::to_string(work + 2));
    }
}

// The row of the work screen that takes the work one stage further.
std::string stageRow(int work, bool skipCheck) {
    const WorkRecord& w = game.works[work];
    switch (w.stage) {
        case ReadStatement: return N_("Разобрать условие");
        case Development: return N_("Писать код   /   ") + formatDuration(120);
        case Build: return w.brokenBuild ? N_("Исправить ошибку") : N_("Собрать и запустить");
        case Check:
            if (work != kProjectWork) return N_("Запустить открытые тесты");
            return skipCheck ? N_("Пропустить проверку") : N_("Проверить в чистой папке");
        case TestsAndAnswer: return w.testRuns < 3 ? kTestChoices[work][correctTest(work)].option : N_("Заполнить answer.md");
        default: return N_("Создать ZIP");
    }
}

void finishWork(int work, bool skipCheck) {
    for (int step = 0; game.works[work].stage < ZipReady; ++step) {
        if (step >= 120 || game.minute > 72719 || gameOver()) fail("Could not finish work on ending route");
        if (care()) continue;
        openWork(work);
        const std::string row = stageRow(work, skipCheck);
        if (!clickRow(row)) fail("Missing ending route action: " + row);
        acceptDeadlineQuestion();
    }
}

void takeExam(int right) {
    waitUntil(kExamMinute);
    if (ui.pages.page != Page::Exam) openPage(Page::Exam);
    for (int k = 0; k < 3; ++k) {
        const Question& question = questions[game.examQuestions[game.examStep]];
        const std::string& answer = question.options[k < right ? question.correct : (question.correct + 1) % 3];
        if (!clickRow(answer)) fail("Missing ending route action: " + answer);
        if (!clickRow(N_("Дальше"))) fail(N_("Missing ending route action: Дальше"));
    }
}

void expectEnding(const std::string& title, uint32_t seed) {
    const std::string actual = endingTitle();
    if (actual != title) fail("Expected " + title + ", got " + actual + " at " + formatDate(game.minute));
    reportText(Text::joined("ROUTE %s | seed %s | grade %s", {Text(title), static_cast<long long>(seed), scoreText()}));
}

// The results are shown and the music that goes with them is `kind` (resultKind and the track agree).
bool resultMusic(int kind) { return ui.pages.page == Page::Results && resultKind() == kind && wantedTrack() == kind; }

void calculatorFinished() {
    pick(Page::Project, N_("Калькулятор"));
    finishWork(kProjectWork, false);
}

void submitProject() { pick(Page::Project, N_("Отправить проект")); }

void hunger() {
    startPlaythrough(41);
    while (!gameOver() && game.minute < kExamMinute) act([] { spendTime(360, 0, false); });
    expectEnding(N_("Скорая помощь"), 41);
    if (!resultMusic(4)) fail("Early ending did not select quiet music");
}

void sanity() {
    startPlaythrough(41);
    for (int cup = 0; cup < 17 && !gameOver(); ++cup) pick(Page::Canteen, N_("Чай"));
    expectEnding(N_("Игра окончена"), 41);
}

void waiting() {
    startPlaythrough(41);
    waitUntil(game.specAt);
    pick(Page::Project, N_("Техническое задание.pdf"));
    takeExam(0);
    expectEnding(N_("Вечное ожидание"), 41);
    if (!ui.app.letterShown || !resultMusic(2)) fail("Dismissal did not select failed ending music");
    closeDismissalNotice();
    if (ui.app.letterShown || !resultMusic(2)) fail("Closing dismissal changed the theme");
}

void retake() {
    startPlaythrough(41);
    pick(Page::Project, N_("Калькулятор"));
    pick(Page::Project, N_("Писать код   /   ") + formatDuration(60));
    takeExam(0);
    expectEnding(N_("Повторное прохождение"), 41);
}

void weeklyWorks() {
    startPlaythrough(41);
    for (int done = 0; done < 5; ++done) {
        if (done > 0) waitUntil((game.minute / 10080 + 1) * 10080);
        pick(Page::Life, kSubjectNames[weeklySubject()]);
    }
    takeExam(0);
    expectEnding(N_("Зато матан сдал"), 41);
}

void hobby() {
    startPlaythrough(41);
    for (int done = 0; done < 15;) {
        if (care()) continue;
        pick(Page::Life, N_("Личный проект"));
        ++done;
    }
    takeExam(0);
    expectEnding(N_("Зато личный проект работает"), 41);
}

void flawedArchive() {
    uint32_t seed = 41;
    for (;; ++seed) {
        if (seed > 72) fail("Failed to get an archive with a missing file");
        startPlaythrough(seed);
        pick(Page::Project, N_("Калькулятор"));
        finishWork(kProjectWork, true);
        if (game.works[kProjectWork].flawed) break;
    }
    waitForProjectForm();
    submitProject();
    takeExam(2);
    expectEnding(N_("На моей машине работает"), seed);
}

void lastMinute() {
    startPlaythrough(41);
    calculatorFinished();
    waitUntil(72715);
    submitProject();
    takeExam(1);
    expectEnding(N_("На тоненького"), 41);
}

void typical() {
    startPlaythrough(41);
    pick(Page::Life, N_("Продать ненужную вещь"));
    calculatorFinished();
    waitForProjectForm();
    submitProject();
    takeExam(1);
    expectEnding(N_("Типичный студент"), 41);
}

void savings() {
    uint32_t seed = 41;
    for (;; ++seed) {
        if (seed > 56) fail("No successful savings route without extra income");
        startPlaythrough(seed);
        calculatorFinished();
        waitForProjectForm();
        if (hasBadge(kBadgeStrongGuarantee) && game.sideIncome == 0) break;
    }
    submitProject();
    takeExam(1);
    expectEnding(N_("Финансовая независимость"), seed);
}

void excellent() {
    startPlaythrough(41);
    calculatorFinished();
    waitUntil(game.archiveAt + 10);
    for (int i = 0; i < kAssignmentCount; ++i) finishWork(i, false);
    waitForProjectForm();
    pick(Page::HomeworkList, N_("Форма ДЗ"));
    submitProject();
    takeExam(3);
    expectEnding(N_("Отличник"), 41);
    if (!resultMusic(1)) fail("Ordinary pass did not select successful ending music");
}

void recursion() {
    bestDepth = 1;
    startPlaythrough(41);
    pick(Page::Project, kProjectThemes[kRecursionTheme].name);
    finishWork(kProjectWork, false);
    waitForProjectForm();
    submitProject();
    takeExam(1);
    expectEnding(N_("Рекурсия"), 41);
    if (game.depth != 2 || !isRecursion() || !resultMusic(3) || !hasBadge(kBadgeRecursion))
        fail("Recursion screen, depth, or music was not unlocked");

    if (!clickRow(N_("Главное меню"))) fail(N_("Missing ending route action: Главное меню"));
    const bool saved = save(ui.app.saveDir);
    if (ui.pages.page != Page::Menu || ui.app.playthroughActive || !saved || bestDepth != 2 || wantedTrack() != 0)
        fail("Recursion return did not return to room music or save its depth");

    bestDepth = 1;  // only the save can bring the depth back now
    if (!restore(ui.app.saveDir) || bestDepth != 2) fail("Recursion depth disappeared after restore");

    continueFromMenu();
    if (ui.pages.page != Page::Results || !isRecursion() || game.depth != 2)
        fail("Continuing did not open the saved recursion results");

    act([] { startNewGame(chooseCalendarSeed(), false); });
    if (ui.pages.page != Page::Room || game.theme != -1 || game.depth != 2)
        fail("New game did not preserve recursion depth");
    reportLine("OK recursion results -> main menu -> save -> restore -> results -> new game");
}

}  // namespace

void runEndingRoutes() {
    hunger();
    sanity();
    waiting();
    retake();
    weeklyWorks();
    hobby();
    flawedArchive();
    lastMinute();
    typical();
    savings();
    excellent();
    recursion();
}

}  // namespace korvalis
