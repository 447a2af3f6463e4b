// Korvalis: the three fonts.
//
// On Windows the game uses Segoe UI, Segoe UI Bold and Consolas Bold; on Linux fontconfig picks a
// humanist sans and a bold monospace (Noto Sans and Noto Sans Mono here). Which files those are is the
// desktop layer's business (platform.h). No single face has every sign the texts use (Noto Sans has no
// arrows, minus sign or check mark), so a codepoint that the chosen face lacks is taken from a fallback
// face (DejaVu), scaled to the same em size and moved onto the same baseline, and one atlas is built from
// the merged glyphs. That is what raylib's LoadFontEx does for a single face (LoadFontData,
// GenImageFontAtlas, the glyph images cut from the atlas), done for several.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "app/assets.h"
#include "app/prepared_fonts.h"
#include "app/platform.h"
#include "raylib.h"
#include "store/language.h"
#include "ui/toolkit.h"

namespace korvalis {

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

// The two tables those values live in ('head' for the units per em, 'hhea' for the ascender and the
// descender), read straight from the file: big-endian, found through the table directory. A collection
// (.ttc) is read at its first face, as raylib does.
FaceMetrics faceMetrics(const unsigned char* data, int size) {
    FaceMetrics m;
    const auto u16 = [&](size_t at) { return unsigned(data[at]) << 8 | data[at + 1]; };
    const auto u32 = [&](size_t at) { return uint32_t(u16(at)) << 16 | u16(at + 2); };
    const auto fits = [&](size_t at, size_t n) { return at <= size_t(size) && n <= size_t(size) - at; };
    size_t font = 0;
    if (!fits(0, 12)) return m;
    if (u32(0) == 0x74746366u) {  // 'ttcf'
        if (!fits(12, 4)) return m;
        font = u32(12);
        if (!fits(font, 12)) return m;
    }
    const unsigned tables = u16(font + 4);
    size_t head = 0, hhea = 0;
    for (unsigned i = 0; i < tables; ++i) {
        const size_t record = font + 12 + 16 * size_t(i);
        if (!fits(record, 16)) return m;
        const uint32_t tag = u32(record), offset = u32(record + 8), length = u32(record + 12);
        if (!fits(offset, length)) return m;
        if (tag == 0x68656164u && length >= 54) head = offset;  // 'head'
        if (tag == 0x68686561u && length >= 36) hhea = offset;  // 'hhea'
    }
    if (head == 0 || hhea == 0) return m;
    m.unitsPerEm = u16(head + 18);
    m.ascender = int16_t(u16(hhea + 4));
    m.descender = int16_t(u16(hhea + 6));
    m.ok = m.unitsPerEm > 0 && m.ascender > m.descender;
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

// stb_truetype's pixels per font unit for a pixel height, in the same float arithmetic raylib uses.
float pixelsPerUnit(const FaceMetrics& m, float pixelHeight) {
    return pixelHeight / float(m.ascender - m.descender);
}

// `faces`: the chosen face first, then the faces that lend it the glyphs it lacks. Everything but the
// texture, which needs the GL context: the glyphs, their places and the atlas picture.
PreparedFont prepareFont(const std::vector<std::string>& faces) {
    const std::vector<int>& codepoints =
        currentLanguage() == Language::Pseudo ? pseudoFontCodepoints() : fontCodepoints();
    PreparedFont prepared;
    FontSource& source = prepared.source;
    source.sourceOf.assign(codepoints.size(), -1);

    if (faces.empty()) return prepared;
    const std::string& chosen = faces.front();
    FaceFile face(chosen);
    if (!face.usable()) return prepared;
    source.files.push_back(chosen);

    std::map<int, GlyphInfo> glyphs;      // by codepoint
    std::map<int, int> faceOf;            // codepoint -> index into source.files
    std::vector<int> wanted;
    for (int cp : codepoints)
        if (cp != kNoBreakSpace) wanted.push_back(cp);
    for (const GlyphInfo& g : loadGlyphs(face, kFontSize, wanted)) glyphs[g.value] = g, faceOf[g.value] = 0;

    const float mainScale = pixelsPerUnit(face.metrics, float(kFontSize));
    const double mainEm = face.metrics.unitsPerEm * mainScale;  // pixels per em of the chosen face
    for (size_t k = 1; k < faces.size(); ++k) {
        const std::string& file = faces[k];
        std::vector<int> missing;
        for (int cp : wanted)
            if (!glyphs.count(cp)) missing.push_back(cp);
        if (missing.empty()) break;
        if (file.empty() || file == chosen ||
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
    if (ordered.empty()) return prepared;

    Font& font = prepared.font;
    font.baseSize = kFontSize;
    font.glyphCount = int(ordered.size());
    font.glyphPadding = kGlyphPadding;
    font.glyphs = static_cast<GlyphInfo*>(MemAlloc(unsigned(ordered.size() * sizeof(GlyphInfo))));
    std::copy(ordered.begin(), ordered.end(), font.glyphs);
    prepared.atlas = GenImageFontAtlas(font.glyphs, &font.recs, font.glyphCount, font.baseSize, font.glyphPadding, 0);
    // As raylib does: each glyph keeps the piece of the atlas it was packed into.
    for (int i = 0; i < font.glyphCount; ++i) {
        UnloadImage(font.glyphs[i].image);
        font.glyphs[i].image = ImageFromImage(prepared.atlas, font.recs[i]);
    }
    return prepared;
}

// The atlas to the graphics card: the font as raylib draws it.
Font uploadFont(PreparedFont& prepared) {
    Font font = prepared.font;
    prepared.font = Font{};
    if (font.glyphs == nullptr) return Font{};
    font.texture = LoadTextureFromImage(prepared.atlas);
    UnloadImage(prepared.atlas);
    prepared.atlas = Image{};
    SetTextureFilter(font.texture, TEXTURE_FILTER_BILINEAR);
    return font;
}

thread_local bool renderingFonts = false;

}  // namespace

PreparedFont& PreparedFont::operator=(PreparedFont&& other) noexcept {
    if (this == &other) return *this;
    giveBack();
    font = std::exchange(other.font, Font{});
    atlas = std::exchange(other.atlas, Image{});
    source = std::move(other.source);
    return *this;
}

PreparedFont::~PreparedFont() { giveBack(); }

void PreparedFont::giveBack() {
    if (font.glyphs != nullptr)
        for (int i = 0; i < font.glyphCount; ++i) UnloadImage(font.glyphs[i].image);
    MemFree(font.glyphs);
    MemFree(font.recs);
    UnloadImage(atlas);
    font = Font{};
    atlas = Image{};
}

PreparedFonts prepareFonts() {
    const std::array<std::vector<std::string>, 3> faces = fontFaces();
    PreparedFonts prepared;
    renderingFonts = true;
    for (UiFont font : {Regular, Bold, Mono}) prepared[font] = prepareFont(faces[font]);
    renderingFonts = false;
    return prepared;
}

bool fontWarningsExpected() { return renderingFonts; }

void loadFonts(PreparedFonts prepared) {
    for (UiFont font : {Regular, Bold, Mono}) {
        platform.fonts[font] = uploadFont(prepared[font]);
        platform.fontSources[font] = std::move(prepared[font].source);
    }
}


void unloadFonts() {
    for (Font& font : platform.fonts) {
        if (font.texture.id != 0) UnloadFont(font);
        font = Font{};
    }
}

}  // namespace korvalis
