// Korvalis: "prefs.txt", the four settings kept for the time before any save exists.
//
// One line "music sounds snow quietChat", each 0 or 1, single spaces, no line end ("1 1 1 0" by default).
// Once a playthrough is saved the settings travel inside the save instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace korvalis {

constexpr const char* kPrefsFile = "prefs.txt";

// Applies the values of a prefs text to the game's settings in file order, stopping at the first value
// that is missing or is not 0 or 1: that toggle and the ones after it keep what they had.
void applyPrefs(std::string_view text);
// The file's text for the game's current settings.
std::string prefsText();

// Reads "prefs.txt" in `folder`; a missing or unreadable file leaves the settings as they are.
void readPrefs(const std::filesystem::path& folder);
// Writes "prefs.txt" in `folder`; a failure is not reported (the settings still hold for this run).
void writePrefs(const std::filesystem::path& folder);

}  // namespace korvalis
