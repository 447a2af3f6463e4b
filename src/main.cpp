// Korvalis: start-up and exit.
//
// The order is fixed: the content texts are read before any window exists (a broken file must not leave
// a half-started program behind), the pictures and fonts need the window, and the save folder, the
// restored game and the audio belong to the normal mode only: the diagnostic modes never touch the
// player's files or make a sound.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <algorithm>
#include <iostream>
#include <optional>
#include <vector>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/about.h"
#include "app/assets.h"
#include "app/audio.h"
#include "app/folders.h"
#include "app/frame.h"
#include "app/platform.h"
#include "app/startup_message.h"
#include "app/voice.h"
#include "app/window.h"
#include "diag/diag.h"
#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/saves.h"
#include "pages/shell.h"
#include "raylib.h"
#include "store/content.h"
#include "store/file_system.h"
#include "store/language.h"
#include "store/prefs.h"
#include "store/save.h"
#include "store/settings.h"
#include "store/slots.h"
#include "store/text.h"
#include "ui/toolkit.h"

namespace korvalis {
namespace {

// Every start-up failure is also told on stderr, with the full path of the file concerned: a player who
// started the game from a terminal, or a script, learns what is wrong even where no window can open.
void reportStartupFailure(const std::string& what) { std::cerr << "Korvalis: " << what << '\n'; }

// raylib's and GLFW's own messages are diagnostics: they go to stderr, as the game's do, never to stdout.
// GLFW's "feature unavailable" errors from Wayland (65548: the window's position and icon, which only the
// compositor decides there) come with every start, from raylib's own calls too; they say nothing wrong.
bool waylandByDesign(const char* line) {
    return std::strstr(line, "GLFW: Error: 65548") != nullptr &&
           std::strstr(line, "Wayland: The platform does not") != nullptr;
}

void logToStderr(int level, const char* text, va_list args) {
    // The fonts' glyphs are rendered beside the window's making: their expected warnings are dropped
    // there, where loadFonts alone would have lowered the level for a moment.
    if (level < LOG_ERROR && (fontWarningsExpected() || audioWarningsExpected())) return;
    const char* kind = level >= LOG_ERROR ? "ERROR" : level == LOG_WARNING ? "WARNING" : "INFO";
    char line[1024];
    std::vsnprintf(line, sizeof line, text, args);
    if (waylandByDesign(line)) return;
    std::cerr << kind << ": " << line << '\n';
}

std::string fullPath(const std::string& relative) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(relative, ec);
    return ec ? relative : full.string();
}

// The exit code of a second copy started on a data folder that a running game holds.
constexpr int kAlreadyRunningExit = 5;

constexpr const char* kNoWindow = "cannot open a window (no display, or the display refused it)";
constexpr const char* kUnpackFirst =
    "there is no assets folder beside the program: unpack the whole Korvalis folder first (all of the zip, "
    "if it came in one) and start the game there";

// "--lang ru" or "--lang en" (or the tests' "--lang qps") may stand in front of the mode or right after it;
// it is taken out of the command line, which is then read as before. An unknown language name is the same
// as none.
struct CommandLine {
    std::string option;
    std::optional<Language> language;
};
CommandLine readCommandLine(int argc, char** argv) {
    std::vector<std::string> words(argv + std::min(argc, 1), argv + std::max(argc, 0));
    CommandLine line;
    for (size_t at : {size_t(0), size_t(1)})
        if (words.size() >= at + 2 && words[at] == "--lang") {
            line.language = languageFromOption(words[at + 1]);
            words.erase(words.begin() + std::ptrdiff_t(at), words.begin() + std::ptrdiff_t(at) + 2);
            break;
        }
    line.option = words.empty() ? "" : words.front();
    return line;
}

bool hiddenMode() { return ui.app.preview || ui.app.playtest; }
// Modes that run with nobody in front of the screen: a message window would wait forever to be closed.
bool unattendedMode() { return ui.app.preview || ui.app.playtest || ui.app.displayTest; }

}  // namespace
}  // namespace korvalis

