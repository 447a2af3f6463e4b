// Korvalis: the homework list and the work screen.
//
// The work screen shows one item (an assignment, or the project through the project page): a header with
// its status and then only the actions of its current stage, so the player always sees what comes next.
// Submitting and corrections stay offered to a hungry student: the archive is already made.
#include <string>

#include "course/forms.h"
#include "course/homework.h"
#include "pages/coursework.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/rows.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

bool hungry() { return game.full < 5; }

std::string workName(int work) {
    if (work == kProjectWork && game.theme >= 0 && game.theme < kThemeCount) return kProjectThemes[game.theme].name;
    return kHomeworks[work].name;
}

// Opens a page that serves one work item. The index is set after the page change: reopening a page that
// is the last history entry restores that entry's index, which must not win over the row just clicked.
void openFor(Page page, int work) {
    navigate(page);
    ui.pages.taskIndex = work;
}

void codingRow(int work, int minutes) {
    timed(Text::joined("%s%s", {_("Писать код   /   "), durationText(minutes)}),
          _("До %d энергии при нормальной сытости", minutes * 8 / 60), minutes,
          [work, minutes] { writeCode(work, minutes); });
}

void testPickRows(int work) {
    const int correct = correctTest(work);
    addItem(N_("Выбери полезный тест   ") + std::to_string(game.works[work].testRuns + 1) + "/3",
            kTestChoices[work][correct].risk, nullptr, kAmber);
    for (int option = 0; option < 3; ++option)
        addItem(kTestChoices[work][option].option, N_("10 мин"),
                [work, option, correct] { chooseTest(work, option, correct); }, kCream);
}

void stageRows(int work) {
    const WorkRecord& w = game.works[work];
    const bool project = work == kProjectWork;
    auto advance = [work] { advanceWork(work); };
    switch (w.stage) {
    case ReadStatement:
        timed(N_("Разобрать условие"), N_("30 минут"), 30, advance);
        break;
    case Development:
        codingRow(work, 60);
        codingRow(work, 120);
        addItem(N_("Помощник"), N_("Разбор, тест и рефакторинг"), [work] { openFor(Page::Assistant, work); }, kCream);
        break;
    case Build:
        if (w.brokenBuild) {
            timed(N_("Исправить ошибку"), N_("Отладка   /   30 мин"), 30, advance);
            addItem(N_("Быстрая отладка"), N_("Ответить на вопрос за 10 минут"), [work] { quickDebug(work); }, kCream);
        } else {
            timed(N_("Собрать и запустить"), N_("Проверка сборки"), project ? 15 : 5, advance);
        }
        break;
    case Check:
        if (project) {
            timed(N_("Проверить в чистой папке"), N_("Устранить риск потерянного файла"), 15, advance);
            addWarning(N_("Пропустить проверку"), N_("Риск забыть файл 20%"), [] { skipProjectCheck(); });
        } else {
            timed(N_("Запустить открытые тесты"), N_("Три проверки"), 5, advance);
        }
        break;
    case TestsAndAnswer:
        if (w.testRuns < 3)
            testPickRows(work);
        else
            timed(N_("Заполнить answer.md"), N_("Собраны три своих теста"), 15, advance);
        addWarning(N_("Упаковать неполную работу"), N_("Потеря баллов за ответ и недостающие тесты"),
                   [work] { packIncomplete(work); });
        break;
    case Packaging:
        timed(N_("Создать ZIP"),
              project ? N_("Исходники, ресурсы, CMake и README") : N_("src, my_tests, variant.txt и ответ при наличии"), 5,
              advance);
        break;
    default:
        break;  // a ready or submitted archive has no stage action of its own
    }
}

}  // namespace

void drawHomeworkPage() {
    if (game.minute < game.archiveAt) {
        addItem(N_("Архив ещё не опубликован"), N_("Пока можно изучать темы и писать проект."),
                [] { navigate(Page::Study); }, kCream);
        return;
    }
    // The archive comes out with mangled file names; the chat reports them fixed ten minutes later.
    if (game.minute < game.archiveAt + 10 && !hungry())
        addItem(N_("Кодировка уплыла"), N_("Исправить названия файлов"), [] { fixFileNames(); }, kCream,
                "fix-file-names");

    for (int i = 0; i < kAssignmentCount; ++i)
        addItem("HW0" + std::to_string(i + 2) + "   " + kHomeworks[i].name, workStatus(i),
                [i] { openFor(Page::Work, i); }, kCream, "work-" + std::to_string(i));

    if (!hungry())
        addItem(N_("Персональный код"), N_("Исследовать   /   2 ч"), [] { investigatePersonalCode(); }, kCream,
                "personal-code");

    const FormRow form = homeworkFormRow();
    addItem(form.label, form.subtitle, form.acts ? Action([] { submit(0); }) : Action(), kCream);
}

void task(int work) {
    if (work < 0 || work >= kWorkCount) return;
    const WorkRecord& w = game.works[work];
    const bool project = work == kProjectWork;
    addItem(workName(work), workStatus(work), nullptr, kTeal);

    if (hungry() && w.stage < ZipReady) {
        addWarning(N_("Слишком голодно для работы"), N_("Открой еду и восстанови сытость."), [] { navigate(Page::Canteen); });
        return;
    }

    stageRows(work);

    if (game.minute >= kDeadline && w.submittedAt < 0)
        addItem(N_("Приём закрыт"), N_("Эта работа не сдана. Можно продолжить для практики."), nullptr, kCream);
    if (w.stage == ZipReady && game.minute < kDeadline)
        timed(project ? N_("Отправить проект") : N_("Отправить все готовые ДЗ"), N_("Срок   ") + formatDate(deadline()), 5,
              [work] { submit(work); });
    if (w.stage >= ZipReady && game.minute < kDeadline)
        addItem(N_("Внести исправления"), N_("Потребуется новый ZIP. Принятая версия сохранится."),
                [work] { makeCorrections(work); }, kCream);
    if (!project)
        addItem(N_("Назад к списку"), N_("Пять персональных работ"), [] { navigate(Page::HomeworkList); }, kCream);
}

}  // namespace korvalis
