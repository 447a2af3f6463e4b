// Korvalis: putting the game's Russian texts into the player's language.
#include "store/language.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <sstream>
#include <unordered_map>

#include "sim/content.h"
#include "store/content.h"
#include "store/read_file.h"
#include "store/text.h"

namespace korvalis {

namespace {

// Lookups by string_view into maps keyed by std::string, without a temporary string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
using TextMap = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

// A catalog text with slots, cut at its slots: literals.size() == slots.size() + 1.
struct Template {
    std::string msgid;
    std::vector<std::string> literals;
    std::vector<char> slots;  // 's' any text, 'd' a number
    size_t literalBytes = 0;
};

struct Translations {
    Language language = Language::Russian;
    Catalog catalog;
    TextMap content;                   // Russian content text -> English
    TextMap trimmed;                   // a catalog text with spaces around it, without them: "Сытость " -> "Satiety"
    std::vector<Template> templates;   // the catalog's texts with slots, most literal text first
    struct Shown {
        bool changed;
        std::string text;
    };
    std::unordered_map<std::string, Shown, TextHash, std::equal_to<>> cache;
};

Translations& state() {
    static Translations translations;
    return translations;
}

constexpr size_t kCacheLimit = 8192;  // texts that change every minute (timers) must not pile up
constexpr int kDepthLimit = 6;
constexpr size_t kSlotLimit = 6;  // the game's texts have three at most

bool hasCyrillic(std::string_view text) {
    // U+0400..U+04FF are the two-byte sequences that start with 0xD0..0xD3.
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0xD0 && b <= 0xD3) return true;
    }
    return false;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A slot of a template at `at` ("%s", "%d", "%02d", and in a translation "%2$s"): its kind, its
// position when it names one (1-based, 0 when not) and the bytes it takes.
struct Slot {
    char kind = 0;
    int position = 0;
    size_t length = 0;
};
// No text has this many values; a larger number (a translation may hold any digits) counts as this one
// and so names a value that is not there.
constexpr int kPositionLimit = 100;
Slot slotAt(std::string_view text, size_t at) {
    if (at + 1 >= text.size() || text[at] != '%') return {};
    size_t k = at + 1;
    int number = 0;
    size_t digitsFrom = k;
    for (; k < text.size() && isDigit(text[k]); ++k) number = std::min(number * 10 + (text[k] - '0'), kPositionLimit);
    int position = 0;
    if (k > digitsFrom && k < text.size() && text[k] == '$') {
        position = number;
        ++k;
        while (k < text.size() && isDigit(text[k])) ++k;  // a width after the position
    }
    if (k < text.size() && (text[k] == 's' || text[k] == 'd')) return {text[k], position, k + 1 - at};
    return {};
}

bool cutTemplate(const std::string& msgid, Template& out) {
    out = Template{};
    out.msgid = msgid;
    std::string literal;
    for (size_t at = 0; at < msgid.size();) {
        if (msgid.compare(at, 2, "%%") == 0) {
            literal += '%';
            at += 2;
            continue;
        }
        const Slot slot = slotAt(msgid, at);
        if (slot.kind == 0 || slot.position != 0) {
            literal += msgid[at++];
            continue;
        }
        out.literals.push_back(literal);
        out.slots.push_back(slot.kind);
        out.literalBytes += literal.size();
        literal.clear();
        at += slot.length;
    }
    out.literals.push_back(literal);
    out.literalBytes += literal.size();
    // Matching tries every place for every slot: a text with more slots than any of the game's is
    // looked up whole only.
    if (out.slots.empty() || out.slots.size() > kSlotLimit) return false;
    // A template of slots and signs alone ("%s   %s") would match anything: the pieces do that better.
    bool russian = false;
    for (const std::string& l : out.literals) russian = russian || hasCyrillic(l);
    return russian;
}

std::string_view withoutSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A text cut at its runs of three spaces or more, each piece without the spaces around it.
std::vector<std::string_view> piecesOf(std::string_view text) {
    std::vector<std::string_view> pieces;
    for (size_t at = 0; at <= text.size();) {
        size_t gap = text.find("   ", at);
        if (gap == std::string_view::npos) gap = text.size();
        pieces.push_back(withoutSpaces(text.substr(at, gap - at)));
        while (gap < text.size() && text[gap] == ' ') ++gap;
        if (gap == text.size()) break;
        at = gap;
    }
    return pieces;
}

void rebuildTemplates(Translations& t) {
    t.trimmed.clear();
    t.templates.clear();
    t.cache.clear();
    for (const std::string& msgid : t.catalog.msgids()) {
        Template cut;
        if (cutTemplate(msgid, cut)) t.templates.push_back(std::move(cut));
        // The pieces of a text put together in the code are texts of their own: "Банк   " + a notice,
        // "Осторожно   /   " + a list. A text and its translation cut at their wide gaps into as many
        // pieces give one word each.
        const std::string* shown = t.catalog.find(msgid);
        if (!shown) continue;
        const std::vector<std::string_view> pieces = piecesOf(msgid), shownPieces = piecesOf(*shown);
        if (pieces.size() != shownPieces.size()) continue;
        for (size_t k = 0; k < pieces.size(); ++k)
            if (hasCyrillic(pieces[k]) && !t.catalog.find(pieces[k]))
                t.trimmed.emplace(std::string(pieces[k]), std::string(shownPieces[k]));
    }
    std::stable_sort(t.templates.begin(), t.templates.end(),
                     [](const Template& a, const Template& b) { return a.literalBytes > b.literalBytes; });
}

std::string english(std::string_view text, int depth);

// The translation `format` with its slots filled: the k-th slot, or the one it names, takes value k.
// The first number chooses the plural form.
std::string fill(const Translations& t, const std::string& msgid, const std::vector<std::string>& values,
                 const std::vector<char>& kinds) {
    const std::string* format = nullptr;
    if (t.catalog.hasPlurals(msgid)) {
        unsigned long n = 0;
        for (size_t i = 0; i < values.size(); ++i)
            if (kinds[i] == 'd') {
                n = std::strtoul(values[i].c_str(), nullptr, 10);
                break;
            }
        format = t.catalog.findPlural(msgid, n);
    } else {
        format = t.catalog.find(msgid);
    }
    if (!format) return {};
    std::string out;
    size_t next = 0;
    for (size_t at = 0; at < format->size();) {
        if (format->compare(at, 2, "%%") == 0) {
            out += '%';
            at += 2;
            continue;
        }
        const Slot slot = slotAt(*format, at);
        if (slot.kind == 0) {
            out += (*format)[at++];
            continue;
        }
        const size_t index = slot.position > 0 ? size_t(slot.position - 1) : next++;
        // A translation that names a value the text does not have is not one of it (msgfmt would have
        // refused it): the Russian text is shown instead.
        if (slot.position > 0 && index >= values.size()) return {};
        if (index < values.size()) out += values[index];
        at += slot.length;
    }
    return out;
}

// Tries `cut` on `text` from slot `k` at byte `at`, collecting what each slot covers. A slot covers one
// byte at least; the literal after it is tried at every place it occurs, the last one only at the end.
bool matchFrom(const Template& cut, std::string_view text, size_t k, size_t at, std::vector<std::string>& values) {
    if (k == cut.slots.size()) return at == text.size();
    const std::string& literal = cut.literals[k + 1];
    const auto fits = [&](std::string_view covered) {
        return cut.slots[k] == 's' || std::all_of(covered.begin(), covered.end(), isDigit);
    };
    if (k + 1 == cut.slots.size()) {
        if (text.size() < at + 1 + literal.size()) return false;
        const size_t end = text.size() - literal.size();
        if (text.compare(end, literal.size(), literal) != 0 || !fits(text.substr(at, end - at))) return false;
        values.emplace_back(text.substr(at, end - at));
        return true;
    }
    for (size_t end = text.find(literal, at + 1); end != std::string_view::npos; end = text.find(literal, end + 1)) {
        if (!fits(text.substr(at, end - at))) continue;
        values.emplace_back(text.substr(at, end - at));
        if (matchFrom(cut, text, k + 1, end + literal.size(), values)) return true;
        values.pop_back();
    }
    return false;
}

// Null when the text is not found as it stands.
const std::string* exact(const Translations& t, std::string_view text) {
    if (const std::string* found = t.catalog.find(text)) return found;
    const auto content = t.content.find(text);
    if (content != t.content.end()) return &content->second;
    const auto piece = t.trimmed.find(text);
    return piece != t.trimmed.end() ? &piece->second : nullptr;
}

// A comma between two digits ("4,2", "grade 4,2"): a decimal the Russian way.
bool hasDecimalComma(std::string_view text) {
    for (size_t k = 1; k + 1 < text.size(); ++k)
        if (text[k] == ',' && isDigit(text[k - 1]) && isDigit(text[k + 1])) return true;
    return false;
}

// Every decimal number the Russian way in a text ("grade 4,2") gets an English decimal point: a run of
// digits with one comma inside, standing apart from other digits and commas. A run of several commas
// ("1,2,3") is a list, not a number, and stays.
std::string decimalPoints(std::string_view text) {
    std::string out(text);
    for (size_t at = 0; at < out.size();) {
        if (!isDigit(out[at])) {
            ++at;
            continue;
        }
        size_t end = at, commas = 0, comma = 0;
        while (end < out.size() && (isDigit(out[end]) || (out[end] == ',' && end + 1 < out.size() && isDigit(out[end + 1])))) {
            if (out[end] == ',') comma = end, ++commas;
            ++end;
        }
        const bool apart = at == 0 || out[at - 1] != ',';
        if (commas == 1 && apart) out[comma] = '.';
        at = end;
    }
    return out;
}

// A decimal number the Russian way ("4,2") gets an English decimal point; anything else is as it was.
std::string decimalPoint(std::string_view text) {
    const size_t comma = text.find(',');
    const bool decimal = comma != std::string_view::npos && comma > 0 && comma + 1 < text.size() &&
                         std::all_of(text.begin(), text.begin() + std::ptrdiff_t(comma), isDigit) &&
                         std::all_of(text.begin() + std::ptrdiff_t(comma) + 1, text.end(), isDigit);
    std::string out(text);
    if (decimal) out[comma] = '.';
    return out;
}

std::string english(std::string_view text, int depth) {
    const Translations& t = state();
    if (depth > kDepthLimit) return std::string(text);
    if (!hasCyrillic(text)) {
        // Content texts in other letters ("3,5", «a») have their English too; numbers take a point.
        if (const std::string* found = exact(t, text)) return *found;
        return decimalPoints(text);
    }
    if (const std::string* found = exact(t, text)) return *found;
    // A sign in front is the same in every language: "+2 ч" is "+" and "2 ч".
    for (const std::string_view sign : {std::string_view("+"), std::string_view("−")})
        if (text.size() > sign.size() && text.compare(0, sign.size(), sign) == 0 && isDigit(text[sign.size()])) {
            const std::string rest = english(text.substr(sign.size()), depth + 1);
            if (rest != text.substr(sign.size())) return std::string(sign) + rest;
        }

    // A template with numbers or texts in its slots; the texts are put into English in turn.
    for (const Template& cut : t.templates) {
        if (text.size() < cut.literalBytes || text.compare(0, cut.literals[0].size(), cut.literals[0]) != 0) continue;
        std::vector<std::string> values;
        if (!matchFrom(cut, text, 0, cut.literals[0].size(), values)) continue;
        // A slot whose text stays Russian means the template took too much ("Рассудок %s" of a whole
        // row): the pieces below do better.
        bool whole = true;
        for (size_t i = 0; i < values.size() && whole; ++i)
            if (cut.slots[i] == 's') {
                values[i] = decimalPoint(english(values[i], depth + 1));
                whole = !hasCyrillic(values[i]);
            }
        if (!whole) continue;
        std::string shown = fill(t, cut.msgid, values, cut.slots);
        if (!shown.empty()) return shown;
    }

    // Pieces joined by three spaces or more, each on its own.
    const size_t wide = text.find("   ");
    if (wide != std::string_view::npos) {
        std::string shown;
        size_t at = 0;
        while (at < text.size()) {
            size_t gap = text.find("   ", at);
            if (gap == std::string_view::npos) gap = text.size();
            shown += decimalPoint(english(text.substr(at, gap - at), depth + 1));
            size_t after = gap;
            while (after < text.size() && text[after] == ' ') ++after;
            shown.append(text.substr(gap, after - gap));
            at = after;
        }
        return shown;
    }

    // A list ("сытость ниже 20, энергия ниже 20"), when every item is found.
    if (text.find(", ") != std::string_view::npos) {
        std::string shown;
        bool all = true;
        for (size_t at = 0; at <= text.size() && all;) {
            size_t comma = text.find(", ", at);
            if (comma == std::string_view::npos) comma = text.size();
            const std::string_view item = text.substr(at, comma - at);
            const std::string english_ = english(item, depth + 1);
            all = !hasCyrillic(item) || english_ != item;
            if (!shown.empty() || at > 0) shown += ", ";
            shown += english_;
            at = comma + 2;
        }
        if (all) return shown;
    }

    // Whatever is left is not the catalog's: it stays as it is, never a run of words put into English
    // one by one.
    return std::string(text);
}

}  // namespace

