// The English catalog: reading .mo files (whole and damaged), the plural rule, putting shown texts into
// English the way the game builds them, the language a locale name means, and the language kept in the
// settings file.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "mo_file.h"
#include "store/catalog.h"
#include "store/language.h"
#include "store/settings.h"

namespace korvalis {
namespace {

// A plural entry's key or text: its forms one after another, NUL between them.
std::string forms(const std::string& one, const std::string& other) { return one + '\0' + other; }

const std::string kHeader = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n";

Catalog catalogOf(const std::map<std::string, std::string>& entries) {
    Catalog catalog;
    EXPECT_TRUE(catalog.parse(moFile(entries)));
    return catalog;
}

TEST(Catalog, ReadsTextsAndPluralFormsInEitherByteOrder) {
    const std::map<std::string, std::string> entries{
        {"", kHeader},
        {"Банк", "Bank"},
        {forms("Будет %d минут", "Будет %d минут"), forms("You lose %d minute", "You lose %d minutes")},
        {"Пусто", ""},
    };
    for (bool bigEndian : {false, true}) {
        Catalog catalog;
        ASSERT_TRUE(catalog.parse(moFile(entries, bigEndian))) << bigEndian;
        ASSERT_NE(catalog.find("Банк"), nullptr);
        EXPECT_EQ(*catalog.find("Банк"), "Bank");
        EXPECT_EQ(catalog.find("Пусто"), nullptr) << "an empty translation is no translation";
        EXPECT_EQ(catalog.find("Нет такого"), nullptr);
        EXPECT_EQ(*catalog.findPlural("Будет %d минут", 1), "You lose %d minute");
        EXPECT_EQ(*catalog.findPlural("Будет %d минут", 5), "You lose %d minutes");
        EXPECT_TRUE(catalog.hasPlurals("Будет %d минут"));
        EXPECT_EQ(catalog.size(), 2u);
    }
}

TEST(Catalog, RefusesDamagedFilesWhole) {
    const std::string good = moFile({{"", kHeader}, {"Банк", "Bank"}});
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string cutShort = good.substr(0, good.size() - 3);  // the last string loses its NUL
    std::string pastTheEnd = good;
    pastTheEnd[28 + 8 + 4] = char(0xff);  // the second key's offset points far beyond the file
    std::string hugeCount = good;
    hugeCount[8] = hugeCount[9] = hugeCount[10] = char(0xff);
    std::string newRevision = good;
    newRevision[6] = 2;  // a major revision 2 file
    const std::vector<std::pair<const char*, std::string>> cases{
        {"empty", ""},          {"three bytes", "\xde\x12\x04"}, {"bad magic", badMagic},
        {"cut short", cutShort}, {"offset past the end", pastTheEnd}, {"huge count", hugeCount},
        {"unknown revision", newRevision},
    };
    for (const auto& [name, bytes] : cases) {
        Catalog catalog;
        EXPECT_FALSE(catalog.parse(bytes)) << name;
        EXPECT_TRUE(catalog.empty()) << name;
    }
}

TEST(PluralRule, EvaluatesTheRulesOfRealLanguages) {
    struct Case {
        const char* expression;
        std::vector<std::pair<unsigned long, unsigned long>> formOf;  // n -> form
    };
    const std::vector<Case> cases{
        {"(n != 1)", {{0, 1}, {1, 0}, {2, 1}, {21, 1}}},
        {"n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2",
         {{1, 0}, {2, 1}, {4, 1}, {5, 2}, {11, 2}, {12, 2}, {21, 0}, {22, 1}, {111, 2}, {0, 2}}},
        {"0", {{1, 0}, {7, 0}}},
        {"(n==1) ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2", {{1, 0}, {0, 1}, {19, 1}, {20, 2}, {101, 1}}},
        {"!(n <= 1)", {{0, 0}, {1, 0}, {2, 1}}},
        {"n / 0 + n % 0", {{5, 0}}},  // division by zero gives 0 instead of a crash
    };
    for (const Case& c : cases) {
        PluralRule rule;
        ASSERT_TRUE(rule.parse(c.expression)) << c.expression;
        for (auto [n, form] : c.formOf) EXPECT_EQ(rule.formFor(n), form) << c.expression << " n=" << n;
    }
    const std::string deep(200, '(');
    for (const char* bad : {"", "n !=", "(n", "n ? 1", "x == 1", "n == 1)", deep.c_str()}) {
        PluralRule rule;
        EXPECT_FALSE(rule.parse(bad)) << bad;
        EXPECT_EQ(rule.formFor(1), 0u);
        EXPECT_EQ(rule.formFor(3), 1u) << "an unreadable rule leaves n != 1";
    }
}

// Rules no language has: a chain as long as the file allows, brackets without end, a rule longer than any.
// Each is refused before it can build a tree deeper than the limit (evaluating or freeing one would
// otherwise recurse down all of it), and a catalog that carries one is refused whole: the game stays
// Russian. A rule that only cannot be read leaves n != 1 and the rest of the catalog, as gettext does.
TEST(PluralRule, RefusesRulesPastItsLimitsWholeAndReadsThoseWithin) {
    const auto nested = [](int levels) { return std::string(size_t(levels), '(') + "n" + std::string(size_t(levels), ')'); };
    const std::string longest = std::string(PluralRule::kRuleLengthLimit - 1, ' ') + "n";
    struct Case {
        const char* name;
        std::string rule;
        PluralRule::Reading reading;
    } cases[] = {
        {"300 000 terms", plusChain(300000), PluralRule::Reading::TooLarge},
        {"300 000 terms ending in +", plusChain(300000, true), PluralRule::Reading::TooLarge},
        {"a chain one node too deep", plusChain(PluralRule::kRuleDepthLimit + 1), PluralRule::Reading::TooLarge},
        {"a chain as deep as allowed", plusChain(PluralRule::kRuleDepthLimit), PluralRule::Reading::Read},
        {"brackets past the depth", nested(40), PluralRule::Reading::TooLarge},
        {"brackets within it", nested(20), PluralRule::Reading::Read},
        {"!!!…n past the depth", std::string(70, '!') + "n", PluralRule::Reading::TooLarge},
        {"a ternary chain past the depth", [] {
             std::string r;
             for (int k = 0; k < 70; ++k) r += "n==" + std::to_string(k) + " ? " + std::to_string(k) + " : ";
             return r + "70";
         }(), PluralRule::Reading::TooLarge},
        {"the longest rule read", longest, PluralRule::Reading::Read},
        {"a byte longer", " " + longest, PluralRule::Reading::TooLarge},
        {"cut short", "n !=", PluralRule::Reading::Malformed},
    };
    for (const Case& c : cases) {
        PluralRule rule;
        EXPECT_EQ(rule.read(c.rule), c.reading) << c.name;
        // Read or not, the rule answers (and is freed) without going down a chain.
        const unsigned long form = rule.formFor(2);
        if (c.reading != PluralRule::Reading::Read) {
            EXPECT_EQ(form, 1u) << c.name << ": n != 1 stays";
        }

        Catalog catalog;
        const bool read = catalog.parse(moFile({{"", catalogHeader(c.rule)}, {"Банк", "Bank"}}));
        EXPECT_EQ(read, c.reading != PluralRule::Reading::TooLarge) << c.name;
        EXPECT_EQ(catalog.empty(), !read) << c.name;
    }
    PluralRule chain;
    ASSERT_TRUE(chain.parse(plusChain(PluralRule::kRuleDepthLimit)));
    EXPECT_EQ(chain.formFor(3), 3ul * PluralRule::kRuleDepthLimit);
}

// A translation that is not UTF-8 would be drawn as a row of question marks: that entry is left out (the
// text stays Russian) and the rest of the catalog is read.
TEST(Catalog, LeavesOutTranslationsThatAreNotUtf8) {
    const std::vector<std::pair<const char*, std::string>> bad{
        {"a byte that starts nothing", "Ba\xffnk"},   {"a stray continuation", "\x80" "Bank"},
        {"cut short", "Bank \xd0"},                  {"an overlong slash", "Bank\xc0\xaf"},
        {"a surrogate", "Bank\xed\xa0\x80"},        {"past U+10FFFF", "Bank\xf4\x90\x80\x80"},
        {"the second form", forms("You lose %d minute", "You lose %d minutes\xfe")},
    };
    for (const auto& [name, text] : bad) {
        const Catalog catalog = catalogOf({{"", kHeader}, {"Банк", text}, {"Пусто", "Empty ✓ — ё"}});
        EXPECT_EQ(catalog.find("Банк"), nullptr) << name;
        ASSERT_NE(catalog.find("Пусто"), nullptr) << name << ": the rest is read";
        EXPECT_EQ(*catalog.find("Пусто"), "Empty ✓ — ё") << name;
    }
    // A key cut in the middle of a letter is no text of the game's; as a template it would hand on half
    // a letter to the English.
    const Catalog catalog = catalogOf({{"", kHeader}, {"Средств не хв\xd1%s", "Back online %s"}});
    EXPECT_EQ(catalog.size(), 0u);
}

class Shown : public ::testing::Test {
protected:
    void SetUp() override {
        setEnglishCatalog(catalogOf({
            {"", kHeader},
            {"Банк", "Bank"},
            {"Средств не хватает.", "Not enough money."},
            {"Подождать %s", "Wait %s"},
            {"%d ч", "%d h"},
            {"%d ч %d мин", "%d h %d min"},
            {"%02d дек  %02d:%02d", "%02d Dec  %02d:%02d"},
            {"Пройдёт %s без других действий", "%s will pass with nothing else done"},
            {"Календарь   %s. Задание до %s.", "Calendar   %s. Due by %s."},
            {"Банк   Стипендия +2 360 ₽. На карте %d ₽.", "Bank   Stipend +2 360 ₽. Balance %d ₽."},
            {"День %d из 28", "Day %d of 28"},
            {"%d%% освоено", "%d%% learned"},
            {"Поступления %d ₽   /   расходы %d ₽", "Spent %2$d ₽   /   earned %1$d ₽"},
            {forms("Будет потеряно %d минут", "Будет потеряно %d минут"),
             forms("You will lose %d minute", "You will lose %d minutes")},
            {"Физика", "Physics"},
            {"сытость ниже 20", "satiety below 20"},
            {"энергия ниже 20", "energy below 20"},
            {"%s. Поешь, поспи, отдохни", "%s. Eat, sleep, rest"},
        }));
        setEnglishContent({{"Что выведет код?", "What does the code print?"},
                           {"int x = 0;", "int x = 0;"},
                           {"«a»", "“a”"}});
        setLanguage(Language::English);
    }
    void TearDown() override {
        setLanguage(Language::Russian);
        setEnglishCatalog(Catalog{});
        setEnglishContent({});
    }
};

TEST_F(Shown, TextsAreTakenApartTheWayTheGameBuildsThem) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Банк", "Bank"},
        {"Банк   Средств не хватает.", "Bank   Not enough money."},
        {"Подождать 1 ч 30 мин", "Wait 1 h 30 min"},
        {"01 дек  08:00", "01 Dec  08:00"},
        {"Пройдёт 2 ч без других действий", "2 h will pass with nothing else done"},
        {textf("Календарь   %s. Задание до %s.", {"Физика", "05 дек  09:00"}), "Calendar   Physics. Due by 05 Dec  09:00."},
        {textf("Банк   Стипендия +2 360 ₽. На карте %d ₽.", {1500}), "Bank   Stipend +2 360 ₽. Balance 1500 ₽."},
        {"ДЕМО  •  День 3 из 28", "ДЕМО  •  День 3 из 28"},  // "ДЕМО" is not in this catalog: all of it stays
        {"День 3 из 28", "Day 3 of 28"},
        {"45% освоено", "45% learned"},
        {"Поступления 100 ₽   /   расходы 40 ₽", "Spent 40 ₽   /   earned 100 ₽"},
        {"Что выведет код?", "What does the code print?"},
        {"Осторожно   /   сытость ниже 20, энергия ниже 20. Поешь, поспи, отдохни",
         "Осторожно   /   satiety below 20, energy below 20. Eat, sleep, rest"},
        {"Совсем новый текст", "Совсем новый текст"},
        {"Банк Физика", "Банк Физика"},  // words of the catalog are no text of it: never put into English one by one
        {"C++ 17", "C++ 17"},
        {"Банк   4,2", "Bank   4.2"},  // a decimal number gets a decimal point
        {"Банк   1,2,3", "Bank   1,2,3"},
        // Texts in other letters: a content text has its English, and a decimal takes a point anywhere.
        {"«a»", "“a”"},
        {"3,5", "3.5"},
        {"ROUTE Ambulance | seed 41 | grade 4,2", "ROUTE Ambulance | seed 41 | grade 4.2"},
        {"3,5 / 10", "3.5 / 10"},
        {"f(1,2,3)", "f(1,2,3)"},
        {"12:00   /   1,5", "12:00   /   1.5"},
    };
    for (const auto& [russian, english] : cases) EXPECT_EQ(localized(russian), english) << russian;
}

