// Korvalis: the three file-system calls a save is made of.
//
// A save must never leave the folder without a whole copy of the game, whatever call fails and wherever the
// program is stopped. It is built from three calls only: write a file and force it to the disk, rename a
// file over another, and force the folder's renames to the disk. Each desktop answers them with its own
// calls (POSIX write/fsync/rename here, the Windows layer with its own), and the tests put a file system in
// between that stops or fails any one call, to see that every stopping point still restores.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace korvalis {

enum class FileResult {
    Done,     // the call did what it was asked
    Missing,  // rename only: there was no file to rename, nothing changed
    Failed,   // the call failed (I/O error, full disk, no rights...); see SaveFileSystem for what is left
};

class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;
    // Creates or truncates `file`, writes all `size` bytes, forces them to the disk and closes the file.
    // Failed when any step fails; the file may then be missing, short or whole, and is not to be trusted.
    virtual FileResult writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) = 0;
    // Renames `from` to `to` in one step, replacing `to` when it exists: afterwards `to` is either the old
    // `to` or the whole of `from`, never a mix. Missing when `from` does not exist.
    virtual FileResult rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Forces the renames inside `folder` to the disk. A file system that cannot do that for a folder
    // answers Done: there is nothing more a program can ask of it.
    virtual FileResult flushFolder(const std::filesystem::path& folder) = 0;
};

// This desktop's calls (one source file per platform provides it).
SaveFileSystem& platformFileSystem();

// The calls save() goes through: the platform's unless a test has put others in place (nullptr puts the
// platform's back).
SaveFileSystem& saveFileSystem();
void useSaveFileSystem(SaveFileSystem* calls);

}  // namespace korvalis
