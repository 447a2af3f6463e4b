// Korvalis: which builder makes the rows of which computer page.
//
// Pages whose builders live elsewhere add them here as they arrive; until then such a page has no rows
// and the screen shows its empty window. The chat draws itself instead of a list.
#include "sim/page.h"
#include "ui/pages/page_rows.h"
#include "ui/pages/review.h"

void buildPageRows(Page page) {
    switch (page) {
        case Page::Journal: buildJournalRows(); break;
        case Page::Achievements: achievementRows(); break;
        case Page::Settings: settingsRows(); break;
        case Page::Results: buildResultsRows(); break;
        default: break;
    }
}
