// Korvalis: drawing the toolkit's widgets with raylib.
//
// Every widget here draws itself and, at most, records ui.pendingAction; nothing acts while the frame is
// being drawn. The text fitting below is the one place where speed matters a little: every label of every
// frame goes through it, so it measures O(log n) times instead of once per pixel or per code point.
#include "ui/toolkit.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "pages/interface.h"
#include "pages/keys.h"
#include "pages/navigation.h"
#include "pages/press_latch.h"
#include "pages/shell.h"
#include "sim/state.h"
#include "store/language.h"
#include "store/settings.h"
#include "store/text.h"
#include "ui/first_hint.h"
#include "ui/room.h"
#include "ui/screens.h"

namespace korvalis {

const Font& fontFor(UiFont font) {
    const Font& chosen = platform.fonts[font >= Regular && font <= Mono ? font : Regular];
    if (chosen.texture.id != 0) return chosen;
    // raylib hands out its built-in font by value; keep one copy that stays valid.
    platform.builtInFont = GetFontDefault();
    return platform.builtInFont;
}

Color toColor(Rgba c) { return Color{c.r, c.g, c.b, c.a}; }

Rgba withAlpha(Rgba c, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    return Rgba{c.r, c.g, c.b, static_cast<uint8_t>(255.0f * alpha)};
}

// raylib finds a glyph by walking the font's whole glyph list, twice for every letter it draws and once
// for every letter it measures; with 370 glyphs per font that walk is most of what text costs. Here each
// font gets a table from codepoint to glyph, built once, and measuring and drawing repeat raylib's own
// arithmetic (MeasureTextEx, DrawTextEx, DrawTextCodepoint) step for step in the same float operations,
// so widths and pixels are exactly raylib's.
namespace {

bool validFont(const Font& font) {
    return font.baseSize > 0 && font.glyphCount > 0 && font.recs != nullptr && font.glyphs != nullptr;
}

const GlyphTable& glyphTable(const Font& font) {
    GlyphTable (&tables)[4] = platform.glyphTables;
    GlyphTable* table = nullptr;
    for (GlyphTable& t : tables)
        if (t.glyphs == font.glyphs && t.recs == font.recs && t.glyphCount == font.glyphCount &&
            t.textureId == font.texture.id)
            return t;
    for (GlyphTable& t : tables)
        if (t.glyphs == nullptr) table = &t;
    if (!table) table = &tables[0];  // more fonts than ever loaded at once: start over

    *table = GlyphTable{};
    table->glyphs = font.glyphs;
    table->recs = font.recs;
    table->glyphCount = font.glyphCount;
    table->textureId = font.texture.id;
    if (!validFont(font)) {  // raylib's GetGlyphIndex answers 0 for everything then
        table->indexOf.clear();
        table->fallback = 0;
        return *table;
    }
    int largest = 0;
    for (int i = 0; i < font.glyphCount; ++i) largest = std::max(largest, font.glyphs[i].value);
    // As GetGlyphIndex: the first glyph with the codepoint; the last '?' for a codepoint it lacks.
    for (int i = 0; i < font.glyphCount; ++i)
        if (font.glyphs[i].value == '?') table->fallback = i;
    table->indexOf.assign(size_t(largest) + 1, -1);
    for (int i = font.glyphCount - 1; i >= 0; --i)
        if (font.glyphs[i].value >= 0) table->indexOf[size_t(font.glyphs[i].value)] = i;
    for (int& i : table->indexOf)
        if (i < 0) i = table->fallback;
    table->width.resize(size_t(font.glyphCount));
    for (int i = 0; i < font.glyphCount; ++i)
        table->width[size_t(i)] = font.glyphs[i].advanceX > 0 ? float(font.glyphs[i].advanceX)
                                                              : font.recs[i].width + float(font.glyphs[i].offsetX);
    return *table;
}

// A text as raylib reads a C string: it ends at the first NUL, and a sequence that runs into the end is
// read as if a NUL followed. `tail` continues `head` (the "…" after a cut text).
struct TextBytes {
    std::string_view head, tail;
    size_t size() const { return head.size() + tail.size(); }
    char at(size_t i) const {
        if (i < head.size()) return head[i];
        i -= head.size();
        return i < tail.size() ? tail[i] : '\0';
    }
};

// GetCodepointNext, byte for byte.
int nextCodepoint(const TextBytes& text, size_t i, int& length) {
    const char b0 = text.at(i);
    length = 1;
    if (0xf0 == (0xf8 & b0)) {
        const char b1 = text.at(i + 1), b2 = text.at(i + 2), b3 = text.at(i + 3);
        if (((b1 & 0xC0) ^ 0x80) || ((b2 & 0xC0) ^ 0x80) || ((b3 & 0xC0) ^ 0x80)) return 0x3f;
        length = 4;
        return ((0x07 & b0) << 18) | ((0x3f & b1) << 12) | ((0x3f & b2) << 6) | (0x3f & b3);
    }
    if (0xe0 == (0xf0 & b0)) {
        const char b1 = text.at(i + 1), b2 = text.at(i + 2);
        if (((b1 & 0xC0) ^ 0x80) || ((b2 & 0xC0) ^ 0x80)) return 0x3f;
        length = 3;
        return ((0x0f & b0) << 12) | ((0x3f & b1) << 6) | (0x3f & b2);
    }
    if (0xc0 == (0xe0 & b0)) {
        const char b1 = text.at(i + 1);
        if ((b1 & 0xC0) ^ 0x80) return 0x3f;
        length = 2;
        return ((0x1f & b0) << 6) | (0x3f & b1);
    }
    if (0x00 == (0x80 & b0)) return b0;
    return 0x3f;
}

// The length raylib sees: up to the first NUL.
size_t visibleLength(const TextBytes& text) {
    const size_t nul = text.head.find('\0');
    if (nul != std::string_view::npos) return nul;
    const size_t nulInTail = text.tail.find('\0');
    return text.head.size() + (nulInTail == std::string_view::npos ? text.tail.size() : nulInTail);
}

// MeasureTextEx's walk over the first `size` bytes of a text, going on from where `walk` stands.
void walkWidths(TextMeter::Walk& walk, const GlyphTable& table, const TextBytes& text, size_t size) {
    for (size_t i = 0; i < size;) {
        walk.byteCounter++;
        int length = 0;
        const int letter = nextCodepoint(text, i, length);
        i += size_t(length);
        if (letter != '\n') {
            walk.textWidth += table.width.empty() ? 0.0f : table.width[size_t(table.index(letter))];
        } else {
            if (walk.tempTextWidth < walk.textWidth) walk.tempTextWidth = walk.textWidth;
            walk.byteCounter = 0;
            walk.textWidth = 0;
        }
        if (walk.tempByteCounter < walk.byteCounter) walk.tempByteCounter = walk.byteCounter;
    }
}

// MeasureTextEx(font, text, size, spacing).x
float measureWith(const Font& font, const TextBytes& text, float fontSize, float spacing) {
    if (font.texture.id == 0) return 0;
    const size_t size = visibleLength(text);
    if (size == 0) return 0;
    TextMeter::Walk walk;
    walkWidths(walk, glyphTable(font), text, size);
    return walk.width(fontSize / float(font.baseSize), spacing);
}

// DrawTextEx(font, text, position, size, spacing, tint), with DrawTextCodepoint for each glyph.
void drawWith(Font font, const TextBytes& text, Vector2 position, float fontSize, float spacing, Color tint) {
    if (font.texture.id == 0) font = GetFontDefault();
    const size_t size = visibleLength(text);
    if (size == 0) return;
    for (size_t i = 0; i < size; ++i)
        if (text.at(i) == '\n') {  // line breaks use raylib's own line spacing: let raylib draw those
            const std::string whole = std::string(text.head) + std::string(text.tail);
            DrawTextEx(font, whole.c_str(), position, fontSize, spacing, tint);
            return;
        }
    const GlyphTable& table = glyphTable(font);
    if (table.width.empty()) return;
    float textOffsetX = 0.0f;
    const float scaleFactor = fontSize / font.baseSize;
    const float padding = float(font.glyphPadding);
    for (size_t i = 0; i < size;) {
        int length = 0;
        const int codepoint = nextCodepoint(text, i, length);
        const int index = table.index(codepoint);
        const GlyphInfo& glyph = font.glyphs[index];
        const Rectangle& rec = font.recs[index];
        if (codepoint != ' ' && codepoint != '\t') {
            const Vector2 at{position.x + textOffsetX, position.y};
            const Rectangle dstRec{at.x + glyph.offsetX * scaleFactor - padding * scaleFactor,
                                   at.y + glyph.offsetY * scaleFactor - padding * scaleFactor,
                                   (rec.width + 2.0f * padding) * scaleFactor, (rec.height + 2.0f * padding) * scaleFactor};
            const Rectangle srcRec{rec.x - padding, rec.y - padding, rec.width + 2.0f * padding,
                                   rec.height + 2.0f * padding};
            DrawTexturePro(font.texture, srcRec, dstRec, Vector2{0, 0}, 0.0f, tint);
        }
        if (glyph.advanceX == 0) textOffsetX += (rec.width * scaleFactor + spacing);
        else textOffsetX += (float(glyph.advanceX) * scaleFactor + spacing);
        i += size_t(length);
    }
}

constexpr std::string_view kEllipsis = "…";

// The pixels a text of `size` (at 100 %) is drawn at: grown by the player's text size, but never past the
// fonts' own size, where the atlas would be drawn larger than it was rendered (only the menu's title and
// an ending's title would reach it); a text asked for larger still keeps its size.
int drawnPx(int size, UiFont font) {
    // At a larger text size nothing is drawn below the smallest text of that size.
    const int px = settings.textSize == 100 ? size : std::max(textPx(size), smallestTextPx());
    const Font& loaded = platform.fonts[font >= Regular && font <= Mono ? font : Regular];
    const int rendered = loaded.texture.id != 0 ? loaded.baseSize : px;  // raylib's built-in font: no limit
    return px > rendered ? std::max(size, rendered) : px;
}

// How a text fits a width: the size it is drawn at, how many of its bytes are kept, and whether "…"
// follows them. Sizes here are the pixels drawn, at the player's text size (textPx); a text never shrinks
// below the smallest text there is at that size.
struct Fit {
    int size;
    size_t bytes;
    bool cut;
};

Fit fit(std::string_view text, int size, int maxWidth, UiFont font) {
    const Font& face = fontFor(font);
    const int smallest = smallestTextPx();
    auto width = [&](std::string_view t, int s) { return measureWith(face, TextBytes{t, {}}, float(s), 0.2f); };
    auto fits = [&](int s) { return width(text, s) <= static_cast<float>(maxWidth); };
    if (fits(size)) return {size, text.size(), false};
    // Width grows with the size, so the largest size in smallest..size that fits is found by bisection; it
    // is the size where shrinking one pixel at a time would stop (the smallest when even that is too wide).
    if (size > smallest) {
        int lo = smallest, hi = size - 1;  // answer in lo..hi; lo is the floor even when it does not fit
        bool loFits = false;
        while (lo < hi) {
            const int mid = lo + (hi - lo + 1) / 2;
            if (fits(mid)) lo = mid, loFits = true;
            else hi = mid - 1;
        }
        size = lo;
        if (loFits || fits(size)) return {size, text.size(), false};
    }

    // Still too wide: keep the longest code-point prefix that leaves 20 px for the ellipsis, as cutting
    // one code point after another from the end would. A prefix that ends where a code point begins is
    // read exactly as the same bytes inside the whole text, so one walk over the text gives the width of
    // every such prefix: the glyph widths summed so far, scaled, plus the spacing between the glyphs.
    const float limit = static_cast<float>(maxWidth - 20);
    const bool plain = text.find('\n') == std::string_view::npos && text.find('\0') == std::string_view::npos;
    if (plain && face.texture.id != 0) {
        const GlyphTable& table = glyphTable(face);
        const float scaleFactor = float(size) / float(face.baseSize);
        const TextBytes bytes{text, {}};
        size_t best = 0;
        float sum = 0.0f;
        int count = 0;
        for (size_t i = 0; i < text.size();) {
            int length = 0;
            const int letter = nextCodepoint(bytes, i, length);
            sum += table.width.empty() ? 0.0f : table.width[size_t(table.index(letter))];
            ++count;
            i += size_t(length);
            // Every position the walk reaches that is not inside a sequence is a place to cut.
            if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
            if (sum * scaleFactor + float(float(count - 1) * 0.2f) <= limit) best = i;
        }
        // Cutting from the end stops at the first prefix that fits: the longest one.
        return {size, best, true};
    }
    size_t keep = text.size();
    while (keep > 0 && width(text.substr(0, keep), size) > limit) {
        while (keep > 0 && (static_cast<unsigned char>(text[keep - 1]) & 0xC0) == 0x80) --keep;
        if (keep > 0) --keep;
    }
    return {size, keep, true};
}

}  // namespace

// Every text is measured, fitted and drawn as the player reads it: in the chosen language.
float measureText(std::string_view text, int size, UiFont font) {
    if (const std::string* shown = translated(text)) text = *shown;
    return measureWith(fontFor(font), TextBytes{text, {}}, static_cast<float>(drawnPx(size, font)), 0.2f);
}

TextMeter::TextMeter(UiFont font, int size) : font_(font), size_(float(size)) {}

void TextMeter::clear() { *this = TextMeter(font_, int(size_)); }

// measureWith's walk, resumed where the last piece left it.
void TextMeter::add(std::string_view piece) {
    const Font& font = fontFor(font_);
    if (ended_ || font.texture.id == 0) return;
    const TextBytes text{piece, {}};
    const size_t size = visibleLength(text);
    ended_ = size < piece.size();
    if (size == 0) return;
    visible_ = true;
    walkWidths(walk_, glyphTable(font), text, size);
}

float TextMeter::Walk::width(float scale, float spacing) const {
    const float widest = tempTextWidth < textWidth ? textWidth : tempTextWidth;
    return widest * scale + float(float(tempByteCounter - 1) * spacing);
}

float TextMeter::width() const {
    const Font& font = fontFor(font_);
    if (!visible_ || font.texture.id == 0) return 0;
    return walk_.width(float(drawnPx(int(size_), font_)) / float(font.baseSize), 0.2f);
}

FittedText fitText(std::string_view text, int size, int maxWidth, UiFont font) {
    if (const std::string* shown = translated(text)) text = *shown;
    const Fit f = fit(text, drawnPx(size, font), maxWidth, font);
    std::string shown(text.substr(0, f.bytes));
    if (f.cut) shown += kEllipsis;
    return {shown, f.size};
}

namespace {

// `px`: the pixels it is drawn at, already at the player's text size.
void drawShownPx(std::string_view shown, int x, int y, int px, Rgba color, int maxWidth, UiFont font) {
    const Fit f = fit(shown, px, maxWidth, font);
    drawWith(fontFor(font), TextBytes{shown.substr(0, f.bytes), f.cut ? kEllipsis : std::string_view{}},
             Vector2{float(x), float(y)}, float(f.size), 0.2f, toColor(color));
}

void drawShown(std::string_view shown, int x, int y, int size, Rgba color, int maxWidth, UiFont font) {
    drawShownPx(shown, x, y, drawnPx(size, font), color, maxWidth, font);
}

}  // namespace

void drawText(std::string_view text, int x, int y, int size, Rgba color, int maxWidth, UiFont font) {
    const std::string* shown = translated(text);
    if (platform.shownTextWatcher)
        platform.shownTextWatcher(text, shown ? std::string_view(*shown) : text, size, maxWidth, font);
    drawShown(shown ? std::string_view(*shown) : text, x, y, size, color, maxWidth, font);
}

void drawText(const Text& text, int x, int y, int size, Rgba color, int maxWidth, UiFont font) {
    const std::string shown = text.shown();
    if (platform.shownTextWatcher) platform.shownTextWatcher(text.russian(), shown, size, maxWidth, font);
    drawShown(shown, x, y, size, color, maxWidth, font);
}

std::vector<std::string> wrapText(std::string_view shown, int size, int maxWidth, UiFont font) {
    std::vector<std::string> lines;
    const auto fits = [&](std::string_view t) {
        return measureWith(fontFor(font), TextBytes{t, {}}, float(drawnPx(size, font)), 0.2f) <= float(maxWidth);
    };
    // A line is a piece of the text as it stands (its spaces kept), from `start` to the end of its last word;
    // the spaces where it breaks are dropped.
    size_t start = std::string_view::npos, end = 0, i = 0;
    while (i < shown.size()) {
        while (i < shown.size() && shown[i] == ' ') ++i;
        if (i >= shown.size()) break;
        size_t wordEnd = shown.find(' ', i);
        if (wordEnd == std::string_view::npos) wordEnd = shown.size();
        if (start == std::string_view::npos) {
            start = i;
        } else if (!fits(shown.substr(start, wordEnd - start))) {
            lines.emplace_back(shown.substr(start, end - start));
            start = i;
        }
        if (!fits(shown.substr(start, wordEnd - start))) {
            // A word wider than a whole line: as much of it as fits, code point by code point.
            size_t k = start;
            while (k < wordEnd) {
                size_t next = k + 1;
                while (next < wordEnd && (static_cast<unsigned char>(shown[next]) & 0xC0) == 0x80) ++next;
                if (k > start && !fits(shown.substr(start, next - start))) {
                    lines.emplace_back(shown.substr(start, k - start));
                    start = k;
                }
                k = next;
            }
        }
        end = wordEnd;
        i = wordEnd;
    }
    lines.emplace_back(start == std::string_view::npos ? std::string_view{} : shown.substr(start, end - start));
    return lines;
}

int drawWrappedText(const Text& text, int x, int y, int size, int lineHeight, Rgba color, int maxWidth, UiFont font) {
    if (settings.textSize == 100) {
        drawText(text, x, y, size, color, maxWidth, font);
        return 1;
    }
    const std::vector<std::string> lines = wrapText(text.shown(), size, maxWidth, font);
    for (size_t k = 0; k < lines.size(); ++k) {
        // Each line is a text of its own, seen as such (the whole text's Russian with it).
        if (platform.shownTextWatcher) platform.shownTextWatcher(text.russian(), lines[k], size, maxWidth, font);
        drawShown(lines[k], x, y + textPx(lineHeight) * int(k), size, color, maxWidth, font);
    }
    return int(lines.size());
}

static void roundedBox(float x, float y, float w, float h, float radius, Rgba color) {
    if (w <= 0 || h <= 0) return;
    const float roundness = std::min(2.0f * radius / std::min(w, h), 1.0f);
    DrawRectangleRounded(Rectangle{x, y, w, h}, roundness, 8, toColor(color));
}

void warningSign(int x, int y, int size, Rgba color, Rgba mark) {
    const float s = float(size), fx = float(x), fy = float(y);
    const float half = s * 0.577f;  // an equilateral triangle, `size` high
    DrawTriangle(Vector2{fx + half, fy}, Vector2{fx, fy + s}, Vector2{fx + 2 * half, fy + s}, toColor(color));
    const float stroke = std::max(2.0f, s * 0.14f);
    DrawRectangleRec(Rectangle{fx + half - stroke / 2, fy + s * 0.32f, stroke, s * 0.36f}, toColor(mark));
    DrawRectangleRec(Rectangle{fx + half - stroke / 2, fy + s * 0.76f, stroke, stroke}, toColor(mark));
}

void panel(int x, int y, int w, int h, Rgba color, int radius) {
    roundedBox(float(x), float(y), float(w), float(h), float(radius), color);
}

bool inRect(int x, int y, int w, int h) {
    return ui.mouseX >= x && ui.mouseX < x + w && ui.mouseY >= y && ui.mouseY < y + h;
}

float coverScale() { return ui.view.coverScale > 0 ? ui.view.coverScale : 1.0f; }

Vector2 mapPoint(double x, double y) {
    const double s = coverScale();
    return Vector2{static_cast<float>((x - 640) * s + 640), static_cast<float>((y - 360) * s + 360)};
}

Rectangle wholeWindow() {
    return Rectangle{-ui.view.offsetX, -ui.view.offsetY, 1280 + 2 * ui.view.offsetX, 720 + 2 * ui.view.offsetY};
}

void shadeWholeWindow(Rgba color) {
    // High contrast: what lies under a page or a dialog all but disappears.
    if (settings.highContrast) color = Rgba{kInk.r, kInk.g, kInk.b, std::max<unsigned char>(color.a, 235)};
    DrawRectangle(int(-ui.view.offsetX) - 1, int(-ui.view.offsetY) - 1, int(1280 + 2 * ui.view.offsetX) + 2,
                  int(720 + 2 * ui.view.offsetY) + 2, toColor(color));
}

bool interactiveNow() { return ui.inModal == !ui.confirmMessage.empty(); }

// The keyboard focus shows as a ring of two bands just inside the widget's edge: `ink` outside, `amber`
// inside. The two stand 11:1 against each other, so whatever lies around the widget and whatever colour
// the widget itself has, one of them stands at least 3:1 against it (a two-colour focus indicator): the
// ring shows on the settings page's clay as on the dark rows, on a light button as on the room's picture.
static void focusRing(float x, float y, float w, float h, float radius) {
    if (w <= 10 || h <= 10) return;
    // raylib draws a rounded outline outward from its rectangle: each band lies between two insets.
    const auto band = [&](float inset, Rgba color) {
        const Rectangle inner{x + inset + 2, y + inset + 2, w - 2 * inset - 4, h - 2 * inset - 4};
        const float r = std::max(radius - inset - 2, 1.0f);
        const float roundness = std::min(2.0f * r / std::min(inner.width, inner.height), 1.0f);
        DrawRectangleRoundedLinesEx(inner, roundness, 8, 2.0f, toColor(color));
    };
    band(0, kInk);
    band(2, kAmber);
    // High contrast: the amber band twice as wide, and ink again inside it.
    if (settings.highContrast) {
        band(4, kAmber);
        band(6, kInk);
    }
}

// The row under the mouse wears a band of 2 px, 2 px inside its edge, in the one of `amber` and `ink` that
// stands far from the row's own colours (a lighter or darker row by itself stood only 1.1-1.8:1 from the
// rows around it): amber on the dark rows, ink on the paper ones, 3:1 or more from the row hovered or not.
static void hoverBand(float x, float y, float w, float h, float radius, Rgba color) {
    if (w <= 10 || h <= 10) return;
    const Rectangle inner{x + 4, y + 4, w - 8, h - 8};
    const float r = std::max(radius - 4, 1.0f);
    const float roundness = std::min(2.0f * r / std::min(inner.width, inner.height), 1.0f);
    DrawRectangleRoundedLinesEx(inner, roundness, 8, 2.0f, toColor(color));
}

int drawPadGlyph(std::string_view button, int x, int y, int height, Rgba color) {
    const bool face = button.size() == 1;
    const bool bumper = button == "LB" || button == "RB";
    const int letters = face ? height * 3 / 5 : height / 2;  // pixels: the glyph is already at the text size
    const int textWidth = int(measureWith(fontFor(Bold), TextBytes{button, {}}, float(letters), 0.2f));
    const int width = face ? height : textWidth + (bumper ? height / 2 : height * 2 / 3);
    if (face) {
        DrawCircle(x + height / 2, y + height / 2, float(height) / 2, toColor(color));
    } else {
        // The bumpers are flatter at the bottom than at the top, like the shoulder they sit on.
        roundedBox(float(x), float(y), float(width), float(height), float(height) / (bumper ? 3.0f : 2.0f), color);
        if (bumper) roundedBox(float(x), float(y + height / 2), float(width), float(height - height / 2), 2, color);
    }
    const Rgba ink = color.r + color.g + color.b > 3 * 128 ? kInk : kCream;
    drawShownPx(button, x + (width - textWidth) / 2, y + (height - letters) / 2 - 1, letters, ink, width, Bold);
    return width;
}

namespace {

// The width drawPadGlyph takes for a button's glyph of this height.
int padGlyphWidth(std::string_view button, int height) {
    if (button.size() == 1) return height;
    const bool bumper = button == "LB" || button == "RB";
    return int(measureWith(fontFor(Bold), TextBytes{button, {}}, float(height / 2), 0.2f)) +
           (bumper ? height / 2 : height * 2 / 3);
}

// A line of prompts from x at this size: drawn when `draw`, else only measured; where it ends.
int promptLine(std::initializer_list<PadPrompt> prompts, int x, int y, int size, Rgba color, bool draw) {
    const int glyph = textPx(size) + 6;
    for (const PadPrompt& prompt : prompts) {
        std::string_view names = prompt.buttons;
        while (!names.empty()) {
            const size_t space = names.find(' ');
            const std::string_view name = names.substr(0, space);
            x += (draw ? drawPadGlyph(name, x, y - 3, glyph, color) : padGlyphWidth(name, glyph)) + 5;
            names = space == std::string_view::npos ? std::string_view{} : names.substr(space + 1);
        }
        x += 5;
        if (draw) drawText(prompt.text, x, y, size, color, 1200, Regular);
        x += int(measureText(prompt.text, size, Regular)) + 30;
    }
    return x;
}

}  // namespace

int drawPadPrompts(std::initializer_list<PadPrompt> prompts, int x, int y, int size, Rgba color, int maxWidth) {
    // Too long for its place, the whole line gets smaller, down to the smallest text there is.
    if (maxWidth > 0)
        while (size > 14 && promptLine(prompts, x, y, size, color, false) - 30 - x > maxWidth) --size;
    return promptLine(prompts, x, y, size, color, true);
}

void drawFocusRing(float x, float y, float w, float h, float radius) { focusRing(x, y, w, h, radius); }

bool button(std::string_view label, int x, int y, int w, int h, Action action, Rgba color, int fontSize,
            std::string_view id) {
    bool hot = false;
    bool focused = false;
    if (interactiveNow()) {
        const int index = takeWidget(label, float(x), float(y), float(w), float(h), id);
        const bool hovered = inRect(x, y, w, h);
        focused = index == ui.focus;
        hot = hovered || focused;
        if (hovered) {
            ui.hoverAny = true;
            if (ui.clicked && action) ui.pendingAction = action;
        }
        if (focused && ui.enterPressed && action) ui.pendingAction = action;
    }
    const bool light = color.r > 90;
    Rgba background = color;
    if (hot) background = light ? kCream : Rgba{70, 78, 112, 255};
    panel(x, y, w, h, background, 9);
    if (hot && !light) roundedBox(float(x), float(y + 8), 4, float(h - 16), 2, kAmber);
    if (focused) focusRing(float(x), float(y), float(w), float(h), 9);
    // The narration says what the keys focus, or else what the mouse has come to rest on.
    if (focused || (hot && ui.focus < 0)) noteFocusedButton(label, id);
    // Centred on the size the label is drawn at, which grows with the text size.
    drawText(label, x + 15, y + (h - textPx(fontSize)) / 2 - 1, fontSize, light ? kInk : kCream, w - 27,
             Bold);
    return hot;
}

static void line(float x1, float y1, float x2, float y2, Rgba color) {
    DrawLineEx(Vector2{x1, y1}, Vector2{x2, y2}, 1.0f, toColor(color));
}

namespace {

// A level row of the settings page: the value and a bar where the other rows have their switch. The bar
// takes clicks along its whole length and a little beyond its ends, over the row's full height.
int levelBarX(int right) { return right - 262; }
constexpr int kLevelBarWidth = 200;
int levelValueX(int right) { return levelBarX(right) - textPx(84); }

// A row's height at the player's text size (57 px at 100 %), and the middle its marks sit on.
// The middle of a row at `y`, `height` tall, where its marks sit.
void drawLevelBar(int level, int right, int y, int height) {
    const int x = levelBarX(right);
    const int middle = y + height / 2;
    const std::string value = std::to_string(level) + " %";
    const int valueWidth = int(measureText(value, 21, Bold));
    drawText(value, x - 22 - valueWidth, middle - textPx(12), 21, kPaper, textPx(84), Bold);
    panel(x, middle - 6, kLevelBarWidth, 13, Rgba{151, 121, 112, 255}, 7);
    const int filled = kLevelBarWidth * level / 100;
    if (filled > 0) panel(x, middle - 6, std::max(filled, 13), 13, kTeal, 7);
    DrawCircle(x + filled, middle, 12, toColor(kPaper));
    DrawCircle(x + filled, middle, 5, Color{63, 36, 39, 255});
}

bool onLevelBar(int right, int y, int height) { return inRect(levelBarX(right) - 14, y, kLevelBarWidth + 28, height - 1); }

// Left/Right while the row has the focus (or, with no focus at all, under the mouse) move the level one
// step; a click on the bar sets the level under the mouse instead of the row's step.
void levelRowInput(const ListItem& item, int right, int y, int height, bool hovered, bool focused) {
    if (focused || (hovered && ui.focus < 0)) {
        if (Action step = levelInput(item, ui.input.left, ui.input.right)) ui.pendingAction = std::move(step);
    }
    if (hovered && ui.clicked && onLevelBar(right, y, height) && item.setLevel) {
        const int picked = levelAtPoint(ui.mouseX, levelBarX(right), kLevelBarWidth);
        ui.pendingAction = [set = item.setLevel, picked] { set(picked); };
    }
}

}  // namespace

void forgetToolkitPictures() {
    platform.dashPattern = Texture2D{};
    platform.shownCursor = MOUSE_CURSOR_DEFAULT;
}

void unloadToolkitPictures() {
    if (platform.dashPattern.id != 0) UnloadTexture(platform.dashPattern);
    platform.dashPattern = Texture2D{};
}

// A statement's dashed separator at `y` + 58 (under a row of 57 px at `y`): five pixels on, five off, from
// `from` while a dash starts before `until`. Each dash is the quad a one-pixel line from (dx, y + 58) to (dx + 5, y + 58) would
// be, corner for corner, so it covers the same pixels at every scale; as a rectangle it skips the line's
// arithmetic. Straight into the window at its own size such a quad covers exactly the pixels dx .. dx + 4
// of the pixel row y + 58 (whose centres lie on the quad's lower edge), so the whole separator is then one
// picture of the pattern along the row, in the dash's colour: eight quads a page instead of six hundred.
static void drawDashes(int from, int until, int y, Color color) {
    constexpr int kDash = 5, kPeriod = 10;
    constexpr int kPatternLength = 1024;  // longer than any row; a power of two for every GL there is
    int count = 0;
    for (int dx = from; dx < until; dx += kPeriod) ++count;
    if (count == 0) return;
    const int length = kPeriod * (count - 1) + kDash;
    if (!picturesOfThePixelsAllowed() || length > kPatternLength) {
        for (int k = 0; k < count; ++k)
            DrawRectangleRec(Rectangle{float(from + kPeriod * k), float(y) + 57.5f, kDash, 1}, color);
        return;
    }
    if (platform.dashPattern.id == 0) {
        Image image = GenImageColor(kPatternLength, 1, BLANK);
        for (int x = 0; x < kPatternLength; ++x)
            if (x % kPeriod < kDash) ImageDrawPixel(&image, x, 0, WHITE);
        platform.dashPattern = LoadTextureFromImage(image);
        UnloadImage(image);
        SetTextureFilter(platform.dashPattern, TEXTURE_FILTER_POINT);
    }
    DrawTexturePro(platform.dashPattern, Rectangle{0, 0, float(length), 1},
                   Rectangle{float(from), float(y + 58), float(length), 1}, Vector2{0, 0}, 0, color);
}

namespace {

// Where a row's subtitle stands in its style: x, the offset below the row's top (at 100 %), its size, the
// width it may take and its face.
struct RowSubtitle {
    int x, dy, size, maxWidth;
    UiFont font;
};

RowSubtitle rowSubtitle(const ListItem& item, const RowLook& look, int left, int right) {
    const bool active = static_cast<bool>(item.action);
    const int W = right - left - 60;
    switch (look.style) {
        case RowStyle::Toggle:
            return {left + 48, 30, 17, !active ? W - 36 : item.level ? levelValueX(right) - (left + 48) - 12 : W - 106,
                    Regular};
        case RowStyle::Code: {
            const int text = left + 35 + textPx(71);
            return {text, 31, 18, right - 48 - text, Regular};
        }
        case RowStyle::Card: {
            const int arrow = active ? right - 30 - textPx(26) : right;
            return {left + 83, 30, 18, std::min(W - 82, arrow - left - 86), Regular};
        }
        case RowStyle::Sheet:
        default:
            return look.notebook ? RowSubtitle{left + 82, 29, 18, W - 77, Regular}
                                 : RowSubtitle{left + 40, 29, 18, W - 35, Regular};
    }
}

constexpr int kSubtitleLines = 3;  // at most; a longer subtitle's last line ends with "…"

// The subtitle's lines: at 100 % the one line drawText fits; at a larger text size it wraps, so that it
// keeps its size.
std::vector<Text> subtitleLines(const ListItem& item, const RowSubtitle& sub) {
    if (settings.textSize == 100 || item.subtitle.empty()) return {item.subtitle};
    std::vector<std::string> lines = wrapText(item.subtitle.shown(), sub.size, sub.maxWidth, sub.font);
    while (lines.size() > size_t(kSubtitleLines)) {
        lines[size_t(kSubtitleLines) - 1] += ' ' + lines.back();
        lines.pop_back();
    }
    // Each line already in the language shown.
    return std::vector<Text>(lines.begin(), lines.end());
}

int subtitleLineHeight(const RowSubtitle& sub) { return textPx(sub.size + 5); }

}  // namespace

int listRowHeight(const ListItem& item, const RowLook& look, int left, int right) {
    if (settings.textSize == 100) return 57;
    const RowSubtitle sub = rowSubtitle(item, look, left, right);
    return textPx(57) + (int(subtitleLines(item, sub).size()) - 1) * subtitleLineHeight(sub);
}

int listRowSpan(const ListItem& item, const RowLook& look, int left, int right) {
    return settings.textSize == 100 ? 62 : listRowHeight(item, look, left, right) + listRowGap();
}

void drawRow(const ListItem& item, const RowLook& look, int left, int right, int index) {
    // The rows grow with the text size: taller, further apart, and fewer of them in view; a long subtitle
    // takes more lines, and its row more height.
    const RowSubtitle sub = rowSubtitle(item, look, left, right);
    const std::vector<Text> subtitle = subtitleLines(item, sub);
    const int H = settings.textSize == 100 ? 57
                                           : textPx(57) + (int(subtitle.size()) - 1) * subtitleLineHeight(sub);
    const int y = ui.rowY;
    ui.rowY += settings.textSize == 100 ? 62 : H + listRowGap();
    if (settings.textSize == 100 ? (y < 122 || y > 600) : (y < 122 || y + H > 122 + 8 * 62)) return;
    const int x0 = left + 30;
    const int W = right - left - 60;
    const int middle = y + H / 2;
    if (index < 0) index = (y - 122) / listRowPitch() + ui.scroll;
    const auto drawSubtitle = [&](Rgba color) {
        for (size_t k = 0; k < subtitle.size(); ++k)
            drawText(subtitle[k], sub.x, y + textPx(sub.dy) + subtitleLineHeight(sub) * int(k), sub.size, color,
                     sub.maxWidth, sub.font);
    };
    const bool active = static_cast<bool>(item.action);

    bool hot = false;
    bool focused = false;
    if (active) {
        const int widget = takeWidget(item.label, float(x0), float(y), float(W), float(H - 1), item.id);
        ListWidgets& list = ui.listWidgets;
        if (list.count == 0) list.first = widget;
        if (list.count < static_cast<int>(list.row.size())) list.row[static_cast<size_t>(list.count++)] = index;
        // The row the focus follows into view (a scroll, or Tab and the D-pad going on past the edge).
        if (ui.focusRow == index) {
            ui.focus = widget;
            ui.focusRow = -1;
        }
        // A row that the list's change moved under a still pointer waits for the pointer to move.
        const bool hovered = inRect(x0, y, W, H - 1) && rowTakesPointer(item.label);
        focused = widget == ui.focus;
        hot = hovered || focused;
        if (ui.confirmMessage.empty()) {
            if (hovered) {
                ui.hoverAny = true;
                if (ui.clicked) ui.pendingAction = item.action;
            }
            if (widget == ui.focus && ui.enterPressed) ui.pendingAction = item.action;
            if (item.level) levelRowInput(item, right, y, H, hovered, focused);
            if (item.level && focused) ui.levelFocused = true;
        }
        if (focused || (hovered && ui.focus < 0 && ui.confirmMessage.empty())) noteFocusedRow(item);
    }

    switch (look.style) {
        case RowStyle::Toggle: {
            // High contrast: darker rows, and a hovered one 3:1 from them (so on the cards too).
            const bool strong = settings.highContrast;
            panel(x0, y, W, H, hot ? (strong ? Rgba{146, 92, 69, 255} : Rgba{113, 71, 56, 255})
                                   : (strong ? Rgba{36, 20, 22, 255} : Rgba{63, 36, 39, 255}), 6);
            // A level row's texts leave room for the value and the bar.
            const int textWidth = !active ? W - 36 : item.level ? levelValueX(right) - (left + 48) - 12 : W - 106;
            drawText(rowLabel(item), left + 48, y + textPx(3), 22, kPaper, textWidth, Bold);
            // On high contrast's lighter hovered row orange stood 2.6:1; cream stands 5:1.
            drawSubtitle(hot && strong ? kCream : kOrange);
            if (active && item.level) {
                drawLevelBar(*item.level, right, y, H);
            } else if (active && item.switchOn) {
                const bool on = *item.switchOn;
                const Color knob{63, 36, 39, 255};
                panel(right - 114, middle - 15, 68, 31, on ? kTeal : Rgba{151, 121, 112, 255}, 16);
                DrawCircle(on ? right - 62 : right - 98, middle, 12, knob);
                // The state in a shape too, on the free side of the track: a bar for on, a ring for off.
                if (on)
                    DrawRectangle(right - 95, middle - 7, 3, 15, knob);
                else
                    DrawRing(Vector2{float(right - 62), float(middle)}, 4.5f, 7.0f, 0, 360, 24, knob);
            }
            break;
        }
        case RowStyle::Code: {
            if (hot) roundedBox(float(x0), float(y), float(W), float(H), 3, Rgba{44, 61, 71, 255});
            // The line number's and the marker's columns widen with the text; the texts keep their right edge.
            const int marker = left + 35 + textPx(41), text = left + 35 + textPx(71);
            drawText(std::to_string(index + 1), left + 35, y + textPx(11), 19, kMist, textPx(42), Mono);
            drawText(active ? ">" : "#", marker, y + textPx(6), 21, active ? kTeal : kMist, textPx(25), Mono);
            drawText(rowLabel(item), text, y + textPx(4), 22, active ? kTeal : item.color, right - 53 - text, Mono);
            drawSubtitle(hot ? kCream : kMist);
            if (item.warning) warningSign(right - 44, middle - 20, 17, kCoral, Rgba{26, 36, 44, 255});
            break;
        }
        case RowStyle::Card: {
            // The moon's cut and the warning sign's inside take the row's colour as it is drawn, hovered too.
            const Rgba plum = hot ? (settings.highContrast ? Rgba{130, 97, 164, 255} : Rgba{101, 73, 125, 255})
                                  : (settings.highContrast ? Rgba{34, 25, 50, 255} : Rgba{61, 46, 87, 255});
            panel(x0, y, W, H, plum, 17);
            const Vector2 dot{float(left + 57), float(middle)};
            if (item.warning) {  // a warning's sign in place of the dot
                warningSign(left + 45, middle - 11, 21, item.color, plum);
            } else if (look.moon) {
                DrawCircle(left + 57, middle, 11, toColor(kLavender));
                DrawCircle(left + 62, middle - 4, 9, toColor(plum));
            } else if (item.earned == false) {
                DrawRing(dot, 8.5f, 11, 0, 360, 36, toColor(kMist));  // not yet earned: an empty ring
            } else {
                DrawCircle(left + 57, middle, 11, toColor(kAmber));
                if (item.earned == true) {  // earned: a check in the dot
                    DrawLineEx({dot.x - 5.5f, dot.y + 0.5f}, {dot.x - 1.5f, dot.y + 4.5f}, 2.6f, toColor(plum));
                    DrawLineEx({dot.x - 2.5f, dot.y + 4.5f}, {dot.x + 5.5f, dot.y - 4.5f}, 2.6f, toColor(plum));
                }
            }
            // The label and subtitle stop short of the "›" (it grows with the text).
            const int arrow = active ? right - 30 - textPx(26) : right;
            drawText(rowLabel(item), left + 83, y + textPx(3), 22, item.color, std::min(W - 82, arrow - left - 86), Bold);
            drawSubtitle(kCream);
            if (active) drawText("›", arrow, y + textPx(7), 27, kAmber, textPx(40), Regular);
            break;
        }
        case RowStyle::Sheet: {
            if (hot) panel(x0, y, W, H, Rgba{255, 224, 153, 255}, 4);
            int sx = x0, sw = W;
            if (look.notebook) {
                DrawCircle(left + 36, middle, 7, Color{63, 36, 39, 255});
                line(float(left + 60), float(y - 3), float(left + 60), float(y + H + 2), Rgba{223, 144, 129, 255});
                sx = left + 72;
                sw = W - 42;
            }
            const Rgba labelInk = item.warning ? Rgba{165, 57, 48, 255} : look.ink;
            // A warning's label follows its sign, in the same red.
            const int sign = item.warning ? textPx(25) : 0;
            if (item.warning) warningSign(sx + 10, y + textPx(6), textPx(18), labelInk, kPaper);
            drawText(rowLabel(item), sx + 10 + sign, y + textPx(3), 22, labelInk, sw - 10 - textPx(40) - sign,
                     look.monoLabel ? Mono : Bold);
            drawSubtitle(kInk);
            // The separator lies just under the row, however tall the text made it.
            if (look.dashed) {
                drawDashes(sx, sx + sw - 5, y + H - 57, toColor(withAlpha(look.ink, 0.45f)));
            } else {
                line(float(sx), float(y + H + 1), float(sx + sw), float(y + H + 1), withAlpha(look.ink, 0.27f));
            }
            if (active) drawText("›", sx + sw - textPx(29), y + textPx(7), 31, look.ink, textPx(40), Regular);
            break;
        }
    }
    // Over the row's own marks, so the ring is never hidden; the focus ring says more than the hover band.
    const float radius = look.style == RowStyle::Card ? 17.0f : look.style == RowStyle::Toggle ? 6.0f : 4.0f;
    if (focused)
        focusRing(float(x0), float(y), float(W), float(H), radius);
    else if (hot)
        hoverBand(float(x0), float(y), float(W), float(H), radius, look.style == RowStyle::Sheet ? kInk : kAmber);
}

UiInput readFrameInput() {
    UiInput input;
    WindowPresses& presses = windowPresses;
    // The key queue is read by nothing else here; it tells whether any key went down.
    std::vector<int> queued;
    for (int key = GetKeyPressed(); key != 0; key = GetKeyPressed()) queued.push_back(key);
    input.anyKey = !queued.empty();
    if (presses.active) {
        // Counted from the window's events: a press released again before this frame still counts.
        input.leftClick = takePress(presses.leftButton);
        input.rightClick = takePress(presses.rightButton);
    } else {
        // raylib's own queue of this frame's keys, each to the control it is on (pages/keys.h).
        const bool shift = IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT);
        for (const int key : queued) noteKey(presses, KeyChord{key, shift});
        input.leftClick = IsMouseButtonPressed(MOUSE_BUTTON_LEFT);
        input.rightClick = IsMouseButtonPressed(MOUSE_BUTTON_RIGHT);
    }
    takeKeyPresses(presses, input);
    // Full screen and the narration were taken as the frame began (controlPressed); what is left of them
    // now, or anything while the keys page waits for a new key, is not kept for a later frame.
    if (!presses.active || ui.keys.waiting >= 0) presses.controls = {};
    input.wheel = GetMouseWheelMove();
    const Vector2 moved = GetMouseDelta();
    input.mouseDX = moved.x;
    input.mouseDY = moved.y;
    input.padHeld = readGamepad();
    input.pad = latchPad(input.padHeld, ui.padMemory, GetTime());
    return input;
}

