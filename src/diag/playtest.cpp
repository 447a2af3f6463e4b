// Korvalis: the scripted player of --playtest and --playtest-recursion.
//
// The player clicks like a person would: each frame it looks at the page, decides, and moves the mouse
// onto one button or row and presses it. The page then reacts in the same frame exactly as it does to a
// real click, so a play-through exercises the pages, the toolkit and the frame loop, not only the rules.
// Its decisions follow one simple idea: stay fed, rested and sane, then take the first unfinished work
// through its stages, submit as soon as the forms are open, and answer the exam right.
//
// One report line is written per step, before the move; the run ends on the results page, or after 800
// steps as a missed goal.
#include <algorithm>
#include <fstream>
#include <string>

#include "course/exam.h"
#include "course/homework.h"
#include "diag/capture.h"
#include "diag/diag.h"
#include "messages/chat.h"
#include "pages/exam_page.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/page_table.h"
#include "pages/rows.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/locations.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

// The play-through under way: its report and the steps taken. openPlaytestReport starts a new one, so a
// second play-through in the same process counts from step 0 into its own report.
struct PlayRun {
    std::ofstream report;
    int steps = 0;
};
PlayRun run;

constexpr int kLastStep = 799;  // more steps than this and the run has missed its goal

void click(float x, float y) {
    ui.mouseX = x;
    ui.mouseY = y;
    pointerPlaced();  // the player moved the mouse onto what it clicks
    ui.clicked = true;
}

// The first row with an action whose label begins with `label` (or is exactly `label`): scrolled into
// view and clicked in its middle. The rows are built exactly as the screen will build them in this frame.
bool clickRow(const std::string& label, bool wholeLabel = false) {
    ui.items.clear();
    buildPageRows(ui.pages.page);
    const int count = static_cast<int>(ui.items.size());
    for (int index = 0; index < count; ++index) {
        const ListItem& row = ui.items[static_cast<size_t>(index)];
        const bool matches = wholeLabel ? row.label == label : row.label.rfind(label, 0) == 0;
        if (!row.action || !matches) continue;
        ui.scroll = std::min(index, std::max(count - listRowsShown(), 0));
        click(510, static_cast<float>(122 + textPx(24) + listRowPitch() * (index - ui.scroll)));
        return true;
    }
    return false;
}

// "В комнату" in the computer screen's footer.
void clickBack() { click(static_cast<float>(windowLeft() + 65), 645); }

bool submitted(int work) { return game.works[work].submittedAt >= 0; }

bool allSubmitted() {
    for (int work = 0; work < kWorkCount; ++work)
        if (!submitted(work)) return false;
    return true;
}

bool someAssignmentUnfinished() {
    for (int work = 0; work < kAssignmentCount; ++work)
        if (game.works[work].stage < ZipReady) return true;
    return false;
}

bool online() { return game.minute >= game.offlineUntil; }

// The line in the language of the run: its date and its message are put into it one by one.
std::string reportLine() {
    std::string line = std::to_string(run.steps) + " " + dateText(game.minute).shown() + " page " +
                       std::to_string(static_cast<int>(ui.pages.page)) + " cash " + std::to_string(game.cash) +
                       " energy " + std::to_string(static_cast<int>(game.energy)) + " full " +
                       std::to_string(static_cast<int>(game.full)) + " mood " +
                       std::to_string(static_cast<int>(game.mood)) + " ";
    for (const WorkRecord& work : game.works) line += std::to_string(work.stage);
    return line + " " + lastPostedText().shown();
}

void onDayPlan(bool hungry, bool tired) {
    if (game.minute >= kDeadline || allSubmitted()) {
        clickRow(N_("Сразу на экзамен"));
    } else if (hungry) {
        clickRow(N_("Еда и напитки"));
    } else if (tired || game.mood < 35) {
        clickRow(N_("Быт и подработка"));
    } else if (game.minute >= game.archiveAt && someAssignmentUnfinished()) {
        clickRow(N_("Домашки"));
    } else if (game.minute >= game.specAt + 15 && !submitted(0) && online()) {
        clickRow(N_("Домашки"));
    } else if (game.theme < 0 || game.works[kProjectWork].stage < ZipReady) {
        clickRow(N_("Проект"));
    } else if (game.minute >= game.projectFormAt && !submitted(kProjectWork) && online()) {
        clickRow(N_("Проект"));
    } else if (!clickRow(N_("Дождаться ближайшего события"))) {
        clickRow(textf("Подождать %s", {formatDuration(360)}));
    }
}

