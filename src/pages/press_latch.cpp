// Korvalis: counting the window's presses.
#include "pages/press_latch.h"

namespace korvalis {

WindowPresses windowPresses;

void notePress(PressLatch& latch) {
    if (latch.waiting < kMostWaitingPresses) ++latch.waiting;
}

bool takePress(PressLatch& latch) {
    if (latch.waiting == 0) return false;
    --latch.waiting;
    return true;
}

}  // namespace korvalis
