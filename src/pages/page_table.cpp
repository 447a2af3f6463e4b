// Korvalis: the table of pages.
//
// The rows stand in the order of `Page`. The three families of computer pages share a look: the notebook
// (the day's planning and study), the code editor (the work items and the assistant) and the card
// (things for oneself); the rest are paper.
#include "pages/page_table.h"

#include "pages/coursework.h"
#include "pages/daily.h"
#include "pages/interface.h"
#include "pages/keys.h"
#include "pages/navigation.h"
#include "pages/review.h"
#include "pages/rows.h"
#include "pages/saves.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/text.h"

namespace korvalis {

namespace {

// Shared by the six notebook pages (day plan, study, homework, journal, materials and month), so a
// change here recolours all their title bars together.
constexpr Rgba kNotebookBar{47, 79, 106, 255};
// The values are positional, in the order of RowLook's fields: style, notebook, dashed, monoLabel,
// moon, ink. The first true therefore turns on the hole and margin line, and a field inserted in
// the middle of RowLook would shift the rest.
constexpr RowLook kNotebookRows{RowStyle::Sheet, true, false, false, false, kSlate};
constexpr Rgba kEditorBar{37, 53, 64, 255};
constexpr Rgba kEditorBody{21, 30, 37, 255};
// Used by the life, achievements and saves pages, each over a kPlum body.
constexpr Rgba kCardBar{77, 54, 104, 255};

// The results of a failed module are a narrow letter, those of the recursion narrower still.
PageEdges resultEdges() {
    // Tested first, so the recursion's edges win whatever the score is. isRecursion() holds only
    // while Results is the page shown, so asked from another page this falls through to the cases
    // below.
    if (isRecursion()) return {58, 626};
    // An early ending keeps the wide window even with a low score. The bound is strict: 39 gives
    // the 795-wide letter from 95 to 890, 40 the ordinary window.
    if (game.examStep == kExamOver && !endedEarly() && score() < 40) return {95, 890};
    // The same edges, 165 and 1115, that windowLeft() and windowRight() work out for a row that
    // leaves `left` at its default.
    return {165, 1280 - 165};
}

// A row names only what differs from PageRow's defaults, and its designators must keep the order
// in which PageRow declares them. The function pointers are only stored here; they run when a
// title, the rows or the edges are asked for, so they read the state of that moment: with
// taskIndex 0 the Work title is "~/hw02/solution.cpp". navigate() reads the flags of both ends of
// a move: `remembered` of the page being left, `clearsHistory` and `fromMenu` of the one being
// opened. The computer slots run from 0 to 5 without repeats and do not follow the order of the
// rows.
constexpr PageRow kPages[] = {
    {.page = Page::Menu, .label = N_("Меню"), .clearsHistory = true},
    {.page = Page::Room, .label = N_("Комната"), .mainAction = kDayPlanButtonId, .clearsHistory = true},
    {.page = Page::DayPlan, .label = N_("План дня"), .buildRows = buildDayPlanRows,
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .decoration = Decoration::NotebookTabs},
    {.page = Page::Study, .label = N_("Учёба"), .buildRows = buildStudyRows,
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .decoration = Decoration::NotebookTabs,
     .computerSlot = 3, .computerLabel = N_("Учёба")},
    {.page = Page::HomeworkList, .label = N_("Домашки"), .buildRows = drawHomeworkPage,
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .decoration = Decoration::NotebookTabs,
     .computerSlot = 1, .computerLabel = N_("Домашки")},
    {.page = Page::Project, .label = N_("Проект"), .title = "~/project/main.cpp", .buildRows = drawProjectPage,
     .bar = kEditorBar, .body = kEditorBody, .rows = {RowStyle::Code}, .decoration = Decoration::EditorLights,
     .titleX = 229, .editor = true, .computerSlot = 2, .computerLabel = N_("Проект")},
    {.page = Page::Chat, .label = N_("Чат"), .title = N_("Чат C++"), .left = 208,
     .bar = kBlue, .body = {197, 220, 221, 255}, .rows = {RowStyle::Sheet}, .decoration = Decoration::ChatWallpaper,
     .titleX = 212, .ownBody = true, .mainAction = kPhrasesButtonId, .computerSlot = 0, .computerLabel = N_("Чат C++")},
    {.page = Page::Canteen, .label = N_("Еда"), .title = N_("Буфет   /   Меню"), .buildRows = buildCanteenRows,
     .bar = {152, 58, 40, 255}, .body = kPaper, .rows = {RowStyle::Sheet, false, true, false, false, kBrown},
     .decoration = Decoration::Awning},
    {.page = Page::Life, .label = N_("Быт"), .title = N_("Время для себя"), .buildRows = buildLifeRows,
     .bar = kCardBar, .body = kPlum, .rows = {RowStyle::Card, false, false, false, true}, .amberThumb = true},
    {.page = Page::Bank, .label = N_("Банк"), .title = N_("Выписка по счёту"), .buildRows = buildBankRows, .left = 244,
     .bar = kGreen, .body = {247, 250, 232, 255}, .rows = {RowStyle::Sheet, false, true, true, false, kGreen},
     .decoration = Decoration::BankHoles, .computerSlot = 4, .computerLabel = N_("Банк")},
    {.page = Page::Journal, .label = N_("Журнал"), .buildRows = buildJournalRows,
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .decoration = Decoration::NotebookTabs},
    {.page = Page::Achievements, .label = N_("Достижения"), .title = N_("Коллекция значков"),
     .buildRows = buildAchievementRows, .bar = kCardBar, .body = kPlum, .rows = {RowStyle::Card},
     .amberThumb = true, .rebuiltEveryFrame = true, .fromMenu = true},
    {.page = Page::Settings, .label = N_("Настройки"), .buildRows = buildSettingsRows, .left = 295,
     .bar = kUmber, .body = {196, 132, 78, 255}, .rows = {RowStyle::Toggle}, .decoration = Decoration::Ruling,
     .orangeBack = true, .rebuiltEveryFrame = true, .fromMenu = true,
     .computerSlot = 5, .computerLabel = N_("Настройки")},
    {.page = Page::Materials, .label = N_("Материалы"), .buildRows = buildMaterialsRows,
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .decoration = Decoration::NotebookTabs},
    {.page = Page::Work, .label = N_("Работа"),
     .titleNow = [] { return "~/hw0" + std::to_string(ui.pages.taskIndex + 2) + "/solution.cpp"; },
     .buildRows = [] { task(ui.pages.taskIndex); },
     .bar = kEditorBar, .body = kEditorBody, .rows = {RowStyle::Code}, .decoration = Decoration::EditorLights,
     .titleX = 229, .editor = true},
    {.page = Page::Practice, .label = N_("Практика"), .buildRows = [] { exam(false); },
     .answerOnly = true, .rebuiltEveryFrame = true, .remembered = false},
    {.page = Page::Exam, .label = N_("Экзамен"), .title = N_("Экзаменационный билет"), .buildRows = [] { exam(true); },
     .answerOnly = true, .rebuiltEveryFrame = true, .remembered = false, .clearsHistory = true},
    {.page = Page::Assistant, .label = N_("Диалог"), .title = "~/assistant", .buildRows = drawAssistantPage,
     .bar = kEditorBar, .body = kEditorBody, .rows = {RowStyle::Code}, .decoration = Decoration::EditorLights,
     .titleX = 229, .editor = true},
    {.page = Page::ProjectSpec, .label = N_("ТЗ проекта"), .title = N_("Входящие   /   ТЗ проекта"),
     .buildRows = drawRequirementsPage, .remembered = false, .playLeaves = true},
    {.page = Page::Results, .label = N_("Итоги"),
     .titleNow = [] { return std::string(isRecursion() ? N_("Проект принят") : N_("Итоги")); },
     .buildRows = buildResultsRows, .edgesNow = resultEdges, .clearsHistory = true},
    {.page = Page::Saves, .label = N_("Сохранения"), .titleNow = savesTitle, .buildRows = buildSavesRows,
     .bar = kCardBar, .body = kPlum, .rows = {RowStyle::Card}, .amberThumb = true, .rebuiltEveryFrame = true,
     .fromMenu = true},
    {.page = Page::Month, .label = N_("График месяца"), .title = N_("Месяц в графиках"),
     .bar = kNotebookBar, .body = kPaper, .rows = kNotebookRows, .charts = true},
    {.page = Page::Keys, .label = N_("Клавиши"), .title = N_("Клавиши и кнопки"), .buildRows = buildKeysRows,
     .left = 295, .bar = kUmber, .body = {196, 132, 78, 255}, .rows = {RowStyle::Toggle},
     .decoration = Decoration::Ruling, .orangeBack = true, .rebuiltEveryFrame = true, .fromMenu = true},
};

constexpr bool everyPageInItsPlace() {
    // Has to come before the loop: with fewer rows than pages, the loop would read past the end of
    // the table.
    if (std::size(kPages) != size_t(kPageCount)) return false;
    // Compares each row's own page with its index, so two swapped rows are caught although the
    // count is still right.
    for (int i = 0; i < kPageCount; ++i)
        if (kPages[i].page != Page(i)) return false;
    return true;
}
// pageRow() indexes the table by the page's number without looking at the row's `page` field, so
// this check at compile time is what makes that lookup correct.
static_assert(everyPageInItsPlace(), "one row per page, in the order of Page");

}  // namespace

// The reference points into the constant table, so it may be kept for as long as the program runs.
const PageRow& pageRow(Page page) {
    const int index = static_cast<int>(page);
    // A number outside the table, such as -1 or kPageCount, gives row 0, the menu's, instead of
    // reading out of bounds.
    return kPages[index >= 0 && index < kPageCount ? index : 0];
}

// Looks the page up at every call, so after navigate() has changed ui.pages.page a reference taken
// earlier still describes the old page.
const PageRow& currentPageRow() { return pageRow(ui.pages.page); }

// Chat gives its `title`, "Чат C++", while Study, which sets none, falls back to its label
// "Учёба".
std::string pageTitle(Page page) {
    const PageRow& row = pageRow(page);
    // Such a title follows the current state, not just the page passed in: asked for Results while
    // another page is shown, it is "Итоги" even after the recursion ending.
    if (row.titleNow) return row.titleNow();
    // The null test is needed because a std::string must not be built from a null pointer; `label`
    // is set in every row.
    return row.title ? row.title : row.label;
}

void buildPageRows(Page page) {
    // Menu, Room, Chat and Month have no builder, and for them this does nothing. Work's builder
    // takes its assignment from ui.pages.taskIndex, so that has to be set before the call.
    if (const auto build = pageRow(page).buildRows) build();
}

}  // namespace korvalis
