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
// write of the preferences; that copy finishes later, and a failure comes back as a flag the next frame
// turns into the usual notification.
#include "app/platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <functional>

#include "raylib.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBrowserDataFolder = "/persistent/Korvalis";  // the page mounts "/persistent"

bool set(const char* value) { return value != nullptr && value[0] != '\0'; }

bool syncFailed = false;
bool syncRunning = false, syncAgain = false;

std::function<bool()> frameStep;
std::function<int()> finishRun;

void startSync();

void browserFrame() {
    if (frameStep()) return;
    emscripten_cancel_main_loop();
    std::exit(finishRun());  // the page's onExit shows the closing card
}

void startSync() {
    syncRunning = true;
    // The copy into IndexedDB runs in the background; korvalisDataSynced reports how it went.
    EM_ASM({
        FS.syncfs(false, function(error) {
            if (error) console.error("Korvalis: the save could not be kept in the browser's storage:", error);
            Module._korvalisDataSynced(error ? 0 : 1);
        });
    });
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void korvalisDataSynced(int ok) {
    if (!ok) syncFailed = true;
    syncRunning = false;
    if (syncAgain) {
        // A save made while the previous copy was still running: copy again, so the newest one is kept.
        syncAgain = false;
        startSync();
    }
}

void setupDpi() {}

// The browser tab shows the page's own icon; there is no window frame to style.
void styleWindow() {}

fs::path programFolder(const char*) { return "/"; }

fs::path dataFolderFrom(const char* localAppData, const char* xdgDataHome, const char* home) {
    if (set(localAppData)) return fs::path(localAppData) / "Korvalis";
    if (set(xdgDataHome)) return fs::path(xdgDataHome) / "Korvalis";
    if (set(home)) return fs::path(home) / ".local" / "share" / "Korvalis";
    return "saves";
}

fs::path dataFolder() { return kBrowserDataFolder; }

void persistData() {
    if (syncRunning) syncAgain = true;
    else startSync();
}

bool persistFailed() {
    const bool failed = syncFailed;
    syncFailed = false;
    return failed;
}

[[noreturn]] void runFrames(std::function<bool()> frame, std::function<int()> finish) {
    frameStep = std::move(frame);
    finishRun = std::move(finish);
    // raylib would otherwise wait out each frame itself, on top of the browser's own pacing.
    SetTargetFPS(0);
    emscripten_set_main_loop(browserFrame, 0, 1);  // never returns: the browser calls from now on
    std::abort();  // not reached
}
