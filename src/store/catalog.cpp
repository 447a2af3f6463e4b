// Korvalis: reading a compiled message catalog.
#include "store/catalog.h"

#include <cctype>

namespace korvalis {

// --- The plural rule ---------------------------------------------------------------------------------
//
// A small recursive descent over the grammar gettext accepts, lowest precedence first:
//   ternary := or ('?' ternary ':' ternary)?
//   or := and ('||' and)*      and := eq ('&&' eq)*       eq := rel (('=='|'!=') rel)*
//   rel := add (('<'|'>'|'<='|'>=') add)*   add := mul (('+'|'-') mul)*   mul := unary (('*'|'/'|'%') unary)*
//   unary := '!' unary | '(' ternary ')' | 'n' | number

struct PluralRule::Node {
    char op = 0;  // 'n', '#' (number), '!', '?', or the first letter of a binary operator ('=' is ==)
    unsigned long value = 0;
    std::shared_ptr<const Node> a, b, c;
};

namespace {

using NodePtr = std::shared_ptr<const PluralRule::Node>;

struct RuleParser {
    std::string_view text;
    size_t at = 0;
    int depth = 0;  // a hostile header could nest parentheses without end

    void skip() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }
    bool take(std::string_view token) {
        skip();
        if (text.substr(at, token.size()) != token) return false;
        at += token.size();
        return true;
    }
    static NodePtr make(char op, NodePtr a, NodePtr b = nullptr, NodePtr c = nullptr) {
        auto node = std::make_shared<PluralRule::Node>();
        node->op = op;
        node->a = std::move(a), node->b = std::move(b), node->c = std::move(c);
        return node;
    }

    NodePtr unary() {
        if (++depth > 64) return nullptr;
        NodePtr result;
        skip();
        if (take("!")) {
            if (NodePtr inner = unary()) result = make('!', inner);
        } else if (take("(")) {
            result = ternary();
            if (result && !take(")")) result = nullptr;
        } else if (take("n")) {
            result = make('n', nullptr);
        } else if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            auto number = std::make_shared<PluralRule::Node>();
            number->op = '#';
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
                number->value = number->value * 10 + unsigned(text[at++] - '0');
            result = number;
        }
        --depth;
        return result;
    }
    // One level of left-associative binary operators; `ops` lists them, longest first.
    template <typename Next>
    NodePtr binary(std::initializer_list<std::pair<std::string_view, char>> ops, Next next) {
        NodePtr left = next();
        while (left) {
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
            NodePtr right = next();
            if (!right) return nullptr;
            left = make(found, left, right);
        }
        return left;
    }
    NodePtr mul() { return binary({{"*", '*'}, {"/", '/'}, {"%", '%'}}, [this] { return unary(); }); }
    NodePtr add() { return binary({{"+", '+'}, {"-", '-'}}, [this] { return mul(); }); }
    NodePtr rel() {
        return binary({{"<=", 'l'}, {">=", 'g'}, {"<", '<'}, {">", '>'}}, [this] { return add(); });
    }
    NodePtr eq() { return binary({{"==", '='}, {"!=", 'x'}}, [this] { return rel(); }); }
    NodePtr logicalAnd() { return binary({{"&&", '&'}}, [this] { return eq(); }); }
    NodePtr logicalOr() { return binary({{"||", '|'}}, [this] { return logicalAnd(); }); }
    NodePtr ternary() {
        if (++depth > 64) return nullptr;
        NodePtr condition = logicalOr();
        if (condition && take("?")) {
            NodePtr yes = ternary();
            NodePtr no = yes && take(":") ? ternary() : nullptr;
            condition = no ? make('?', condition, yes, no) : nullptr;
        }
        --depth;
        return condition;
    }
};

unsigned long evaluate(const PluralRule::Node* node, unsigned long n) {
    if (!node) return n != 1;
    const auto a = [&] { return evaluate(node->a.get(), n); };
    const auto b = [&] { return evaluate(node->b.get(), n); };
    switch (node->op) {
        case 'n': return n;
        case '#': return node->value;
        case '!': return !a();
        case '?': return a() ? b() : evaluate(node->c.get(), n);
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

bool PluralRule::parse(std::string_view expression) {
    RuleParser parser{expression};
    NodePtr root = parser.ternary();
    parser.skip();
    if (!root || parser.at != expression.size()) return false;
    root_ = std::move(root);
    return true;
}

unsigned long PluralRule::formFor(unsigned long n) const { return evaluate(root_.get(), n); }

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
            const std::string_view expression = pluralExpression(translation);
            if (!expression.empty()) plural_.parse(expression);
            continue;
        }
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
