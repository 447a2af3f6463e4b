// Korvalis: reading a compiled message catalog.
#include "store/catalog.h"

#include <algorithm>
#include <cctype>

namespace korvalis {

// --- The plural rule ---------------------------------------------------------------------------------
//
// A small recursive descent over the grammar gettext accepts, lowest precedence first:
//   ternary := or ('?' ternary ':' ternary)?
//   or := and ('||' and)*      and := eq ('&&' eq)*       eq := rel (('=='|'!=') rel)*
//   rel := add (('<'|'>'|'<='|'>=') add)*   add := mul (('+'|'-') mul)*   mul := unary (('*'|'/'|'%') unary)*
//   unary := '!' unary | '(' ternary ')' | 'n' | number
// The descent itself goes one level deeper for each bracket, '!' and '?' (`nesting`), and every node
// knows the depth of the tree below it, so neither the parser nor the evaluation can run deeper than the
// limits, whatever the header holds.

namespace {

using Node = PluralRule::Node;
constexpr int32_t kNone = -1;

struct RuleParser {
    std::string_view text;
    std::vector<Node>& nodes;
    size_t at = 0;
    int nesting = 0;
    bool tooLarge = false;  // a limit was passed: the reading stops there

    void skip() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    bool take(std::string_view token) {
        skip();
        if (text.substr(at, token.size()) != token) return false;
        at += token.size();
        return true;
    }
    int depthOf(int32_t node) const { return node == kNone ? 0 : nodes[size_t(node)].depth; }
    int32_t make(char op, int32_t a = kNone, int32_t b = kNone, int32_t c = kNone, unsigned long value = 0) {
        const int depth = 1 + std::max({depthOf(a), depthOf(b), depthOf(c)});
        if (depth > PluralRule::kRuleDepthLimit) {
            tooLarge = true;
            return kNone;
        }
        nodes.push_back(Node{op, value, a, b, c, depth});
        return int32_t(nodes.size() - 1);
    }
    bool enter() {
        if (++nesting <= PluralRule::kRuleDepthLimit) return true;
        tooLarge = true;
        return false;
    }

    int32_t unary() {
        int32_t result = kNone;
        if (!enter()) return kNone;
        skip();
        if (take("!")) {
            if (const int32_t inner = unary(); inner != kNone) result = make('!', inner);
        } else if (take("(")) {
            result = ternary();
            if (result != kNone && !take(")")) result = kNone;
        } else if (take("n")) {
            result = make('n');
        } else if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            unsigned long value = 0;  // unsigned: a number too long for it wraps, as the C library's does
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
                value = value * 10 + unsigned(text[at++] - '0');
            result = make('#', kNone, kNone, kNone, value);
        }
        --nesting;
        return result;
    }
    // One level of left-associative binary operators; `ops` lists them, longest first.
    template <typename Next>
    int32_t binary(std::initializer_list<std::pair<std::string_view, char>> ops, Next next) {
        int32_t left = next();
        while (left != kNone) {
            char found = 0;
            skip();
            for (const auto& [token, code] : ops) {
                // "<" must not take the first half of "<=", nor "!" the start of "!=".
                if (text.substr(at, token.size()) == token) {
                    found = code;
                    at += token.size();
                    break;
                }
            }
            if (!found) break;
            const int32_t right = next();
            if (right == kNone) return kNone;
            left = make(found, left, right);
        }
        return left;
    }
    int32_t mul() { return binary({{"*", '*'}, {"/", '/'}, {"%", '%'}}, [this] { return unary(); }); }
    int32_t add() { return binary({{"+", '+'}, {"-", '-'}}, [this] { return mul(); }); }
    int32_t rel() {
        return binary({{"<=", 'l'}, {">=", 'g'}, {"<", '<'}, {">", '>'}}, [this] { return add(); });
    }
    int32_t eq() { return binary({{"==", '='}, {"!=", 'x'}}, [this] { return rel(); }); }
    int32_t logicalAnd() { return binary({{"&&", '&'}}, [this] { return eq(); }); }
    int32_t logicalOr() { return binary({{"||", '|'}}, [this] { return logicalAnd(); }); }
    int32_t ternary() {
        if (!enter()) return kNone;
        int32_t condition = logicalOr();
        if (condition != kNone && take("?")) {
            const int32_t yes = ternary();
            const int32_t no = yes != kNone && take(":") ? ternary() : kNone;
            condition = no != kNone ? make('?', condition, yes, no) : kNone;
        }
        --nesting;
        return condition;
    }
};

// Recursion as deep as the tree, which the parser kept within kRuleDepthLimit.
unsigned long evaluate(const std::vector<Node>& nodes, int32_t at, unsigned long n) {
    if (at == kNone) return n != 1;
    const Node& node = nodes[size_t(at)];
    const auto a = [&] { return evaluate(nodes, node.a, n); };
    const auto b = [&] { return evaluate(nodes, node.b, n); };
    switch (node.op) {
        case 'n': return n;
        case '#': return node.value;
        case '!': return !a();
        case '?': return a() ? b() : evaluate(nodes, node.c, n);
        case '*': return a() * b();
        case '/': { const unsigned long d = b(); return d ? a() / d : 0; }
        case '%': { const unsigned long d = b(); return d ? a() % d : 0; }
        case '+': return a() + b();
        case '-': return a() - b();
        case '<': return a() < b();
        case '>': return a() > b();
        case 'l': return a() <= b();
        case 'g': return a() >= b();
        case '=': return a() == b();
        case 'x': return a() != b();
        case '&': return a() && b();
        case '|': return a() || b();
    }
    return 0;
}

}  // namespace

