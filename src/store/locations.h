// Korvalis: where the game's files are, whichever way it was put on the disk.
//
// Two layouts are known:
// - self-contained: the program with its `assets` folder beside it (the build folder, the portable
//   archive unpacked anywhere);
// - installed: the program in <prefix>/games (or <prefix>/bin) and the assets in
//   <prefix>/share/korvalis/assets, reached from the program's folder through a relative path, so the
//   prefix can be moved as a whole.
// The game reads everything through "assets/..." relative to the folder that holds the assets, which
// becomes the working directory. It writes only into a folder that is its own: the program's folder of
// a self-contained copy when that is writable, otherwise the folder it was started from. An installed
// game therefore never writes into its prefix, not even when run by root. Deciding that creates nothing
// in the program's folder, except in the diagnostic modes, which write their reports there anyway.
#pragma once

#include <filesystem>

namespace korvalis {

struct GameFolders {
    std::filesystem::path assetHome;  // holds "assets/"; the program's folder when no layout matches
    std::filesystem::path writable;   // reports of the diagnostic modes, the fallback save folder
    bool selfContained = false;       // the assets are beside the program
};

// `installedData` is the relative path from the program's folder to the shared data folder of an
// installation (for example "../share/korvalis"); `startFolder` is the working directory at start.
// `writesReports`: the run writes its reports into the folder found writable (a diagnostic mode), so a
// self-contained copy's folder may be tried with a file of its own (canCreateIn); a player's game only
// asks (canWriteInto) and never creates anything in the program's folder.
GameFolders findGameFolders(const std::filesystem::path& programFolder, const std::filesystem::path& installedData,
                            const std::filesystem::path& startFolder, bool writesReports = false);

// True when this process may create files in the folder `folder`, asked of the system without creating
// one (the permissions, a read-only mount and root's rights count as they are).
bool canWriteInto(const std::filesystem::path& folder);
// True when a file could be created in `folder`: tried for real with a file of a fresh name, created
// exclusively and never through a link, and removed again.
bool canCreateIn(const std::filesystem::path& folder);

// The folder the diagnostic modes write their reports into (set once at start; "." until then), and the
// path of one report file there (a path, not a text: on Windows its letters need not fit a code page).
void setReportFolder(const std::filesystem::path& folder);
const std::filesystem::path& reportFolder();
std::filesystem::path reportPath(const std::string& name);

}  // namespace korvalis
