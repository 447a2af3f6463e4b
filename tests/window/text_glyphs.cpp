// Korvalis tests: every text the game can draw is made of codepoints the fonts are loaded with.
//
// A codepoint outside the loaded list is drawn as raylib's fallback glyph, a "?" in the middle of a
// sentence. The texts come from these places: the string literals of the program's sources (every label,
// notice and template piece is one), the content files of both languages, the English catalog
// (po/en.po), and the texts the game puts together from numbers and signs (the effect note, the time
// toast, dates). All of them are read here and checked against fontCodepoints(), the one list the fonts
// are built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/assets.h"
#include "pages/bookkeeping.h"
#include "pages/model.h"
#include "raylib.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/needs.h"
#include "store/content.h"
#include "store/language.h"

namespace fs = std::filesystem;
using namespace korvalis;

namespace {

struct Text {
    std::string where;
    std::string bytes;
};

// The value of an escape sequence starting after the backslash at `s[i]`; advances `i` past it. Named
// escapes give their control character, numeric ones their byte (\x, octal) or UTF-8 (\u, \U).
std::string unescape(const std::string& s, size_t& i) {
    const char c = s[i++];
    switch (c) {
        case 'n': return "\n";
        case 't': return "\t";
        case 'r': return "\r";
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': {
            int value = c - '0';
            for (int k = 0; k < 2 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++k) value = value * 8 + (s[i++] - '0');
            return std::string(1, char(value));
        }
        case 'x': {
            int value = 0;
            while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])))
                value = value * 16 + std::stoi(std::string(1, s[i++]), nullptr, 16);
            return std::string(1, char(value));
        }
        case 'u': case 'U': {
            const size_t digits = c == 'u' ? 4 : 8;
            const int cp = std::stoi(s.substr(i, digits), nullptr, 16);
            i += digits;
            char utf8[8] = {};
            int length = 0;
            const char* encoded = CodepointToUTF8(cp, &length);
            std::copy(encoded, encoded + length, utf8);
            return std::string(utf8, size_t(length));
        }
        default: return std::string(1, c);  // \\ \" \' \? and the like
    }
}

// The string literals of one C++ source, with comments, character literals and digit separators skipped.
std::vector<std::string> stringLiterals(const std::string& s) {
    std::vector<std::string> found;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
        } else if (s.compare(i, 2, "/*") == 0) {
            i = s.find("*/", i + 2);
            if (i == std::string::npos) break;
            i += 2;
        } else if (s[i] == 'R' && i + 1 < s.size() && s[i + 1] == '"' &&
                   (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '8')) {
            const size_t open = s.find('(', i + 2);
            const std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const size_t end = s.find(close, open);
            found.push_back(s.substr(open + 1, end - open - 1));
            i = end + close.size();
        } else if (s[i] == '"') {
            std::string literal;
            for (++i; i < s.size() && s[i] != '"';) {
                if (s[i] == '\\') literal += unescape(s, ++i);
                else literal += s[i++];
            }
            found.push_back(literal);
            ++i;
        } else if (s[i] == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])) &&
                   i + 1 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
                   !(i >= 2 && s[i - 2] == '\'')) {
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
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<Text> everyDrawableText() {
    std::vector<Text> texts;
    const fs::path sources = fs::path(KORVALIS_SOURCE_DIR) / "src";
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".cpp" && file.extension() != ".h") continue;
        for (const std::string& literal : stringLiterals(readWhole(file)))
            texts.push_back({fs::relative(file, sources).string(), literal});
    }

    // The content files, Russian and English, as the game reads them (from the build's assets).
    for (const char* file : {kBadgesFile, kEnglishBadgesFile}) {
        std::ifstream in(file);
        std::array<std::string, kBadgeCount> badges;
        EXPECT_TRUE(parseBadges(in, badges)) << file;
        for (size_t b = 0; b < badges.size(); ++b) texts.push_back({std::string(file) + ", badge " + std::to_string(b), badges[b]});
    }
    for (const char* file : {kQuestionsFile, kEnglishQuestionsFile}) {
        std::ifstream in(file);
        std::vector<Question> read;
        EXPECT_TRUE(parseQuestions(in, read)) << file;
        for (size_t q = 0; q < read.size(); ++q) {
            const std::string id = std::string(file) + ", question " + std::to_string(q + 1);
            texts.push_back({id, read[q].text});
            for (const std::string& option : read[q].options) texts.push_back({id + ", option", option});
            texts.push_back({id + ", explanation", read[q].explanation});
        }
    }

    // The English catalog's translations: every quoted piece after a msgstr, joined per entry.
    std::istringstream po(readWhole(fs::path(KORVALIS_SOURCE_DIR) / "po" / "en.po"));
    std::string line, entry;
    bool inMsgstr = false;
    const auto endEntry = [&] {
        if (inMsgstr && !entry.empty()) texts.push_back({"po/en.po", entry});
        entry.clear();
    };
    while (std::getline(po, line)) {
        if (line.rfind("msgstr", 0) == 0) {
            endEntry();
            inMsgstr = true;
        } else if (line.rfind("msgid", 0) == 0 || line.empty() || line[0] == '#') {
            endEntry();
            inMsgstr = false;
            continue;
        }
        if (!inMsgstr) continue;
        for (const std::string& piece : stringLiterals(line)) entry += piece;
    }
    endEntry();

    // What the game builds from numbers and signs, with every sign its templates can put in.
    const NeedLevels quiet{50, 50, 50, 10, 100};
    const NeedLevels moved[] = {{80, 90, 50, 30, 140}, {40, 45, 50, 40, 60}, {50, 50, 50, 10, 100}};
    for (const NeedLevels& after : moved)
        texts.push_back({"effect note", timeToast(95, 70000, -250).russian() + effectNote(quiet, after).russian()});
    texts.push_back({"time toast", timeToast(1505, 44000, 1500).russian()});
    for (int minute : {0, 43680, 82800}) texts.push_back({"date", formatDate(minute)});
    texts.push_back({"warning", lowNeedWarning(quiet, NeedLevels{10, 10, 10, 0, 0}).russian()});
    return texts;
}

