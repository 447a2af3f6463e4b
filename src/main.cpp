// Korvalis: start-up and exit.
//
// The order is fixed: the content texts are read before any window exists (a broken file must not leave
// a half-started program behind), the pictures and fonts need the window, and the save folder, the
// restored game and the audio belong to the normal mode only: the diagnostic modes never touch the
// player's files or make a sound.
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/assets.h"
#include "app/audio.h"
#include "app/frame.h"
#include "app/platform.h"
#include "app/window.h"
#include "diag/diag.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "raylib.h"
#include "store/content.h"
#include "store/prefs.h"
#include "store/save.h"
#include "ui/toolkit.h"

namespace korvalis {
namespace {

// A start-up failure: a small window that says what is wrong, in raylib's own font, until it is closed.
void showStartupMessage(const std::string& message) {
    while (!WindowShouldClose()) {
        BeginDrawing();
        ClearBackground(toColor(kInk));
        DrawText(message.c_str(), 24, 55, 26, WHITE);
        EndDrawing();
    }
}

bool hiddenMode() { return app.preview || app.playtest; }

}  // namespace
}  // namespace korvalis

int main(int argc, char** argv) {
    using namespace korvalis;

    // 1. Only the first argument counts, and only as a whole.
    const std::string option = argc > 1 ? argv[1] : "";
    const bool selfCheck = option == "--test";
    int targetWidth = kCanvasWidth, targetHeight = kCanvasHeight;
    if (option == "--playtest-recursion") app.playtestRecursion = app.playtest = true;
    else if (option == "--playtest") app.playtest = true;
    else if (option == "--preview") app.preview = true, targetWidth = 2880, targetHeight = 1920;
    else if (option == "--displaytest") app.displayTest = true;

    // 2.-3.
    setupDpi();
    try {
        std::filesystem::current_path(programFolder(argc > 0 ? argv[0] : nullptr));
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "Korvalis: cannot work in the program's folder: " << e.what() << '\n';
        return 1;
    }
    SetTraceLogLevel(LOG_WARNING);

    // 4.-5.
    try {
        loadContent();
    } catch (const std::runtime_error& e) {
        if (selfCheck) return 2;
        InitWindow(720, 160, "Korvalis");
        SetTargetFPS(60);
        showStartupMessage(e.what());
        CloseWindow();
        return 2;
    }
    if (selfCheck) return runSelfCheck();

    // 6.-9.
    openDiagnosticReports();
    createWindow(hiddenMode());
    uiNow = [] { return GetTime(); };
    if (!FileExists(kRoomPicture)) {
        // A hidden window could never be closed by anyone, so the diagnostic modes only report the code.
        if (!hiddenMode()) showStartupMessage("Missing assets/room.png");
        CloseWindow();
        return 3;
    }
    loadPictures();
    loadFonts();
    if (hiddenMode()) createRenderTarget(targetWidth, targetHeight);
    installUiHooks();

    // 10.-14.
    const bool normalMode = !app.preview && !app.playtest && !app.displayTest;
    if (normalMode) {
        app.saveDir = dataFolder().string();
        std::error_code ignored;  // an uncreatable folder shows itself as failing saves later
        std::filesystem::create_directories(app.saveDir, ignored);
        app.saveExists = restore(app.saveDir);
        if (!app.saveExists) readPrefs(app.saveDir);
        openAudio();
    }

    const int exitCode = runFrameLoop();

    unloadSounds();
    unloadFonts();
    unloadRenderTarget();
    CloseWindow();
    return exitCode;
}
