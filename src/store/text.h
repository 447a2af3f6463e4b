// Korvalis: a text the player reads, marked where it is written.
//
// Every Russian text of the game is marked in the source by one of the functions below; the marks are what
// scripts/update-po.sh extracts into po/korvalis.pot (xgettext's keywords), so a new or changed text shows
// up in po/en.po as untranslated, where it is written, and the test command fails on it.
//
//   N_("Банк")                        a text shown later as it stands: a label in a table, a text the
//                                     rules keep (a chat line, a notice); it is put into the player's
//                                     language where it is drawn (`translated`)
//   _("Пройдёт %s без других действий", formatDuration(wait))
//                                     a `Text` value with its arguments
//   C_("quit", "Точно-точно?")        a `Text` whose Russian means more than one thing: the context
//                                     tells the translations apart (gettext's pgettext)
//   P_("%d минута", "%d минуты", "%d минут", n)
//                                     a count: Russian has three forms (1, 2–4, 5–20 and so on), and
//                                     the catalog has the other language's forms (gettext's ngettext);
//                                     the number is the text's first argument
//
// A `Text` keeps its message and arguments and is turned into the current language each time it is
// shown (`shown`), so a language switched mid-game changes it on the next frame; `russian` is the text as
// the rules and the save know it.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvalis {

enum class Language : std::uint8_t;

// Marks a text that is looked up in the catalog later, where it is shown: the text itself.
constexpr const char* N_(const char* message) { return message; }

class Text;

// One argument of a text: a number, a text put in as it is (looked up itself when shown: a subject's name,
// a date), or another marked text.
struct TextPart {
    TextPart(long long value) : text(std::to_string(value)), number(true) {}
    TextPart(int value) : TextPart(static_cast<long long>(value)) {}
    TextPart(long value) : TextPart(static_cast<long long>(value)) {}
    TextPart(std::string_view words) : text(words) {}
    TextPart(const std::string& words) : text(words) {}
    TextPart(const char* words) : text(words) {}
    TextPart(const Text& value);
    std::string text;
    std::shared_ptr<const Text> nested;
    bool number = false;
};

class Text {
public:
    Text() = default;
    // A text with its arguments for the "%s" and "%d" slots, in order ("%02d": two digits at least).
    Text(std::string_view message, std::vector<TextPart> args) : args_(std::move(args)) { forms_[0] = message; }
    // A finished Russian text from elsewhere (a label from a table, a line the save holds): looked up
    // whole when it is shown, and, when it is not found, through the templates it may have been made from.
    Text(std::string russian) : finished_(true) { forms_[0] = std::move(russian); }
    Text(std::string_view russian) : Text(std::string(russian)) {}
    Text(const char* russian) : Text(std::string(russian)) {}

    static Text withContext(std::string_view context, std::string_view message, std::vector<TextPart> args = {});
    static Text counted(std::string_view one, std::string_view few, std::string_view many, long long n,
                        std::vector<TextPart> args);
    // Texts side by side with signs between them that read the same in every language ("%s   /   %s",
    // "+%s", "%s ₽"): the signs are not looked up, each part is.
    static Text joined(std::string_view signs, std::vector<TextPart> args);

    bool empty() const { return forms_[0].empty(); }
    void clear() { *this = Text(); }
    const std::string& message() const { return forms_[0]; }
    const std::string& context() const { return context_; }
    bool isCounted() const { return counted_; }
    long long count() const { return count_; }
    // Two texts are the same when they say the same in Russian.
    bool operator==(const Text& other) const { return russian() == other.russian(); }

    // The text in Russian, as the rules and the save keep it.
    std::string russian() const;
    // The text in the player's current language.
    std::string shown() const;
    std::string in(Language language) const;

private:
    std::string context_;
    std::string forms_[3];  // Russian: one, few, many
    long long count_ = 0;
    bool counted_ = false;
    bool finished_ = false;
    bool joined_ = false;
    std::vector<TextPart> args_;
};

// Writes the Russian text (a test's message).
std::ostream& operator<<(std::ostream& out, const Text& text);

inline TextPart::TextPart(const Text& value) : nested(std::make_shared<const Text>(value)) {}

template <typename... Args>
Text _(const char* message, Args&&... args) {
    return Text(std::string_view(message), {TextPart(std::forward<Args>(args))...});
}
// Marks a text of a table with its context (the one `C_` is later given): the text itself.
constexpr const char* NC_(const char*, const char* message) { return message; }
template <typename... Args>
Text C_(const char* context, const char* message, Args&&... args) {
    return Text::withContext(context, message, {TextPart(std::forward<Args>(args))...});
}
template <typename... Args>
Text P_(const char* one, const char* few, const char* many, long long n, Args&&... args) {
    return Text::counted(one, few, many, n, {TextPart(std::forward<Args>(args))...});
}

// The texts one after another, `between` them and `before` the first ("   /   Знания +3   /   Рассудок −2",
// "сытость ниже 20, энергия ниже 20"); nothing at all for none.
Text joinTexts(const std::vector<Text>& parts, std::string_view between, std::string_view before = {});

// The Russian form for the number n: 0 for 1, 21, 101 ("минута"), 1 for 2–4, 22–24 ("минуты"), 2 for the
// rest, 11–14 among them ("минут").
int russianPluralForm(long long n);

// A text filled in: each "%s" and "%d" takes the next value, "%2$s" the one it names, "%02d" a number of
// two digits at least, "%%" is a percent sign.
std::string fillSlots(std::string_view format, const std::vector<std::string>& values);

}  // namespace korvalis