void onHomeworkList() {
    for (int work = 0; work < kAssignmentCount; ++work) {
        if (game.works[work].stage < ZipReady) {
            clickRow("HW0" + std::to_string(work + 2));
            return;
        }
    }
    if (!submitted(0)) clickRow(N_("Форма ДЗ"));
    else clickBack();
}

// One work item on its page: the action of its stage, or back to the room to eat and sleep first.
void onWork(int work, bool hungry, bool tired) {
    const WorkRecord& w = game.works[work];
    const bool project = work == kProjectWork;
    if ((hungry || tired) && w.stage < ZipReady) {
        clickBack();
        return;
    }
    switch (w.stage) {
        case ReadStatement: clickRow(N_("Разобрать условие")); break;
        case Development: clickRow(N_("Писать код   /   ") + formatDuration(120)); break;
        case Build: clickRow(w.brokenBuild ? N_("Исправить ошибку") : N_("Собрать и запустить")); break;
        case Check: clickRow(project ? N_("Проверить в чистой папке") : N_("Запустить открытые тесты")); break;
        case TestsAndAnswer:
            clickRow(w.testRuns > 2 ? std::string(N_("Заполнить answer.md")) : kTestChoices[work][correctTest(work)].option);
            break;
        case Packaging: clickRow(N_("Создать ZIP")); break;
        default:
            if (project && w.stage == ZipReady && game.minute >= game.projectFormAt && online())
                clickRow(N_("Отправить проект"));
            else
                clickBack();
            break;
    }
}

void onExam() {
    if (game.examPhase != 0) {
        clickRow(N_("Дальше"));
        return;
    }
    const int q = shownQuestion(true);
    if (q < 0 || q >= static_cast<int>(questions.size())) return;
    // The whole label: an option may begin with another one ("3" and "3,5").
    const Question& question = questions[static_cast<size_t>(q)];
    clickRow(question.options[question.correct], true);
}

}  // namespace

void openPlaytestReport(const std::filesystem::path& path) {
    run = PlayRun{};
    run.report.open(path, std::ios::trunc);
}

void playtestStep() {
    ++run.steps;
    run.report << reportLine() << '\n';

    const bool hungry = game.full < 46;
    const bool tired = game.energy < 30 || game.minute % 1440 >= 1320;

    if (!ui.confirmMessage.empty()) {
        click(440, 390);  // "Подтвердить": the run takes every confirmation it is asked
        return;
    }
    switch (ui.pages.page) {
        case Page::Menu: click(200, 310); break;
        case Page::Room: click(1150, 660); break;
        case Page::DayPlan: onDayPlan(hungry, tired); break;
        case Page::HomeworkList: onHomeworkList(); break;
        case Page::Project:
            if (game.theme < 0) clickRow(ui.app.playtestRecursion ? N_("Симулятор курса C++") : N_("Калькулятор"));
            else onWork(kProjectWork, hungry, tired);
            break;
        case Page::Work: onWork(ui.pages.taskIndex, hungry, tired); break;
        case Page::Canteen:
            if (hungry && game.cash >= kFoods[0].price) clickRow(kFoods[0].name);
            else clickBack();
            break;
        case Page::Life:
            if (tired) clickRow(N_("Сон"));
            else if (game.mood < 35) clickRow(N_("Поиграть"));
            else clickBack();
            break;
        case Page::Exam: onExam(); break;
        default:
            if (pageRow(ui.pages.page).playLeaves) clickBack();
            break;
    }
}

// The run ends on the frame the player is on the results page or out of steps; only that frame's picture
// is kept. The page changes only in an action, after the frame is shown, so the answer before drawing
// holds once it is drawn.
bool playtestPictureKept() { return run.steps > kLastStep || ui.pages.page == Page::Results; }

bool playtestFrameShown(const RenderTexture2D& target, int& exitCode) {
    const bool onResults = ui.pages.page == Page::Results;
    if (!playtestPictureKept()) return false;

    Image picture = shownPicture(target);
    savePicture(picture, reportPath(ui.app.playtestRecursion ? "result-recursion.png" : "result.png"));
    UnloadImage(picture);

    run.report << "grade " << score() << " / 100, ending " << localized(endingTitle()) << '\n';
    run.report.close();

    const bool goal = ui.app.playtestRecursion ? std::string(endingTitle()) == N_("Рекурсия") : score() == 100;
    exitCode = onResults && goal ? 0 : 4;
    return true;
}

}  // namespace korvalis
