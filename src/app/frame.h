// Korvalis: the frame loop and what follows every action.
#pragma once

#include <string>

#include "ui/model.h"

// Runs frames until the window is closed or a diagnostic mode ends its run; returns the exit code.
int runFrameLoop();
// One frame of that loop (frame numbers count from 0); false when a diagnostic mode ends its run, with
// `exitCode` set by the mode.
bool runFrame(int frame, int& exitCode);

// Runs the frame's one pending action and the bookkeeping all actions share: settle, the clock's fixed
// moments, the one notification, the click, and the save (or the preferences).
void runAction(const Action& action);

// The notification of a timed action with no news: "+duration   /   date   /   cash ₽".
std::string timeToast(int minutesSpent, int minute, int cash);