TEST_F(Shown, RussianIsShownAsItIsAndSwitchingTakesEffectAtOnce) {
    EXPECT_NE(translated("Банк"), nullptr);
    setLanguage(Language::Russian);
    EXPECT_EQ(translated("Банк"), nullptr);
    EXPECT_EQ(localized("Банк   Средств не хватает."), "Банк   Средств не хватает.");
    setLanguage(Language::English);
    EXPECT_EQ(localized("Банк   Средств не хватает."), "Bank   Not enough money.");
    // A text with nothing Russian in it needs no lookup unless it is a content text or holds a decimal.
    EXPECT_EQ(translated("12:00"), nullptr);
    ASSERT_NE(translated("3,5"), nullptr);
    EXPECT_EQ(*translated("3,5"), "3.5");
    setLanguage(Language::Russian);
    EXPECT_EQ(translated("3,5"), nullptr);
    EXPECT_EQ(translated("«a»"), nullptr);
}

TEST_F(Shown, AMissingCatalogLeavesEveryTextRussianNeverEmpty) {
    setEnglishCatalog(Catalog{});
    setEnglishContent({});
    for (const char* text : {"Банк", "Подождать 1 ч 30 мин", "01 дек  08:00", "День 3 из 28"})
        EXPECT_EQ(localized(text), text);
}

