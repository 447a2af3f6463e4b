// Korvalis: which file-system calls the game's files go through, and the crash-safe replacement of a file.
#include "store/file_system.h"

#include "store/read_file.h"

namespace korvalis {

namespace {
SaveFileSystem* chosen = nullptr;  // null: the platform's own
}  // namespace

bool SaveFileSystem::readFile(const std::filesystem::path& file, size_t limit, std::string& out, bool& whole) {
    return readFileStart(file, limit, out, whole);
}

SaveFileSystem& saveFileSystem() { return chosen ? *chosen : platformFileSystem(); }

void useSaveFileSystem(SaveFileSystem* calls) { chosen = calls; }

std::filesystem::path asideName(const std::filesystem::path& file) {
    return std::filesystem::path(file).replace_extension(".bad");
}

bool moveAside(SaveFileSystem& files, const std::filesystem::path& file, const std::filesystem::path& aside) {
    if (files.rename(file, aside) != FileResult::Failed) return true;
    if (entryKind(file) != EntryKind::Folder) return files.remove(file) != FileResult::Failed;
    if (entryKind(aside) == EntryKind::Folder || files.remove(aside) == FileResult::Failed) return false;
    return files.rename(file, aside) != FileResult::Failed;
}

bool clearLockName(const std::filesystem::path& folder) {
    // A folder there would switch the guard off for good: it is kept aside, whole, and the lock taken.
    const std::filesystem::path file = folder / kLockFile, aside = folder / kLockAsideFile;
    if (entryKind(file) != EntryKind::Folder) return true;
    SaveFileSystem& files = platformFileSystem();
    if (files.rename(file, aside) != FileResult::Failed || entryKind(file) != EntryKind::Folder) return true;
    // An older thing moved aside holds the name: a file there goes, a folder stays (and so does this one).
    if (entryKind(aside) == EntryKind::Folder || files.remove(aside) == FileResult::Failed) return false;
    return files.rename(file, aside) != FileResult::Failed;
}

bool replaceFile(const std::filesystem::path& file, std::string_view bytes) {
    // A link in the file's place is refused rather than replaced: the player (or someone else) put it
    // there, and the game neither writes through it nor silently takes it away.
    const EntryKind kind = entryKind(file);
    if (kind != EntryKind::None && kind != EntryKind::File) return false;
    SaveFileSystem& files = saveFileSystem();
    std::filesystem::path fresh = file;
    fresh += ".tmp";
    // The temporary name is the game's own: a folder there would keep the file from ever being written.
    if (entryKind(fresh) == EntryKind::Folder && !moveAside(files, fresh, asideName(fresh))) return false;
    if (files.writeFile(fresh, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) != FileResult::Done)
        return false;
    if (files.rename(fresh, file) != FileResult::Done) {
        files.remove(fresh);
        return false;
    }
    return files.flushFolder(file.parent_path()) == FileResult::Done;
}

}  // namespace korvalis
