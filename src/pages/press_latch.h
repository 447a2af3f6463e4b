// Korvalis: presses as the window reports them, so that none is lost between two frames.
//
// Reading a button's state once a frame misses a press that goes down and up again before the frame
// looks: a touchpad's tap, a pen, an on-screen keyboard, switch access and remote desktops send both at
// once. The window's own events are counted here instead (app/input_events.cpp feeds them), and each
// frame takes one press per button: a press and release inside one frame is one press, two clicks
// inside one frame are two presses on two frames, a held button is one press however long it is held.
// Plain data without a window, so the tests hand in their own events.
#pragma once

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

// Everything the frame reads as presses: the two mouse buttons and the keys the interface acts on. Tab
// with Shift held at the moment it went down is a latch of its own, since Shift may be up again before
// the frame looks.
struct WindowPresses {
    bool active = false;  // the window's events are being counted (app/input_events.cpp chained them)
    PressLatch leftButton, rightButton;
    PressLatch tab, shiftTab, enter, escape, up, down, left, right, f11;
    PressLatch f2, f4, f8, f9;  // the narration's keys (pages/narration.h)
};
extern WindowPresses windowPresses;

}  // namespace korvalis
