// Korvalis: the mark that the first hint was read.
#include "store/hint.h"

#include "store/file_system.h"

namespace korvalis {

// Only the name counts: whatever stands there (even a pipe or a link) is never opened.
bool hintSeen(const std::filesystem::path& folder) { return entryKind(folder / kHintMarkFile) != EntryKind::None; }

bool markHintSeen(const std::filesystem::path& folder) { return replaceFile(folder / kHintMarkFile, "seen\n"); }

}  // namespace korvalis
