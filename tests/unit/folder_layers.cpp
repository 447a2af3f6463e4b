// Korvalis tests: each source folder includes only its own layer and the layers below it, and only the
// program's entry knows the diagnostic modes (docs/ARCHITECTURE.md draws the same picture). The tests and
// the benchmarks are held to the layers of the libraries they link: the window-free tests to the rules and
// the pages. A folder or a file the layers do not know fails, so a new one must be given its place here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path projectFolder() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

const std::set<std::string> kRules{"sim", "messages", "course", "store"};
const std::set<std::string> kWindowFree{"sim", "messages", "course", "store", "pages"};
const std::set<std::string> kBelowDiag{"sim", "messages", "course", "store", "pages", "ui", "app"};
const std::set<std::string> kEverything{"sim", "messages", "course", "store", "pages", "ui", "app", "diag"};

// Which source folders the files of a folder (relative to the project) may include from; nothing for a
// folder the layers do not know. Files at the top of src/ and tests/ are looked up as "src/<name>" and
// "tests/<name>".
std::optional<std::set<std::string>> allowedFor(const std::string& place) {
    static const std::map<std::string, std::set<std::string>> layers = {
        {"src/sim", kRules}, {"src/messages", kRules}, {"src/course", kRules}, {"src/store", kRules},
        {"src/pages", kWindowFree},
        {"src/ui", {"sim", "messages", "course", "store", "pages", "ui"}},
        {"src/app", kBelowDiag},
        {"src/diag", kEverything},
        {"src/main.cpp", kEverything},
        // The window-free tests, and what they share with the fuzz targets, see only the window-free layers.
        {"tests/unit", kWindowFree}, {"tests/support", kWindowFree}, {"tests/fuzz", kWindowFree},
        // The window tests and the platform checks drive the whole program.
        {"tests/window", kEverything}, {"tests/windows", kEverything}, {"tests/package", kEverything},
        {"tests/web", {}},
        {"tests/CMakeLists.txt", {}}, {"tests/diag_modes.sh", {}}, {"tests/self_check.cmake", {}}, {"tests/po_check.sh", {}},
        {"benchmarks", kBelowDiag},
    };
    const auto found = layers.find(place);
    if (found == layers.end()) return std::nullopt;
    return found->second;
}

// The folder of an include "folder/file.h" or <folder/file.h>; empty for a header without a folder, or
// for a line that is no include. The directive may have blanks around its '#'. In angle brackets only the
// game's own folders and a climb out of the folder ("..") count: <gtest/gtest.h> and <sys/stat.h> belong to
// the system. (The build refuses a wrong include in either spelling as well: each library's include path
// holds only the folders it may use.)
std::string includedFolder(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return "";
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return "";
    const size_t open = line.find_first_not_of(" \t", at + 7);
    if (open == std::string::npos || (line[open] != '"' && line[open] != '<')) return "";
    const bool angled = line[open] == '<';
    const size_t slash = line.find('/', open);
    const size_t close = line.find(angled ? '>' : '"', open + 1);
    if (slash == std::string::npos || close == std::string::npos || slash > close) return "";
    const std::string folder = line.substr(open + 1, slash - open - 1);
    if (angled && folder != ".." && !kEverything.count(folder)) return "";
    return folder;
}

// Where a file belongs: its folder's first two parts under src/ and tests/ (or the file itself at their
// top), the top folder elsewhere.
std::string placeOf(const fs::path& relative) {
    auto part = relative.begin();
    const std::string top = part->string();
    if (top != "src" && top != "tests") return top;
    ++part;
    return top + "/" + part->string();
}

// The includes of one file's text that its place does not allow, or the place itself when the layers do
// not know it; each breach names the file and the line.
std::vector<std::string> breachesIn(const std::string& file, std::istream& text) {
    const auto allowed = allowedFor(placeOf(file));
    if (!allowed) return {file + ": no layer for " + placeOf(file)};
    std::vector<std::string> breaches;
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        const std::string target = includedFolder(line);
        if (!target.empty() && !allowed->count(target))
            breaches.push_back(file + ":" + std::to_string(number) + ": " + line);
    }
    return breaches;
}

