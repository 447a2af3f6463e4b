// Korvalis: the browser layer.
//
// The page (web/shell.html with web/pre.js) prepares everything a desktop has before the program starts:
// the assets and the fonts are unpacked into the program's own file system at "/", the data folder is
// an IndexedDB-backed folder that is read back from the browser's storage before main runs (so the save
// is there for the restore), and the query string has become the command line ("?test" is "--test").
//
// The browser owns the loop: a page may not run forever inside one call, so each frame is one call from
// the browser's animation callback, paced by the display. Files written into the data folder live in
// memory until they are copied into the browser's storage, which happens after every save and every
// write of the preferences; that copy finishes later, and a failure comes back as a flag that the next
// frame turns into the usual notification. Where the browser keeps nothing for the page (web/pre.js
// found no usable IndexedDB) nothing is copied, and once another tab has taken the save over nothing is
// written at all.
//
// The canvas covers the whole window whatever its size (the page's style sheet); before every frame its
// drawing buffer is given the device pixels it covers (CSS size x devicePixelRatio, never more than the
// picture at twice the canvas, 2560 x 1440) and raylib hears the new size as a window resize. The game
// then letterboxes into it as into any desktop window, and the mouse, which the runtime reports in
// buffer pixels, maps through the same view. raylib's own resize handling, which keeps the canvas at
// the desktop's minimum window size, is switched off.
// Only in builds for the browser; every build compiles all three platform files.
#if defined(__EMSCRIPTEN__)
#include "app/platform.h"

#include <GLFW/glfw3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "app/audio.h"
#include "app/window.h"
#include "pages/model.h"
#include "raylib.h"
#include "store/settings.h"

namespace korvalis {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBrowserDataFolder = "/persistent/Korvalis";  // web/pre.js mounts "/persistent"

bool set(const char* value) { return value != nullptr && value[0] != '\0'; }

constexpr const char* kCanvas = "#canvas";

bool syncFailed = false;
bool syncRunning = false, syncAgain = false;
bool saveGivenUp = false;  // another tab asked for the save: no more writes, the frames stop

std::function<bool()> frameStep;
std::function<int()> finishRun;
GLFWwindowsizefun raylibWindowSized = nullptr;
int bufferWidth = 0, bufferHeight = 0;
double cssPerUnit = 0;        // CSS pixels per canvas unit of the letterboxed picture
bool fingerPointer = false;  // the last pointer press on the canvas came from a finger
constexpr double kFingerReachCss = 22;

void browserFrame() {
    fitCanvas();
    // Full screen that the browser refused never began: the mode raylib assumed is taken back.
    if (EM_ASM_INT({
            const refused = Module.korvalisFullScreenRefused;
            Module.korvalisFullScreenRefused = false;
            return refused ? 1 : 0;
        }))
        ClearWindowState(FLAG_BORDERLESS_WINDOWED_MODE | FLAG_FULLSCREEN_MODE);
    if (frameStep()) return;
    emscripten_cancel_main_loop();
    std::exit(finishRun());  // web/pre.js sees the exit and shows the closing card
}

bool storageInMemory() { return EM_ASM_INT({ return Module.korvalisMemoryOnly ? 1 : 0; }) != 0; }

void startSync() {
    syncRunning = true;
    // The copy into IndexedDB runs in the background; korvalisDataSynced reports how it went: 1 kept,
    // 0 failed (the game says so), 2 the storage is gone (the page has told the player, once).
    EM_ASM({
        var finished = function(error) {
            if (error) console.error("Korvalis: the save could not be kept in the browser's storage:", error);
            else Module.korvalisSaveStored();
            Module._korvalisDataSynced(!error ? 1 : Module.korvalisSyncFailed(error) ? 2 : 0);
        };
        try {
            FS.syncfs(false, finished);
        } catch (error) {
            finished(error);
        }
    });
}

void giveUpSave() {
    EM_ASM({ Module.korvalisSaveReleased(); });
}

}  // namespace

CanvasSize canvasBufferSize(double cssWidth, double cssHeight, double devicePixelRatio) {
    const double fit = std::min(cssWidth / kCanvasWidth, cssHeight / kCanvasHeight);  // picture scale in CSS px
    double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    if (fit > 0) ratio = std::min(ratio, 2.0 / fit);
    return CanvasSize{std::max(1, int(std::lround(cssWidth * ratio))), std::max(1, int(std::lround(cssHeight * ratio)))};
}

void fitCanvas() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    if (cssWidth < 1 || cssHeight < 1) return;
    cssPerUnit = std::min(cssWidth / kCanvasWidth, cssHeight / kCanvasHeight);
    const CanvasSize wanted = canvasBufferSize(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (width == wanted.width && height == wanted.height && bufferWidth == wanted.width &&
        bufferHeight == wanted.height)
        return;
    emscripten_set_canvas_element_size(kCanvas, wanted.width, wanted.height);
    // The runtime's GLFW keeps its own idea of the window; it follows too.
    EM_ASM({ if (GLFW.active) { GLFW.active.width = $0; GLFW.active.height = $1; } }, wanted.width, wanted.height);
    bufferWidth = wanted.width;
    bufferHeight = wanted.height;
    if (raylibWindowSized) raylibWindowSized(glfwGetCurrentContext(), wanted.width, wanted.height);
}

float fingerReach() { return fingerPointer && cssPerUnit > 0 ? float(kFingerReachCss / cssPerUnit) : 0.0f; }

