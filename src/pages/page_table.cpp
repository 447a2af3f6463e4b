// Korvalis: the table of pages.
//
// The rows stand in the order of `Page`. The three families of computer pages share a look: the notebook
// (the day's planning and study), the code editor (the work items and the assistant) and the card
// (things for oneself); the rest are paper.
#include "pages/page_table.h"

#include "pages/coursework.h"
#include "pages/daily.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/review.h"
#include "pages/rows.h"
#include "pages/saves.h"
#include "sim/endings.h"
#include "sim/state.h"

namespace korvalis {

namespace {

constexpr Rgba kNotebookBar{47, 79, 106, 255};
constexpr RowLook kNotebookRows{RowStyle::Sheet, true, false, false, false, kSlate};
constexpr Rgba kEditorBar{37, 53, 64, 255};
constexpr Rgba kEditorBody{21, 30, 37, 255};
constexpr Rgba kCardBar{77, 54, 104, 255};

// The results of a failed module are a narrow letter, those of the recursion narrower still.
PageEdges resultEdges() {
    if (isRecursion()) return {58, 626};
    if (game.examStep == kExamOver && !endedEarly() && score() < 40) return {95, 890};
    return {165, 1280 - 165};
}

constexpr PageRow kPages[] = {
    {.page = Page::Menu, .label = "Меню", .clearsHistory = true},
    {.page = Page::Room, .label = "Комната", .mainAction = kDayPlanButtonId, .clearsHistory = true},
    {.page = Page::DayPlan, .label = "План дня", .buildRows = buildDayPlanRows,
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .decoration = Decoration::NotebookTabs},
    {.page = Page::Study, .label = "Учёба", .buildRows = buildStudyRows,
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .decoration = Decoration::NotebookTabs,
     .computerSlot = 3, .computerLabel = "Учёба"},
    {.page = Page::HomeworkList, .label = "Домашки", .buildRows = drawHomeworkPage,
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .decoration = Decoration::NotebookTabs,
     .computerSlot = 1, .computerLabel = "Домашки"},
    {.page = Page::Project, .label = "Проект", .title = "~/project/main.cpp", .buildRows = drawProjectPage,
     .bar = kEditorBar, .body = kEditorBody, .rows = {RowStyle::Code}, .decoration = Decoration::EditorLights,
     .titleX = 229, .editor = true, .computerSlot = 2, .computerLabel = "Проект"},
    {.page = Page::Chat, .label = "Чат", .title = "Чат C++", .left = 208,
     .bar = kBlue, .body = {197, 220, 221, 255}, .rows = {RowStyle::Sheet}, .decoration = Decoration::ChatWallpaper,
     .titleX = 212, .ownBody = true, .mainAction = kPhrasesButtonId, .computerSlot = 0, .computerLabel = "Чат C++"},
    {.page = Page::Canteen, .label = "Еда", .title = "Буфет   /   Меню", .buildRows = buildCanteenRows,
     .bar = {152, 58, 40, 255}, .body = kPaper, .rows = {RowStyle::Sheet, false, true, false, false, kBrown},
     .decoration = Decoration::Awning},
    {.page = Page::Life, .label = "Быт", .title = "Время для себя", .buildRows = buildLifeRows,
     .bar = kCardBar, .body = kPlum, .rows = {RowStyle::Card, false, false, false, true}, .amberThumb = true},
    {.page = Page::Bank, .label = "Банк", .title = "Выписка по счёту", .buildRows = buildBankRows, .left = 244,
     .bar = kGreen, .body = {247, 250, 232, 255}, .rows = {RowStyle::Sheet, false, true, true, false, kGreen},
     .decoration = Decoration::BankHoles, .computerSlot = 4, .computerLabel = "Банк"},
    {.page = Page::Journal, .label = "Журнал", .buildRows = buildJournalRows,
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .decoration = Decoration::NotebookTabs},
    {.page = Page::Achievements, .label = "Достижения", .title = "Коллекция значков",
     .buildRows = buildAchievementRows, .bar = kCardBar, .body = kPlum, .rows = {RowStyle::Card},
     .amberThumb = true, .rebuiltEveryFrame = true, .fromMenu = true},
    {.page = Page::Settings, .label = "Настройки", .buildRows = buildSettingsRows, .left = 295,
     .bar = kUmber, .body = {196, 132, 78, 255}, .rows = {RowStyle::Toggle}, .decoration = Decoration::Ruling,
     .orangeBack = true, .rebuiltEveryFrame = true, .fromMenu = true,
     .computerSlot = 5, .computerLabel = "Настройки"},
    {.page = Page::Materials, .label = "Материалы", .buildRows = buildMaterialsRows,
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .decoration = Decoration::NotebookTabs},
    {.page = Page::Work, .label = "Работа",
     .titleNow = [] { return "~/hw0" + std::to_string(ui.pages.taskIndex + 2) + "/solution.cpp"; },
     .buildRows = [] { task(ui.pages.taskIndex); },
     .bar = kEditorBar, .body = kEditorBody, .rows = {RowStyle::Code}, .decoration = Decoration::EditorLights,
     .titleX = 229, .editor = true},
    {.page = Page::Practice, .label = "Практика", .buildRows = [] { exam(false); },
     .answerOnly = true, .rebuiltEveryFrame = true, .remembered = false},
    {.page = Page::Exam, .label = "Экзамен", .title = "Экзаменационный билет", .buildRows = [] { exam(true); },
     .answerOnly = true, .rebuiltEveryFrame = true, .remembered = false, .clearsHistory = true},
    {.page = Page::Assistant, .label = "Диалог", .title = "~/assistant", .buildRows = drawAssistantPage,
     .bar = kEditorBar, .body = kEditorBody, .rows = {RowStyle::Code}, .decoration = Decoration::EditorLights,
     .titleX = 229, .editor = true},
    {.page = Page::ProjectSpec, .label = "ТЗ проекта", .title = "Входящие   /   ТЗ проекта",
     .buildRows = drawRequirementsPage, .remembered = false, .playLeaves = true},
    {.page = Page::Results, .label = "Итоги",
     .titleNow = [] { return std::string(isRecursion() ? "Проект принят" : "Итоги"); },
     .buildRows = buildResultsRows, .edgesNow = resultEdges, .clearsHistory = true},
    {.page = Page::Saves, .label = "Сохранения", .titleNow = savesTitle, .buildRows = buildSavesRows,
     .bar = kCardBar, .body = kPlum, .rows = {RowStyle::Card}, .amberThumb = true, .rebuiltEveryFrame = true,
     .fromMenu = true},
    {.page = Page::Month, .label = "График месяца", .title = "Месяц в графиках",
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .charts = true},
};

constexpr bool everyPageInItsPlace() {
    if (std::size(kPages) != size_t(kPageCount)) return false;
    for (int i = 0; i < kPageCount; ++i)
        if (kPages[i].page != Page(i)) return false;
    return true;
}
static_assert(everyPageInItsPlace(), "one row per page, in the order of Page");

}  // namespace

const PageRow& pageRow(Page page) {
    const int index = static_cast<int>(page);
    return kPages[index >= 0 && index < kPageCount ? index : 0];
}

const PageRow& currentPageRow() { return pageRow(ui.pages.page); }

std::string pageTitle(Page page) {
    const PageRow& row = pageRow(page);
    if (row.titleNow) return row.titleNow();
    return row.title ? row.title : row.label;
}

void buildPageRows(Page page) {
    if (const auto build = pageRow(page).buildRows) build();
}

}  // namespace korvalis
