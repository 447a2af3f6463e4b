// Texts as values: the Russian forms of every count the game shows, the slots, the context that tells
// one Russian text's two meanings apart, the English plural forms, and the pseudo-language of the tests.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "course/project.h"
#include "messages/chat.h"
#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/catalog.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {
namespace {

// Each number here must also be a key in the three maps below, because they are read with at(),
// which throws on a missing key. The set separates the last digit from the last two: 21 and 101 go
// with 1, yet 11 and 111 do not.
constexpr long long kCounts[] = {0, 1, 2, 5, 11, 21, 22, 25, 101, 111, 112, 1000};

TEST(RussianPlurals, EveryCountedTextTakesTheFormItsNumberNeeds) {
    EXPECT_EQ(russianPluralForm(1), 0);
    // The form depends on the size of the number, not its sign. In C++ -21 % 10 is -1, so a
    // remainder taken without dropping the sign would miss the first form.
    EXPECT_EQ(russianPluralForm(-21), 0);
    // The forms by number: 1, 21, 101 take the first; 2–4, 22–24 the second; 5–20, 11–14, 111 the third.
    const std::map<long long, const char*> lost{
        {0, "Будет потеряно 0 минут разработки. Сменить тему?"},
        {1, "Будет потеряна 1 минута разработки. Сменить тему?"},
        {2, "Будут потеряны 2 минуты разработки. Сменить тему?"},
        {5, "Будет потеряно 5 минут разработки. Сменить тему?"},
        {11, "Будет потеряно 11 минут разработки. Сменить тему?"},
        {21, "Будет потеряна 21 минута разработки. Сменить тему?"},
        {22, "Будут потеряны 22 минуты разработки. Сменить тему?"},
        {25, "Будет потеряно 25 минут разработки. Сменить тему?"},
        {101, "Будет потеряна 101 минута разработки. Сменить тему?"},
        {111, "Будет потеряно 111 минут разработки. Сменить тему?"},
        {112, "Будет потеряно 112 минут разработки. Сменить тему?"},
        {1000, "Будет потеряно 1000 минут разработки. Сменить тему?"},
    };
    // The second and third forms are the same word here, so only 1, 21 and 101 stand out; the
    // minutes above are what tell 2 from 5.
    const std::map<long long, const char*> fresh{
        {0, "0 новых"},   {1, "1 новое"},    {2, "2 новых"},     {5, "5 новых"},
        {11, "11 новых"}, {21, "21 новое"},  {22, "22 новых"},   {25, "25 новых"},
        {101, "101 новое"}, {111, "111 новых"}, {112, "112 новых"}, {1000, "1000 новых"},
    };
    const std::map<long long, const char*> correct{
        {0, "0 верных"},   {1, "1 верный"},    {2, "2 верных"},     {5, "5 верных"},
        {11, "11 верных"}, {21, "21 верный"},  {22, "22 верных"},   {25, "25 верных"},
        {101, "101 верный"}, {111, "111 верных"}, {112, "112 верных"}, {1000, "1000 верных"},
    };
    for (const long long n : kCounts) {
        // A fresh state each turn keeps homework and project points at zero, which the fixed "0 /
        // 10" parts of the grade line rely on.
        game = GameState{};
        game.works[kProjectWork].progress = double(n);
        game.prepMinutes = 0;
        EXPECT_EQ(themeChangeQuestion().russian(), lost.at(n)) << n;
        EXPECT_EQ(chatCardTitle(int(n)).russian(), std::string("Чат C++     •     ") + fresh.at(n)) << n;
        game.examCorrect = int(n);
        EXPECT_EQ(gradeDetails().russian(), std::string("ДЗ   0 / 10      Проект   0 / 10      Экзамен   ") + correct.at(n))
            << n;
    }
    // This test has no fixture to clean up after it, so the global game is put back by hand.
    game = GameState{};
}

TEST(TextSlots, AreFilledInOrderByPositionAndWithZeros) {
    EXPECT_EQ(fillSlots("%s из %d", {"два", "3"}), "два из 3");
    // Positions count from 1, so %2$s takes the second value whatever its place in the text.
    EXPECT_EQ(fillSlots("%2$s, %1$s", {"a", "b"}), "b, a");
    // Values arrive as strings even for %d, and the zero padding works on the string: "5" becomes
    // "05", while "30" already fills the width.
    EXPECT_EQ(fillSlots("%02d:%02d", {"5", "30"}), "05:30");
    // A doubled percent prints one sign and uses up no value, so "4" still reaches the %d.
    EXPECT_EQ(fillSlots("99%% и %d%%", {"4"}), "99% и 4%");
    EXPECT_EQ(fillSlots("%s и %s", {"один"}), "один и ") << "a missing value leaves its slot empty";
    EXPECT_EQ(fillSlots("50% %x", {}), "50% %x") << "what is not a slot stays as written";
}

// The two forms are parted by a NUL, as gettext stores a plural entry. It has to be added as a
// char: a "\0" literal would append nothing.
std::string forms(const std::string& one, const std::string& other) { return one + '\0' + other; }

// A catalog made the way msgfmt writes one, from key and text pairs.
std::string moFile(const std::map<std::string, std::string>& entries) {
    // The header and both tables go into out, the strings into data, and the two are joined at the
    // end, so string offsets have to be worked out before out is complete.
    std::string out, data;
    auto word = [&out](uint32_t w) {
        // Lowest byte first, whatever the byte order of the machine running the test.
        for (int k = 0; k < 4; ++k) out += char((w >> (8 * k)) & 0xff);
    };
    // Seven header words take 28 bytes, and each entry takes 8 bytes in each of two tables. With
    // two entries the key table starts at 28, the text table at 44 and the strings at 60.
    const uint32_t n = uint32_t(entries.size()), strings = 28 + 16 * n;
    // In order: gettext's magic number, the format revision, the entry count, the offsets of the
    // key and text tables, and an empty hash table.
    word(0x950412de), word(0), word(n), word(28), word(28 + 8 * n), word(0), word(0);
    std::vector<std::pair<uint32_t, uint32_t>> keyAt, textAt;
    // The map hands out keys in byte order, the sorted order the format asks for. The offset is
    // taken before data grows, and the length leaves out the closing NUL but counts one inside a
    // plural key.
    for (const auto& [key, text] : entries) keyAt.push_back({uint32_t(key.size()), strings + uint32_t(data.size())}), data += key + '\0';
    // The same walk over the same map, so the text at index i belongs to the key at index i.
    for (const auto& [key, text] : entries) textAt.push_back({uint32_t(text.size()), strings + uint32_t(data.size())}), data += text + '\0';
    for (auto [length, offset] : keyAt) word(length), word(offset);
    for (auto [length, offset] : textAt) word(length), word(offset);
    return out + data;
}

// Gives each test a small English catalog, built in memory and parsed like a real one. Language,
// catalog and game are globals, so they are put back afterwards; ui is not, and the tests that use
// it reset it themselves.
class ShownText : public ::testing::Test {
protected:
    void SetUp() override {
        Catalog catalog;
        // A failed parse ends the set-up and the test body does not run. The empty key carries the
        // catalog's header with its plural rule; a context is joined to its text by the byte 4,
        // and "Точно-точно?" is present only under its two contexts.
        ASSERT_TRUE(catalog.parse(moFile({
            {"", "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n"},
            {std::string("quit") + '\x04' + "Точно-точно?", "Quit? Really, really?"},
            {std::string("achievement") + '\x04' + "Точно-точно?", "Really, really?"},
            {forms("Чат C++     •     %d новое", "Чат C++     •     %d новых"),
             forms("C++ chat     •     %d new", "C++ chat     •     %d new")},
            {forms("%d верный", "%d верных"), forms("%d correct", "%d correct")},
            {"ДЗ   %s / 10      Проект   %d / 10      Экзамен   %s", "HW   %s / 10      Project   %d / 10      Exam   %s"},
            {"Пройдёт %s без других действий", "%s will pass with nothing else done"},
            {"Физика", "Physics"},
            {"%d ч %d мин", "%d h %d min"},
            {"%02d дек  %02d:%02d", "%02d Dec  %02d:%02d"},
            {"Знания %s", "Knowledge %s"},
            {"Связь восстановится %s", "Back online %s"},
            {"до %s", "until %s"},
            {"Подождать %s", "Wait %s"},
            {"%d мин", "%d min"},
            {"Рассудок %s", "Sanity %s"},
            {"сытость ниже 20", "satiety below 20"},
            {"энергия ниже 20", "energy below 20"},
            {"Осторожно   /   %s. Поешь, поспи, отдохни", "Careful   /   %s. Eat, sleep, rest"},
            {"Достижение   /   %s", "Achievement   /   %s"},
            {forms("Будет потеряна %d минута разработки. Сменить тему?", "Будут потеряны %d минуты разработки. Сменить тему?"),
             forms("You'll lose %d minute of development. Change the theme?",
                   "You'll lose %d minutes of development. Change the theme?")},
        })));
        setEnglishCatalog(std::move(catalog));
    }
    void TearDown() override {
        setLanguage(Language::Russian);
        setEnglishCatalog(Catalog{});
        game = GameState{};
    }
};

TEST_F(ShownText, OneRussianTextWithTwoMeaningsHasTwoEnglishTexts) {
    setLanguage(Language::English);
    EXPECT_EQ(C_("quit", "Точно-точно?").shown(), "Quit? Really, really?");
    // The badge has to bring its own context along, or it could not get a different text from the
    // quit question.
    EXPECT_EQ(badgeTitle(kBadgeReallySure).shown(), "Really, really?");
    EXPECT_EQ(badgeTitle(kBadgeReallySure).russian(), "Точно-точно?");
    setLanguage(Language::Russian);
    EXPECT_EQ(C_("quit", "Точно-точно?").shown(), "Точно-точно?");
}

TEST_F(ShownText, IsPutIntoTheLanguageWhenShownWithItsArgumentsAndForms) {
    // Built while the language is Russian and shown later in English, which works only if a Text
    // keeps its key and arguments rather than a finished string.
    const Text card = chatCardTitle(1), many = chatCardTitle(22);
    game.examCorrect = 1;
    game.works[kProjectWork].points = 10;
    const Text grade = gradeDetails();
    const Text wait = _("Пройдёт %s без других действий", "Физика");
    EXPECT_EQ(card.shown(), "Чат C++     •     1 новое");
    setLanguage(Language::English);  // the same values, shown again
    EXPECT_EQ(card.shown(), "C++ chat     •     1 new");
    EXPECT_EQ(many.shown(), "C++ chat     •     22 new");
    // The exam part is a counted text inside a slot of another text; both are looked up, and the
    // inner one picks its own form.
    EXPECT_EQ(grade.shown(), "HW   0 / 10      Project   10 / 10      Exam   1 correct");
    EXPECT_EQ(wait.shown(), "Physics will pass with nothing else done") << "a text argument is looked up itself";
    EXPECT_EQ(card.in(Language::Russian), "Чат C++     •     1 новое");
    // Not in the catalog: the Russian text, never an empty one.
    EXPECT_EQ(_("Совсем новый текст %d", 3).shown(), "Совсем новый текст 3");
}

TEST_F(ShownText, ToastsAndQuestionsKeepTheirValuesAndChangeLanguageWhileShown) {
    ui = InterfaceState{};
    showToast(_("Достижение   /   %s", badgeTitle(kBadgeReallySure)));
    // 240 ends in 0, so Russian takes the third form, "минут", and English the plural.
    game.works[kProjectWork].progress = 240;
    confirmAction(themeChangeQuestion(), [] {});
    EXPECT_EQ(toastShown().shown(), "Достижение   /   Точно-точно?");
    EXPECT_EQ(ui.confirmMessage.shown(), "Будет потеряно 240 минут разработки. Сменить тему?");
    setLanguage(Language::English);  // switched while both are on the screen
    EXPECT_EQ(toastShown().shown(), "Achievement   /   Really, really?");
    EXPECT_EQ(ui.confirmMessage.shown(), "You'll lose 240 minutes of development. Change the theme?");
    EXPECT_EQ(toastShown().russian(), "Достижение   /   Точно-точно?") << "what the rules know stays Russian";
    ui = InterfaceState{};
}

// The time toast is made of texts of its own (a duration, a date, what the action did, a warning's list)
// with signs between them that no language changes.
TEST_F(ShownText, TheTimeToastIsPutTogetherFromTextsThatChangeLanguageWhileShown) {
    ui = InterfaceState{};
    // The third level falls from 50 to 48 and the fifth rises from 6 to 9, which give "Рассудок
    // −2" and "Знания +3"; levels that did not change are not mentioned.
    const NeedLevels before{50, 50, 50, 0, 6}, after{50, 50, 48, 0, 9};
    // 95 minutes is 1 h 35 min, and minute 43680 is thirty whole days and eight hours, shown as
    // 08:00 on 01 Dec.
    showToast(Text::joined("%s%s", {timeToast(95, 30 * 1440 + 8 * 60, 1500), effectNote(before, after)}));
    // The first two levels drop from 30 to below 20 and both are named; the third stays at 80 and
    // is left out.
    const Text warning = lowNeedWarning(NeedLevels{30, 30, 80}, NeedLevels{10, 15, 80});
    EXPECT_EQ(toastShown().shown(), "+1 ч 35 мин   /   01 дек  08:00   /   1500 ₽   /   Знания +3   /   Рассудок −2");
    EXPECT_EQ(warning.shown(), "Осторожно   /   сытость ниже 20, энергия ниже 20. Поешь, поспи, отдохни");
    setLanguage(Language::English);  // switched while the toast is on the screen
    EXPECT_EQ(toastShown().shown(), "+1 h 35 min   /   01 Dec  08:00   /   1500 ₽   /   Knowledge +3   /   Sanity −2");
    EXPECT_EQ(warning.shown(), "Careful   /   satiety below 20, energy below 20. Eat, sleep, rest");
    setLanguage(Language::Pseudo);  // every part in its own brackets, the signs between them as they are
    const std::string pseudo = toastShown().shown();
    EXPECT_EQ(pseudo.substr(0, 2), "+[") << pseudo;
    EXPECT_NE(pseudo.find("]   /   1500 ₽   /   ["), std::string::npos) << pseudo;
    EXPECT_EQ(pseudo.back(), ']') << pseudo;
    EXPECT_EQ(Text::joined("%s, %s", {"", ""}).shown(), ", ") << "the signs themselves are never looked up";
    ui = InterfaceState{};
}

TEST_F(ShownText, ARowKeepsItsLabelAndSubtitleAsValues) {
    ui = InterfaceState{};
    game.minute = 30 * 1440 + 8 * 60;
    // The row's end is the current minute plus its length: 43680 + 95 = 43775, which is 09:35 the
    // same day.
    addTimedItem(_("Подождать %s", durationText(10)), _("Знания %s", "+3"), 95, [] {}, [] { return kExamMinute; });
    const ListItem row = ui.items.back();
    EXPECT_EQ(row.subtitle.shown(), "Знания +3    /    до 01 дек  09:35");
    setLanguage(Language::English);
    EXPECT_EQ(row.subtitle.shown(), "Knowledge +3    /    until 01 Dec  09:35");
    EXPECT_EQ(rowLabel(row).shown(), "Wait 10 min");
    // Checked while English is active: the label stays the Russian string, and only rowLabel
    // translates.
    EXPECT_EQ(row.label, "Подождать 10 мин") << "what the rules, the tests and the focus know the row by";
    EXPECT_EQ(rowLabel(ListItem{"Физика", "", nullptr, {}}).shown(), "Physics") << "a row made without a value";
    ui = InterfaceState{};
}

// A notice is told by its value; the log and the save keep its Russian, and a line the save brought back
// is shown as the save holds it.
TEST_F(ShownText, TheNewestLineIsItsValueUntilTheLogHoldsAnotherText) {
    game = GameState{};
    post(_("Связь восстановится %s", dateText(30 * 1440 + 8 * 60)), false);
    EXPECT_STREQ(game.lastPosted, "Связь восстановится 01 дек  08:00") << "the save's bytes";
    setLanguage(Language::English);
    EXPECT_EQ(lastPostedText().shown(), "Back online 01 Dec  08:00");
    // Changes the log's bytes without going through post, so the value kept from the last post no
    // longer matches them and the bytes are looked up instead.
    copyLogText(game.lastPosted, "Физика");  // a save restored since
    EXPECT_EQ(lastPostedText().shown(), "Physics");
    EXPECT_EQ(lastPostedText().russian(), "Физика");
    // Longer than the log line can hold: 255 characters of the 300 are left, and the shown text
    // has to agree with them.
    const std::string longNotice(300, 'x');
    post(Text(longNotice), false);
    EXPECT_EQ(lastPostedText().shown(), longNotice.substr(0, 255)) << "a line cut to fit is shown cut";
}

TEST_F(ShownText, ThePseudoLanguageBracketsWhatTheCatalogKnowsAndNothingElse) {
    setLanguage(Language::Pseudo);
    const std::string quit = C_("quit", "Точно-точно?").shown();
    EXPECT_EQ(quit.front(), '[');
    EXPECT_EQ(quit.back(), ']');
    // The accents are put on the English text from the catalog, not on the Russian key.
    EXPECT_NE(quit.find("Qüît? Réàllý, réàllý?"), std::string::npos) << quit;
    const std::string card = chatCardTitle(3).shown();
    EXPECT_NE(card.find("3 ñéw"), std::string::npos) << "the number stays, the slots are filled: " << card;
    EXPECT_EQ(_("Совсем новый текст").shown(), "Совсем новый текст") << "a text the catalog lacks shows itself";
    EXPECT_EQ(localized("Физика").front(), '[');
    EXPECT_EQ(localized("Нет в каталоге"), "Нет в каталоге");
    // About 40 % longer, counted in letters.
    for (const char* english : {"OK", "Wait", "Could not write the save."}) {
        const std::string shown = pseudoText(english);
        size_t letters = 0;
        // Skips UTF-8 continuation bytes, so an accented letter of two bytes counts once; the
        // English source is ASCII, where size() is already the letter count.
        for (const char c : shown) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        const size_t length = std::string(english).size();
        // Both sides are multiplied by ten to stay in whole numbers. The result, brackets
        // included, must be at least 1.3 times the source and at most 1.5 times plus 6: for
        // "Wait", 6 to 12 letters.
        EXPECT_GE(letters * 10, length * 13) << shown;
        EXPECT_LE(letters * 10, length * 10 + 60 + length * 5) << shown;
    }
    // Slots must come through unaccented, or they could no longer be filled. The first 11 bytes
    // are the bracket and the whole source text.
    EXPECT_EQ(pseudoText("%s: %2$d%%").substr(0, 11), "[%s: %2$d%%");
}

}  // namespace
}  // namespace korvalis
