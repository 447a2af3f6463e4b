// The three fonts draw every one of the 370 listed codepoints from a real glyph: none is left to raylib's
// '?' and none is a face's empty box, and the signs borrowed from a fallback face sit on the same baseline
// at the same size as the letters around them.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <map>

#include "app/assets.h"
#include "raylib.h"
#include "ui/toolkit.h"

using namespace korvalis;

namespace {

constexpr int kCell = 120;  // one codepoint per cell, drawn at the fonts' own size of 88 px
constexpr int kColumns = 20;

// Coverage straight from the font files, without raylib: does the face map the codepoint to a glyph?
bool faceHas(const std::string& file, int codepoint) {
    static std::map<std::string, FT_Face> faces;
    static FT_Library library = [] {
        FT_Library lib;
        FT_Init_FreeType(&lib);
        return lib;
    }();
    if (!faces.count(file)) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), 0, &face) != 0) face = nullptr;
        faces[file] = face;
    }
    return faces[file] && FT_Get_Char_Index(faces[file], FT_ULong(codepoint)) != 0;
}

// Every codepoint drawn into its own cell of one picture; a cell is read back as its alpha values.
struct Sheet {
    Image image{};
    std::vector<int> codepoints;
    std::vector<uint8_t> cell(int index) const {
        std::vector<uint8_t> out(kCell * kCell);
        const int x0 = (index % kColumns) * kCell, y0 = (index / kColumns) * kCell;
        const auto* pixels = static_cast<const Color*>(image.data);
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x) out[y * kCell + x] = pixels[(y0 + y) * image.width + x0 + x].r;
        return out;
    }
    // The lowest and highest row with ink in a cell, -1 if none.
    std::pair<int, int> inkRows(int index) const {
        const std::vector<uint8_t> c = cell(index);
        int top = -1, bottom = -1;
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                if (c[y * kCell + x] > 100) {
                    if (top < 0) top = y;
                    bottom = y;
                }
        return {top, bottom};
    }
};

Sheet drawSheet(const Font& font, const std::vector<int>& codepoints) {
    Sheet sheet;
    sheet.codepoints = codepoints;
    const int rows = (int(codepoints.size()) + kColumns - 1) / kColumns;
    RenderTexture2D target = LoadRenderTexture(kColumns * kCell, rows * kCell);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const Vector2 at{float(i % kColumns * kCell + 10), float(i / kColumns * kCell + 10)};
        DrawTextCodepoint(font, codepoints[i], at, 88, WHITE);
    }
    EndTextureMode();
    sheet.image = LoadImageFromTexture(target.texture);
    ImageFormat(&sheet.image, PIXELFORMAT_UNCOMPRESSED_R8G8B8A8);
    ImageFlipVertical(&sheet.image);
    UnloadRenderTexture(target);
    return sheet;
}

class Fonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SetConfigFlags(FLAG_WINDOW_HIDDEN);
        InitWindow(320, 200, "Korvalis fonts");
        loadFonts();
    }
    static void TearDownTestSuite() {
        unloadFonts();
        CloseWindow();
    }
};

// Where the faces come from: fontconfig's choice on a desktop that has them, else the copies shipped in
// "fonts" beside the assets (the test runs once more with a fontconfig that knows no fonts).
TEST_F(Fonts, FacesComeFromTheDesktopOrElseFromTheShippedCopies) {
    const bool shippedExpected = std::getenv("KORVALIS_EXPECT_SHIPPED_FONTS") != nullptr;
    for (UiFont which : {Regular, Bold, Mono}) {
        const FontSource& source = platform.fontSources[which];
        ASSERT_FALSE(source.files.empty()) << "font " << which;
        for (const std::string& file : source.files)
            EXPECT_EQ(file.rfind("fonts/", 0) == 0, shippedExpected) << "font " << which << ": " << file;
    }
}

TEST_F(Fonts, ListHas370CodepointsInOrder) {
    const std::vector<int>& cps = fontCodepoints();
    ASSERT_EQ(cps.size(), 370u);
    EXPECT_EQ(cps[0], 0x20);
    EXPECT_EQ(cps[94], 0x7E);
    EXPECT_EQ(cps[95], 0x400);
    EXPECT_EQ(cps[350], 0x4FF);
    EXPECT_EQ(cps[351], 0xA0);
    EXPECT_EQ(cps[360], 0x20BD);
    EXPECT_EQ(cps[369], 0x201D);
}

