// Korvalis: which builder makes the rows of which computer page.
//
// Pages whose builders live elsewhere add them here as they arrive; until then such a page has no rows
// and the screen shows its empty window. The chat draws itself instead of a list.
#include "pages/coursework.h"
#include "pages/daily.h"
#include "pages/navigation.h"
#include "pages/review.h"
#include "pages/rows.h"
#include "sim/page.h"

namespace korvalis {

void buildPageRows(Page page) {
    switch (page) {
        case Page::Journal: buildJournalRows(); break;
        case Page::Achievements: achievementRows(); break;
        case Page::Settings: settingsRows(); break;
        case Page::Results: buildResultsRows(); break;
        case Page::DayPlan: drawDayPlan(); break;
        case Page::Study: drawStudyPage(); break;
        case Page::Materials: drawMaterialsPage(); break;
        case Page::Canteen: drawCanteenPage(); break;
        case Page::Life: drawLifePage(); break;
        case Page::Bank: drawBankPage(); break;
        case Page::HomeworkList: drawHomeworkPage(); break;
        case Page::Project: drawProjectPage(); break;
        case Page::ProjectSpec: drawRequirementsPage(); break;
        case Page::Work: task(pages.taskIndex); break;
        case Page::Practice: exam(false); break;
        case Page::Exam: exam(true); break;
        case Page::Assistant: drawAssistantPage(); break;
        default: break;
    }
}

}  // namespace korvalis
