// Korvalis: which file-system calls the save goes through.
#include "store/file_system.h"

namespace korvalis {

namespace {
SaveFileSystem* chosen = nullptr;  // null: the platform's own
}  // namespace

SaveFileSystem& saveFileSystem() { return chosen ? *chosen : platformFileSystem(); }

void useSaveFileSystem(SaveFileSystem* calls) { chosen = calls; }

}  // namespace korvalis
