// Korvalis: a compiled message catalog (a GNU ".mo" file) read into memory.
//
// The game's own texts are Russian and stay in the sources as they are; a catalog maps each of them to
// its text in another language. The file is the one msgfmt writes: a header, two tables of (length,
// offset) pairs, the strings themselves. A text with plural forms keeps them one after another, each
// ended by a NUL, and the header entry (the empty msgid) names the rule that picks one by the number.
// Everything is read with bounds checks: a damaged or foreign file is refused whole and the game stays
// Russian.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvalis {

// The "plural=" expression of a catalog's header: C's arithmetic, comparison, logic and ?: on the
// number n, as gettext evaluates it (unsigned long arithmetic; division by zero gives 0 here).
class PluralRule {
public:
    // False when the expression cannot be read; the rule then stays "n != 1".
    bool parse(std::string_view expression);
    unsigned long formFor(unsigned long n) const;

    struct Node;

private:
    std::shared_ptr<const Node> root_;
};

class Catalog {
public:
    // Reads a whole .mo file's bytes. False (and the catalog left empty) when the bytes are not one.
    bool parse(std::string_view bytes);
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    // The translation of `msgid`, or nullptr when the catalog has none (or only an empty one).
    const std::string* find(std::string_view msgid) const;
    // The form for the number n of a text with plural forms; the first form when it has only one.
    const std::string* findPlural(std::string_view msgid, unsigned long n) const;
    bool hasPlurals(std::string_view msgid) const;

    // Every msgid the catalog translates, for the callers that walk them all (the fit test).
    std::vector<std::string> msgids() const;

private:
    struct Entry {
        std::vector<std::string> forms;
    };
    std::unordered_map<std::string, Entry> entries_;
    PluralRule plural_;
};

}  // namespace korvalis
