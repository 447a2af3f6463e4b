// Korvalis: the language the player reads.
//
// The game thinks in Russian: every text of the rules, the pages and the save is the Russian one, and
// the playthrough never depends on the language. Only what is shown (drawn, or written into a report) is
// put into the chosen language, at the last moment, by `translated`: a text is looked up whole in the
// catalog ("assets/en.mo", compiled from po/en.po) and in the English content files; failing that it is
// taken apart the way the game puts texts together — a template with numbers or texts in its slots
// ("Пройдёт %s без других действий", "%02d дек  %02d:%02d"), pieces joined by three spaces
// ("Банк   Средств не хватает."), a list ("сытость ниже 20, энергия ниже 20"), a sign before a number
// ("+2 ч") — and each part is looked up in turn; never word by word. Whatever is not found stays Russian, so a
// text is never shown empty. A text without Russian letters is looked up among the content
// texts only ("3,5", an exam option), and in English every decimal number has a point ("grade 4.2"). That
// taking-apart serves the texts kept as finished strings (the chat log and the save); a `Text` value
// (store/text.h) is looked up by its message instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/catalog.h"

namespace korvalis {

// Pseudo is for the tests alone ("--lang qps"): the English texts in accented letters, longer, in brackets,
// so a text that is cut, or one that never went through the catalog, shows itself before a real third
// language would meet it.
enum class Language : uint8_t { Russian = 0, English = 1, Pseudo = 2 };

Language currentLanguage();
// Takes effect for the next text looked up: the next frame shows the new language throughout.
void setLanguage(Language language);
Language otherLanguage(Language language);

std::string_view languageCode(Language language);  // "ru", "en", "qps"
// "ru" and "en", the languages a player chooses (settings.txt).
std::optional<Language> languageFromCode(std::string_view code);
// The same and "qps", for "--lang" on the command line.
std::optional<Language> languageFromOption(std::string_view code);
// A text as the pseudo-language shows it: "Wait" -> "[Ŵàîţ ·]", its slots ("%s", "%2$d") kept.
std::string pseudoText(std::string_view text);
// A locale name ("ru_RU.UTF-8", "en_GB", "de", "C") or a browser language tag ("ru-RU", "en-US"): Russian
// for Russian, for "C" and "POSIX" and for an empty or unreadable name; English for any other language.
Language languageFromLocale(std::string_view name);
// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty, as the C library reads them.
Language languageFromEnvironment();

constexpr const char* kEnglishCatalogFile = "assets/en.mo";
constexpr const char* kEnglishBadgesFile = "assets/badges.en.txt";
constexpr const char* kEnglishQuestionsFile = "assets/questions.en.txt";

// The English texts: the compiled catalog and the pairs of Russian and English content texts. Installing
// them again replaces what was there.
void setEnglishCatalog(Catalog catalog);
const Catalog& englishCatalog();
void setEnglishContent(std::vector<std::pair<std::string, std::string>> pairs);
// Reads "assets/en.mo" and the two English content files (relative to the working directory). Returns
// the names of the files that could not be used; the texts they would have given stay Russian.
std::vector<std::string> loadEnglish();

// The text to show for the Russian `text` in the current language, or nullptr when it is shown as it
// is (always in Russian). The pointer stays valid until the next call.
const std::string* translated(std::string_view text);
// The same as a string of its own.
std::string localized(std::string_view text);
// The English for `text` without the current language having to be English (the fit test, reports).
std::string inEnglish(std::string_view text);

// A Russian text made from a template with "%s" and "%d" slots (and "%02d", a number of two digits at
// least), the way the shown text is taken apart again. Only these three slots exist.
struct TextArg {
    TextArg(std::string_view words) : text(words) {}
    TextArg(const std::string& words) : text(words) {}
    TextArg(const char* words) : text(words) {}
    TextArg(int value) : text(std::to_string(value)), number(true) {}
    TextArg(long value) : text(std::to_string(value)), number(true) {}
    TextArg(long long value) : text(std::to_string(value)), number(true) {}
    std::string text;
    bool number = false;
};
std::string textf(std::string_view format, std::initializer_list<TextArg> args);

}  // namespace korvalis
