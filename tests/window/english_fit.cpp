// The English game is drawn where the Russian one is: a whole scripted play-through, every page at a few
// moments of it, the first-run card, the dismissal letter and the end screens are drawn in English, and
// every text drawText is handed is checked against its Russian one at the same size and width:
//   - an English text is never cut with "…" or shrunk where its Russian text fits as it is;
//   - every sign of it is in the glyph set the fonts are loaded with;
//   - no text is left in Russian, except the few that are meant to be (the language row names both).
// The catalog's own texts are checked for the glyph set too, drawn or not. And the language row switches
// every text of the next frame and nothing of the playthrough. Runs from the build folder.
//
// With KORVALIS_FIT_LANGUAGE=qps the same runs in the tests' pseudo-language (window_pseudo_fit): every
// text is longer still, in accented letters, in brackets, so a text that is cut or shrunk shows where a
// longer language would break, and a text that is not in brackets never went through the catalog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/assets.h"
#include "app/frame.h"
#include "course/project.h"
#include "diag/diag.h"
#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "raylib.h"
#include "scratch_folder.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "started_game.h"
#include "store/content.h"
#include "store/language.h"
#include "store/locations.h"
#include "store/save.h"
#include "ui/first_hint.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

using namespace korvalis;

namespace {

// Texts that stay as they are in English on purpose.
const std::set<std::string, std::less<>> kMeantRussian = {"Язык / Language", "Русский"};

// The language the texts are checked in: English, or the pseudo-language.
const Language kLanguage = [] {
    const char* asked = std::getenv("KORVALIS_FIT_LANGUAGE");
    return asked && std::string_view(asked) == "qps" ? Language::Pseudo : Language::English;
}();
const bool kPseudo = kLanguage == Language::Pseudo;

// The pseudo-language's cut that is known and left: the settings page's row that lists the mouse and
// keyboard controls fits in English; a language as long as the pseudo-language needs it in two rows.
const std::set<std::string, std::less<>> kPseudoKnownCuts = {
    "Мышь и колесо   /   Tab и Enter   /   Esc — вернуться   /   F11 — полный экран   /   стрелки по комнате",
};

// A pseudo-language text in its brackets: "[Wàît ·]", or one made of such texts ("[Bàñk]   [Ñöt ·]").
bool bracketed(std::string_view text) {
    const size_t open = text.find('['), close = text.rfind(']');
    return open != std::string_view::npos && close != std::string_view::npos && open < close;
}
// A text with a letter in it (a number, a time or a sign is the same in every language).
bool hasLetter(std::string_view text) {
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0xC0) return true;
    return false;
}

struct Finding {
    std::string what;
    int count = 0;
};
std::map<std::string, Finding> findings;  // by a key that says what and where
std::set<std::string> seenRussian;        // the Russian texts drawn in English

bool hasCyrillic(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3) return true;
    return false;
}

// raylib's own width of a text, with no translation in between.
float rawWidth(std::string_view text, int size, UiFont font) {
    const std::string copy(text);
    return MeasureTextEx(fontFor(font), copy.c_str(), float(size), 0.2f).x;
}

void note(const std::string& key, const std::string& what) {
    Finding& f = findings[key];
    f.what = what;
    f.count += 1;
}

std::string missingSign(std::string_view text, UiFont font) {
    const std::vector<int>& listed = kPseudo ? pseudoFontCodepoints() : fontCodepoints();
    const std::string copy(text);
    for (size_t at = 0; at < copy.size();) {
        int length = 0;
        const int codepoint = GetCodepointNext(copy.c_str() + at, &length);
        at += size_t(std::max(length, 1));
        const Font& face = fontFor(font);
        const bool inList = std::find(listed.begin(), listed.end(), codepoint) != listed.end();
        if (!inList || face.glyphs[GetGlyphIndex(face, codepoint)].value != codepoint) {
            std::ostringstream out;
            out << "U+" << std::hex << std::uppercase << codepoint;
            return out.str();
        }
    }
    return "";
}

