// Korvalis tests: clicks and keys that go down and up again within one frame, sent to a real window
// through the X server's test extension (as a touchpad's tap, an on-screen keyboard or a remote desktop
// sends them, and as `xdotool click 1` and `xdotool key` do). Each frame reads its input from raylib and
// the window's events exactly as the game's frame does; nothing is handed in.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "app/assets.h"
#include "app/audio.h"
#include "app/frame.h"
#include "app/input_events.h"
#include "app/window.h"
#include "keyboard_frames.h"
#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/press_latch.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "started_game.h"
#include "store/content.h"
#include "store/settings.h"
#include "ui/toolkit.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace fs = std::filesystem;
using namespace korvalis;

namespace {

// The X calls the test needs, found at run time in libX11 and the test extension's libXtst, so that
// neither development header (whose macros clash with raylib's names) is needed. Keys by their keysyms.
struct Display;
struct FakeInput {
    Display* display = nullptr;
    Display* (*open)(const char*) = nullptr;
    int (*close)(Display*) = nullptr;
    int (*sync)(Display*, int) = nullptr;
    unsigned char (*keycode)(Display*, unsigned long) = nullptr;
    int (*button)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*key)(Display*, unsigned, int, unsigned long) = nullptr;
    int (*motion)(Display*, int, int, int, unsigned long) = nullptr;
    unsigned long (*atom)(Display*, const char*, int) = nullptr;
    int (*change)(Display*, unsigned long, unsigned long, unsigned long, int, int, const unsigned char*, int) = nullptr;
};
FakeInput fake;
constexpr unsigned long kTab = 0xff09, kReturn = 0xff0d, kEscape = 0xff1b, kDown = 0xff54, kShift = 0xffe1;

template <typename F>
void find(void* library, const char* name, F& to) {
    to = reinterpret_cast<F>(dlsym(library, name));
}

void sync() { fake.sync(fake.display, 0); }

// The game's window, in sight (hidden windows take no pointer), with its fonts, pictures and content
// texts.
class VisibleWindow : public ::testing::Environment {
public:
    void SetUp() override {
        SetTraceLogLevel(LOG_WARNING);
        ASSERT_TRUE(createWindow(false));  // the game's own window, counting its presses
        SetTargetFPS(0);  // as fast as the frames go
        loadFonts();
        loadPictures();
        loadContent();
        void* x11 = dlopen("libX11.so.6", RTLD_NOW);
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        ASSERT_TRUE(x11 && xtst) << "libX11.so.6 and libXtst.so.6 (the X test extension)";
        find(x11, "XOpenDisplay", fake.open);
        find(x11, "XCloseDisplay", fake.close);
        find(x11, "XSync", fake.sync);
        find(x11, "XKeysymToKeycode", fake.keycode);
        find(x11, "XInternAtom", fake.atom);
        find(x11, "XChangeProperty", fake.change);
        find(xtst, "XTestFakeButtonEvent", fake.button);
        find(xtst, "XTestFakeKeyEvent", fake.key);
        find(xtst, "XTestFakeMotionEvent", fake.motion);
        ASSERT_TRUE(fake.open && fake.close && fake.sync && fake.keycode && fake.button && fake.key && fake.motion &&
                    fake.atom && fake.change);
        fake.display = fake.open(nullptr);
        ASSERT_NE(fake.display, nullptr);
    }
    void TearDown() override {
        if (fake.display) fake.close(fake.display);
        unloadPictures();
        unloadFonts();
        CloseWindow();
    }
};
::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new VisibleWindow);

// One frame as the game's own: the view and the pointer from raylib, the input latched from raylib and
// the window's events, the back key, the whole interface, then the recorded action with its bookkeeping.
bool gameFrame() {
    computeView();
    beginUiFrame();
    handleBack();
    BeginDrawing();
    ClearBackground(BLACK);
    drawInterface();
    EndDrawing();  // raylib reads the window's events here, as every frame ends
    endUiFrame();
    if (!ui.pendingAction) return false;
    const Action action = std::move(ui.pendingAction);
    ui.pendingAction = nullptr;
    runAction(action);
    return true;
}

