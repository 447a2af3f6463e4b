// Korvalis: the frame loop and what follows every action.
#pragma once

#include <string>

#include "ui/model.h"

// The back key of this frame (Esc, or the right button above the room): the innermost open thing closes.
void handleBack();
// The whole picture of one frame on the canvas: backdrop, page, meters, toast, dialog layer.
void drawFrame();

// Runs frames until the window is closed or a diagnostic mode ends its run; returns the exit code.
int runFrameLoop();

// Runs the frame's one pending action and the bookkeeping all actions share: settle, the clock's fixed
// moments, the one notification, the click, and the save (or the preferences).
void runAction(const Action& action);

// The notification of a timed action with no news: "+duration   /   date   /   cash ₽".
std::string timeToast(int minutesSpent, int minute, int cash);
