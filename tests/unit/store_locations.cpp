// Where the game finds its assets and where it may write, for the layouts it is shipped in.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "store/locations.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path root = fs::temp_directory_path() / ("korvalis-locations-" + std::to_string(getpid()));
    Scratch() {
        fs::remove_all(root);
        fs::create_directories(root / "start");
    }
    ~Scratch() {
        std::error_code ignored;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root, ignored);
    }
    void folder(const std::string& relative) { fs::create_directories(root / relative); }
};

TEST(Locations, EachLayoutFindsItsAssetsAndAFolderOfItsOwnToWriteInto) {
    struct Case {
        const char* layout;
        std::vector<const char*> folders;
        const char* program;
        const char* assetHome;  // relative to the scratch root
        const char* writable;
        bool selfContained;
    } cases[] = {
        {"build folder or portable copy", {"copy/assets"}, "copy", "copy", "copy", true},
        {"installed in games", {"usr/games", "usr/share/korvalis/assets"}, "usr/games", "usr/share/korvalis", "start", false},
        {"installed in bin", {"opt/k/bin", "opt/k/share/korvalis/assets"}, "opt/k/bin", "opt/k/share/korvalis", "start", false},
        // Assets beside the program win over an installation around it.
        {"copy inside a prefix", {"p/games/assets", "p/share/korvalis/assets"}, "p/games", "p/games", "p/games", true},
        // Nothing found: the program's folder, where the missing room picture is then reported.
        {"program alone", {"lonely"}, "lonely", "lonely", "start", false},
    };
    for (const Case& c : cases) {
        Scratch scratch;
        for (const char* f : c.folders) scratch.folder(f);
        const GameFolders found = findGameFolders(scratch.root / c.program, "../share/korvalis", scratch.root / "start");
        EXPECT_EQ(found.assetHome, (scratch.root / c.assetHome).lexically_normal()) << c.layout;
        EXPECT_EQ(found.writable, scratch.root / c.writable) << c.layout;
        EXPECT_EQ(found.selfContained, c.selfContained) << c.layout;
        for (const auto& entry : fs::directory_iterator(scratch.root / c.program))
            EXPECT_NE(entry.path().filename().string().rfind(".korvalis", 0), 0u) << c.layout << ": a probe file stayed";
    }
}

TEST(Locations, ACopyThatCannotBeWrittenSendsTheReportsToTheStartingFolder) {
    Scratch scratch;
    scratch.folder("copy/assets");
    fs::permissions(scratch.root / "copy", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (canWriteInto(scratch.root / "copy")) GTEST_SKIP() << "this user writes into read-only folders (root)";
    const GameFolders found = findGameFolders(scratch.root / "copy", "../share/korvalis", scratch.root / "start");
    EXPECT_EQ(found.assetHome, scratch.root / "copy");
    EXPECT_EQ(found.writable, scratch.root / "start");
}

// A player's game only asks: not even a file created and removed again (which the folder's time of change
// would show) touches the program's folder. The diagnostic modes try for real and leave nothing behind.
TEST(Locations, TheWriteChecksLeaveNothingBehind) {
    Scratch scratch;
    const fs::path start = scratch.root / "start";
    const fs::file_time_type before = fs::last_write_time(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // past the file system's clock tick
    EXPECT_TRUE(canWriteInto(start));
    EXPECT_EQ(fs::last_write_time(start), before) << "canWriteInto changed the folder";
    EXPECT_TRUE(canCreateIn(start));
    EXPECT_TRUE(fs::is_empty(start));
    std::ofstream(scratch.root / "plain") << "x";  // a file is no folder to write into
    for (const fs::path& nowhere : {scratch.root / "no-such-folder", start / "x" / "y", scratch.root / "plain"}) {
        EXPECT_FALSE(canWriteInto(nowhere)) << nowhere;
        EXPECT_FALSE(canCreateIn(nowhere)) << nowhere;
    }
}

TEST(Locations, ReportsAreNamedInsideTheReportFolder) {
    setReportFolder("/some/where");
    EXPECT_EQ(reportPath("simulation.txt"), fs::path("/some/where/simulation.txt"));
    setReportFolder(".");
    EXPECT_EQ(reportPath("window.txt"), fs::path("./window.txt"));
}

}  // namespace
