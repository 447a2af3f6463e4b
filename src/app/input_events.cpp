// Korvalis: the window's mouse-button and key events, counted before raylib sees them.
//
// raylib keeps one state per button and compares it frame by frame, so a press whose release arrives
// before the next frame never shows. GLFW hands every event to the window's callback; ours is put in
// front of raylib's, counts the press and passes the event on, so raylib goes on exactly as before.
// The desktop builds link GLFW themselves, and the browser's GLFW is emscripten's, with the same calls.
#include "app/input_events.h"

#include "pages/press_latch.h"

#if defined(KORVALIS_WINDOW_EVENTS)
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#endif

namespace korvalis {

#if defined(KORVALIS_WINDOW_EVENTS)

namespace {

GLFWmousebuttonfun raylibMouseButton = nullptr;
GLFWkeyfun raylibKey = nullptr;

void mouseButtonEvent(GLFWwindow* window, int button, int action, int mods) {
    if (action == GLFW_PRESS) {
        if (button == GLFW_MOUSE_BUTTON_LEFT) notePress(windowPresses.leftButton);
        if (button == GLFW_MOUSE_BUTTON_RIGHT) notePress(windowPresses.rightButton);
    }
    if (raylibMouseButton) raylibMouseButton(window, button, action, mods);
}

// A held key's repeats are not presses, as raylib's IsKeyPressed never counts them either.
PressLatch* latchOf(int key, int mods) {
    switch (key) {
        case GLFW_KEY_TAB: return (mods & GLFW_MOD_SHIFT) != 0 ? &windowPresses.shiftTab : &windowPresses.tab;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER: return &windowPresses.enter;
        case GLFW_KEY_ESCAPE: return &windowPresses.escape;
        case GLFW_KEY_UP: return &windowPresses.up;
        case GLFW_KEY_DOWN: return &windowPresses.down;
        case GLFW_KEY_LEFT: return &windowPresses.left;
        case GLFW_KEY_RIGHT: return &windowPresses.right;
        case GLFW_KEY_F11: return &windowPresses.f11;
        case GLFW_KEY_F2: return &windowPresses.f2;
        case GLFW_KEY_F4: return &windowPresses.f4;
        case GLFW_KEY_F8: return &windowPresses.f8;
        case GLFW_KEY_F9: return &windowPresses.f9;
        default: return nullptr;
    }
}

void keyEvent(GLFWwindow* window, int key, int scancode, int action, int mods) {
    if (action == GLFW_PRESS)
        if (PressLatch* latch = latchOf(key, mods)) notePress(*latch);
    if (raylibKey) raylibKey(window, key, scancode, action, mods);
}

}  // namespace

void countWindowPresses() {
    // raylib makes its window's context current and keeps it so; that is the window it reads.
    GLFWwindow* window = glfwGetCurrentContext();
    if (window == nullptr) return;
    windowPresses = WindowPresses{};
    // Put in front once: a second call would find our own callbacks and chain them to themselves.
    GLFWmousebuttonfun button = glfwSetMouseButtonCallback(window, mouseButtonEvent);
    GLFWkeyfun key = glfwSetKeyCallback(window, keyEvent);
    if (button != mouseButtonEvent) raylibMouseButton = button;
    if (key != keyEvent) raylibKey = key;
    windowPresses.active = true;
}

#else

void countWindowPresses() {}

#endif

}  // namespace korvalis
