// Korvalis: which page is shown, and how the player came there.
#pragma once

#include <vector>

#include "sim/page.h"

namespace korvalis {

struct NavEntry {
    Page page = Page::Menu;
    int scroll = 0;
    int taskIndex = 0;
    int topic = 0;
    int roomSelection = -1;
};

struct PageState {
    Page page = Page::Menu;
    int taskIndex = 0;       // assignment on Work (0..4), 5 the project, -1 none
    int topic = 0;           // topic open on Materials
    // The topic last opened from the study page: the hobby project's bonus goes there. Unlike `topic` it
    // is never put back by the way back, only set when a topic is opened, and starts at 0 with each game.
    int lastOpenedTopic = 0;
    int roomSelection = -1;  // object menu open in the room
    int roomMenuX = 16, roomMenuY = 92;  // the last opened object menu's corner; it stays until another opens
    bool openedFromMenu = false;
    NavEntry origin;         // where the running action was chosen
    std::vector<NavEntry> history;
};

void navigate(Page target);
void goBack();
NavEntry currentEntry();   // the current page with its scroll, taskIndex, topic and room selection
int windowLeft();
int windowRight();
int footerY();             // the y of the window's footer line, 680 on every page
void installUiHooks();     // connects the rules' hooks to the interface
// What the results page shows: the ending "Рекурсия" while it is open (its title, decoration and music),
// and the kind of its music, 0 on any other page, else endingKind() (4 early, 3 recursion, 2 failed, 1).
bool isRecursion();
int resultKind();

}  // namespace korvalis