PluralRule::Reading PluralRule::read(std::string_view expression) {
    if (expression.size() > kRuleLengthLimit) return Reading::TooLarge;
    std::vector<Node> nodes;
    RuleParser parser{expression, nodes};
    const int32_t root = parser.ternary();
    if (parser.tooLarge) return Reading::TooLarge;
    parser.skip();
    if (root == kNone || parser.at != expression.size()) return Reading::Malformed;
    nodes_ = std::move(nodes);
    root_ = root;
    return Reading::Read;
}

unsigned long PluralRule::formFor(unsigned long n) const {
    return evaluate(nodes_, root_, n);
}

// --- The catalog -------------------------------------------------------------------------------------

namespace {

constexpr uint32_t kMagic = 0x950412de;

struct MoReader {
    std::string_view bytes;
    bool swapped = false;

    bool word(size_t at, uint32_t& out) const {
        if (at > bytes.size() || bytes.size() - at < 4) return false;
        const auto b = [&](size_t k) { return uint32_t(static_cast<unsigned char>(bytes[at + k])); };
        out = swapped ? (b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3)) : (b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0));
        return true;
    }
    // The string of table entry `index` in the table at `table`; its length excludes the closing NUL,
    // which must be there.
    bool string(uint32_t table, uint32_t index, std::string_view& out) const {
        uint32_t length = 0, offset = 0;
        const size_t at = size_t(table) + size_t(index) * 8;
        if (!word(at, length) || !word(at + 4, offset)) return false;
        if (offset > bytes.size() || bytes.size() - offset <= length || bytes[offset + length] != '\0') return false;
        out = bytes.substr(offset, length);
        return true;
    }
};

// "Plural-Forms: nplurals=2; plural=(n != 1);" inside the header text.
std::string_view pluralExpression(std::string_view header) {
    const size_t line = header.find("Plural-Forms:");
    if (line == std::string_view::npos) return {};
    const size_t end = std::min(header.find('\n', line), header.size());
    const std::string_view forms = header.substr(line, end - line);
    const size_t plural = forms.find("plural=");
    if (plural == std::string_view::npos) return {};
    std::string_view expression = forms.substr(plural + 7);
    if (const size_t semicolon = expression.find(';'); semicolon != std::string_view::npos)
        expression = expression.substr(0, semicolon);
    return expression;
}

}  // namespace

