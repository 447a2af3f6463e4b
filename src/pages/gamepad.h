// Korvalis: the gamepad, read once a frame beside the keyboard.
//
// The window reports what is held (PadState); latchPad turns that into what the pages act on in this frame
// (PadInput): a button counts once when it goes down, and a direction held on the D-pad or past the
// stick's dead zone counts at once, again after kFirstRepeat seconds, then every kRepeat seconds, so one
// push is one step and a held push walks on. Everything here is plain data without a window: the tests
// hand in their own PadState and clock.
#pragma once

namespace korvalis {

// The standard layout: the D-pad, the four face buttons by place (A bottom, B right, X left), Start, the
// bumpers, the sticks and the triggers.
struct PadState {
    bool connected = false;
    bool up = false, down = false, left = false, right = false;  // D-pad
    bool a = false, b = false, x = false, y = false, start = false, back = false;
    bool lb = false, rb = false;
    float leftX = 0, leftY = 0;    // -1..1, right and down positive
    float rightY = 0;              // -1..1, down positive
    float leftTrigger = 0, rightTrigger = 0;  // 0 released .. 1 pulled
};

// What one frame of the gamepad asks of the pages.
struct PadInput {
    bool up = false, down = false, left = false, right = false;  // move the focus one step
    bool a = false, b = false, x = false, start = false;
    bool lb = false, rb = false;  // page the list up or down
    int scroll = 0;               // the right stick or a trigger: +1 up, -1 down, as the wheel
    bool used = false;            // anything above happened in this frame
    bool plugged = false;         // a gamepad was connected or lost in this frame
    bool connected = false;
};

constexpr float kStickDeadZone = 0.5f;  // a stick counts as pushed beyond this ...
constexpr float kStickRelease = 0.35f;  // ... and as let go again below this
constexpr float kTriggerPulled = 0.6f;  // a trigger half way (0.5) is a resting axis never read yet
constexpr double kFirstRepeat = 0.35;   // seconds a direction is held before it repeats
constexpr double kRepeat = 0.12;        // seconds between repeats after that

// A direction (or a scroll) held down: when it first counted and when it counts next.
struct PadRepeat {
    int held = 0;           // 0 none; otherwise which direction
    bool blocked = false;   // held since the gamepad appeared: counts only once let go
    double next = 0;
};

// What latchPad keeps from one frame to the next.
struct PadMemory {
    PadState last;
    PadRepeat move, scroll;
    bool stickX = false, stickY = false, rightStick = false;  // each stick axis past its dead zone
};

// `held` is the gamepad as it is; its buttons go to the controls the player put them on first.
PadInput latchPad(const PadState& held, PadMemory& memory, double seconds);

}  // namespace korvalis
