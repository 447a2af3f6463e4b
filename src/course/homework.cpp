// Korvalis: the eight-stage pipeline shared by the five assignments and the project.
//
// Every work item walks the same road: read the statement, write code until the need is met, build (which
// may fail and then wants debugging), check, collect three own tests (assignments only), package, submit.
// The project skips the statement and the tests; its check happens in a clean folder, and skipping that
// check is what lets packaging forget a file. All time passes through spendTime, all randomness through the
// game's one generator, so a restored game continues exactly where it was.

#include "course/homework.h"

#include <bit>

#include "course/exam.h"
#include "course/forms.h"
#include "messages/chat.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/text.h"

namespace korvalis {

const TestChoice kTestChoices[5][3] = {
    {
        {N_("Продажа идёт для поезда без свободных мест."), N_("Купить билет на полный поезд")},
        {N_("Крайнее место можно потерять из-за ошибки на единицу."), N_("Забронировать последнее место")},
        {N_("Повторный заказ может списать деньги дважды."), N_("Повторить один заказ")},
    },
    {
        {N_("У двух участников может быть одинаковый результат."), N_("Сравнить участников с равными баллами")},
        {N_("В рейтинге может не быть участников."), N_("Построить пустой рейтинг")},
        {N_("Результаты могут прийти в произвольном порядке."), N_("Перемешать входной список")},
    },
    {
        {N_("Две правки затрагивают одну строку."), N_("Объединить конфликтующие правки")},
        {N_("Одна из версий может не содержать изменений."), N_("Объединить с пустым набором правок")},
        {N_("Соседние правки не должны считаться конфликтом."), N_("Слить правки на соседних строках")},
    },
    {
        {N_("Входные данные могут вовсе не иметь совпадений."), N_("Сравнить полностью разные строки")},
        {N_("Повторяющийся блок легко посчитать дважды."), N_("Проверить повторяющийся общий блок")},
        {N_("Совпадение может заканчиваться на последнем символе."), N_("Найти общий блок в конце строки")},
    },
    {
        {N_("Задачи могут зависеть друг от друга по кругу."), N_("Подать циклические зависимости")},
        {N_("Один шаг обязан завершиться до запуска следующего."), N_("Проверить цепочку зависимостей")},
        {N_("Две независимые задачи можно выполнить в разном порядке."), N_("Добавить независимые задачи")},
    },
};

namespace {

constexpr const char* kHungryForWork = N_("Слишком голодно для работы. Сначала поешьте.");
constexpr const char* kHungryForCode = N_("Вы слишком голодны, чтобы писать код. Сначала поешьте.");
constexpr const char* kBuildFailed = N_("Сборка   Пропущена точка с запятой. Доступна отладка.");

bool validWork(int work) { return work >= 0 && work < kWorkCount; }

bool gameOver() { return endedEarly(); }

void build(int work) {
    WorkRecord& w = game.works[work];
    if (!spendActionTime(work == kProjectWork ? 15 : 5, 0, false)) return;
    // A fix guarantees one clean build; without one, three builds in ten miss a semicolon.
    if (!w.buildFixed && random(100) < 30) {
        w.brokenBuild = true;
        post(kBuildFailed, false);
        return;
    }
    award(kBadgeHelloWorld);
    w.buildFixed = false;  // the next version has to earn its clean build again
    w.stage = Check;
}

void package(int work) {
    WorkRecord& w = game.works[work];
    if (!spendActionTime(5, 0, false)) return;
    // Only an unchecked project can go out without a file; one packaging in five forgets it.
    if (work == kProjectWork && !w.buildFixed)
        w.flawed = random(5) == 0;
    else
        w.flawed = false;
    w.stage = ZipReady;
}

}  // namespace

int workNeed(int work) {
    if (work == kProjectWork) return game.theme >= 0 && game.theme < kThemeCount ? kProjectThemes[game.theme].hours * 60 : 60;
    return validWork(work) ? kHomeworks[work].need : 60;
}

std::string workStatus(int work) {
    if (!validWork(work)) return "";
    const WorkRecord& w = game.works[work];
    int stage = w.stage >= 0 && w.stage < 8 ? w.stage : 0;
    int percent = static_cast<int>(w.progress * 100 / workNeed(work));
    std::string text = std::string(kStageNames[stage]) + "   •   " + std::to_string(percent) + "%";
    if (w.submittedAt >= 0) text += "   •   " + formatDate(w.submittedAt);
    return text;
}

int deadline() { return game.minute < game.specAt + 5 ? kDayBeforeDeadline : kDeadline; }

void advanceWork(int work) {
    if (!validWork(work)) return;
    if (game.full < 5) {
        post(kHungryForWork, false);
        return;
    }
    WorkRecord& w = game.works[work];
    bool project = work == kProjectWork;
    switch (w.stage) {
    case ReadStatement:
        if (spendActionTime(30, 3, false)) w.stage = Development;
        break;
    case Development:
        writeCode(work, 120);
        break;
    case Build:
        if (w.brokenBuild) {
            if (!spendActionTime(30, 3, false)) break;
            w.brokenBuild = false;
            w.buildFixed = true;
        } else {
            build(work);
        }
        break;
    case Check:
        if (project) {
            if (!spendActionTime(15, 0, false)) break;
            w.buildFixed = true;  // verified in a clean folder: packaging cannot lose a file now
            w.stage = Packaging;
        } else {
            if (spendActionTime(5, 0, false)) w.stage = TestsAndAnswer;
        }
        break;
    case TestsAndAnswer:
        if (w.testRuns > 2) {
            if (spendActionTime(15, 0, false)) w.stage = Packaging;
        } else {
            if (spendActionTime(10, 0, false)) w.testRuns += 1;
        }
        break;
    case Packaging:
        package(work);
        break;
    case ZipReady:
        submit(work);
        break;
    default:
        break;
    }
}

void writeCode(int work, int minutes) {
    if (!validWork(work)) return;
    if (game.full < 5) {
        post(kHungryForCode, false);
        return;
    }
    WorkRecord& w = game.works[work];
    int need = workNeed(work);
    for (int done = 0; done < minutes; done += 5) {
        if (w.progress >= need || game.minute >= kExamMinute || gameOver()) break;
        if (game.energy <= 0) {
            // Staring at the screen: the minutes go, the code does not come.
            spendTime(5, 1, false);
            break;
        }
        if (work == kProjectWork) {
            if (game.minute < game.specAt) award(kBadgeUndefinedBehaviour);
        } else {
            game.assistantKinds |= 1 << work;
            if (std::popcount(static_cast<unsigned>(game.assistantKinds)) >= 3) award(kBadgeMultithreading);
            game.askStreak = 0;
        }
        game.dayMask |= 2;
        if ((game.dayMask & 7) == 7) award(kBadgeVolatile);
        double pace = 0.75 + 0.005 * topicLevel(work);
        if (game.energy < 40) pace *= 0.75;
        if (game.mood < 25) pace *= 0.8;
        w.progress += 5 * pace;
        spendTime(5, 2.0 / 3.0, false);
    }
    if (w.progress >= need) {
        w.progress = need;
        // Only development moves on to the build; extra code on a later stage changes nothing.
        if (w.stage <= Development) w.stage = Build;
        if (work == kProjectWork && game.theme == kOperatingSystemTheme) award(kBadgePrematureOptimisation);
    }
}

int correctTest(int work) {
    if (!validWork(work)) return 0;
    return (work + game.works[work].testRuns) % 3;
}

void chooseTest(int work, int option, int correct) {
    if (!validWork(work) || work == kProjectWork) return;
    const WorkRecord& w = game.works[work];
    if (w.stage != TestsAndAnswer || w.testRuns >= 3) return;  // the pick exists only while tests are missing
    if (game.full < 5) {
        post(kHungryForWork, false);
        return;
    }
    if (option == correct) {
        advanceWork(work);
        post(N_("Тест принят. Найден важный граничный случай."), false);
    } else {
        if (!spendActionTime(10, 0, false)) return;
        game.mood -= 3;
        settle();
        post(N_("Этот тест полезен, но сначала проверь риск из условия."), false);
    }
}

void quickDebug(int work) {
    if (!validWork(work)) return;
    uiHooks().setTaskIndex(work);
    // Assignment i asks about its own topic: any of its questions, ordinary or extra.
    const int question = topicQuestion(work, random(topicQuestionCount(work, true)));
    uiHooks().setPracticeQuestion(question);
    uiHooks().navigate(Page::Practice);
}

void skipProjectCheck() {
    WorkRecord& w = game.works[kProjectWork];
    if (w.stage != Check) return;
    w.stage = Packaging;  // buildFixed stays false, so packaging may forget a file
}

void packIncomplete(int work) {
    if (!validWork(work) || work == kProjectWork) return;
    WorkRecord& w = game.works[work];
    if (w.stage != TestsAndAnswer) return;
    w.partial = true;
    w.stage = Packaging;
}

void makeCorrections(int work) {
    if (!validWork(work)) return;
    WorkRecord& w = game.works[work];
    if (w.stage < ZipReady || game.minute >= kDeadline) return;
    // submittedAt and points keep the accepted version until a new archive is accepted in time.
    w.stage = Check;
    w.partial = false;
    w.buildFixed = false;
}

void fixFileNames() {
    // The broken names exist only in the first ten minutes; afterwards the chat reports them fixed.
    if (game.minute < game.archiveAt || game.minute >= game.archiveAt + 10 || game.full < 5) return;
    if (!spendActionTime(10, 0, false)) return;
    award(kBadgeEncodingAdrift);
}

void investigatePersonalCode() {
    if (!spendActionTime(120, 8, false)) return;
    game.knowledge[0] += 2;
    settle();
    award(kBadgeEncapsulation);
    post(N_("Назначение кода по-прежнему неизвестно."), false);
}

void readCourseReadme() {
    // "Before the first successful build" means: no build of any work has succeeded in this playthrough,
    // which is exactly when "Hello, World!" is still missing.
    if (!hasBadge(kBadgeHelloWorld)) award(kBadgeDocumentationReader);
    post(N_("README   Если программа компилируется, это уже хороший знак."), false);
}

}  // namespace korvalis
