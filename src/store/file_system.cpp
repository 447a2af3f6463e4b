// Korvalis: which file-system calls the game's files go through, and the crash-safe replacement of a file.
#include "store/file_system.h"

namespace korvalis {

namespace {
SaveFileSystem* chosen = nullptr;  // null: the platform's own
}  // namespace

SaveFileSystem& saveFileSystem() { return chosen ? *chosen : platformFileSystem(); }

void useSaveFileSystem(SaveFileSystem* calls) { chosen = calls; }

bool replaceFile(const std::filesystem::path& file, std::string_view bytes) {
    // A link in the file's place is refused rather than replaced: the player (or someone else) put it
    // there, and the game neither writes through it nor silently takes it away.
    const EntryKind kind = entryKind(file);
    if (kind != EntryKind::None && kind != EntryKind::File) return false;
    SaveFileSystem& files = saveFileSystem();
    std::filesystem::path fresh = file;
    fresh += ".tmp";
    if (files.writeFile(fresh, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) != FileResult::Done)
        return false;
    if (files.rename(fresh, file) != FileResult::Done) {
        files.remove(fresh);
        return false;
    }
    return files.flushFolder(file.parent_path()) == FileResult::Done;
}

}  // namespace korvalis
