// Korvalis: the window's mouse-button and key events, counted before raylib sees them.
//
// raylib keeps one state per button and compares it frame by frame, so a press whose release arrives
// before the next frame never shows. GLFW hands every event to the window's callback; ours is put in
// front of raylib's, counts the press and passes the event on, so raylib goes on exactly as before.
// The desktop builds link GLFW themselves, and the browser's GLFW is emscripten's, with the same calls.
#include "app/input_events.h"

#include "pages/keys.h"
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

void keyEvent(GLFWwindow* window, int key, int scancode, int action, int mods) {
    // A held key's repeats are not presses, as raylib's IsKeyPressed never counts them either. The key
    // counts for the control the player put on it (pages/keys.h).
    if (action == GLFW_PRESS) noteKey(windowPresses, KeyChord{key, (mods & GLFW_MOD_SHIFT) != 0});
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
