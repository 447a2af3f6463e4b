// Korvalis: from what the gamepad holds to what the frame does.
#include "pages/gamepad.h"

#include <cmath>

#include "pages/keys.h"

namespace korvalis {

namespace {

enum Way { None = 0, Up, Down, Left, Right };

// A stick axis past its dead zone stays pushed until it falls below the release line, so a stick resting
// near the edge of the dead zone does not flicker in and out of a push.
bool pushed(float value, bool wasPushed) { return std::fabs(value) >= (wasPushed ? kStickRelease : kStickDeadZone); }

// Where the D-pad or, with the D-pad let go, the left stick points; a diagonal stick counts along its
// stronger axis.
int heldWay(const PadState& pad, const PadMemory& memory) {
    if (pad.up != pad.down) return pad.up ? Up : Down;
    if (pad.left != pad.right) return pad.left ? Left : Right;
    const bool x = memory.stickX, y = memory.stickY;
    if (y && (!x || std::fabs(pad.leftY) >= std::fabs(pad.leftX))) return pad.leftY < 0 ? Up : Down;
    if (x) return pad.leftX < 0 ? Left : Right;
    return None;
}

int heldScroll(const PadState& pad, const PadMemory& memory) {
    if (memory.rightStick) return pad.rightY < 0 ? 1 : -1;
    const bool up = pad.leftTrigger >= kTriggerPulled, down = pad.rightTrigger >= kTriggerPulled;
    if (up != down) return up ? 1 : -1;
    return 0;
}

// The held value counts when it starts, then after the first pause, then at the short interval.
int repeatStep(PadRepeat& repeat, int held, double seconds) {
    if (held != repeat.held) {
        repeat = PadRepeat{held, false, seconds + kFirstRepeat};
        return held;
    }
    if (held == 0 || repeat.blocked || seconds < repeat.next) return 0;
    // A long frame (a slow machine, a tab in the background) counts one step, not a burst of them.
    repeat.next = seconds - repeat.next > kRepeat ? seconds + kRepeat : repeat.next + kRepeat;
    return held;
}

}  // namespace

PadInput latchPad(const PadState& held, PadMemory& memory, double seconds) {
    // Each button in its control's place first (pages/keys.h): A and B swapped by the player swap here.
    const PadState now = boundPad(held);
    PadInput in;
    in.connected = now.connected;
    if (now.connected != memory.last.connected) {
        // Plugged in or lost: nothing acts in this frame, and what is held at the moment it appears counts
        // only once let go and pressed again.
        in.plugged = true;
        memory = PadMemory{};
        memory.last = now;
        memory.stickX = pushed(now.leftX, false);
        memory.stickY = pushed(now.leftY, false);
        memory.rightStick = pushed(now.rightY, false);
        memory.move = PadRepeat{heldWay(now, memory), true, 0};
        memory.scroll = PadRepeat{heldScroll(now, memory), true, 0};
        return in;
    }
    if (!now.connected) return in;

    const PadState& was = memory.last;
    in.a = now.a && !was.a;
    in.b = now.b && !was.b;
    in.x = now.x && !was.x;
    in.start = now.start && !was.start;
    in.lb = now.lb && !was.lb;
    in.rb = now.rb && !was.rb;

    memory.stickX = pushed(now.leftX, memory.stickX);
    memory.stickY = pushed(now.leftY, memory.stickY);
    memory.rightStick = pushed(now.rightY, memory.rightStick);
    switch (repeatStep(memory.move, heldWay(now, memory), seconds)) {
        case Up: in.up = true; break;
        case Down: in.down = true; break;
        case Left: in.left = true; break;
        case Right: in.right = true; break;
        default: break;
    }
    in.scroll = repeatStep(memory.scroll, heldScroll(now, memory), seconds);
    memory.last = now;
    in.used = in.a || in.b || in.x || in.start || in.lb || in.rb || in.up || in.down || in.left || in.right ||
              in.scroll != 0;
    return in;
}

}  // namespace korvalis