// The pointer to a canvas point (the window shows the canvas at its own size).
void pointTo(float x, float y) {
    const Vector2 at = GetWindowPosition();
    fake.motion(fake.display, -1, int(at.x + x), int(at.y + y), 0);
    sync();
    for (int i = 0; i < 3; ++i) gameFrame();  // the pointer has arrived, and the hover with it
}

// A few frames for the X server's events to reach the window; true when an action ran in one of them.
bool framesUntilAction() {
    for (int i = 0; i < 8; ++i) {
        usleep(5000);
        if (gameFrame()) return true;
    }
    return false;
}

// Press and release at once, before any frame looks.
bool instantClick(int button = 1) {
    fake.button(fake.display, unsigned(button), 1, 0);
    fake.button(fake.display, unsigned(button), 0, 0);
    sync();
    return framesUntilAction();
}

// A key pressed and let go `times` times over, all before any frame looks.
bool instantKey(unsigned long symbol, bool shift = false, int times = 1) {
    const unsigned shiftCode = fake.keycode(fake.display, kShift);
    const unsigned code = fake.keycode(fake.display, symbol);
    if (shift) fake.key(fake.display, shiftCode, 1, 0);
    for (int i = 0; i < times; ++i) {
        // Apart by a little more than GLFW's own guess of a key's auto-repeat (the same key again at the
        // same moment), which an instant press again would otherwise be taken for.
        fake.key(fake.display, code, 1, i == 0 ? 0 : 30);
        fake.key(fake.display, code, 0, 0);
    }
    if (shift) fake.key(fake.display, shiftCode, 0, 0);
    sync();
    return framesUntilAction();
}

// Where the last frame drew the widget with this label (its centre), or false when it was not drawn.
bool centreOf(std::string_view label, float& x, float& y) {
    const int n = keys::widgetNumber(label);
    if (n < 0) return false;
    x = ui.widgets[size_t(n)].x;
    y = ui.widgets[size_t(n)].y;
    return true;
}

bool clickOn(std::string_view label) {
    float x = 0, y = 0;
    if (!centreOf(label, x, y)) return false;
    pointTo(x, y);
    return instantClick();
}

class WindowEvents : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvalis-instant-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        installUiHooks();
        ui = InterfaceState{};
        ui.app.saveDir = folder.string();
        resetGame();
        game.sounds = false;
        windowPresses = WindowPresses{};  // nothing left over from the test before
        windowPresses.active = true;
        pointTo(5, 5);
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(WindowEvents, AClickOnTheMenuStartsTheGame) {
    ASSERT_EQ(ui.pages.page, Page::Menu);
    ASSERT_TRUE(clickOn("Новая игра")) << "the click was lost";
    EXPECT_EQ(ui.pages.page, Page::Room);
    EXPECT_TRUE(ui.app.playthroughActive);
}

TEST_F(WindowEvents, TheRoomsObjectsItsMenuAndItsKeys) {
    startTestGame(41);
    game.randomEvents = false;
    game.sounds = false;
    gameFrame();
    ASSERT_TRUE(clickOn("Компьютер"));
    ASSERT_GE(ui.pages.roomSelection, 0) << "the object's menu opened";
    pointTo(5, 5);
    instantKey(kTab);
    instantKey(kTab);
    instantKey(kTab, true);  // Shift+Tab, Shift up again before the frame looks
    EXPECT_TRUE(keys::focusedIs("Чат C++")) << "the menu's first item, focus " << ui.focus;
    ASSERT_TRUE(instantKey(kReturn));
    EXPECT_EQ(ui.pages.page, Page::Chat);
    instantKey(kEscape);  // the back key acts as the frame begins, with no action after it
    EXPECT_EQ(ui.pages.page, Page::Room) << "back to the room";
}

TEST_F(WindowEvents, ADialogsButton) {
    startTestGame(41);
    gameFrame();
    int answered = 0;
    confirmAction("Действие закончится после срока. Продолжить?", [&answered] { ++answered; });
    gameFrame();
    ASSERT_TRUE(clickOn("Подтвердить"));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(ui.confirmMessage.empty());
}