bool controlPressed(Control control) {
    if (ui.keys.waiting >= 0) return false;  // the keys page takes the next key
    if (windowPresses.active) return takePress(windowPresses.controls[static_cast<size_t>(control)]);
    const KeyChord key = boundKey(settings, control);
    const bool shift = IsKeyDown(KEY_LEFT_SHIFT) || IsKeyDown(KEY_RIGHT_SHIFT);
    return IsKeyPressed(key.key) && controlOfKey(KeyChord{key.key, shift}) == control;
}

PadState readGamepad() {
    PadState pad;
    // The first gamepad the window knows; another one plugged in beside it waits its turn.
    int id = 0;
    while (id < 4 && !IsGamepadAvailable(id)) ++id;
    if (id == 4) return pad;
    pad.connected = true;
    const auto held = [id](int button) { return IsGamepadButtonDown(id, button); };
    pad.up = held(GAMEPAD_BUTTON_LEFT_FACE_UP);
    pad.down = held(GAMEPAD_BUTTON_LEFT_FACE_DOWN);
    pad.left = held(GAMEPAD_BUTTON_LEFT_FACE_LEFT);
    pad.right = held(GAMEPAD_BUTTON_LEFT_FACE_RIGHT);
    pad.a = held(GAMEPAD_BUTTON_RIGHT_FACE_DOWN);
    pad.b = held(GAMEPAD_BUTTON_RIGHT_FACE_RIGHT);
    pad.x = held(GAMEPAD_BUTTON_RIGHT_FACE_LEFT);
    pad.y = held(GAMEPAD_BUTTON_RIGHT_FACE_UP);
    pad.start = held(GAMEPAD_BUTTON_MIDDLE_RIGHT);
    pad.back = held(GAMEPAD_BUTTON_MIDDLE_LEFT);
    pad.lb = held(GAMEPAD_BUTTON_LEFT_TRIGGER_1);
    pad.rb = held(GAMEPAD_BUTTON_RIGHT_TRIGGER_1);
    pad.leftX = GetGamepadAxisMovement(id, GAMEPAD_AXIS_LEFT_X);
    pad.leftY = GetGamepadAxisMovement(id, GAMEPAD_AXIS_LEFT_Y);
    pad.rightY = GetGamepadAxisMovement(id, GAMEPAD_AXIS_RIGHT_Y);
    // The trigger axes rest at -1 and pull to 1. The browser's standard layout has no trigger axes, only
    // the triggers as buttons: there (and on any gamepad with fewer axes) a pressed button is pulled.
    const int axes = GetGamepadAxisCount(id);
    const auto trigger = [&](int axis, int button) {
        const float pulled = axes > axis ? (GetGamepadAxisMovement(id, axis) + 1) / 2 : 0.0f;
        return held(button) ? 1.0f : pulled;
    };
    pad.leftTrigger = trigger(GAMEPAD_AXIS_LEFT_TRIGGER, GAMEPAD_BUTTON_LEFT_TRIGGER_2);
    pad.rightTrigger = trigger(GAMEPAD_AXIS_RIGHT_TRIGGER, GAMEPAD_BUTTON_RIGHT_TRIGGER_2);
    return pad;
}

