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
// frame turns into the usual notification.
// Only in builds for the browser; every build compiles all three platform files.
#if defined(__EMSCRIPTEN__)
#include "app/platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "app/audio.h"
#include "raylib.h"
#include "store/settings.h"

namespace korvalis {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBrowserDataFolder = "/persistent/Korvalis";  // web/pre.js mounts "/persistent"

bool set(const char* value) { return value != nullptr && value[0] != '\0'; }

bool syncFailed = false;
bool syncRunning = false, syncAgain = false;

std::function<bool()> frameStep;
std::function<int()> finishRun;

void browserFrame() {
    if (frameStep()) return;
    emscripten_cancel_main_loop();
    std::exit(finishRun());  // web/pre.js sees the exit and shows the closing card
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

void attachParentConsole() {}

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

// The free faces the page carries in "fonts" (copied there from Debian's font packages at build time).
std::array<std::vector<std::string>, 3> fontFaces() {
    return {std::vector<std::string>{"fonts/NotoSans-Regular.ttf", "fonts/DejaVuSans.ttf"},
            std::vector<std::string>{"fonts/NotoSans-Bold.ttf", "fonts/DejaVuSans-Bold.ttf"},
            // DejaVu Sans Mono lacks the historic Cyrillic letters; DejaVu Sans has them.
            std::vector<std::string>{"fonts/NotoSansMono-Bold.ttf", "fonts/DejaVuSansMono-Bold.ttf",
                                     "fonts/DejaVuSans-Bold.ttf"}};
}

void persistData() {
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

extern "C" EMSCRIPTEN_KEEPALIVE void korvalisTabHidden() {
    if (korvalis::settings.quietInBackground) korvalis::silenceNow();
}

extern "C" EMSCRIPTEN_KEEPALIVE void korvalisDataSynced(int ok) {
    using namespace korvalis;
    if (!ok) syncFailed = true;
    syncRunning = false;
    if (syncAgain) {
        // A save made while the previous copy was still running: copy again, so the newest one is kept.
        syncAgain = false;
        startSync();
    }
}

#endif
