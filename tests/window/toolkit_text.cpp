// Korvalis tests: fitting text into a width, shrinking first and then cutting whole code points.
#include <string>
#include <vector>

#include "store/settings.h"
#include "toolkit_window.h"
#include "ui/toolkit.h"

using namespace korvalis;

namespace {

::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new ToolkitWindow);

// The plain rule, one pixel and one code point at a time: what the fast search must agree with.
FittedText fitSlowly(std::string text, int size, int maxWidth, UiFont font) {
    auto width = [&](const std::string& t, int s) {
        return MeasureTextEx(fontFor(font), t.c_str(), float(s), 0.2f).x;
    };
    while (size > 14 && width(text, size) > maxWidth) --size;
    if (width(text, size) > maxWidth) {
        while (!text.empty() && width(text, size) > maxWidth - 20) {
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
            if (!text.empty()) text.pop_back();
        }
        text += "…";
    }
    return {text, size};
}

bool isWholeUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

const std::vector<std::string> kTexts = {
    "Korvalis",
    "Начать модуль заново? Текущая партия заменится.",
    "Мышь и колесо   /   Tab и Enter   /   Esc — вернуться   /   F11 — полный экран",
    "Достижение   /   Сильная гарантия исключений",
    "₽₽₽₽₽₽₽₽₽₽₽₽₽₽₽₽",  // three bytes per code point
    "",
};

TEST(TextFitting, AgreesWithShrinkingAndCuttingOneStepAtATime) {
    for (UiFont font : {Regular, Bold, Mono}) {
        for (const std::string& text : kTexts) {
            for (int size : {12, 14, 15, 22, 29, 82}) {
                for (int maxWidth : {0, 10, 20, 21, 35, 60, 120, 250, 400, 666, 1200}) {
                    const FittedText fast = fitText(text, size, maxWidth, font);
                    const FittedText slow = fitSlowly(text, size, maxWidth, font);
                    EXPECT_EQ(fast.size, slow.size) << "'" << text << "' size " << size << " in " << maxWidth;
                    EXPECT_EQ(fast.text, slow.text) << "'" << text << "' size " << size << " in " << maxWidth;
                    EXPECT_TRUE(isWholeUtf8(fast.text)) << "'" << fast.text << "'";
                }
            }
        }
    }
}

TEST(TextFitting, ShrinksBeforeCuttingAndNeverBelowFourteen) {
    const std::string text = "Начать модуль заново? Текущая партия заменится.";
    const int full = int(measureText(text, 25, Bold));
    const FittedText slightlyNarrow = fitText(text, 25, full - 1, Bold);
    EXPECT_LT(slightlyNarrow.size, 25);
    EXPECT_EQ(slightlyNarrow.text, text);  // shrinking was enough
    EXPECT_LE(measureText(slightlyNarrow.text, slightlyNarrow.size, Bold), float(full - 1));

    const FittedText wide = fitText(text, 25, full + 50, Bold);
    EXPECT_EQ(wide.size, 25);
    EXPECT_EQ(wide.text, text);

    const int at14 = int(measureText(text, 14, Bold));
    const FittedText cut = fitText(text, 25, at14 / 2, Bold);
    EXPECT_EQ(cut.size, 14);
    ASSERT_GE(cut.text.size(), std::string("…").size());
    EXPECT_EQ(cut.text.substr(cut.text.size() - 3), "…");
    EXPECT_LE(measureText(cut.text, 14, Bold), float(at14 / 2)) << cut.text;
    EXPECT_EQ(text.rfind(cut.text.substr(0, cut.text.size() - 3), 0), 0u) << "the kept part is a prefix";
}

// The toolkit measures through its own glyph table; every width must be raylib's to the last bit, for
// the game's fonts and for raylib's built-in one, broken UTF-8, line breaks and signs no font has included.
TEST(TextMeasuring, SameWidthsAsRaylib) {
    std::vector<std::string> texts = kTexts;
    texts.insert(texts.end(), {"\xD0", "a\x80z\xFF\xF0\x9F", "две\nстроки и ещё\nодна", "😀中文∑", "\t \t", "?"});
    const Font saved[3] = {platform.fonts[0], platform.fonts[1], platform.fonts[2]};
    for (bool builtIn : {false, true}) {
        if (builtIn)
            for (Font& font : platform.fonts) font = Font{};  // fontFor falls back to raylib's own font
        for (UiFont font : {Regular, Bold, Mono})
            for (const std::string& text : texts)
                for (int size : {14, 17, 20, 29, 88}) {
                    const float expected = MeasureTextEx(fontFor(font), text.c_str(), float(size), 0.2f).x;
                    EXPECT_EQ(measureText(text, size, font), expected)
                        << "'" << text << "' size " << size << (builtIn ? " built-in font" : "");
                }
    }
    for (int f = 0; f < 3; ++f) platform.fonts[f] = saved[f];
}