// Well-formed UTF-8: no stray continuation byte, no sequence cut short, no overlong form, no surrogate,
// nothing past U+10FFFF.
bool validUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        size_t length = 0;
        uint32_t code = 0, least = 0;
        if (lead < 0x80) length = 1, code = lead;
        else if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F, least = 0x80;
        else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F, least = 0x800;
        else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07, least = 0x10000;
        else return false;
        if (text.size() - at < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[at + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3F);
        }
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        at += length;
    }
    return true;
}

bool Catalog::parse(std::string_view bytes) {
    entries_.clear();
    plural_ = PluralRule{};
    MoReader reader{bytes};
    uint32_t magic = 0;
    if (!reader.word(0, magic)) return false;
    if (magic != kMagic) {
        reader.swapped = true;
        if (!reader.word(0, magic) || magic != kMagic) return false;
    }
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!reader.word(4, revision) || !reader.word(8, count) || !reader.word(12, originals) ||
        !reader.word(16, translations))
        return false;
    if ((revision >> 16) > 1) return false;  // a major revision this reader does not know
    if (count > bytes.size() / 8) return false;

    std::unordered_map<std::string, Entry> read;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!reader.string(originals, i, original) || !reader.string(translations, i, translation)) return false;
        if (original.empty()) {  // the header
            // A rule past the limits is no language's: the file is refused whole rather than guessed at. A
            // rule that only cannot be read leaves "n != 1", as gettext does.
            const std::string_view expression = pluralExpression(translation);
            if (!expression.empty() && plural_.read(expression) == PluralRule::Reading::TooLarge) {
                plural_ = PluralRule{};
                return false;
            }
            continue;
        }
        // A translation that is not UTF-8 would be drawn as signs of nothing: that entry stays Russian. A
        // key that is not is no text of the game's, and cut at its slots it would cut letters in two.
        if (!validUtf8(translation) || !validUtf8(original)) continue;
        // A plural entry's msgid is "singular\0plural"; the singular is its key.
        const std::string_view key = original.substr(0, original.find('\0'));
        Entry entry;
        for (size_t at = 0; at <= translation.size();) {
            const size_t nul = std::min(translation.find('\0', at), translation.size());
            entry.forms.emplace_back(translation.substr(at, nul - at));
            at = nul + 1;
        }
        // msgfmt leaves out untranslated entries, but a hand-made file may not: an empty text is never shown.
        bool anyText = false;
        for (const std::string& form : entry.forms) anyText = anyText || !form.empty();
        if (anyText) read[std::string(key)] = std::move(entry);
    }
    entries_ = std::move(read);
    return true;
}

const std::string* Catalog::find(std::string_view msgid) const {
    const auto found = entries_.find(std::string(msgid));
    if (found == entries_.end() || found->second.forms.front().empty()) return nullptr;
    return &found->second.forms.front();
}

const std::string* Catalog::findPlural(std::string_view msgid, unsigned long n) const {
    const auto found = entries_.find(std::string(msgid));
    if (found == entries_.end()) return nullptr;
    const std::vector<std::string>& forms = found->second.forms;
    const unsigned long form = plural_.formFor(n);
    const std::string& chosen = form < forms.size() ? forms[form] : forms.back();
    return chosen.empty() ? (forms.front().empty() ? nullptr : &forms.front()) : &chosen;
}

bool Catalog::hasPlurals(std::string_view msgid) const {
    const auto found = entries_.find(std::string(msgid));
    return found != entries_.end() && found->second.forms.size() > 1;
}

std::vector<std::string> Catalog::msgids() const {
    std::vector<std::string> all;
    all.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) all.push_back(key);
    return all;
}

}  // namespace korvalis