void watch(std::string_view russian, std::string_view shown, int size, int maxWidth, UiFont font) {
    if (shown.empty() || currentLanguage() == Language::Russian) return;
    seenRussian.insert(std::string(russian));
    if (hasCyrillic(shown)) {
        if (!kMeantRussian.count(shown)) note("russian|" + std::string(shown), "left in Russian: \"" + std::string(shown) + "\"");
        return;
    }
    // In the pseudo-language a Russian text shown without brackets was put into English past the catalog.
    if (kPseudo && hasCyrillic(russian) && hasLetter(shown) && !bracketed(shown))
        note("bare|" + std::string(shown), "not through the catalog: \"" + std::string(shown) + "\" (for \"" +
                                              std::string(russian) + "\")");
    // A sign the Russian text has as well is the Russian text's business, not the translation's.
    if (const std::string sign = missingSign(shown, font); !sign.empty() && missingSign(russian, font) != sign)
        note("glyph|" + std::string(shown), sign + " is not in the glyph set: \"" + std::string(shown) + "\"");
    // A text the page put into the language itself (a row's label made from a value) is drawn as it is:
    // in the pseudo-language its brackets tell, and it is held to fitting with no Russian to compare.
    const bool putInBefore = shown == russian;
    if ((putInBefore && !(kPseudo && bracketed(shown))) || maxWidth <= 0) return;
    const bool russianFits = putInBefore || rawWidth(russian, size, font) <= float(maxWidth);
    const bool englishFits = rawWidth(shown, size, font) <= float(maxWidth);
    const FittedText fitted = fitText(shown, size, maxWidth, font);
    const bool russianCut = !putInBefore && rawWidth(russian, 14, font) > float(maxWidth);
    // The pseudo-language is longer than any language should be: it may shrink to four fifths of its size.
    const bool shrunkPast = kPseudo ? fitted.size * 5 < size * 4 : true;
    std::ostringstream where;
    where << size << " px in " << maxWidth << " px";
    if (fitted.text != shown && !russianCut) {
        if (!(kPseudo && kPseudoKnownCuts.count(russian)))
            note("cut|" + std::string(russian) + where.str(),
                 "cut at " + where.str() + ": \"" + std::string(shown) + "\" (for \"" + std::string(russian) + "\")");
    } else if (russianFits && !englishFits && shrunkPast)
        note("shrunk|" + std::string(russian) + where.str(),
             "shrunk to " + std::to_string(fitted.size) + " px at " + where.str() + ": \"" + std::string(shown) +
                 "\" (" + std::to_string(int(rawWidth(shown, size, font))) + " px; the Russian fits)");
}

class EnglishFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(1280, 720, "Korvalis");
        setLanguage(kLanguage);  // the pseudo-language's fonts carry its letters
        loadFonts();
        setLanguage(Language::Russian);
        loadPictures();
        loadContent();
        missing = loadEnglish();
        installUiHooks();
        setReportFolder(std::filesystem::temp_directory_path());
    }
    static void TearDownTestSuite() {
        unloadPictures();
        unloadFonts();
        CloseWindow();
    }
    void SetUp() override { ASSERT_TRUE(missing.empty()) << "the English files did not load: " << missing.front(); }
    void TearDown() override {
        platform.shownTextWatcher = nullptr;
        setLanguage(Language::Russian);
    }

    static void drawOneFrame() {
        ui.hoverAny = false;
        BeginDrawing();
        ClearBackground(BLACK);
        drawInterface();
        EndDrawing();
    }
    // With KORVALIS_SHOTS set, the frame as a picture in that folder too, to be looked at.
    static void shoot(const std::string& name) {
        drawOneFrame();
        const char* shots = std::getenv("KORVALIS_SHOTS");
        if (shots == nullptr) return;
        std::filesystem::create_directories(shots);
        RenderTexture2D target = LoadRenderTexture(1280, 720);
        BeginTextureMode(target);
        ClearBackground(BLACK);
        drawInterface();
        EndTextureMode();
        Image image = LoadImageFromTexture(target.texture);
        ImageFlipVertical(&image);
        const std::string prefix = kPseudo ? "pseudo-" : "english-";
        ExportImage(image, (std::filesystem::path(shots) / (prefix + name + ".png")).string().c_str());
        UnloadImage(image);
        UnloadRenderTexture(target);
    }
    // The scripted player's frame: its move, the frame drawn, the recorded action run after it.
    static void playOneFrame() {
        beginUiFrame();
        ui.clicked = false;
        ui.enterPressed = false;
        playtestStep();
        drawOneFrame();
        endUiFrame();
        if (ui.pendingAction) {
            const Action action = std::move(ui.pendingAction);
            ui.pendingAction = nullptr;
            runAction(action);
        }
    }
    // Every page of the computer as it stands now, then back where the player was.
    static void drawEveryPage(const char* shots = nullptr) {
        const PageState where = ui.pages;
        for (int page = 0; page < kPageCount; ++page) {
            ui.pages.page = Page(page);
            ui.scroll = 0;
            if (shots) shoot(std::string(shots) + "-page" + std::to_string(page));
            else drawOneFrame();
            ui.scroll = 8;  // the rows further down a long list
            drawOneFrame();
        }
        ui.scroll = 0;
        ui.pages = where;
    }

    static inline std::vector<std::string> missing;
};

