// Korvalis: the mark that the first hint was read, a small file beside the save in the data folder.
//
// The mark is its own file so that "prefs.txt" keeps its one line; it holds a single line and only its
// presence counts.
#pragma once

#include <filesystem>

namespace korvalis {

constexpr const char* kHintMarkFile = "hint-seen.txt";

// True when the mark is in `folder`.
bool hintSeen(const std::filesystem::path& folder);
// Writes the mark into `folder`; false when it could not be written (the hint then comes back next time).
bool markHintSeen(const std::filesystem::path& folder);

}  // namespace korvalis