// Every include of every file under `top` that its place does not allow, and every file of a place the
// layers do not know.
std::vector<std::string> layerBreaches(const std::string& top, int& scanned) {
    std::vector<std::string> breaches;
    const fs::path root = projectFolder();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        for (std::string& breach : breachesIn(fs::relative(entry.path(), root).generic_string(), in))
            breaches.push_back(std::move(breach));
        ++scanned;
    }
    return breaches;
}

TEST(FolderLayers, EveryIncludeGoesToTheSameLayerOrBelow) {
    for (const char* top : {"src", "tests", "benchmarks"}) {
        int scanned = 0;
        for (const std::string& breach : layerBreaches(top, scanned)) ADD_FAILURE() << breach;
        EXPECT_GT(scanned, 0) << "the scan found the files under " << (projectFolder() / top);
    }
}

TEST(FolderLayers, TheScanReadsTheFolderOfAnInclude) {
    struct Case {
        const char* line;
        const char* folder;
    } cases[] = {
        {"#include \"pages/model.h\"", "pages"},
        {"  #include \"sim/state.h\"  // the game", "sim"},
        {"# include \"ui/toolkit.h\"", "ui"},
        {"#  include\t\"app/frame.h\"", "app"},
        {"\t#include\"diag/diag.h\"", "diag"},
        {"#include <pages/interface.h>", "pages"},
        {" # include <ui/toolkit.h>", "ui"},
        {"#include \"../ui/toolkit.h\"", ".."},
        {"#include <../pages/model.h>", ".."},
        {"#include \"raylib.h\"", ""},
        {"#include <gtest/gtest.h>", ""},
        {"#include <sys/stat.h>", ""},
        {"#include <GLFW/glfw3.h>", ""},
        {"// #include is how \"ui/x\" reads", ""},
        {"#pragma once // \"ui/x\"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(includedFolder(c.line), c.folder) << c.line;
}

// Each kind of wrong include, planted in a file of the sources, is found; the same file without it passes.
TEST(FolderLayers, APlantedBreachIsFound) {
    struct Case {
        const char* file;
        const char* line;
    } cases[] = {
        {"src/store/save.cpp", "#include \"pages/interface.h\""},    // a rule reaching up, quoted
        {"src/store/save.cpp", "#include <pages/interface.h>"},      // the same in angle brackets
        {"src/sim/clock.cpp", "  #  include\t<ui/toolkit.h>"},       // with blanks around the '#'
        {"src/pages/model.cpp", "#include \"../ui/toolkit.h\""},     // climbing out of its own folder
        {"src/app/frame.cpp", "#include \"diag/diag.h\""},           // the diagnostic modes below the entry
        {"tests/unit/sim_state.cpp", "#include <app/frame.h>"},      // a window-free test with a window
        {"tests/fuzz/fuzz_prefs.cpp", "#include \"ui/toolkit.h\""},
    };
    for (const Case& c : cases) {
        std::istringstream clean("#include <string>\n#include \"sim/state.h\"\n");
        EXPECT_TRUE(breachesIn(c.file, clean).empty()) << c.file;
        std::istringstream planted(std::string("#include <string>\n") + c.line + "\n#include \"sim/state.h\"\n");
        const std::vector<std::string> found = breachesIn(c.file, planted);
        ASSERT_EQ(found.size(), 1u) << c.file << ": " << c.line;
        EXPECT_EQ(found[0], std::string(c.file) + ":2: " + c.line);
    }
    std::istringstream anything("#include <string>\n");
    EXPECT_EQ(breachesIn("src/tools/x.cpp", anything).size(), 1u) << "a file in a folder of no layer";
}

TEST(FolderLayers, EveryFileHasItsPlace) {
    struct Case {
        const char* file;
        bool known;
    } cases[] = {
        {"src/main.cpp", true},       {"src/ui/room.cpp", true},     {"tests/unit/sim_state.cpp", true},
        {"benchmarks/baseline.cpp", true}, {"src/tools/x.cpp", false}, {"src/extra.cpp", false},
        {"tests/other/x.cpp", false}, {"tests/x.cpp", false},
    };
    for (const Case& c : cases) EXPECT_EQ(allowedFor(placeOf(c.file)).has_value(), c.known) << c.file;
}

}  // namespace
