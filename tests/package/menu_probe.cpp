// Looks at a running game from the outside, as a desktop would: finds its window by title, prints the
// window's class (what a menu entry's StartupWMClass must match), checks that the main menu shows over
// the room picture, saves what the window shows, and asks the window to close like the title bar's close
// button. Used by scripts/test-package.sh on installed and unpacked copies of the game.
//
//   menu_probe ROOM_PNG SCREENSHOT_PNG            the game's window on the X display
//   menu_probe --picture ROOM_PNG SHOWN_PNG       a screenshot of a 1280 x 720 screen that the game fills
//                                                 (a Wayland compositor's), checked the same way
//
// Prints "class <res_class> <res_name>" and one line per failed check; exits 0 when every check passed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "raylib.h"
#include "window_probe.h"

using namespace std::chrono_literals;

namespace {

int failures = 0;
void failed(const char* what) {
    std::printf("FAIL %s\n", what);
    ++failures;
}

bool near(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The main menu over the room picture, in a 1280 x 720 picture of what is shown.
void checkMenu(const std::vector<Color>& shown, const char* roomFile) {
    // Right of the menu's gradient the room picture fills the window; patch means, so the snow does
    // not matter.
    Image room = LoadImage(roomFile);
    if (room.data == nullptr) {
        failed("the room picture could not be read");
    } else {
        ImageResize(&room, 1280, 720);
        ImageFormat(&room, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        if (korvalis::menuRoomDifference(shown, static_cast<const Color*>(room.data)) > 12)
            failed("the room picture is not behind the menu");
        UnloadImage(room);
    }
    // "Новая игра", the first button of a first run, in amber.
    if (!near(shown[size_t(300) * 1280 + 75], Color{255, 192, 105, 255}, 8)) failed("no new-game button");
}

// The --picture mode: the same checks on a screenshot taken by someone else.
int checkPicture(const char* roomFile, const char* shotFile) {
    Image shot = LoadImage(shotFile);
    if (shot.data == nullptr) {
        failed("the screenshot could not be read");
        return 1;
    }
    if (shot.width != 1280 || shot.height != 720) {
        failed("the screenshot is not 1280 x 720");
    } else {
        ImageFormat(&shot, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
        const auto* pixels = static_cast<const Color*>(shot.data);
        checkMenu(std::vector<Color>(pixels, pixels + 1280 * 720), roomFile);
    }
    UnloadImage(shot);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    SetTraceLogLevel(LOG_WARNING);
    if (argc == 4 && std::strcmp(argv[1], "--picture") == 0) return checkPicture(argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: menu_probe ROOM_PNG SCREENSHOT_PNG | menu_probe --picture ROOM_PNG SHOWN_PNG\n");
        return 2;
    }
    korvalis::WindowProbe probe;
    if (!probe.display) {
        failed("no X display");
        return 1;
    }
    const Window window = probe.waitFor("Korvalis", 30s);
    if (!window) {
        failed("no window titled Korvalis within 30 s");
        return 1;
    }

    XClassHint hint{};
    if (XGetClassHint(probe.display, window, &hint)) {
        std::printf("class %s %s\n", hint.res_class ? hint.res_class : "", hint.res_name ? hint.res_name : "");
        if (hint.res_class) XFree(hint.res_class);
        if (hint.res_name) XFree(hint.res_name);
    } else {
        failed("the window has no WM_CLASS");
    }

    // The first frame comes once the game has loaded everything: its "Новая игра" button, amber.
    if (!probe.waitForPixel(window, 75, 300, Color{255, 192, 105, 255}, 30s)) failed("no menu within 30 s");
    const korvalis::WindowProbe::Size size = probe.size(window);
    if (size.width != 1280 || size.height != 720) failed("the window is not 1280 x 720");
    std::vector<Color> shown = probe.capture(window, size);
    if (shown.empty()) {
        failed("the window's picture could not be read");
        return 1;
    }

    Image screenshot{shown.data(), size.width, size.height, 1, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8};
    if (!ExportImage(screenshot, argv[2])) failed("the screenshot could not be saved");

    if (size.width == 1280 && size.height == 720) checkMenu(shown, argv[1]);

    probe.close(window);
    return failures == 0 ? 0 : 1;
}
