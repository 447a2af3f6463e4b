// Korvalis: reading a file whole, with no exception and no surprise.
//
// Every reader of the game (the save, the preferences, the content texts) goes through this one function:
// a file that is missing, is a folder, a pipe or a device, or fails half-way through with an I/O error is
// simply a file that could not be read, and the caller decides what that means.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace korvalis {

// Reads at most `limit` bytes from the start of `file` into `out`. False when the file cannot be opened or
// a read fails; `whole` then tells whether the end of the file was reached within the limit.
bool readFileStart(const std::filesystem::path& file, size_t limit, std::string& out, bool& whole) noexcept;

}  // namespace korvalis