void beginUiFrame(float fingerReach) {
    UiInput input = readFrameInput();
    input.fingerReach = fingerReach;
    beginWidgetFrame(input);
}

void endUiFrame() {
    endWidgetFrame();
    // NOTE: raylib makes a new system cursor at every SetMouseCursor and never frees the last one, so the
    // cursor is set only when its shape changes.
    const int wanted = ui.hoverAny ? MOUSE_CURSOR_POINTING_HAND : MOUSE_CURSOR_DEFAULT;
    if (wanted == platform.shownCursor) return;
    SetMouseCursor(wanted);
    platform.shownCursor = wanted;
}

void drawToast(bool inRoom) {
    const Text& shown = toastShown();
    if (shown.empty() || ui.pages.page == Page::Menu || ui.pages.page == Page::Chat) return;
    // Elsewhere the toast sits at the foot of the canvas, its whole height (46 px at 100 %) inside the 720;
    // at a larger text size a long one takes more lines, the panel growing upward.
    const int lines = settings.textSize == 100 ? 1 : int(wrapText(shown.shown(), 21, 866, Bold).size());
    const int height = textPx(28) * lines + 18;
    const int y = inRoom ? roomToastY() : 720 - height;
    panel(305, y, 905, height, kNavy, 9);
    drawWrappedText(shown, 325, y + 9, 21, 28, kAmber, 866, Bold);
}