// The byte-order mark the content reader strips from a file's first line is never drawn.
bool neverDrawn(int codepoint) { return codepoint < 0x20 || codepoint == 0xFEFF; }

TEST(TextGlyphs, EveryTextTheGameCanDrawIsInTheLoadedSet) {
    const std::vector<int>& loaded = fontCodepoints();
    // The pseudo-language's letters are drawn only in it, where the fonts carry them.
    const std::vector<int>& pseudo = pseudoFontCodepoints();
    const std::vector<Text> texts = everyDrawableText();
    ASSERT_GT(texts.size(), 1000u) << "the sources were not found under " << KORVALIS_SOURCE_DIR;
    // The catalog was read, its entries whole across their lines.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const Text& t) {
        return t.where == "po/en.po" && t.bytes.find("full screen   /   arrows around the room") != std::string::npos;
    }));
    std::ostringstream missing;
    for (const Text& text : texts) {
        for (size_t at = 0; at < text.bytes.size();) {
            int length = 0;
            const int codepoint = GetCodepointNext(text.bytes.c_str() + at, &length);
            at += size_t(std::max(length, 1));
            if (neverDrawn(codepoint) || std::find(loaded.begin(), loaded.end(), codepoint) != loaded.end())
                continue;
            if (text.where == "store/language.cpp" && std::find(pseudo.begin(), pseudo.end(), codepoint) != pseudo.end())
                continue;
            missing << text.where << ": U+" << std::hex << std::uppercase << codepoint << std::dec << " in \""
                    << text.bytes << "\"\n";
        }
    }
    if (!missing.str().empty()) ADD_FAILURE() << "drawn as \"?\" by the fonts:\n" << missing.str();
}

// The scanner itself: what it must find and what it must leave alone.
TEST(TextGlyphs, TheLiteralScannerReadsStringsOnly) {
    const std::string source = R"src(
        // a comment with "no literal"
        /* nor "here" */
        constexpr int big = 10'000'000;
        const char c = '"';
        auto a = "Энергия ±0";
        auto b = u8"раз\tдва";
        auto r = R"x(сырой "текст")x";
        auto e = "\u2212\x41";
    )src";
    const std::vector<std::string> expected = {"Энергия ±0", "раз\tдва", "сырой \"текст\"", "−A"};
    EXPECT_EQ(stringLiterals(source), expected);
}

}  // namespace