TEST_F(WindowEvents, AListsRowsAndItsScrolling) {
    startTestGame(41);
    game.sounds = false;
    ui.pages.origin = currentEntry();
    navigate(Page::Settings);
    gameFrame();
    const bool snow = game.snow;
    ASSERT_TRUE(clickOn("Анимация снега"));
    EXPECT_NE(game.snow, snow) << "the row's switch flipped";
    pointTo(5, 5);
    ASSERT_EQ(ui.scroll, 0);
    instantKey(kDown);
    EXPECT_EQ(ui.scroll, 1) << "Down scrolled the list";
    // Two presses before one frame looks are two presses, on two frames.
    instantKey(kDown, false, 2);
    EXPECT_EQ(ui.scroll, 3);
}

// The X server of this display: its process, found by the display's number on its command line.
long serverMemoryKb() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr) return -1;
    const std::string number = std::string(display).substr(std::string(display).find(':'));
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        std::ifstream cmdline(entry.path() / "cmdline");
        std::string all, word;
        while (std::getline(cmdline, word, '\0')) all += word + ' ';
        if (all.find("Xvfb") == std::string::npos || all.find(" " + number + " ") == std::string::npos) continue;
        std::ifstream status(entry.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// The pointer resting on a button, frame after frame: the hand cursor is made once, not each frame (a
// cursor a frame grew the X server by kilobytes a frame).
TEST_F(WindowEvents, APointerRestingOnAButtonCostsTheServerNothing) {
    if (serverMemoryKb() < 0) GTEST_SKIP() << "no Xvfb of this display to look at";
    float x = 0, y = 0;
    gameFrame();
    ASSERT_TRUE(centreOf("Новая игра", x, y));
    pointTo(x, y);
    ASSERT_TRUE(ui.hoverAny);
    for (int i = 0; i < 60; ++i) gameFrame();  // whatever the server makes once, it has made now
    const long before = serverMemoryKb();
    for (int i = 0; i < 600; ++i) gameFrame();
    const long grown = serverMemoryKb() - before;
    EXPECT_LT(grown, 100) << "the X server grew by " << grown << " KB in 600 frames";
}

// What a window manager does when the player minimises the window: it marks the window iconic in its
// WM_STATE property (the virtual X server has no window manager, so the test does it), and GLFW tells
// raylib. Normal again when `iconic` is false.
void markIconic(bool iconic) {
    const unsigned long wmState = fake.atom(fake.display, "WM_STATE", 0);
    const long state[2] = {iconic ? 3 : 1, 0};  // IconicState or NormalState, no icon window
    const unsigned long handle = *static_cast<const unsigned long*>(GetWindowHandle());
    fake.change(fake.display, handle, wmState, wmState, 32, 0 /* PropModeReplace */,
                reinterpret_cast<const unsigned char*>(state), 2);
    sync();
}

// Minimised, the game goes quiet just as when another window takes the focus: the frame loop goes on
// (drawing nothing, 25 times a second) and the fade runs. (Before, raylib waited for the next event in a
// minimised window, and the loop with it: the music played on at full volume.)
TEST_F(WindowEvents, MinimisingQuietsTheGame) {
    settings.quietInBackground = true;
    installFrameScript(FrameScript{});
    for (int i = 0; i < 5; ++i) stepFrame();
    ASSERT_FALSE(IsWindowMinimized());
    // Never wait for ever: should the loop stop, an empty event each second wakes it.
    std::atomic<bool> done{false};
    std::thread waker([&done] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            glfwPostEmptyEvent();
        }
    });
    markIconic(true);
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(800)) {
        stepFrame();
        ++frames;
    }
    const bool minimised = IsWindowMinimized();
    const float master = audioLevels().master;
    markIconic(false);
    for (int i = 0; i < 5 && IsWindowMinimized(); ++i) stepFrame();
    done = true;
    waker.join();
    ASSERT_TRUE(minimised) << "the window never heard it was minimised";
    EXPECT_GE(frames, 10) << "the loop stopped while minimised";
    EXPECT_FLOAT_EQ(master, 0) << "the music and sounds faded out";
}

}  // namespace