void drawDialogLayer() {
    if (ui.confirmMessage.empty()) return;
    // The overlay covers the letterbox margins too, so nothing of the page stays bright around it.
    // The first hint only shades the room lightly: it talks about the markers, which stay visible.
    shadeWholeWindow(ui.app.hintShown && !ui.app.letterShown ? withAlpha(kPlum, 0.45f) : withAlpha(kInk, 0.77f));
    ui.inModal = true;
    ui.modalBegin = ui.widgetCounter;
    if (ui.app.letterShown) {
        drawDismissal();
    } else if (ui.app.hintShown) {
        drawFirstHint();
    } else {
        // A larger text wraps the question and makes the panel and its buttons taller, around the same middle.
        const int lines = std::max<int>(1, int(wrapText(ui.confirmMessage.shown(), 25, 666, Bold).size()));
        const int message = settings.textSize == 100 ? 32 : textPx(32) * lines;
        const int buttonHeight = textPx(55);
        const int height = 39 + message + 48 + buttonHeight + 41;
        const int top = 245 - (height - 215) / 2;
        panel(275, top, 730, height, kNavy, 9);
        drawWrappedText(ui.confirmMessage, 310, top + 39, 25, 32, kCream, 666, Bold);
        const int buttons = top + 39 + message + 48;
        button(N_("Подтвердить"), 310, buttons, 300, buttonHeight, confirmAccept, kAmber, 22);
        button(N_("Отмена"), 632, buttons, 329, buttonHeight, confirmCancel, kInk, 22);
    }
    ui.modalEnd = ui.widgetCounter;
    ui.inModal = false;
}

}  // namespace korvalis