// A text grown piece by piece, as the chat's wrapping grows a line: after every piece its width is the
// whole text's, to the last bit, one code point at a time or in larger pieces; a NUL ends the text.
TEST(TextMeasuring, AGrowingTextMeasuresAsTheWholeText) {
    std::vector<std::string> texts = kTexts;
    texts.insert(texts.end(), {"\xD0", "a\x80z\xFF\xF0\x9F", "a\xE2\x82 b\xD0", "две\nстроки и ещё\nодна",
                               "😀中文∑", "\t \t", std::string("до\0после", 15)});
    const Font saved[3] = {platform.fonts[0], platform.fonts[1], platform.fonts[2]};
    for (bool builtIn : {false, true}) {
        if (builtIn)
            for (Font& font : platform.fonts) font = Font{};
        for (UiFont font : {Regular, Bold})
            for (int size : {15, 20}) {
                for (const std::string& text : texts) {
                    // Pieces as the chat cuts them: a lead byte and the continuation bytes after it.
                    TextMeter meter(font, size);
                    EXPECT_EQ(meter.width(), measureText("", size, font));
                    std::string grown;
                    for (size_t i = 0; i < text.size();) {
                        size_t next = i + 1;
                        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
                        meter.add(std::string_view(text).substr(i, next - i));
                        grown.append(text, i, next - i);
                        EXPECT_EQ(meter.width(), measureText(grown, size, font))
                            << "'" << grown << "' size " << size << (builtIn ? " built-in font" : "");
                        i = next;
                    }
                    // The same text in two pieces, and again after clearing.
                    meter.clear();
                    size_t half = text.size() / 2;
                    while (half < text.size() && (static_cast<unsigned char>(text[half]) & 0xC0) == 0x80) ++half;
                    meter.add(std::string_view(text).substr(0, half));
                    meter.add(std::string_view(text).substr(half));
                    EXPECT_EQ(meter.width(), measureText(text, size, font)) << "'" << text << "' in two pieces";
                }
            }
    }
    for (int f = 0; f < 3; ++f) platform.fonts[f] = saved[f];
}

TEST(TextFitting, ANarrowBoxShowsTheEllipsisAlone) {
    for (int maxWidth : {0, 5, 19, 20}) {
        const FittedText fitted = fitText("Домашки", 22, maxWidth, Bold);
        EXPECT_EQ(fitted.text, "…") << "in " << maxWidth;
        EXPECT_EQ(fitted.size, 14);
    }
}

// The player's text size grows every text by its factor: measured, fitted and drawn at the larger size,
// shrunk only down to the smallest text at that size, and never past the fonts' own 88 px.
TEST(TextFitting, TheChosenTextSizeGrowsTextsAndTheirFloor) {
    const std::string text = "Начать модуль заново? Текущая партия заменится.";
    struct Case {
        int textSize, asked, drawn, smallest;
    } cases[] = {
        {100, 22, 22, 14}, {125, 22, 28, 18}, {150, 22, 33, 21}, {200, 22, 44, 28},
        {200, 14, 28, 28}, {150, 82, 88, 21}, {200, 48, 88, 28}, {200, 100, 100, 28},
    };
    for (const Case& c : cases) {
        settings.textSize = c.textSize;
        const float atDrawn = MeasureTextEx(fontFor(Bold), text.c_str(), float(c.drawn), 0.2f).x;
        EXPECT_EQ(measureText(text, c.asked, Bold), atDrawn) << c.textSize << " % of " << c.asked;
        TextMeter meter(Bold, c.asked);
        meter.add(text);
        EXPECT_EQ(meter.width(), atDrawn) << c.textSize << " % of " << c.asked;
        const FittedText roomy = fitText(text, c.asked, int(atDrawn) + 1, Bold);
        EXPECT_EQ(roomy.size, c.drawn) << c.textSize << " % of " << c.asked;
        EXPECT_EQ(roomy.text, text);
        const FittedText narrow = fitText(text, c.asked, 100, Bold);
        EXPECT_EQ(narrow.size, std::min(c.drawn, c.smallest)) << c.textSize << " % of " << c.asked << " in 100 px";
        EXPECT_LE(MeasureTextEx(fontFor(Bold), narrow.text.c_str(), float(narrow.size), 0.2f).x, 100.0f) << narrow.text;
    }
    settings.textSize = 100;
}

}  // namespace
