// Korvalis: what follows every action.
#pragma once

#include <string>

#include "pages/model.h"

namespace korvalis {

// Runs the frame's one pending action and the bookkeeping all actions share: settle, the clock's fixed
// moments, the one notification, the click, and the save (or the preferences).
void runAction(const Action& action);

// The notification of a timed action with no news: "+duration   /   date   /   cash ₽".
std::string timeToast(int minutesSpent, int minute, int cash);

}  // namespace korvalis
