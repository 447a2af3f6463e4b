// Korvalis: which builder makes the rows of which computer page.
//
// Every row builder is named build…Rows and lives beside the rows of its family (coursework.h, daily.h,
// review.h, rows.h). The menu and the room draw their own widgets, and the chat draws itself instead of a
// list, so those pages have no rows.
#include "pages/coursework.h"
#include "pages/daily.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/review.h"
#include "pages/rows.h"
#include "sim/page.h"

namespace korvalis {

void buildPageRows(Page page) {
    switch (page) {
        case Page::Journal: buildJournalRows(); break;
        case Page::Achievements: buildAchievementRows(); break;
        case Page::Settings: buildSettingsRows(); break;
        case Page::Results: buildResultsRows(); break;
        case Page::DayPlan: buildDayPlanRows(); break;
        case Page::Study: buildStudyRows(); break;
        case Page::Materials: buildMaterialsRows(); break;
        case Page::Canteen: buildCanteenRows(); break;
        case Page::Life: buildLifeRows(); break;
        case Page::Bank: buildBankRows(); break;
        case Page::HomeworkList: drawHomeworkPage(); break;
        case Page::Project: drawProjectPage(); break;
        case Page::ProjectSpec: drawRequirementsPage(); break;
        case Page::Work: task(ui.pages.taskIndex); break;
        case Page::Practice: exam(false); break;
        case Page::Exam: exam(true); break;
        case Page::Assistant: drawAssistantPage(); break;
        default: break;
    }
}

}  // namespace korvalis
