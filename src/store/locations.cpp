// Korvalis: where the game's files are.
#include "store/locations.h"

#include <chrono>
#include <fstream>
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

GameFolders findGameFolders(const fs::path& programFolder, const fs::path& installedData, const fs::path& startFolder) {
    GameFolders folders;
    folders.selfContained = hasAssets(programFolder);
    folders.assetHome = programFolder;
    if (!folders.selfContained && !installedData.empty() && hasAssets(programFolder / installedData))
        folders.assetHome = (programFolder / installedData).lexically_normal();
    folders.writable = folders.selfContained && canWriteInto(programFolder) ? programFolder : startFolder;
    return folders;
}

bool canWriteInto(const fs::path& folder) {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path probe = folder / (".korvalis-write-check-" + std::to_string(stamp));
    bool written = false;
    {
        std::ofstream out(probe, std::ios::binary);
        written = bool(out);
    }
    std::error_code ignored;
    if (written) fs::remove(probe, ignored);
    return written;
}

void setReportFolder(const fs::path& folder) { reports = folder; }
const fs::path& reportFolder() { return reports; }
fs::path reportPath(const std::string& name) { return reports / name; }

}  // namespace korvalis