// The catalogs a careful tester plants: each leaves a game that shows its texts, in Russian when the file
// is refused whole, else in English but for the entries that could not be used. A position past any
// value ("%2147483648$s") names nothing the text has, so that translation is not used either.
TEST_F(Shown, HostileCatalogsLeaveRussianOrEnglishWithoutThem) {
    for (const HostileCatalog& hostile : hostileCatalogs()) {
        Catalog catalog;
        EXPECT_EQ(catalog.parse(hostile.bytes), !hostile.refusedWhole) << hostile.name;
        setEnglishCatalog(std::move(catalog));
        EXPECT_EQ(localized("Новая игра"), hostile.refusedWhole ? "Новая игра" : "New game") << hostile.name;
        for (const char* text : {"Продолжить", "Пройдёт 2 ч без других действий"})
            EXPECT_EQ(localized(text), text) << hostile.name;
    }
}

TEST(Textf, FillsSlotsAsTheOldConcatenationsDid) {
    EXPECT_EQ(textf("До %d энергии", {12}), "До 12 энергии");
    EXPECT_EQ(textf("%02d:%02d", {5, 30}), "05:30");
    EXPECT_EQ(textf("%d%% освоено", {45}), "45% освоено");
    EXPECT_EQ(textf("%s и %s", {"чай", std::string("кофе")}), "чай и кофе");
    EXPECT_EQ(textf("Остаток %d", {-3}), "Остаток -3");
    EXPECT_EQ(textf("%s без пары", {}), " без пары") << "a slot without a value is left empty";
}

