// Korvalis: start-up in the right folders.
#include "app/folders.h"

#include <filesystem>
#include <iostream>

#include "app/platform.h"

namespace korvalis {

// KORVALIS_INSTALLED_DATA comes from the build: the install rules' path from the program's folder to the
// shared data folder.

GameFolders enterGameFolders(const char* argv0, bool diagnosticMode) {
    // A folder that was removed while a terminal still stood in it has no path any more. Only the reports
    // need the starting folder: they go into the data folder then, and the game plays as usual.
    std::error_code ec;
    std::filesystem::path start = std::filesystem::current_path(ec);
    const bool gone = ec || start.empty();
    if (gone) start = dataFolder();
    const GameFolders folders = findGameFolders(programFolder(argv0), KORVALIS_INSTALLED_DATA, start, diagnosticMode);
    std::filesystem::current_path(folders.assetHome);
    if (gone && folders.writable == start) {
        std::error_code ignored;
        std::filesystem::create_directories(start, ignored);
        std::cerr << "Korvalis: the folder it was started from no longer exists; reports go to " << start.string()
                  << '\n';
    }
    setReportFolder(folders.writable);
    if (diagnosticMode) std::cerr << "Korvalis: reports of this run go to " << folders.writable.string() << '\n';
    return folders;
}

}  // namespace korvalis
