// Korvalis tests: compiled message catalogs made in memory, and the hostile ones a careful tester tries.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace korvalis {

// A .mo file as msgfmt lays it out: header, the two tables, then the strings, each with its NUL.
// `bigEndian` writes every word the other way round, as a file made on such a machine.
inline std::string moFile(const std::map<std::string, std::string>& entries, bool bigEndian = false) {
    std::string out;
    auto word = [&](uint32_t w) {
        for (int k = 0; k < 4; ++k) out += char(bigEndian ? (w >> (24 - 8 * k)) & 0xff : (w >> (8 * k)) & 0xff);
    };
    const uint32_t n = uint32_t(entries.size());
    const uint32_t originals = 28, translations = originals + 8 * n, strings = translations + 8 * n;
    word(0x950412de), word(0), word(n), word(originals), word(translations), word(0), word(0);
    std::string data;
    std::vector<std::pair<uint32_t, uint32_t>> keyAt, textAt;
    for (const auto& [key, text] : entries) {
        keyAt.push_back({uint32_t(key.size()), strings + uint32_t(data.size())});
        data += key + '\0';
    }
    for (const auto& [key, text] : entries) {
        textAt.push_back({uint32_t(text.size()), strings + uint32_t(data.size())});
        data += text + '\0';
    }
    for (auto [length, offset] : keyAt) word(length), word(offset);
    for (auto [length, offset] : textAt) word(length), word(offset);
    return out + data;
}

// A catalog header whose plural rule is `rule`.
inline std::string catalogHeader(const std::string& rule) {
    return "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=" + rule + ";\n";
}

// "n+n+…+n" of `terms` terms; `broken` ends it in an operator instead of the last term.
inline std::string plusChain(size_t terms, bool broken = false) {
    std::string rule;
    rule.reserve(terms * 2);
    for (size_t k = 0; k < terms; ++k) rule += k ? "+n" : "n";
    if (broken) rule.back() = '+';
    return rule;
}

// The catalogs that must leave a game that starts: Russian when the file is refused whole, else English
// without the entries that could not be used. Each has the menu's "Новая игра" translated, so a screen
// can tell which of the two it got.
struct HostileCatalog {
    const char* name;
    std::string bytes;
    bool refusedWhole;
};
inline std::vector<HostileCatalog> hostileCatalogs() {
    const std::string newGame = "Новая игра";
    return {
        // The chain a 4 MB file holds easily: 300 000 terms, 600 KB.
        {"a plural rule of 300 000 terms", moFile({{"", catalogHeader(plusChain(300000))}, {newGame, "New game"}}),
         true},
        {"the same chain ending in an operator",
         moFile({{"", catalogHeader(plusChain(300000, true))}, {newGame, "New game"}}), true},
        {"a template position past the int range",
         moFile({{"", catalogHeader("(n != 1)")},
                 {newGame, "New game"},
                 {"Пройдёт %s без других действий", "%2147483648$s and %99999999999999999999$s pass"}}),
         false},
        {"a translation that is not UTF-8",
         moFile({{"", catalogHeader("(n != 1)")}, {newGame, "New game"}, {"Продолжить", "Con\xfftinue\xc0\xaf"}}),
         false},
    };
}

}  // namespace korvalis