Language currentLanguage() { return state().language; }

void setLanguage(Language language) {
    Translations& t = state();
    if (t.language != language) t.cache.clear();
    t.language = language;
}

Language otherLanguage(Language language) {
    return language == Language::Russian ? Language::English : Language::Russian;
}

std::string_view languageCode(Language language) {
    return language == Language::English ? "en" : language == Language::Pseudo ? "qps" : "ru";
}

std::optional<Language> languageFromCode(std::string_view code) {
    if (code == "ru") return Language::Russian;
    if (code == "en") return Language::English;
    return std::nullopt;
}

std::optional<Language> languageFromOption(std::string_view code) {
    if (code == "qps") return Language::Pseudo;
    return languageFromCode(code);
}

std::string pseudoText(std::string_view text) {
    // Each Latin letter with an accent of the Latin-1 letters the fonts then carry; the rest as it is.
    static constexpr std::string_view kLower[26] = {"à", "b", "ç", "ð", "é", "f", "g", "h", "î", "j", "k", "l", "m",
                                                    "ñ", "ö", "p", "q", "r", "s", "t", "ü", "v", "w", "x", "ý", "z"};
    static constexpr std::string_view kUpper[26] = {"Å", "B", "Ç", "Ð", "É", "F", "G", "H", "Î", "J", "K", "L", "M",
                                                    "Ñ", "Ö", "P", "Q", "R", "S", "T", "Ü", "V", "W", "X", "Ý", "Z"};
    std::string out = "[";
    size_t signs = 0;
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '%' && at + 1 < text.size()) {
            // A slot stays a slot: "%%", "%s", "%02d", "%2$s".
            size_t end = at + 1;
            while (end < text.size() && (isDigit(text[end]) || text[end] == '$')) ++end;
            if (end < text.size() && (text[end] == 's' || text[end] == 'd' || text[end] == '%')) {
                out.append(text.substr(at, end + 1 - at));
                at = end + 1;
                signs += 3;
                continue;
            }
        }
        if (c >= 'a' && c <= 'z') out += kLower[c - 'a'];
        else if (c >= 'A' && c <= 'Z') out += kUpper[c - 'A'];
        else out += c;
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++signs;
        ++at;
    }
    // About 40 % longer, the brackets included.
    const size_t extra = (signs * 2 + 4) / 5;
    out += ' ';
    for (size_t k = 0; k < std::max<size_t>(extra, 4) - 3; ++k) out += "·";
    out += ']';
    return out;
}