TEST_F(EnglishFit, EveryTextDrawnFitsWhereItsRussianDoes) {
    findings.clear();
    seenRussian.clear();
    setLanguage(kLanguage);
    platform.shownTextWatcher = watch;

    ui = InterfaceState{};
    startTestGame(41);
    drawEveryPage();
    for (int frame = 0; frame < 40000 && ui.pages.page != Page::Results; ++frame) {
        playOneFrame();
        if (frame % 150 == 0) drawEveryPage(frame == 150 ? "mid-game" : nullptr);
        if (ui.pages.page == Page::Exam) shoot("exam");
    }
    EXPECT_EQ(ui.pages.page, Page::Results) << "the play-through did not reach its results";
    shoot("results");
    drawEveryPage();

    // The dialogs and cards a play-through does not show.
    ui.confirmMessage = "Как тут всё устроено";
    ui.app.hintShown = true;
    ui.pages.page = Page::Room;
    shoot("first-run-card");
    ui.app.hintShown = false;
    // Every question the game asks, over the room.
    game.works[kProjectWork].progress = 240;
    for (const Text& question : {C_("quit", "Точно-точно?"), themeChangeQuestion(),
                                 Text("Начать модуль заново? Текущая партия заменится."),
                                 Text("Действие закончится после срока. Продолжить?"),
                                 Text("Голод и истощение закончат партию. Всё равно продолжить?"),
                                 Text("Рассудок иссякнет, и партия закончится. Всё равно продолжить?"),
                                 Text("Завершить сдачу работ и пропустить оставшиеся дни до экзамена?"),
                                 Text("Помощник может добавить ошибку. Продолжить?")}) {
        confirmAction(question, [] {});
        drawOneFrame();
    }
    ui.confirmMessage.clear();
    for (int ending : {-3, -2, -1, 0}) {
        game.ending = ending;
        ui.pages.page = Page::Results;
        shoot("ending" + std::to_string(ending));
        ui.pages.page = Page::Room;
        drawOneFrame();
    }
    game.examStep = 3;
    game.examCorrect = 0;
    for (WorkRecord& work : game.works) work.points = 0;
    game.ending = -1;
    ui.pages.page = Page::Results;
    uiHooks().openDismissal();
    shoot("dismissal");
    ui.app.letterShown = false;
    ui.confirmMessage.clear();
    ui.pages.page = Page::Menu;
    shoot("menu");

    std::ostringstream all;
    for (const auto& [key, finding] : findings) all << "  " << finding.what << "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " texts do not fit or are not English:\n" << all.str();
    std::cout << seenRussian.size() << " different texts drawn in " << (kPseudo ? "the pseudo-language" : "English") << "\n";
}

// What one frame showed: every text drawn, as shown.
std::vector<std::string> framesTexts;
void collect(std::string_view, std::string_view shown, int, int, UiFont) {
    if (!shown.empty()) framesTexts.emplace_back(shown);
}

