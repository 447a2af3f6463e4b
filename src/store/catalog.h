// Korvalis: a compiled message catalog (a GNU ".mo" file) read into memory.
//
// The game's own texts are Russian and stay in the sources as they are; a catalog maps each of them to
// its text in another language. The file is the one msgfmt writes: a header, two tables of (length,
// offset) pairs, the strings themselves. A text with plural forms keeps them one after another, each
// ended by a NUL, and the header entry (the empty msgid) names the rule that picks one by the number.
// Everything is read with bounds checks: a damaged or foreign file is refused whole and the game stays
// Russian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace korvalis {

// The "plural=" expression of a catalog's header: C's arithmetic, comparison, logic and ?: on the
// number n, as gettext evaluates it (unsigned long arithmetic; division by zero gives 0 here).
//
// The rules of real languages are a line or two; a header may hold anything. So a rule longer than
// kRuleLengthLimit bytes, or one whose tree would be deeper than kRuleDepthLimit (a chain "n+n+…+n" as
// much as nested brackets), is not read at all. The tree is one array of nodes that name their operands
// by index: freeing it is freeing the array, however the rule was built.
class PluralRule {
public:
    static constexpr size_t kRuleLengthLimit = 1024;
    static constexpr int kRuleDepthLimit = 64;

    enum class Reading {
        Read,       // the rule is in force
        Malformed,  // not an expression: the rule before stays
        TooLarge,   // longer or deeper than the limits: the rule before stays
    };
    Reading read(std::string_view expression);
    // False when the expression cannot be read; the rule then stays "n != 1".
    bool parse(std::string_view expression) { return read(expression) == Reading::Read; }
    unsigned long formFor(unsigned long n) const;

    struct Node {
        char op = 0;  // 'n', '#' (number), '!', '?', or the first letter of a binary operator ('=' is ==)
        unsigned long value = 0;
        int32_t a = -1, b = -1, c = -1;  // operands: indices into nodes_, -1 when there is none
        int depth = 1;                   // levels of the tree from this node down
    };

private:
    std::vector<Node> nodes_;
    int32_t root_ = -1;  // -1: no rule read, "n != 1"
};

// Well-formed UTF-8, the only text the game draws.
bool validUtf8(std::string_view text);

class Catalog {
public:
    // Reads a whole .mo file's bytes. False (and the catalog left empty) when the bytes are not one, or
    // when the header's plural rule is too large to read: the game then stays Russian. A translation
    // that is not valid UTF-8 is left out (that text stays Russian), the rest of the catalog is kept.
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
