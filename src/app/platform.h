// Korvalis: the few things that differ between desktops.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace korvalis {

// Before anything else: per-monitor DPI awareness where the desktop needs asking (nothing on Linux).
void setupDpi();
// After the window exists and after every switch of window mode: the window's icon (and, on Windows,
// the title-bar colours).
void styleWindow();
// The folder that holds the program file (and its assets beside it).
std::filesystem::path programFolder(const char* argv0);

// The per-user data folder for the save and the preferences, from the given environment values (UTF-8;
// null or empty = not set): LOCALAPPDATA/Korvalis, else (Linux only) XDG_DATA_HOME/Korvalis, else
// HOME/.local/share/Korvalis, else the relative folder "saves".
std::filesystem::path dataFolderFrom(const char* localAppData, const char* xdgDataHome, const char* home);
std::filesystem::path dataFolder();  // from this process's environment

// The font files of the three interface fonts (regular, bold, mono, as UiFont counts them): for each, the
// face it is drawn in first, then the faces that lend it the glyphs it lacks. An empty first entry means
// that no face was found; the font then stays empty.
std::array<std::vector<std::string>, 3> fontFaces();
}  // namespace korvalis