Language languageFromLocale(std::string_view name) {
    // "ll_CC.codeset@modifier" or "ll-CC": the language is the letters before the first of _ - . @
    const size_t end = std::min(name.find_first_of("_-.@"), name.size());
    std::string language;
    for (const char c : name.substr(0, end)) language += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (language.empty() || language == "c" || language == "posix" || language == "ru") return Language::Russian;
    for (const char c : language)
        if (c < 'a' || c > 'z') return Language::Russian;  // not a language name at all
    return Language::English;
}

Language languageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return languageFromLocale(value);
    }
    return Language::Russian;
}

void setEnglishCatalog(Catalog catalog) {
    Translations& t = state();
    t.catalog = std::move(catalog);
    rebuildTemplates(t);
}

const Catalog& englishCatalog() { return state().catalog; }

void setEnglishContent(std::vector<std::pair<std::string, std::string>> pairs) {
    Translations& t = state();
    t.content.clear();
    t.cache.clear();
    for (auto& [russian, english] : pairs)
        if (!russian.empty() && !english.empty() && russian != english && validUtf8(english))
            t.content.emplace(std::move(russian), std::move(english));
}

std::vector<std::string> loadEnglish() {
    std::vector<std::string> failed;
    constexpr size_t kLimit = size_t(4) << 20;
    std::string bytes;
    bool whole = false;
    Catalog catalog;
    if (!readFileStart(kEnglishCatalogFile, kLimit, bytes, whole) || !whole || !catalog.parse(bytes))
        failed.push_back(kEnglishCatalogFile);
    setEnglishCatalog(std::move(catalog));

    // The English content files line up with the Russian ones already read, line for line.
    std::vector<std::pair<std::string, std::string>> pairs;
    std::array<std::string, kBadgeCount> badges;
    std::istringstream badgeText;
    if (readFileStart(kEnglishBadgesFile, kLimit, bytes, whole)) badgeText.str(bytes);
    if (!bytes.empty() && parseBadges(badgeText, badges)) {
        for (int k = 0; k < kBadgeCount; ++k) pairs.emplace_back(badgeDescriptions[size_t(k)], badges[size_t(k)]);
    } else {
        failed.push_back(kEnglishBadgesFile);
    }
    bytes.clear();
    std::vector<Question> list;
    std::istringstream questionText;
    if (readFileStart(kEnglishQuestionsFile, kLimit, bytes, whole)) questionText.str(bytes);
    if (!bytes.empty() && whole && parseQuestions(questionText, list) && list.size() == questions.size()) {
        for (size_t q = 0; q < list.size(); ++q) {
            const Question& ru = questions[q];
            const Question& en = list[q];
            pairs.emplace_back(ru.text, en.text);
            for (int k = 0; k < 3; ++k) pairs.emplace_back(ru.options[size_t(k)], en.options[size_t(k)]);
            pairs.emplace_back(ru.explanation, en.explanation);
        }
    } else {
        failed.push_back(kEnglishQuestionsFile);
    }
    setEnglishContent(std::move(pairs));
    return failed;
}

