// Korvalis: the few things the rules ask of the interface.
//
// A rule sometimes has to open a page, ask for a confirmation or show a toast. The rules never reach into
// the interface for that; they call these hooks, which the interface installs at start-up
// (pages/navigation.cpp). The hooks only carry what a rule causes: a rule never asks them what the
// interface shows (which page, which work item, which topic); the page that runs it passes that in. Until then every hook is a harmless default, which is
// also what the unit tests start from: tests replace single hooks to observe or drive them.
#pragma once

#include <functional>
#include <string>

#include "sim/page.h"
#include "store/text.h"

namespace korvalis {

struct UiHooks {
    std::function<void(Page)> navigate = [](Page) {};                 // open a page, keeping history
    std::function<void(int)> setTaskIndex = [](int) {};               // work item of Work/Practice/Assistant
    std::function<void(int)> setPracticeQuestion = [](int) {};        // question shown on the practice page
    std::function<void(Text, std::function<void()>)> confirm =  // open the confirmation dialog
        [](Text, std::function<void()>) {};
    std::function<void(Text)> toast = [](Text) {};                    // the notification line
    std::function<void()> resetScroll = [] {};                         // list scroll back to the top
    std::function<void()> clearFocus = [] {};                          // no control keeps keyboard focus
    std::function<void()> openDismissal = [] {};                       // the dismissal notice over results
    std::function<void()> newGameStarted = [] {};                      // a game was started or loaded
};

// The installed hooks. Tests may assign a fresh UiHooks{} to go back to the defaults.
UiHooks& uiHooks();

}  // namespace korvalis
