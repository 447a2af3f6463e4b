// Korvalis: presses as the window reports them, so that none is lost between two frames.
//
// Reading a button's state once a frame misses a press that goes down and up again before the frame
// looks: a touchpad's tap, a pen, an on-screen keyboard, switch access and remote desktops send both at
// once. The window's own events are counted here instead (app/input_events.cpp feeds them), and each
// frame takes one press per button: a press and release inside one frame is one press, two clicks
// inside one frame are two presses on two frames, a held button is one press however long it is held.
// Plain data without a window, so the tests hand in their own events.
#pragma once

#include <array>

#include "store/controls.h"

namespace korvalis {

// One button or key.
struct PressLatch {
    int waiting = 0;  // presses reported and not yet taken by a frame
};
// More presses than this between two frames are not kept: a burst never runs on for long.
constexpr int kMostWaitingPresses = 3;

// The window reports the button going down; its release changes nothing that was counted.
void notePress(PressLatch& latch);
bool takePress(PressLatch& latch);  // this frame's press, if one is waiting; each press is taken once

// Everything the frame reads as presses: the two mouse buttons and the controls the interface acts on,
// each counted on the key the player gave it (pages/keys.h, `noteKey`). Whether Shift was held is read as
// the key goes down, since Shift may be up again before the frame looks.
struct WindowPresses {
    bool active = false;  // the window's events are being counted (app/input_events.cpp chained them)
    PressLatch leftButton, rightButton;
    std::array<PressLatch, kControlCount> controls{};
    KeyChord lastKey;  // the last key that went down since the frame looked, for the keys page to take
};
extern WindowPresses windowPresses;

}  // namespace korvalis
