// Korvalis: the one record of what lives as long as the window, beside `ui` and `game`.
//
// Everything here is made on the graphics device, or belongs to what is (the fonts' sources, the glyph
// tables of the loaded fonts), so it lives as long as the window and not as long as an interface: the
// self-check's `ui = InterfaceState{}` leaves the window and all of this alone. Each picture is loaded or
// made after the window opens and given back before it closes (app/assets.h, unloadChatWallpaper); a new
// window forgets the copies made from an old one's pixels (forgetWindowPictures).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/palette.h"
#include "raylib.h"

namespace korvalis {

enum UiFont : int;  // ui/toolkit.h

// The pictures, loaded by the application after the window exists; an optional one that is missing stays
// an empty texture (id 0).
struct Pictures {
    Texture2D room{};
    Texture2D endingSanitary{};
    Texture2D endingAmbulance{};
    Texture2D endingComplete{};
    Texture2D endingFailed{};
    Texture2D endingRecursion{};
    Texture2D dismissalLetter{};
    // The parts of the room and the letter that carry words, with the words in English, drawn over the
    // Russian pictures; loaded the first time the English game shows them.
    Texture2D roomWordsEnglish{};
    Texture2D letterWordsEnglish{};
    bool englishTried = false;
};

// Where each of the three fonts came from: the chosen face, the faces that lent glyphs it lacks, and for
// every codepoint of the font list (app/assets.h) the face that drew it (index into `files`, -1 = no face
// had it).
struct FontSource {
    std::vector<std::string> files;  // [0] the chosen face, then the fallbacks actually opened
    std::vector<int> sourceOf;       // parallel to fontCodepoints()
};

// A font's table from codepoint to glyph, built the first time the toolkit measures or draws with it
// (raylib would walk the font's whole glyph list for every letter).
struct GlyphTable {
    // The font the table was made for; a font loaded anew (or the tests' fonts) makes a new table.
    const GlyphInfo* glyphs = nullptr;
    const Rectangle* recs = nullptr;
    int glyphCount = 0;
    unsigned textureId = 0;
    std::vector<int> indexOf;  // glyph index by codepoint, up to the largest codepoint the font has
    int fallback = 0;          // raylib's choice for any other codepoint: the '?' glyph, else glyph 0
    std::vector<float> width;  // by glyph index: what MeasureTextEx adds for the glyph

    int index(int codepoint) const {
        return codepoint >= 0 && size_t(codepoint) < indexOf.size() ? indexOf[size_t(codepoint)] : fallback;
    }
};

// The chat's wallpaper as read back from the window's pixels, for the chat drawn at `left` on `body`.
struct WallpaperCopy {
    Texture2D picture{};
    int left = -1;
    Rgba body{};
};

// The bank's receipt edge as one picture, for the statement between `left` and `right`.
struct ReceiptEdge {
    Texture2D picture{};
    int left = -1, right = -1;
};

// Sees every text drawText draws: the game's own text, the text shown (the same when it has no
// translation, and always in Russian), and the size, width and face it is drawn with (the test that every
// translation fits where its Russian text does).
using ShownTextWatcher = void (*)(std::string_view russian, std::string_view shown, int size, int maxWidth,
                                  UiFont font);

struct PlatformState {
    Pictures pictures;
    // The three fonts (regular, bold, mono), loaded at start-up (size 88, bilinear), and where each came
    // from. An empty Font (texture id 0) means raylib's built-in font is drawn instead.
    Font fonts[3]{};
    FontSource fontSources[3];
    GlyphTable glyphTables[4];  // the three fonts' and raylib's built-in one's
    Font builtInFont{};         // raylib hands its built-in font out by value: the copy the toolkit draws with

    // Pictures made from what the window once showed, standing in for shapes that would cost a frame
    // thousands of vertices (ui/screen.cpp, the statement's dashes in ui/toolkit.cpp); allowed by default.
    WallpaperCopy wallpaper;
    ReceiptEdge receiptEdge;
    Texture2D dashPattern{};
    bool picturesOfThePixelsAllowed = true;
    // The cursor the window shows now; a new window starts with the default one.
    int shownCursor = MOUSE_CURSOR_DEFAULT;

    ShownTextWatcher shownTextWatcher = nullptr;  // none but in the tests
};
extern PlatformState platform;

}  // namespace korvalis
