// Korvalis: the shipped content texts fit where the game shows them, measured with the game's own fonts.
//
// A question is the subtitle of the exam page's heading row, an option is a row label, the verdict plus the
// explanation is the subtitle of the "Разбор" row, and a badge description is the subtitle of an
// achievement card. drawText would shrink any of them down to 14 px and then cut it with "…"; a content
// text may shrink to 16 px at most and is never cut, so every one stays whole and readable.
//
// Runs from the build folder (the program's folder), where the build has put the `assets`.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/assets.h"
#include "raylib.h"
#include "store/content.h"
#include "store/language.h"
#include "ui/toolkit.h"

using namespace korvalis;

namespace {

// The exam, practice and achievements pages have the ordinary window edges.
constexpr int kWindowLeft = 165;
constexpr int kWindowRight = 1115;
constexpr int kRowWidth = kWindowRight - kWindowLeft - 60;  // W of a list row
// These pages' Sheet rows have no notebook margin, so W' = W.
constexpr int kSheetLabelWidth = kRowWidth - 50;
constexpr int kSheetSubtitleWidth = kRowWidth - 35;
constexpr int kCardSubtitleWidth = kRowWidth - 82;
constexpr int kSmallestReadableSize = 16;

struct Place {
    const char* name;
    int size;
    int maxWidth;
    UiFont font;
};
constexpr Place kQuestionPlace{"question (exam heading subtitle)", 18, kSheetSubtitleWidth, Regular};
constexpr Place kOptionPlace{"option (row label)", 22, kSheetLabelWidth, Bold};
constexpr Place kVerdictPlace{"verdict + explanation (\"Разбор\" subtitle)", 18, kSheetSubtitleWidth, Regular};
constexpr Place kBadgePlace{"badge description (card subtitle)", 18, kCardSubtitleWidth, Regular};

// Every content text with the place it is shown in.
struct Shown {
    std::string where;  // e.g. "question 7, option 2"
    std::string text;
    const Place* place;
};

std::vector<Shown> everyShownText() {
    std::vector<Shown> shown;
    for (size_t q = 0; q < questions.size(); ++q) {
        const Question& question = questions[q];
        const std::string id = "question " + std::to_string(q);
        shown.push_back({id, question.text, &kQuestionPlace});
        for (int i = 0; i < 3; ++i)
            shown.push_back({id + ", option " + std::to_string(i), question.options[i], &kOptionPlace});
        shown.push_back({id + ", right", "Верно!   " + question.explanation, &kVerdictPlace});
        shown.push_back({id + ", wrong", "Ошибка.   " + question.explanation, &kVerdictPlace});
    }
    for (size_t b = 0; b < badgeDescriptions.size(); ++b)
        shown.push_back({"badge " + std::to_string(b), badgeDescriptions[b], &kBadgePlace});
    return shown;
}

std::vector<int> codepoints(const std::string& text) {
    std::vector<int> out;
    for (size_t at = 0; at < text.size();) {
        int length = 0;
        out.push_back(GetCodepointNext(text.c_str() + at, &length));
        at += size_t(std::max(length, 1));
    }
    return out;
}

class ContentFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetTraceLogLevel(LOG_WARNING);
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(1280, 720, "content fit");
        loadFonts();
        try {
            loadContent();
        } catch (const std::exception& failure) {
            loadError = failure.what();
        }
    }
    static void TearDownTestSuite() {
        unloadFonts();
        CloseWindow();
    }
    void SetUp() override {
        ASSERT_TRUE(loadError.empty()) << "the game's content loader refused " << loadError;
        // With an empty font raylib measures with its built-in pixel font, which says nothing about the game.
        ASSERT_NE(platform.fonts[Regular].texture.id, 0u) << "the Regular font did not load";
        ASSERT_NE(platform.fonts[Bold].texture.id, 0u) << "the Bold font did not load";
    }
    static inline std::string loadError;
};

TEST_F(ContentFit, FilesHoldEveryBadgeAndThirtyAnsweredQuestions) {
    // The loader already insists on 38 badge lines and 30 well-formed questions; what it allows but a
    // shipped text must not have is an empty description, question or option.
    ASSERT_EQ(questions.size(), size_t(kQuestionCount));
    for (size_t b = 0; b < badgeDescriptions.size(); ++b)
        EXPECT_FALSE(badgeDescriptions[b].empty()) << "badge " << b << " has no description";
    int answers[3] = {0, 0, 0};
    for (size_t q = 0; q < questions.size(); ++q) {
        const Question& question = questions[q];
        ASSERT_GE(question.correct, 0) << "question " << q;
        ASSERT_LE(question.correct, 2) << "question " << q;
        answers[question.correct] += 1;
        EXPECT_FALSE(question.text.empty()) << "question " << q << " has no text";
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(question.options[i].empty()) << "question " << q << " has an empty option " << i;
        for (int i = 0; i < 3; ++i)
            for (int j = i + 1; j < 3; ++j)
                EXPECT_NE(question.options[i], question.options[j]) << "question " << q << " repeats an option";
    }
    // The right answers are spread over the three positions, so always picking the same one is no plan.
    for (int position = 0; position < 3; ++position)
        EXPECT_LE(answers[position], 12) << "option " << position << " is the right answer " << answers[position]
                                         << " times of 30";
}

