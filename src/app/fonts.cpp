// Korvalis: the three fonts.
//
// On Windows the game uses Segoe UI, Segoe UI Bold and Consolas Bold. Elsewhere fontconfig picks a
// humanist sans and a bold monospace (Noto Sans and Noto Sans Mono here). No single face has every sign
// the texts use (Noto Sans has no arrows, minus sign or check mark), so a codepoint that the chosen face
// lacks is taken from a fallback face (DejaVu), scaled to the same em size and moved onto the same
// baseline, and one atlas is built from the merged glyphs. That is what raylib's LoadFontEx does for a
// single face (LoadFontData, GenImageFontAtlas, the glyph images cut from the atlas), done for several.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "app/assets.h"
#include "raylib.h"
#include "ui/toolkit.h"

namespace korvalis {

FontSource fontSources[3];

namespace {

constexpr int kGlyphPadding = 4;  // what raylib pads TrueType glyphs with in its atlas
constexpr int kSpace = 0x20;
constexpr int kNoBreakSpace = 0xA0;

// The vertical metrics raylib (stb_truetype) sizes a face by: a pixel height h means
// h / (ascender - descender) pixels per font unit, with both values from the 'hhea' table.
struct FaceMetrics {
    bool ok = false;
    double unitsPerEm = 0, ascender = 0, descender = 0;
};

FaceMetrics faceMetrics(const unsigned char* data, int size) {
    FaceMetrics m;
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return m;
    FT_Face face;
    if (FT_New_Memory_Face(library, data, size, 0, &face) == 0) {
        const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        m.unitsPerEm = face->units_per_EM;
        m.ascender = hhea ? hhea->Ascender : face->ascender;
        m.descender = hhea ? hhea->Descender : face->descender;
        m.ok = m.unitsPerEm > 0 && m.ascender > m.descender;
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return m;
}

// One face read into memory. raylib's loader takes the first face of a file.
struct FaceFile {
    unsigned char* data = nullptr;
    int size = 0;
    FaceMetrics metrics;
    explicit FaceFile(const std::string& file) {
        if (file.empty() || !FileExists(file.c_str())) return;
        data = LoadFileData(file.c_str(), &size);
        if (data) metrics = faceMetrics(data, size);
    }
    ~FaceFile() {
        if (data) UnloadFileData(data);
    }
    FaceFile(const FaceFile&) = delete;
    FaceFile& operator=(const FaceFile&) = delete;
    bool usable() const { return data != nullptr && metrics.ok; }
};

// The glyphs of `codepoints` that the face really has (a missing one is left out, never drawn as the
// face's empty box), rendered at `pixelHeight`. The caller owns the glyph images.
std::vector<GlyphInfo> loadGlyphs(const FaceFile& face, int pixelHeight, const std::vector<int>& codepoints) {
    std::vector<GlyphInfo> found;
    if (codepoints.empty()) return found;
#if RAYLIB_VERSION_MAJOR >= 6
    int count = 0;
    GlyphInfo* glyphs = LoadFontData(face.data, face.size, pixelHeight, codepoints.data(), int(codepoints.size()),
                                     FONT_DEFAULT, &count);
#else
    int count = int(codepoints.size());
    GlyphInfo* glyphs = LoadFontData(face.data, face.size, pixelHeight, const_cast<int*>(codepoints.data()), count,
                                     FONT_DEFAULT);
#endif
    if (!glyphs) return found;
    for (int i = 0; i < count; ++i) {
        // Older raylib keeps a glyph the face lacks, without an image; only the space is meant to be empty.
        if (glyphs[i].image.data != nullptr || glyphs[i].value == kSpace) found.push_back(glyphs[i]);
        else UnloadImage(glyphs[i].image);
    }
    MemFree(glyphs);
    return found;
}

// fontconfig's choice for the families in order of preference at a weight, or "" when the match is not a
// file raylib can read (it reads the first face of a TrueType or OpenType file).
std::string matchFontFile(std::initializer_list<const char*> families, int weight) {
    FcPattern* pattern = FcPatternCreate();
    for (const char* family : families)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        std::string candidate = reinterpret_cast<const char*>(path);
        std::string extension = GetFileExtension(candidate.c_str()) ? GetFileExtension(candidate.c_str()) : "";
        for (char& c : extension) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (index == 0 && (extension == ".ttf" || extension == ".otf")) file = candidate;
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

struct FontPlan {
    std::string face;
    std::vector<std::string> fallbacks;
};

FontPlan planFor(UiFont font) {
    static const char* kWindowsFaces[3] = {"C:/Windows/Fonts/segoeui.ttf", "C:/Windows/Fonts/segoeuib.ttf",
                                           "C:/Windows/Fonts/consolab.ttf"};
    FontPlan plan;
    if (FileExists(kWindowsFaces[font])) plan.face = kWindowsFaces[font];
    switch (font) {
        case Regular:
            if (plan.face.empty()) plan.face = matchFontFile({"Noto Sans", "sans-serif"}, FC_WEIGHT_REGULAR);
            plan.fallbacks = {matchFontFile({"DejaVu Sans", "sans-serif"}, FC_WEIGHT_REGULAR)};
            break;
        case Bold:
            if (plan.face.empty()) plan.face = matchFontFile({"Noto Sans", "sans-serif"}, FC_WEIGHT_BOLD);
            plan.fallbacks = {matchFontFile({"DejaVu Sans", "sans-serif"}, FC_WEIGHT_BOLD)};
            break;
        case Mono:
            if (plan.face.empty()) plan.face = matchFontFile({"Noto Sans Mono", "monospace"}, FC_WEIGHT_BOLD);
            // DejaVu Sans Mono lacks the historic Cyrillic letters; DejaVu Sans has them.
            plan.fallbacks = {matchFontFile({"DejaVu Sans Mono", "monospace"}, FC_WEIGHT_BOLD),
                              matchFontFile({"DejaVu Sans", "sans-serif"}, FC_WEIGHT_BOLD)};
            break;
    }
    return plan;
}

// stb_truetype's pixels per font unit for a pixel height, in the same float arithmetic raylib uses.
float pixelsPerUnit(const FaceMetrics& m, float pixelHeight) {
    return pixelHeight / float(m.ascender - m.descender);
}

Font buildFont(const FontPlan& plan, FontSource& source) {
    const std::vector<int>& codepoints = fontCodepoints();
    source = FontSource{};
    source.sourceOf.assign(codepoints.size(), -1);

    FaceFile face(plan.face);
    if (!face.usable()) return Font{};
    source.files.push_back(plan.face);

    std::map<int, GlyphInfo> glyphs;      // by codepoint
    std::map<int, int> faceOf;            // codepoint -> index into source.files
    std::vector<int> wanted;
    for (int cp : codepoints)
        if (cp != kNoBreakSpace) wanted.push_back(cp);
    for (const GlyphInfo& g : loadGlyphs(face, kFontSize, wanted)) glyphs[g.value] = g, faceOf[g.value] = 0;

    const float mainScale = pixelsPerUnit(face.metrics, float(kFontSize));
    const double mainEm = face.metrics.unitsPerEm * mainScale;  // pixels per em of the chosen face
    for (const std::string& file : plan.fallbacks) {
        std::vector<int> missing;
        for (int cp : wanted)
            if (!glyphs.count(cp)) missing.push_back(cp);
        if (missing.empty()) break;
        if (file.empty() || file == plan.face ||
            std::find(source.files.begin(), source.files.end(), file) != source.files.end())
            continue;
        FaceFile fallback(file);
        if (!fallback.usable()) continue;
        // The same em size as the chosen face, so a borrowed sign is as large as its neighbours ...
        const double height = mainEm * (fallback.metrics.ascender - fallback.metrics.descender) /
                              fallback.metrics.unitsPerEm;
        const int pixelHeight = std::max(1, int(std::lround(height)));
        // ... and on the same baseline: raylib measures a glyph's offset from the line top, where the
        // baseline lies at ascender x scale (truncated), which differs between the two faces.
        const int shift = int(float(face.metrics.ascender) * mainScale) -
                          int(float(fallback.metrics.ascender) * pixelsPerUnit(fallback.metrics, float(pixelHeight)));
        const int index = int(source.files.size());
        source.files.push_back(file);
        for (GlyphInfo g : loadGlyphs(fallback, pixelHeight, missing)) {
            g.offsetY += shift;
            glyphs[g.value] = g;
            faceOf[g.value] = index;
        }
    }

    // The no-break space is a space that does not break: the space's glyph and width.
    if (glyphs.count(kSpace)) {
        GlyphInfo nbsp = glyphs[kSpace];
        nbsp.value = kNoBreakSpace;
        nbsp.image = ImageCopy(glyphs[kSpace].image);
        glyphs[kNoBreakSpace] = nbsp;
        faceOf[kNoBreakSpace] = faceOf[kSpace];
    }

    // One array in the order of the list; a codepoint no face has is left out (raylib draws '?' for it).
    std::vector<GlyphInfo> ordered;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        auto found = glyphs.find(codepoints[i]);
        if (found == glyphs.end()) continue;
        ordered.push_back(found->second);
        source.sourceOf[i] = faceOf[codepoints[i]];
    }
    if (ordered.empty()) return Font{};

    Font font{};
    font.baseSize = kFontSize;
    font.glyphCount = int(ordered.size());
    font.glyphPadding = kGlyphPadding;
    font.glyphs = static_cast<GlyphInfo*>(MemAlloc(unsigned(ordered.size() * sizeof(GlyphInfo))));
    std::copy(ordered.begin(), ordered.end(), font.glyphs);
    Image atlas = GenImageFontAtlas(font.glyphs, &font.recs, font.glyphCount, font.baseSize, font.glyphPadding, 0);
    font.texture = LoadTextureFromImage(atlas);
    // As raylib does: each glyph keeps the piece of the atlas it was packed into.
    for (int i = 0; i < font.glyphCount; ++i) {
        UnloadImage(font.glyphs[i].image);
        font.glyphs[i].image = ImageFromImage(atlas, font.recs[i]);
    }
    UnloadImage(atlas);
    SetTextureFilter(font.texture, TEXTURE_FILTER_BILINEAR);
    return font;
}

}  // namespace

const std::vector<int>& fontCodepoints() {
    static const std::vector<int> list = [] {
        std::vector<int> cps;
        for (int cp = 0x20; cp <= 0x7E; ++cp) cps.push_back(cp);
        for (int cp = 0x400; cp <= 0x4FF; ++cp) cps.push_back(cp);
        for (int cp : {0x00A0, 0x00B7, 0x00D7, 0x2013, 0x2014, 0x2022, 0x2026, 0x2039, 0x203A, 0x20BD, 0x2191,
                       0x2193, 0x2212, 0x2713, 0x00AB, 0x00BB, 0x2019, 0x201C, 0x201D})
            cps.push_back(cp);
        return cps;
    }();
    return list;
}

void loadFonts() {
    FcInit();
    // Faces that lack a few of the codepoints are expected (that is what the fallbacks are for), so
    // raylib's warning about each of them is kept quiet.
    SetTraceLogLevel(LOG_ERROR);
    for (UiFont font : {Regular, Bold, Mono}) uiFonts[font] = buildFont(planFor(font), fontSources[font]);
    SetTraceLogLevel(LOG_WARNING);
    FcFini();  // fontconfig is needed only here; its configuration and caches go away with it
}

void unloadFonts() {
    for (Font& font : uiFonts) {
        if (font.texture.id != 0) UnloadFont(font);
        font = Font{};
    }
}

}  // namespace korvalis
