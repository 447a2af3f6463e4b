// Korvalis: the row builders of the computer pages, one family per file in this folder.
//
// Each builder appends the rows of its page to ui.items with addItem or timed and draws nothing, so the
// screen, the self-check and the play-through all see the same rows.
#pragma once

#include <string>
#include <utility>

#include "course/homework.h"
#include "pages/model.h"
#include "sim/page.h"

namespace korvalis {

// A row that takes time, checked against the coursework's deadline when clicked.
inline void timed(Text label, Text subtitle, int minutes, Action action, std::string id = {}) {
    addTimedItem(std::move(label), std::move(subtitle), minutes, std::move(action), deadline, std::move(id));
}

// Appends the rows of `page` to ui.items (no drawing): the computer screen, the self-check and the
// play-through all build pages through this.
void buildPageRows(Page page);

void buildSettingsRows();     // the switches, the volumes, the first-run card again, the language and the controls
void switchLanguage();        // Russian <-> English, kept in the settings file
void buildAchievementRows();  // the 38 badges, unlocked first

}  // namespace korvalis
