// Korvalis: the few things that differ between desktops (and the browser).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include "store/language.h"

namespace korvalis {

// First of all: a Windows program of the GUI kind has no console of its own, so when it was started from
// one (cmd.exe, PowerShell) its stdout and stderr lines are sent to that console, unless they already go
// to a file or pipe. Started from Explorer there is no such console and nothing changes. Nothing to do on
// other platforms.
void attachParentConsole();
// Before anything else: per-monitor DPI awareness where the desktop needs asking (nothing on Linux).
void setupDpi();
// Before the first window: on Linux, X11 when no Wayland compositor can be reached (no XDG_RUNTIME_DIR),
// so that the Wayland client library never complains on an X11 session. Nothing elsewhere.
void chooseDisplaySystem();
// After the window exists and after every switch of window mode: the window's icon (and, on Windows,
// the title-bar colours).
void styleWindow();
// The folder that holds the program file (and its assets beside it).
std::filesystem::path programFolder(const char* argv0);

// The per-user data folder for the save and the preferences, from the given environment values (UTF-8;
// null or empty = not set): LOCALAPPDATA/Korvalis, else (Linux only) XDG_DATA_HOME/Korvalis when it is
// an absolute path, else HOME/.local/share/Korvalis, else the relative folder "saves".
std::filesystem::path dataFolderFrom(const char* localAppData, const char* xdgDataHome, const char* home);
std::filesystem::path dataFolder();  // from this process's environment

// After one-off work that freed much memory (the start-up's pictures and fonts): the allocator gives what
// it keeps free back to the system where it can be told to (glibc); elsewhere nothing happens.
inline void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The font files of the three interface fonts (regular, bold, mono, as UiFont counts them): for each, the
// face it is drawn in first, then the faces that lend it the glyphs it lacks. An empty first entry means
// that no face was found; the font then stays empty.
std::array<std::vector<std::string>, 3> fontFaces();

// The language of the desktop's interface (LC_ALL/LC_MESSAGES/LANG, the Windows user's UI language, the
// browser's first preferred language), for a player who has not chosen one in the game yet.
Language systemLanguage();

// A refused second copy, once its message window is closed: on Windows the process ends here with `code`,
// before any of the window's graphics is torn down. The GL driver's own threads (Mesa's software renderer
// under Wine, seen often) may fault or hang while a context made moments before goes away, and the copy
// has nothing to keep: it holds no lock and no file open for writing. Elsewhere it returns, and the
// window is closed as usual.
#if defined(_WIN32)
void endBeforeGraphicsTeardown(int code);
#else
inline void endBeforeGraphicsTeardown(int) {}
#endif

#if defined(__EMSCRIPTEN__)
// After the save or the preferences were written into the data folder: the browser keeps its files in
// memory, so they are copied into its storage (in the background; a second call while a copy runs
// copies again afterwards). persistFailed tells, once, that a copy since the last call failed.
void persistData();
bool persistFailed();
// The browser calls `frame` once per display refresh until it returns false; then `finish` gives the
// exit code and the program ends (the page shows its closing card). Never returns.
[[noreturn]] void runFrames(std::function<bool()> frame, std::function<int()> finish);
// The drawing buffer of a canvas shown at cssWidth x cssHeight CSS pixels: the device pixels it covers,
// but never more than the 1280 x 720 picture needs at twice its size (2560 x 1440 for a 16:9 window).
struct CanvasSize {
    int width = 0, height = 0;
};
CanvasSize canvasBufferSize(double cssWidth, double cssHeight, double devicePixelRatio);
// Before every frame: the canvas's buffer to that size, and raylib told of it as of a window resize.
void fitCanvas();
// A slot's save offered as a file download under `name`, and the browser's file picker for a save to
// load into a free slot (app/save_files_web.cpp).
void offerDownload(const std::filesystem::path& file, const std::string& name);
void chooseSaveFile();
// While the page's last pointer press came from a finger on a touch screen (web/pre.js tells it from the
// pointer events): the canvas units that half a finger's width (22 CSS px) covers in the window now, so
// that every target has a finger's 44 CSS px; 0 while it came from a mouse or a pen.
float fingerReach();
// On a touch screen (the browser's pointer is coarse): the text size whose list rows are a finger's height
// in the window as it is held sideways, the way the game is played (textSizeForFinger); 0 elsewhere.
int touchTextSize();
#else
// On a desktop a written file is already where it stays.
inline void persistData() {}
inline bool persistFailed() { return false; }
// The desktop's pointer is a mouse.
inline float fingerReach() { return 0; }
inline int touchTextSize() { return 0; }
#endif
}  // namespace korvalis