// The signs of code that a question shows outside its quotes («…» in Russian, “…” in English): brackets,
// braces, semicolons, comparisons and assignments. Names (std::sort, x, struct) read as words and may
// stand in the sentence. An unclosed quote or a closing one without its opening is reported as well.
std::string codeOutsideQuotes(const std::string& text, const std::string& open, const std::string& close) {
    std::string found;
    bool inside = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, open.size(), open) == 0) {
            if (inside) found += open;
            inside = true;
            i += open.size() - 1;
        } else if (text.compare(i, close.size(), close) == 0) {
            if (!inside) found += close;
            inside = false;
            i += close.size() - 1;
        } else if (!inside && std::string("()[]{};=<>").find(text[i]) != std::string::npos) {
            found += text[i];
        }
    }
    if (inside) found += open;
    return found;
}

TEST_F(ContentFit, CodeInAQuestionStandsInQuotes) {
    struct Case {
        const char* text;
        const char* found;
    };
    const Case rule[] = {
        {"Что вернёт «std::find(v.begin(), v.end(), x)», если x в векторе нет?", ""},
        {"Что вернёт std::find(v.begin(), v.end(), x), если x в векторе нет?", "(()())"},
        {"Чем «v.at(i)» отличается от v[i]?", "[]"},
        {"Какова сложность std::sort для n элементов?", ""},
        {"Что после «int x = 7 / 2;?", "«"},
    };
    for (const Case& c : rule) EXPECT_EQ(codeOutsideQuotes(c.text, "«", "»"), c.found) << c.text;

    for (size_t q = 0; q < questions.size(); ++q)
        EXPECT_EQ(codeOutsideQuotes(questions[q].text, "«", "»"), "")
            << "question " << q + 1 << " shows code outside «…»: " << questions[q].text;
    std::ifstream in(kEnglishQuestionsFile);
    std::vector<Question> english;
    ASSERT_TRUE(parseQuestions(in, english)) << kEnglishQuestionsFile;
    for (size_t q = 0; q < english.size(); ++q)
        EXPECT_EQ(codeOutsideQuotes(english[q].text, "“", "”"), "")
            << "English question " << q + 1 << " shows code outside “…”: " << english[q].text;
}

TEST_F(ContentFit, EverySignIsInTheFonts) {
    // The fonts hold only the game's list of codepoints, and anything else is drawn as the fallback glyph;
    // a listed sign that no installed face has would be drawn as an empty box.
    const std::vector<int>& listed = fontCodepoints();
    for (const Shown& shown : everyShownText()) {
        const Font& font = fontFor(shown.place->font);
        const FontSource& source = platform.fontSources[shown.place->font];
        for (int codepoint : codepoints(shown.text)) {
            const int glyph = GetGlyphIndex(font, codepoint);
            EXPECT_EQ(font.glyphs[glyph].value, codepoint)
                << shown.where << ": U+" << std::hex << std::uppercase << codepoint << " is not in the font, in \""
                << shown.text << "\"";
            const auto at = std::find(listed.begin(), listed.end(), codepoint);
            if (at != listed.end() && size_t(at - listed.begin()) < source.sourceOf.size()) {
                EXPECT_GE(source.sourceOf[size_t(at - listed.begin())], 0)
                    << shown.where << ": no face has U+" << std::hex << std::uppercase << codepoint;
            }
        }
    }
}

TEST_F(ContentFit, EveryTextFitsWholeAtAReadableSize) {
    struct Widest {
        const Place* place = nullptr;
        float width = 0;  // at the size the text is drawn at
        int size = 0;
        std::string where;
    };
    std::vector<Widest> widest;
    for (const Place* place : {&kQuestionPlace, &kOptionPlace, &kVerdictPlace, &kBadgePlace}) {
        widest.emplace_back();
        widest.back().place = place;
    }

    for (const Shown& shown : everyShownText()) {
        const Place& place = *shown.place;
        const FittedText fitted = fitText(shown.text, place.size, place.maxWidth, place.font);
        const float width = measureText(fitted.text, fitted.size, place.font);
        const float naturalWidth = measureText(shown.text, place.size, place.font);
        EXPECT_TRUE(fitted.text == shown.text)
            << shown.where << " is cut: " << naturalWidth << " px at " << place.size << " px, the " << place.name
            << " has " << place.maxWidth << " px\n  \"" << shown.text << "\"\n  is shown as \"" << fitted.text
            << "\"";
        EXPECT_GE(fitted.size, kSmallestReadableSize)
            << shown.where << " shrinks to " << fitted.size << " px (" << naturalWidth << " px at " << place.size
            << " px, the " << place.name << " has " << place.maxWidth << " px)\n  \"" << shown.text << "\"";
        for (Widest& w : widest)
            if (w.place == shown.place && width > w.width) {
                w.width = width;
                w.size = fitted.size;
                w.where = shown.where;
            }
    }

    std::ostringstream summary;
    for (const Widest& w : widest)
        summary << "widest " << w.place->name << ": " << w.width << " of " << w.place->maxWidth << " px at "
                << w.size << " px (" << w.where << ")\n";
    std::cout << summary.str();
}

TEST_F(ContentFit, AnOverlongTextIsCaught) {
    // The check above is only worth something if fitting really measures: three explanations in a row
    // are far wider than the "Разбор" row and must come back shrunk to 14 px and cut.
    const std::string& explanation = questions.front().explanation;
    const std::string overlong = "Ошибка.   " + explanation + " " + explanation + " " + explanation;
    const FittedText fitted = fitText(overlong, kVerdictPlace.size, kVerdictPlace.maxWidth, kVerdictPlace.font);
    EXPECT_TRUE(fitted.text != overlong) << "an overlong text came back whole";
    EXPECT_EQ(fitted.size, 14);
    EXPECT_LE(measureText(fitted.text, fitted.size, kVerdictPlace.font), float(kVerdictPlace.maxWidth));
}

}  // namespace