const std::string* translated(std::string_view text) {
    Translations& t = state();
    if (t.language == Language::Russian) return nullptr;
    if (!hasCyrillic(text)) {
        // Most such texts are numbers and times, the same in every language: only a content text or a
        // decimal comma is looked at.
        const auto content = t.content.find(text);
        if (content != t.content.end()) return &content->second;
        if (!hasDecimalComma(text)) return nullptr;
    }
    auto found = t.cache.find(text);
    if (found == t.cache.end()) {
        if (t.cache.size() >= kCacheLimit) t.cache.clear();
        std::string shown = english(text, 0);
        const bool changed = shown != text;
        if (changed && t.language == Language::Pseudo && hasCyrillic(text) && !hasCyrillic(shown))
            shown = pseudoText(shown);
        found = t.cache.emplace(std::string(text), Translations::Shown{changed, std::move(shown)}).first;
    }
    return found->second.changed ? &found->second.text : nullptr;
}

std::string localized(std::string_view text) {
    const std::string* shown = translated(text);
    return shown ? *shown : std::string(text);
}

std::string inEnglish(std::string_view text) { return english(text, 0); }

std::string Text::shown() const { return in(currentLanguage()); }

std::string Text::in(Language language) const {
    if (language == Language::Russian || empty()) return russian();
    if (finished_) {
        // The lookup of the whole text is the current language's; another one is asked for by the reports.
        if (language == currentLanguage()) return localized(forms_[0]);
        std::string shown = english(forms_[0], 0);
        return language == Language::Pseudo && shown != forms_[0] && !hasCyrillic(shown) ? pseudoText(shown) : shown;
    }
    const Translations& t = state();
    const std::string key = context_.empty() ? forms_[0] : context_ + '\x04' + forms_[0];
    const std::string* format = joined_   ? &forms_[0]
                                : counted_ ? t.catalog.findPlural(key, static_cast<unsigned long>(count_ < 0 ? -count_ : count_))
                                           : t.catalog.find(key);
    if (!format) return russian();  // not translated yet: the Russian text rather than none
    std::vector<std::string> values;
    values.reserve(args_.size());
    for (const TextPart& arg : args_) {
        if (arg.nested) values.push_back(arg.nested->in(language));
        else if (arg.number) values.push_back(arg.text);
        else {
            std::string value = decimalPoint(english(arg.text, 0));
            if (language == Language::Pseudo && value != arg.text && !hasCyrillic(value)) value = pseudoText(value);
            values.push_back(std::move(value));
        }
    }
    return fillSlots(language == Language::Pseudo && !joined_ ? pseudoText(*format) : *format, values);
}

std::string textf(std::string_view format, std::initializer_list<TextArg> args) {
    std::string out;
    auto next = args.begin();
    for (size_t at = 0; at < format.size();) {
        if (format.compare(at, 2, "%%") == 0) {
            out += '%';
            at += 2;
            continue;
        }
        const Slot slot = slotAt(format, at);
        if (slot.kind == 0) {
            out += format[at++];
            continue;
        }
        if (next != args.end()) {
            std::string value = next->text;
            // "%02d": a width of two, zeros in front.
            if (slot.kind == 'd' && slot.length == 4 && format[at + 1] == '0' && value.size() < 2) value.insert(0, "0");
            out += value;
            ++next;
        }
        at += slot.length;
    }
    return out;
}

}  // namespace korvalis
