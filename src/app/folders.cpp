// Korvalis: start-up in the right folders.
#include "app/folders.h"

#include <filesystem>
#include <iostream>

#include "app/platform.h"

namespace korvalis {

// KORVALIS_INSTALLED_DATA comes from the build: the install rules' path from the program's folder to the
// shared data folder.

GameFolders enterGameFolders(const char* argv0, bool diagnosticMode) {
    const std::filesystem::path start = std::filesystem::current_path();
    const GameFolders folders = findGameFolders(programFolder(argv0), KORVALIS_INSTALLED_DATA, start);
    std::filesystem::current_path(folders.assetHome);
    setReportFolder(folders.writable);
    if (diagnosticMode) std::cerr << "Korvalis: reports of this run go to " << folders.writable.string() << '\n';
    return folders;
}

}  // namespace korvalis
