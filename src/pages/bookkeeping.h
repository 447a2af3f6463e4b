// Korvalis: what follows every action.
#pragma once

#include <functional>
#include <string>

#include "pages/model.h"

namespace korvalis {

// What the bookkeeping asks of the program around it, as the rules ask the interface through their hooks:
// the click, and keeping a written save or preferences file (the browser copies its files into its
// storage). Both do nothing until the program installs its own, which is what the tests and the
// self-check run with.
struct ActionEffects {
    std::function<void()> click = [] {};
    std::function<void()> persist = [] {};
};
ActionEffects& actionEffects();

// Runs the frame's one pending action and the bookkeeping all actions share: settle, the clock's fixed
// moments, the one notification, the click, and the save (or the preferences).
void runAction(const Action& action);

// The notification of a timed action with no news: "+duration   /   date   /   cash ₽".
Text timeToast(int minutesSpent, int minute, int cash);

}  // namespace korvalis
