// Korvalis tests: the rule folders stay free of the window library, so the rules run without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {
// The source tree, found from this file's own path: tests/unit/ -> src/.
fs::path sourceFolder() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "src"; }

// Looks at one line on its own and wants three things: a "#" as the first visible character,
// "include" somewhere after it, and one of the names anywhere in the line. The names match as
// case-sensitive substrings, so a path or trailing comment that contains one counts too.
bool includesWindowLibrary(const std::string& line) {
    const size_t hash = line.find_first_not_of(" \t");
    // A blank line gives npos, which has to be ruled out before it is used as an index.
    if (hash == std::string::npos || line[hash] != '#') return false;
    if (line.find("include", hash) == std::string::npos) return false;
    for (const char* name : {"raylib", "rlgl", "raymath", "raygui", "GLFW"})
        if (line.find(name) != std::string::npos) return true;
    return false;
}
}  // namespace

TEST(RuleFolders, NoFileIncludesRaylib) {
    int scanned = 0;
    for (const char* folder : {"sim", "messages", "course", "store", "pages"}) {
        const fs::path dir = sourceFolder() / folder;
        // A folder that does not exist is skipped without a failure; the count after the loops
        // catches a wrong source root, where nothing would be scanned.
        if (!fs::exists(dir)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            // Without this stop an unopenable file would yield no lines and still count as
            // scanned.
            ASSERT_TRUE(in) << entry.path();
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                EXPECT_FALSE(includesWindowLibrary(line)) << entry.path().string() << ":" << number << ": " << line;
            }
            ++scanned;
        }
    }
    EXPECT_GT(scanned, 10) << "the scan found the source folders under " << sourceFolder();
}

TEST(RuleFolders, TheScanRecognisesAnInclude) {
    EXPECT_TRUE(includesWindowLibrary("#include \"raylib.h\""));
    EXPECT_TRUE(includesWindowLibrary("  #  include <raymath.h>"));
    EXPECT_FALSE(includesWindowLibrary("// raylib draws the room"));
    EXPECT_FALSE(includesWindowLibrary("#include \"sim/state.h\""));
}
