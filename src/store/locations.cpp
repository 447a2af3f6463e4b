// Korvalis: where the game's files are.
#include "store/locations.h"

#include <string>
#include <system_error>

namespace korvalis {

namespace fs = std::filesystem;

namespace {

bool hasAssets(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "assets", ec);
}

fs::path reports = ".";

}  // namespace

GameFolders findGameFolders(const fs::path& programFolder, const fs::path& installedData, const fs::path& startFolder,
                            bool writesReports) {
    GameFolders folders;
    folders.selfContained = hasAssets(programFolder);
    folders.assetHome = programFolder;
    if (!folders.selfContained && !installedData.empty() && hasAssets(programFolder / installedData))
        folders.assetHome = (programFolder / installedData).lexically_normal();
    // Only a self-contained copy may write beside itself, so only its folder is asked (an installed
    // program's folder is never tried, not even by root, who could create a file there).
    const bool writable = folders.selfContained &&
                          (writesReports ? canCreateIn(programFolder) : canWriteInto(programFolder));
    folders.writable = writable ? programFolder : startFolder;
    return folders;
}

void setReportFolder(const fs::path& folder) { reports = folder; }
const fs::path& reportFolder() { return reports; }
fs::path reportPath(const std::string& name) { return reports / name; }

}  // namespace korvalis
