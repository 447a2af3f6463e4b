// Korvalis tests: each source folder includes only its own layer and the layers below it, and only the
// program's entry knows the diagnostic modes (docs/ARCHITECTURE.md draws the same picture).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path sourceFolder() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "src"; }

const std::set<std::string> kRules{"sim", "messages", "course", "store"};

// Which folders a folder's files may include from, besides the system and the library headers.
std::set<std::string> allowedFor(const std::string& folder) {
    std::set<std::string> allowed = kRules;
    if (kRules.count(folder)) return allowed;
    allowed.insert("pages");
    if (folder == "pages") return allowed;
    allowed.insert("ui");
    if (folder == "ui") return allowed;
    allowed.insert("app");
    if (folder == "app") return allowed;
    allowed.insert("diag");
    return allowed;  // diag, and the entry
}

// The folder of a quoted include "folder/file.h"; empty for a system or library header.
std::string includedFolder(const std::string& line) {
    const size_t hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) return "";
    const size_t open = line.find('"', hash);
    if (open == std::string::npos) return "";
    const size_t slash = line.find('/', open);
    const size_t close = line.find('"', open + 1);
    if (slash == std::string::npos || close == std::string::npos || slash > close) return "";
    return line.substr(open + 1, slash - open - 1);
}

TEST(FolderLayers, EveryIncludeGoesToTheSameLayerOrBelow) {
    int scanned = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceFolder())) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), sourceFolder());
        const bool entryPoint = relative == "main.cpp";
        const std::string folder = entryPoint ? "" : relative.begin()->string();
        const std::set<std::string> allowed = allowedFor(folder);
        std::ifstream in(entry.path());
        ASSERT_TRUE(in) << entry.path();
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::string target = includedFolder(line);
            if (target.empty()) continue;
            EXPECT_TRUE(allowed.count(target)) << relative.string() << ":" << number << ": " << line;
            if (target == "diag") EXPECT_TRUE(entryPoint || folder == "diag") << relative.string() << ": " << line;
        }
        ++scanned;
    }
    EXPECT_GT(scanned, 100) << "the scan found the source folders under " << sourceFolder();
}

TEST(FolderLayers, TheScanReadsTheFolderOfAnInclude) {
    EXPECT_EQ(includedFolder("#include \"pages/model.h\""), "pages");
    EXPECT_EQ(includedFolder("  #include \"sim/state.h\"  // the game"), "sim");
    EXPECT_EQ(includedFolder("#include \"raylib.h\""), "");
    EXPECT_EQ(includedFolder("#include <gtest/gtest.h>"), "");
    EXPECT_EQ(includedFolder("// #include is how \"ui/x\" reads"), "");
}

}  // namespace
