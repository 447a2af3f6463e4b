// Every Russian text of the sources is marked where it is written (N_, _, NC_, C_, P_ or the template of
// textf), so scripts/update-po.sh extracts it and the catalog check sees it: a new label written without
// a mark would stay Russian in every other language with no test noticing. The few texts that need no
// catalog are listed with the reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Files whose Russian texts are not the catalog's business.
const std::map<std::string, std::string> kUnmarkedFiles = {
    {"src/app/about.cpp", "the --help text is English and quotes the console's own message"},
    {"src/app/startup_message.h", "the start-up window's texts carry their English; it opens before the catalog"},
    {"src/store/text.h", "the marks' own examples"},
};

bool hasCyrillic(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3) return true;
    return false;
}

bool isWordSign(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the literal starting at `at` is an argument of a mark: the innermost bracket open around it
// follows one of the marks' names. A statement's or a block's edge ends the search.
bool insideMark(const std::string& s, size_t at) {
    int depth = 0;
    for (size_t k = at; k-- > 0;) {
        const char c = s[k];
        if (c == ')') ++depth;
        else if (c == '(' && depth > 0) --depth;
        else if (c == '(') {
            size_t end = k;
            while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\n')) --end;
            size_t begin = end;
            while (begin > 0 && isWordSign(s[begin - 1])) --begin;
            const std::string name = s.substr(begin, end - begin);
            return name == "N_" || name == "_" || name == "NC_" || name == "C_" || name == "P_" || name == "textf";
        } else if (c == ';' || c == '{' || c == '}') {
            return false;
        }
    }
    return false;
}

struct Unmarked {
    int line;
    std::string text;
};

// The Russian literals of a source that no mark holds, with comments and character literals skipped.
std::vector<Unmarked> unmarkedRussian(const std::string& s) {
    std::vector<Unmarked> found;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (s[i] == '"') {
            const size_t start = i;
            for (++i; i < s.size() && s[i] != '"';) i += s[i] == '\\' ? 2 : 1;
            ++i;
            const std::string literal = s.substr(start, i - start);
            if (hasCyrillic(literal) && !insideMark(s, start))
                found.push_back({int(std::count(s.begin(), s.begin() + std::ptrdiff_t(start), '\n')) + 1, literal});
        } else if (s[i] == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])) && i + 1 < s.size() &&
                   std::isxdigit(static_cast<unsigned char>(s[i + 1]))) {
            ++i;  // 10'000'000
        } else if (s[i] == '\'') {
            for (++i; i < s.size() && s[i] != '\'';) i += s[i] == '\\' ? 2 : 1;
            ++i;
        } else {
            ++i;
        }
    }
    return found;
}

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(TextsMarked, EveryRussianTextOfTheSourcesIsMarkedWhereItIsWritten) {
    const fs::path root = KORVALIS_SOURCE_DIR;
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src"))
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
            files.push_back(fs::relative(entry.path(), root).generic_string());
    ASSERT_GT(files.size(), 50u) << "the sources were not found under " << root;
    std::sort(files.begin(), files.end());
    std::ostringstream missing;
    for (const std::string& file : files) {
        if (kUnmarkedFiles.count(file)) continue;
        for (const Unmarked& text : unmarkedRussian(readWhole(root / file)))
            missing << "  " << file << ":" << text.line << ": " << text.text << "\n";
    }
    EXPECT_TRUE(missing.str().empty()) << "Russian texts without a mark (N_, _, C_, P_; see store/text.h):\n"
                                       << missing.str();
}

TEST(TextsMarked, TheScannerTellsMarkedFromBare) {
    const std::string source = R"src(
        // "Комментарий" is no text
        auto a = N_("Банк");
        auto b = textf("День %d из 28", {day, "Физика"});
        auto c = P_("%d минута", "%d минуты",
                    "%d минут", n);
        auto d = C_("quit", "Точно-точно?");
        drawText("Голый текст", 1, 2);
        char e = '"'; auto f = "Ещё один";
    )src";
    const std::vector<Unmarked> found = unmarkedRussian(source);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text, "\"Физика\"") << "a text argument of textf is a text of its own";
    EXPECT_EQ(found[1].text, "\"Голый текст\"");
    EXPECT_EQ(found[1].line, 8);
    EXPECT_EQ(found[2].text, "\"Ещё один\"");
}

}  // namespace