int main(int argc, char** argv) {
    using namespace korvalis;

    attachParentConsole();  // on Windows, the lines below reach the console the game was started from
    // The mode: only the first argument counts, and only as a whole (after a "--lang" pair).
    const CommandLine commandLine = readCommandLine(argc, argv);
    std::vector<std::string> englishMissing;
    const std::string& option = commandLine.option;
    if (const auto answered = answerInformationOption(option)) return *answered;  // --version, --help
    SetTraceLogCallback(logToStderr);
    const bool selfCheck = option == "--test";
    int targetWidth = kCanvasWidth, targetHeight = kCanvasHeight;
    if (option == "--playtest-recursion") ui.app.playtestRecursion = ui.app.playtest = true;
    else if (option == "--playtest") ui.app.playtest = true;
    else if (option == "--preview") ui.app.preview = true, targetWidth = 2880, targetHeight = 1920;
    else if (option == "--displaytest") ui.app.displayTest = true;

    // The program works in its own folder (or the installed one), and raylib reports only warnings.
    setupDpi();
    chooseDisplaySystem();
    GameFolders folders;
    try {
        const bool diagnosticMode = selfCheck || ui.app.playtest || ui.app.preview || ui.app.displayTest;
        folders = enterGameFolders(argc > 0 ? argv[0] : nullptr, diagnosticMode);
    } catch (const std::filesystem::filesystem_error& e) {
        reportStartupFailure(std::string("cannot work in the program's folder: ") + e.what());
        return 1;
    }
    SetTraceLogLevel(LOG_WARNING);

    // The content texts, before any window: a broken file gets a small message window and code 2.
    try {
        loadContent();
        // The English texts are optional: whatever is missing is shown in Russian.
        englishMissing = loadEnglish();
    } catch (const std::exception& e) {
        reportStartupFailure("cannot read " + fullPath(e.what()));
        // No assets folder at all: the program was taken out of its folder alone, as Explorer does with a
        // program started from inside a zip. Only unpacking the whole folder helps.
        std::error_code ec;
        const bool alone = !std::filesystem::is_directory("assets", ec);
        if (alone) reportStartupFailure(kUnpackFirst);
        if (selfCheck || unattendedMode()) return 2;
        const Language language = startupLanguage(commandLine.language, folders.writable / dataFolder());
        if (!showStartupMessage(alone ? kNoAssetsText : kUnreadableText, language, e.what()))
            reportStartupFailure(kNoWindow);
        return 2;
    }
    // The diagnostic modes speak Russian unless told otherwise, so their reports stay as they always were.
    setLanguage(commandLine.language.value_or(Language::Russian));
    if (selfCheck) return runSelfCheck();

    // One game per data folder: a second copy would overwrite the first one's saves with its own. The lock
    // is held until the program ends, however it ends. The diagnostic modes never touch the folder.
    const bool normalMode = !ui.app.preview && !ui.app.playtest && !ui.app.displayTest;
    if (normalMode) {
        ui.app.saveDir = folders.writable / dataFolder();  // a relative fallback stays out of the prefix
        std::error_code ignored;  // an uncreatable folder shows itself as failing saves later
        std::filesystem::create_directories(ui.app.saveDir, ignored);
        const FolderLock lock = lockDataFolder(ui.app.saveDir);
        if (lock == FolderLock::Busy) {
            reportStartupFailure("another copy of the game is running on " + fullPath(ui.app.saveDir.string()));
            // In the player's language: the choice in the settings file the running copy keeps, else the system's.
            if (!showStartupMessage(kAlreadyRunningText, startupLanguage(commandLine.language, ui.app.saveDir), {},
                                    kAlreadyRunningExit))
                reportStartupFailure(kNoWindow);
            return kAlreadyRunningExit;
        }
        // A folder where no lock can be taken (read-only, a file system without locks) still lets the game
        // run: its saves fail or succeed on their own.
        if (lock == FolderLock::Unavailable)
            reportStartupFailure("cannot lock " + fullPath((ui.app.saveDir / kLockFile).string()) +
                                 "; another copy of the game would not be noticed");
    }

    // A player's game keeps its settings file in the data folder: read before the window is made, since
    // the window's remembered size decides which room picture is decoded.
    if (normalMode) readSettings(ui.app.saveDir, ui.app.settingsOnDisk);
    // A touch screen starts at the text size that gives a list's rows a finger's height, until the player
    // chooses one.
    if (normalMode && !settingRead(ui.app.settingsOnDisk, "text_size"))
        if (const int size = touchTextSize()) settings.textSize = size;

    // The room picture and the fonts' glyphs need no window: they are decoded and rendered beside the
    // window's making, and only uploaded once it is there. The small room picture is for a player's
    // window that shows no more than the canvas (a larger one replaces it when the window grows, see
    // keepRoomSharp); the diagnostic modes keep the large one, and so does a browser page, whose canvas
    // is often larger.
#if defined(__EMSCRIPTEN__)
    const bool smallWindow = false;
#else
    const bool smallWindow = normalMode && !settings.fullScreen && settings.windowWidth <= kCanvasWidth &&
                             settings.windowHeight <= kCanvasHeight;
#endif
    prepareMedia(smallWindow);
    if (normalMode) {
        askScreenReader();
        startOpeningAudio();  // only a player's game has sound
    }

    // The window, then the pictures and fonts it needs; the hidden modes draw into a render target.
    openDiagnosticReports();
    if (!createWindow(hiddenMode())) {
        reportStartupFailure(kNoWindow);
        dropPreparedMedia();
        unloadSounds();
        return 1;
    }
    // The window takes its remembered size, place and full screen at once, before anything is drawn into
    // it. A player's game is the one mode that counts as the player's own (the settings, the window, the
    // first hint).
    if (normalMode) {
        ui.app.playersGame = true;
#if !defined(__EMSCRIPTEN__)
        placeWindow();  // a browser decides the canvas itself, and full screen needs the player's click
#endif
    }
    // A player's game decodes the optional pictures after its first frame, the other modes at once.
    const bool roomThere = FileExists(kRoomPicture);
    if (!roomThere || !(normalMode ? loadRoomPicture() : loadPictures())) {
        // A picture that is there but cannot be read is as unusable as a missing one. The unattended
        // modes only report the code: nobody would ever close the window.
        reportStartupFailure(std::string(roomThere ? "cannot read " : "missing ") + fullPath(kRoomPicture));
        unloadPictures();
        unloadSounds();
        if (!unattendedMode())
            showStartupMessage(roomThere ? kUnreadableText : kMissingText,
                               startupLanguage(commandLine.language, ui.app.saveDir), kRoomPicture);
        CloseWindow();
        return 3;
    }
    loadFonts();
    if (hiddenMode()) createRenderTarget(targetWidth, targetHeight);
    installUiHooks();
    actionEffects() = ActionEffects{playClick, persistData};

    // Only a player's game has a save folder, a restored game or the preferences, and sound.
    if (normalMode) {
        // The three saved games live in slots of the data folder; a save of an earlier version moves into
        // the first, and the game played last is the one to continue.
        moveOldSaveIntoSlot(ui.app.saveDir);
        finishInterruptedSaves(ui.app.saveDir);
        useSlot(lastPlayedSlot(ui.app.saveDir));
#if defined(__EMSCRIPTEN__)
        ui.slots.offerDownload = offerDownload;
        ui.slots.chooseFile = chooseSaveFile;
#endif
        ui.app.saveExists = restore(gameFolder());
        if (!ui.app.saveExists) readPrefs(ui.app.saveDir);
        // The player's language: "--lang" for this run, else the one chosen before, else the system's.
        setLanguage(commandLine.language ? *commandLine.language
                                         : languageFromCode(settings.language).value_or(systemLanguage()));
        openAudio();
        startNarration();
    }

    if (currentLanguage() != Language::Russian)
        for (const std::string& file : englishMissing) reportStartupFailure("cannot use " + fullPath(file));

    installFrameScript(frameScriptOfMode());
    const auto finish = [] {
        if (ui.app.playersGame) writeSettingsIfChanged(ui.app.saveDir, ui.app.settingsOnDisk);  // the window as left
        stopNarration();
        unloadSounds();
        unloadFonts();
        unloadPictures();
        unloadRenderTarget();
        CloseWindow();
    };
#if defined(__EMSCRIPTEN__)
    // The browser calls every frame. A save that could not be copied into its storage is reported as any
    // failed save is; the toast counts from the last frame's clock, a frame before this one writes it.
    runFrames(
        [] {
            if (persistFailed()) showToast(N_("Ошибка записи сохранения."));
            return stepFrame();
        },
        [finish] {
            finish();
            return frameExitCode();
        });
#else
    const int exitCode = runFrameLoop();
    finish();
    return exitCode;
#endif
}
