// Korvalis: the file-system calls the game's files are written with.
//
// A save must never leave the folder without a whole copy of the game, whatever call fails and wherever the
// program is stopped. It is built from a few calls only: write a new file and force it to the disk, rename a
// file over another, remove a stale entry, and force the folder's renames to the disk. Each desktop answers
// them with its own calls (POSIX open/write/fsync/rename here, the Windows layer with its own), and the
// tests put a file system in between that stops or fails any one call, to see that every stopping point
// still restores.
//
// Nothing the game writes is ever written through a link: a new file is created exclusively and never
// through a symbolic link (or, on Windows, any reparse point), and a rename replaces the name itself, not
// what a link there points to. So a link planted in the data folder cannot make the game write elsewhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace korvalis {

enum class FileResult {
    Done,     // the call did what it was asked
    Missing,  // rename and remove only: there was nothing of that name, nothing changed
    Failed,   // the call failed (I/O error, full disk, no rights...); see SaveFileSystem for what is left
};

class SaveFileSystem {
public:
    virtual ~SaveFileSystem() = default;
    // Creates `file` anew, writes all `size` bytes, forces them to the disk and closes the file. Whatever
    // stands at that name first (a stale file, a link, a pipe; not a folder) is removed, never followed,
    // and the file is then created exclusively, so nothing that appears there in between is written
    // through. Failed when any step fails; the file may then be missing, short or whole, and is not to be
    // trusted.
    virtual FileResult writeFile(const std::filesystem::path& file, const uint8_t* data, size_t size) = 0;
    // Renames `from` to `to` in one step, replacing `to` when it exists (but not a folder): afterwards `to`
    // is either the old `to` or the whole of `from`, never a mix. Missing when `from` does not exist.
    virtual FileResult rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes the entry `file` itself (a file, a link, a pipe; not a folder). Missing when there is none.
    virtual FileResult remove(const std::filesystem::path& file) = 0;
    // Forces the renames inside `folder` to the disk. A file system that cannot do that for a folder
    // answers Done: there is nothing more a program can ask of it.
    virtual FileResult flushFolder(const std::filesystem::path& folder) = 0;
    // Reads at most `limit` bytes from the start of `file`, as readFileStart does (store/read_file.h):
    // false when it cannot be opened or a read fails. The save's checks read through it, so the tests can
    // fail a read as a disk would.
    virtual bool readFile(const std::filesystem::path& file, size_t limit, std::string& out, bool& whole);
};

// This desktop's calls (one source file per platform provides it).
SaveFileSystem& platformFileSystem();

// The calls save() goes through: the platform's unless a test has put others in place (nullptr puts the
// platform's back).
SaveFileSystem& saveFileSystem();
void useSaveFileSystem(SaveFileSystem* calls);

// What stands at a name, without following a link (a question, not a change: it goes to the disk directly).
enum class EntryKind {
    None,    // nothing of that name
    File,    // a regular file
    Folder,  // a folder (a link to one counts as Other)
    Other,   // a link, a pipe, a device, a socket, a reparse point
};
EntryKind entryKind(const std::filesystem::path& path);

// Moves whatever stands at `file` out of the way, to `aside` (a damaged save the player may want to send
// in, a folder with who knows what inside); when it cannot be moved, removes it if it is not a folder. A
// folder cannot replace a file of the aside name, which is only an older thing moved aside: that one goes.
// False when something is still at `file`.
bool moveAside(SaveFileSystem& files, const std::filesystem::path& file, const std::filesystem::path& aside);
// The aside name of a file the game writes: its last extension made ".bad" ("new.tmp" -> "new.bad",
// "settings.txt.tmp" -> "settings.txt.bad").
std::filesystem::path asideName(const std::filesystem::path& file);

// Replaces `file` with `bytes` the crash-safe way the save is written: into "<file name>.tmp" beside it
// (created anew, never through a link; a folder at that name is moved aside first), forced to the disk,
// renamed over `file`, the folder flushed. A crash leaves the old file or the new one, never a torn one.
// Refused when `file` is not a regular file (a link, a folder, a pipe in its place): false, and nothing is
// written anywhere. Goes through saveFileSystem(), so the tests' faults reach it too.
bool replaceFile(const std::filesystem::path& file, std::string_view bytes);

// The one-writer lock of a data folder, held until the process ends (the system lets go of it when the
// process dies in any way, so a killed game never blocks the next start). A folder at the lock file's
// name is moved aside as "korvalis.lock.bad" and the lock taken all the same; a link, a pipe or a device
// there is removed.
enum class FolderLock {
    Held,         // this process is the one that writes into the folder
    Busy,         // another running process holds it
    Unavailable,  // no lock can be taken there (an unwritable folder, a file system without locks)
};
constexpr const char* kLockFile = "korvalis.lock";
constexpr const char* kLockAsideFile = "korvalis.lock.bad";
FolderLock lockDataFolder(const std::filesystem::path& folder);
// lockDataFolder's first step on every platform: a folder at the lock file's name moved aside. Nothing at
// that name is ever removed, since another copy starting at the same moment may have just made its lock
// file there. False when the folder is still in the way.
bool clearLockName(const std::filesystem::path& folder);

}  // namespace korvalis
