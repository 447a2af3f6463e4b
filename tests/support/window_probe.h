// Korvalis tests: a running game looked at from the outside, as an X desktop would: its window found by
// its title, its pixels read, keys sent to it, and the close request of the title bar's button. Every wait
// is for a condition, with a limit: a window that appears, a size it takes, a pixel it shows.
// Used by the window tests of the whole program and by the package test's menu probe.
#pragma once

// Xlib names its font handle Font, as raylib names its font; the X one is only renamed here.
#define Font X11Font
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#undef Font

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "raylib.h"

namespace korvalis {

struct WindowProbe {
    Display* display = XOpenDisplay(nullptr);
    WindowProbe() {
        // The program's window goes away when it ends, possibly between two of our requests: not an error
        // of the looker, whose checks are the exit codes.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~WindowProbe() {
        if (display) XCloseDisplay(display);
    }

    Window find(Window under, const char* title) {
        char* name = nullptr;
        if (XFetchName(display, under, &name) && name) {
            const bool match = std::strcmp(name, title) == 0;
            XFree(name);
            if (match) return under;
        }
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(display, under, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) found = find(children[i], title);
            if (children) XFree(children);
        }
        return found;
    }
    Window waitFor(const char* title, std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            XSync(display, False);
            if (Window w = find(DefaultRootWindow(display), title)) return w;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }
    // Every window titled `title`, when several programs show one.
    void findAll(Window under, const char* title, std::vector<Window>& found) {
        char* name = nullptr;
        if (XFetchName(display, under, &name) && name) {
            if (std::strcmp(name, title) == 0) found.push_back(under);
            XFree(name);
        }
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, under, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) findAll(children[i], title, found);
            if (children) XFree(children);
        }
    }
    Window waitForSized(const char* title, int width, int height, std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            XSync(display, False);
            std::vector<Window> found;
            findAll(DefaultRootWindow(display), title, found);
            for (Window w : found) {
                XWindowAttributes a{};
                if (XGetWindowAttributes(display, w, &a) && a.width == width && a.height == height &&
                    a.map_state == IsViewable)
                    return w;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return 0;
    }
    struct Size {
        int width, height;
    };
    Size size(Window w) {
        XWindowAttributes a{};
        XGetWindowAttributes(display, w, &a);
        return {a.width, a.height};
    }
    // The window's picture as RGB rows.
    std::vector<Color> capture(Window w, Size s) {
        std::vector<Color> out;
        XImage* image = XGetImage(display, w, 0, 0, unsigned(s.width), unsigned(s.height), AllPlanes, ZPixmap);
        if (!image) return out;
        out.resize(size_t(s.width) * s.height);
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                out[size_t(y) * s.width + x] =
                    Color{uint8_t((p >> 16) & 0xFF), uint8_t((p >> 8) & 0xFF), uint8_t(p & 0xFF), 255};
            }
        XDestroyImage(image);
        return out;
    }
    // A key pressed and released in the window, as the X server would deliver it.
    void key(Window w, KeySym symbol) {
        for (int type : {KeyPress, KeyRelease}) {
            XEvent e{};
            e.xkey.type = type;
            e.xkey.display = display;
            e.xkey.window = w;
            e.xkey.root = DefaultRootWindow(display);
            e.xkey.time = CurrentTime;
            e.xkey.same_screen = True;
            e.xkey.keycode = XKeysymToKeycode(display, symbol);
            XSendEvent(display, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
            XFlush(display);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a few frames, so press and release fall on different ones
        }
    }
    // The pointer moved to (x, y) of the window, then the left button pressed and released there at once,
    // within one frame, as a touchpad's tap sends it.
    void tap(Window w, int x, int y) {
        XEvent move{};
        move.xmotion.type = MotionNotify;
        move.xmotion.display = display;
        move.xmotion.window = w;
        move.xmotion.root = DefaultRootWindow(display);
        move.xmotion.x = x, move.xmotion.y = y;
        move.xmotion.same_screen = True;
        XSendEvent(display, w, True, PointerMotionMask, &move);
        XFlush(display);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a few frames: the pointer is there
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent e{};
            e.xbutton.type = type;
            e.xbutton.display = display;
            e.xbutton.window = w;
            e.xbutton.root = DefaultRootWindow(display);
            e.xbutton.x = x, e.xbutton.y = y;
            e.xbutton.button = Button1;
            e.xbutton.same_screen = True;
            XSendEvent(display, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
        }
        XFlush(display);
    }
    // Waits until the window's pixel (x, y) shows `color`: the program draws its first frame only once it
    // has loaded everything, which takes a slow machine (or a sanitized build on a busy one) seconds.
    bool waitForPixel(Window w, int x, int y, Color color, std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (XImage* image = XGetImage(display, w, x, y, 1, 1, AllPlanes, ZPixmap)) {
                const unsigned long p = XGetPixel(image, 0, 0);
                XDestroyImage(image);
                const Color shown{uint8_t((p >> 16) & 0xFF), uint8_t((p >> 8) & 0xFF), uint8_t(p & 0xFF), 255};
                if (std::abs(shown.r - color.r) <= 8 && std::abs(shown.g - color.g) <= 8 &&
                    std::abs(shown.b - color.b) <= 8)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Waits until the window shows the same picture twice in a row, 50 ms apart (a window that has drawn
    // what it shows and only repeats it), and returns that picture; the last one taken after `limit`.
    std::vector<Color> waitForSteady(Window w, Size s, std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        std::vector<Color> last = capture(w, s);
        while (std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::vector<Color> now = capture(w, s);
            if (!now.empty() && now.size() == last.size() &&
                std::memcmp(now.data(), last.data(), now.size() * sizeof(Color)) == 0)
                return now;
            last = std::move(now);
        }
        return last;
    }
    void close(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, w, False, NoEventMask, &e);
        XFlush(display);
    }
};

// How far a shown 1280 x 720 picture strays from the room picture where the main menu leaves the room
// uncovered: the largest difference of a colour channel's mean over three 40 x 40 patches right of the
// menu's gradient (means, so the falling snow does not matter).
inline long menuRoomDifference(const std::vector<Color>& shown, const Color* room) {
    long worst = 0;
    for (auto [x0, y0] : {std::pair{900, 450}, std::pair{1000, 600}, std::pair{1150, 300}}) {
        long a[3] = {}, b[3] = {};
        for (int y = y0; y < y0 + 40; ++y)
            for (int x = x0; x < x0 + 40; ++x) {
                const Color s = shown[size_t(y) * 1280 + size_t(x)], r = room[y * 1280 + x];
                a[0] += s.r, a[1] += s.g, a[2] += s.b, b[0] += r.r, b[1] += r.g, b[2] += r.b;
            }
        for (int k = 0; k < 3; ++k) worst = std::max(worst, std::abs(a[k] / 1600 - b[k] / 1600));
    }
    return worst;
}

}  // namespace korvalis