TEST_F(Fonts, EveryCodepointComesFromARealGlyph) {
    const std::vector<int>& cps = fontCodepoints();
    for (UiFont which : {Regular, Bold, Mono}) {
        const Font& font = platform.fonts[which];
        const FontSource& source = platform.fontSources[which];
        ASSERT_NE(font.texture.id, 0u) << "font " << which << " was not loaded";
        ASSERT_EQ(source.sourceOf.size(), cps.size());
        EXPECT_EQ(font.baseSize, 88);
        EXPECT_EQ(font.glyphCount, 370) << "font " << which;
        for (size_t i = 0; i < cps.size(); ++i) {
            const int cp = cps[i];
            const int index = GetGlyphIndex(font, cp);
            EXPECT_EQ(font.glyphs[index].value, cp) << "font " << which << " U+" << std::hex << cp << " falls back";
            ASSERT_GE(source.sourceOf[i], 0) << "font " << which << " U+" << std::hex << cp << " has no face";
            const std::string& file = source.files[source.sourceOf[i]];
            EXPECT_TRUE(faceHas(file, cp)) << "font " << which << " U+" << std::hex << cp << " is not in " << file;
        }
    }
}

TEST_F(Fonts, RenderedGlyphsAreNeitherQuestionMarksNorEmpty) {
    std::vector<int> cps = fontCodepoints();
    const int unlisted = 0xE000;  // drawn as raylib's fallback: what a missing glyph would look like
    cps.push_back(unlisted);
    const int question = int(std::find(cps.begin(), cps.end(), '?') - cps.begin());
    for (UiFont which : {Regular, Bold, Mono}) {
        const Sheet sheet = drawSheet(platform.fonts[which], cps);
        const std::vector<uint8_t> fallback = sheet.cell(question);
        ASSERT_EQ(sheet.cell(int(cps.size()) - 1), fallback) << "the check itself: an unlisted sign draws as '?'";
        for (int i = 0; i + 1 < int(cps.size()); ++i) {
            const int cp = cps[i];
            const std::vector<uint8_t> cell = sheet.cell(i);
            const bool blank = std::all_of(cell.begin(), cell.end(), [](uint8_t v) { return v < 40; });
            if (cp == 0x20 || cp == 0xA0) {
                EXPECT_TRUE(blank) << "font " << which << " U+" << std::hex << cp;
                continue;
            }
            EXPECT_FALSE(blank) << "font " << which << " U+" << std::hex << cp << " draws nothing";
            if (cp != '?') {
                EXPECT_NE(cell, fallback) << "font " << which << " U+" << std::hex << cp << " draws '?'";
            }
        }
        UnloadImage(sheet.image);
    }
}

// The arrows, the minus sign and the check mark come from the fallback face in the sans fonts (and the
// check mark in the mono one); they must stand on the letters' baseline and be about as tall.
TEST_F(Fonts, BorrowedSignsShareBaselineAndSize) {
    const std::vector<int> cps = {'x', 'H', 0x2191, 0x2193, 0x2713, 0x2212, '-', 0x2014};
    for (UiFont which : {Regular, Bold, Mono}) {
        const Sheet sheet = drawSheet(platform.fonts[which], cps);
        const auto [xTop, baseline] = sheet.inkRows(0);
        const auto [capTop, capBottom] = sheet.inkRows(1);
        const int capHeight = capBottom - capTop;
        ASSERT_GT(capHeight, 30) << "font " << which;
        for (int cp : {0x2191, 0x2193, 0x2713}) {
            const int i = int(std::find(cps.begin(), cps.end(), cp) - cps.begin());
            const auto [top, bottom] = sheet.inkRows(i);
            EXPECT_NEAR(bottom, baseline, 8) << "font " << which << " U+" << std::hex << cp << " off the baseline";
            const int height = bottom - top;
            EXPECT_GT(height, capHeight * 6 / 10) << "font " << which << " U+" << std::hex << cp << " too small";
            EXPECT_LT(height, capHeight * 14 / 10) << "font " << which << " U+" << std::hex << cp << " too big";
        }
        // The minus sign sits at the height of the hyphen and the em dash.
        const auto minus = sheet.inkRows(5), hyphen = sheet.inkRows(6), dash = sheet.inkRows(7);
        EXPECT_NEAR((minus.first + minus.second) / 2, (hyphen.first + hyphen.second) / 2, 8) << "font " << which;
        EXPECT_NEAR((minus.first + minus.second) / 2, (dash.first + dash.second) / 2, 8) << "font " << which;
        (void)xTop;
        UnloadImage(sheet.image);
    }
}

}  // namespace