std::string saveBytes(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(save(folder));
    std::ifstream in(folder / "session.bin", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(EnglishFit, SwitchingMidGameChangesEveryTextOnTheNextFrameAndNothingElse) {
    if (kPseudo) GTEST_SKIP() << "the settings row switches between Russian and English only";
    ui = InterfaceState{};
    startTestGame(41);
    for (int k = 0; k < 3; ++k) runAction([] { spendTime(600, 0, false); });  // some chat, some bank lines
    ui.pages.page = Page::Settings;
    platform.shownTextWatcher = collect;
    const ScratchFolder scratch("switch");
    const std::filesystem::path& folder = scratch.path;

    for (const Language target : {Language::English, Language::Russian}) {
        framesTexts.clear();
        drawOneFrame();
        const std::vector<std::string> before = framesTexts;
        const GameState stateBefore = game;
        const std::string saveBefore = saveBytes(folder);

        const auto row = std::find_if(ui.items.begin(), ui.items.end(),
                                      [](const ListItem& item) { return item.label == "Язык / Language"; });
        ASSERT_NE(row, ui.items.end());
        runAction(row->action);
        EXPECT_EQ(currentLanguage(), target);

        framesTexts.clear();
        drawOneFrame();
        if (target == Language::English) {
            for (const std::string& text : framesTexts)
                EXPECT_FALSE(hasCyrillic(text) && !kMeantRussian.count(text)) << "still Russian after the switch: \"" << text << "\"";
        }
        size_t changed = 0;
        for (const std::string& text : before)
            if (std::find(framesTexts.begin(), framesTexts.end(), text) == framesTexts.end()) ++changed;
        EXPECT_GT(changed, before.size() / 2) << "most texts of the page change language at once";
        EXPECT_EQ(std::memcmp(&stateBefore, &game, sizeof game), 0) << "the switch changed the playthrough";
        EXPECT_EQ(saveBytes(folder), saveBefore) << "the save is not byte for byte the same";

        // The room, the chat and the day plan show the new language too.
        for (const Page page : {Page::Room, Page::Chat, Page::DayPlan, Page::Bank}) {
            ui.pages.page = page;
            framesTexts.clear();
            drawOneFrame();
            if (target == Language::English) {
                for (const std::string& text : framesTexts)
                    EXPECT_FALSE(hasCyrillic(text) && !kMeantRussian.count(text)) << "\"" << text << "\" on page " << int(page);
            }
        }
        ui.pages.page = Page::Settings;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(EnglishFit, AnOverlongOrForeignTranslationIsCaught) {
    // The check is only worth something if it really measures: these three must all be found.
    setLanguage(Language::English);
    findings.clear();
    const auto inLanguage = [](std::string text) { return kPseudo ? "[" + text + "]" : text; };
    watch("Банк", inLanguage("Bank of the Korvalis Students' Mutual Aid Society"), 22, 120, Bold);
    watch("Банк", inLanguage("Bank ✈"), 22, 400, Regular);
    watch("Совсем новый текст", "Совсем новый текст", 22, 400, Regular);
    EXPECT_EQ(findings.size(), 3u);
    findings.clear();
    if (!kPseudo) return;
    // In the pseudo-language: a Russian literal the catalog lacks, drawn as any text is, and an English
    // text put in past the catalog.
    setLanguage(kLanguage);
    platform.shownTextWatcher = watch;
    BeginDrawing();
    drawText("Совсем новый текст", 100, 100, 22, kCream, 400, Regular);
    drawText(localized("Банк"), 100, 140, 22, kCream, 400, Regular);
    EndDrawing();
    EXPECT_EQ(findings.size(), 1u) << "the literal the catalog lacks is found, the catalog's text is not";
    watch("Банк", "Bank", 22, 400, Regular);
    EXPECT_EQ(findings.size(), 2u) << "an English text without brackets is found";
    findings.clear();
}

TEST_F(EnglishFit, EveryCatalogTextIsInTheGlyphSet) {
    const Catalog& catalog = englishCatalog();
    ASSERT_GT(catalog.size(), 500u) << "the English catalog is nearly empty";
    for (const std::string& msgid : catalog.msgids()) {
        const std::string* text = catalog.find(msgid);
        ASSERT_NE(text, nullptr);
        const std::string shown = kPseudo ? pseudoText(*text) : *text;
        for (UiFont font : {Regular, Bold, Mono})
            EXPECT_EQ(missingSign(shown, font), "") << "\"" << shown << "\" in font " << font;
        if (catalog.hasPlurals(msgid)) {
            EXPECT_EQ(missingSign(*catalog.findPlural(msgid, 2), Regular), "") << msgid;
        }
    }
}

}  // namespace
