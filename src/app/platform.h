// Korvalis: the few things that differ between desktops.
#pragma once

#include <filesystem>

namespace korvalis {

// Before anything else: per-monitor DPI awareness where the desktop needs asking (nothing on Linux).
void setupDpi();
// After the window exists and after every switch of window mode: the window's icon (and, on Windows,
// the title-bar colours).
void styleWindow();
// The folder that holds the program file (and its assets beside it).
std::filesystem::path programFolder(const char* argv0);

// The per-user data folder for the save and the preferences, from the given environment values (null or
// empty = not set): LOCALAPPDATA/Korvalis, else XDG_DATA_HOME/Korvalis, else HOME/.local/share/Korvalis,
// else the relative folder "saves".
std::filesystem::path dataFolderFrom(const char* localAppData, const char* xdgDataHome, const char* home);
std::filesystem::path dataFolder();  // from this process's environment

}  // namespace korvalis