int touchTextSize() {
    const double longSide = EM_ASM_DOUBLE({
        return window.matchMedia("(pointer: coarse)").matches ? Math.max(window.innerWidth, window.innerHeight) : 0;
    });
    const double shortSide = EM_ASM_DOUBLE({ return Math.min(window.innerWidth, window.innerHeight); });
    if (longSide < 1 || shortSide < 1) return 0;
    return textSizeForFinger(std::min(longSide / kCanvasWidth, shortSide / kCanvasHeight));
}

void attachParentConsole() {}

void setupDpi() {}

void chooseDisplaySystem() {}

// The browser tab shows the page's own icon; there is no window frame to style. Called right after each
// switch of the window mode: a switch into borderless full screen is the one request for full screen
// that web/pre.js lets through to the browser.
void styleWindow() {
    const bool entering = IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE);
    EM_ASM({ Module.korvalisFullScreenWanted = $0 != 0; }, entering ? 1 : 0);
}

fs::path programFolder(const char*) { return "/"; }

fs::path dataFolderFrom(const char* localAppData, const char* xdgDataHome, const char* home) {
    if (set(localAppData)) return fs::path(localAppData) / "Korvalis";
    if (set(xdgDataHome)) return fs::path(xdgDataHome) / "Korvalis";
    if (set(home)) return fs::path(home) / ".local" / "share" / "Korvalis";
    return "saves";
}

fs::path dataFolder() { return kBrowserDataFolder; }

// The free faces the page carries in "fonts" (copied there from Debian's font packages at build time).
std::array<std::vector<std::string>, 3> fontFaces() {
    return {std::vector<std::string>{"fonts/NotoSans-Regular.ttf", "fonts/DejaVuSans.ttf"},
            std::vector<std::string>{"fonts/NotoSans-Bold.ttf", "fonts/DejaVuSans-Bold.ttf"},
            // DejaVu Sans Mono lacks the historic Cyrillic letters; DejaVu Sans has them.
            std::vector<std::string>{"fonts/NotoSansMono-Bold.ttf", "fonts/DejaVuSansMono-Bold.ttf",
                                     "fonts/DejaVuSans-Bold.ttf"}};
}

void persistData() {
    if (saveGivenUp || storageInMemory()) return;
    if (syncRunning) syncAgain = true;  // copied again once the running copy is done
    else startSync();
}

bool persistFailed() {
    const bool failed = syncFailed;
    syncFailed = false;
    return failed;
}

void runFrames(std::function<bool()> frame, std::function<int()> finish) {
    frameStep = std::move(frame);
    finishRun = std::move(finish);
    // raylib would otherwise wait out each frame itself, on top of the browser's own pacing.
    SetTargetFPS(0);
    // The canvas follows the window through fitCanvas alone, at any size; raylib's window-size handler
    // (taken from GLFW, where raylib left it) still hears of each new size.
    ClearWindowState(FLAG_WINDOW_RESIZABLE);
    // raylib gives no window handle in a browser; its window is the current GLFW context.
    if (GLFWwindow* window = glfwGetCurrentContext()) {
        raylibWindowSized = glfwSetWindowSizeCallback(window, nullptr);
        glfwSetWindowSizeCallback(window, raylibWindowSized);
    }
    // A hidden tab gets no more frames, so the fade of "Тише в фоне" could not run: the page silences the
    // game the moment the tab is hidden, and the frames fade it back in once the tab shows again.
    EM_ASM({
        document.addEventListener("visibilitychange", function() {
            if (document.hidden) Module._korvalisTabHidden();
        });
    });
    emscripten_set_main_loop(browserFrame, 0, 1);  // never returns: the browser calls from now on
    std::abort();                                   // not reached
}

// The browser's most preferred language (navigator.languages, else navigator.language), as a tag such as
// "ru-RU" or "en-US"; an empty answer is taken as unknown, that is Russian.
EM_JS(char*, korvalisBrowserLanguage, (), {
    var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
    return stringToNewUTF8(String(list[0] || ""));
});

Language systemLanguage() {
    char* tag = korvalisBrowserLanguage();
    const Language language = languageFromLocale(tag ? tag : "");
    std::free(tag);
    return language;
}

}  // namespace korvalis

// web/pre.js, at every pointer press on the canvas: 1 when a finger made it, 0 a mouse or a pen.
extern "C" EMSCRIPTEN_KEEPALIVE void korvalisPointerKind(int finger) { korvalis::fingerPointer = finger != 0; }

extern "C" EMSCRIPTEN_KEEPALIVE void korvalisTabHidden() {
    if (korvalis::settings.quietInBackground) korvalis::silenceNow();
}

extern "C" EMSCRIPTEN_KEEPALIVE void korvalisDataSynced(int outcome) {
    using namespace korvalis;
    if (outcome == 0) syncFailed = true;
    syncRunning = false;
    if (syncAgain) {
        // A save made while the previous copy was still running: copy again, so the newest one is kept.
        syncAgain = false;
        startSync();
    } else if (saveGivenUp) {
        giveUpSave();  // the last copy is in: the other tab may read it now
    }
}

// Another tab asked for the save (web/pre.js): the frames stop, so no action and no write follows, and
// the save is given up once the copy into storage that may be running has finished.
extern "C" EMSCRIPTEN_KEEPALIVE void korvalisLetGo() {
    using namespace korvalis;
    if (saveGivenUp) return;
    saveGivenUp = true;
    emscripten_pause_main_loop();
    if (!syncRunning) giveUpSave();
}

#endif