TEST(LanguageChoice, LocaleNamesAndBrowserTags) {
    const std::vector<std::pair<const char*, Language>> cases{
        {"ru_RU.UTF-8", Language::Russian}, {"ru", Language::Russian},        {"ru-RU", Language::Russian},
        {"RU_ru", Language::Russian},       {"C", Language::Russian},         {"C.UTF-8", Language::Russian},
        {"POSIX", Language::Russian},       {"", Language::Russian},          {"1234", Language::Russian},
        {"en_US.UTF-8", Language::English}, {"en-GB", Language::English},     {"de_DE@euro", Language::English},
        {"uk_UA.UTF-8", Language::English}, {"fr", Language::English},
    };
    for (const auto& [name, language] : cases) EXPECT_EQ(languageFromLocale(name), language) << name;
}

TEST(LanguageChoice, KeptInTheSettingsFileAsAWordOfItsOwn) {
    // Only "ru" and "en" are choices; anything else is no choice yet, and no choice is not written.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"language en\n", "en"}, {"language ru\n", "ru"},         {"language   en  \n", "en"},
        {"language de\n", ""},   {"language EN\n", ""},           {"language\n", ""},
        {"", ""},                {"music_volume 70\nlanguage en", "en"},
    };
    for (const auto& [text, language] : cases) {
        const Settings read = parseSettings(text);
        EXPECT_EQ(read.language, language) << text;
        const std::string written = settingsText(read);
        EXPECT_EQ(written.find("language") != std::string::npos, *language != 0) << written;
        EXPECT_EQ(parseSettings(written), read) << "round trip of " << text;
    }
}

}  // namespace
}  // namespace korvalis
