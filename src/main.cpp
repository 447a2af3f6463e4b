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

#include "app/about.h"
#include "app/assets.h"
#include "app/audio.h"
#include "app/folders.h"
#include "app/frame.h"
#include "app/platform.h"
#include "app/window.h"
#include "diag/diag.h"
#include "pages/interface.h"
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

bool hiddenMode() { return ui.app.preview || ui.app.playtest; }

}  // namespace
}  // namespace korvalis

int main(int argc, char** argv) {
    using namespace korvalis;

    // 1. Only the first argument counts, and only as a whole.
    const std::string option = argc > 1 ? argv[1] : "";
    if (const auto answered = answerInformationOption(option)) return *answered;  // --version, --help
    const bool selfCheck = option == "--test";
    int targetWidth = kCanvasWidth, targetHeight = kCanvasHeight;
    if (option == "--playtest-recursion") ui.app.playtestRecursion = ui.app.playtest = true;
    else if (option == "--playtest") ui.app.playtest = true;
    else if (option == "--preview") ui.app.preview = true, targetWidth = 2880, targetHeight = 1920;
    else if (option == "--displaytest") ui.app.displayTest = true;
    // The music takes longest of all start-up work; it is computed while the window and media load.
    if (!selfCheck && !ui.app.preview && !ui.app.playtest && !ui.app.displayTest) beginMusic();

    // 2.-3.
    setupDpi();
    GameFolders folders;
    try {
        const bool diagnosticMode = selfCheck || ui.app.playtest || ui.app.preview || ui.app.displayTest;
        folders = enterGameFolders(argc > 0 ? argv[0] : nullptr, diagnosticMode);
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
    const bool normalMode = !ui.app.preview && !ui.app.playtest && !ui.app.displayTest;
    if (normalMode) {
        ui.app.saveDir = folders.writable / dataFolder();  // a relative fallback stays out of the prefix
        std::error_code ignored;  // an uncreatable folder shows itself as failing saves later
        std::filesystem::create_directories(ui.app.saveDir, ignored);
        ui.app.saveExists = restore(ui.app.saveDir);
        if (!ui.app.saveExists) readPrefs(ui.app.saveDir);
        openAudio();
    }

    installFrameScript(frameScriptOfMode());
    const int exitCode = runFrameLoop();

    unloadSounds();
    unloadFonts();
    unloadRenderTarget();
    CloseWindow();
    return exitCode;
}
