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

// The volumes the audio layer asks raylib for, each 0..1: the settings' per cent on a square curve (so
// that each step sounds like an equal step), and the fade while the window is in the background. Kept
// whether or not there is a device, so what the game asked for can be read back.
struct AudioLevels {
    float master = 1;  // the background fade, raylib's master volume
    float music = 1;   // every music track
    float sound = 1;   // the click
};

// The audio as the frames see it (app/audio.cpp). The music stream is not here: the audio thread's
// callback computes it and reaches it without any argument of ours.
struct AudioPlayback {
    Sound click{};
    bool deviceOpened = false;
    AudioLevels levels;
    AudioLevels applied{-1, -1, -1};  // what raylib was last told; -1: nothing yet
    double fadeClock = -1;            // `now` of the last update; -1: none yet
};

// What a scripted run does at its fixed places of a frame. The entry installs one before the first frame;
// a normal game installs none, and every empty place is skipped.
struct FrameScript {
    // Before input: this frame's scripted change. True on a frame whose script switches the window mode
    // itself, when F11 is not read.
    bool (*beforeInput)(int frame) = nullptr;
    // Input read, before drawing: the scripted player's move.
    void (*beforeDrawing)() = nullptr;
    // The frame is shown: true when the run ends after this frame; `exitCode` is the program's result.
    bool (*frameShown)(int frame, int& exitCode) = nullptr;
    // False when the script only looks: the action a widget recorded is then never run.
    bool runsActions = true;
    // Input read and the player's move made, before drawing: whether anything will look at this frame's
    // picture. A frame nobody looks at lays out, draws and records every widget as always, but fills no
    // pixel of the hidden target. Unset: every frame is filled.
    bool (*pictureKept)(int frame) = nullptr;
};

// The frame loop's run (app/frame.cpp): the installed script, the frame number and the exit code.
struct FrameRun {
    FrameScript script;
    int frame = 0;
    int exitCode = 0;
};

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

    AudioPlayback audio;
    FrameRun frame;
};
extern PlatformState platform;

}  // namespace korvalis
