// Korvalis: the rows of the pages that look back on the playthrough (journal and results).
//
// Window-free like every row builder: they only append to ui.items, so the self-check and the
// play-through can read and click them without a window.
#pragma once

namespace korvalis {

// The statistics block shared by the journal and the results: grade, money and rest, actions, chat and
// submissions, achievements, the chat. Six rows.
void addStatisticsRows();
// The log of notices, newest first; lines of the course chat stay on the chat page.
void addNoticeRows();

void buildJournalRows();  // statistics, then notices
void buildResultsRows();  // the ending, the way out, the letter on failure, then the journal's rows

}  // namespace korvalis
