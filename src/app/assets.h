// Korvalis: the pictures and fonts, loaded once after the window exists.
#pragma once

#include <string>
#include <vector>

namespace korvalis {

constexpr const char* kRoomPicture = "assets/room.png";
constexpr int kFontSize = 88;

// The seven pictures into `pictures` (ui/screens.h); only the room is required, an optional one that is
// missing or is not a picture stays an empty texture. False when the room did not load.
bool loadPictures();
// The same in steps: the room alone (false when it did not load), then each call of loadNextPicture loads
// one optional picture more, until it returns false because none is left. A player's game shows its first
// frame before the optional pictures are decoded (see stepFrame).
bool loadRoomPicture();
bool loadNextPicture();
void unloadPictures();  // every loaded picture back to the graphics card, each one empty again

// The codepoints every font carries, in this order (370): printable ASCII, the Cyrillic block, then the
// 19 signs the texts use (no-break space, middle dot, ×, dashes, bullet, ellipsis, angle quotes, ₽,
// arrows, minus, check mark, guillemets, curly quotes). The tests' pseudo-language (`Language::Pseudo`,
// chosen before the fonts load) loads the second list: the same, then the Latin-1 letters its texts are
// written in.
const std::vector<int>& fontCodepoints();
const std::vector<int>& pseudoFontCodepoints();

// Where each of the three fonts came from: the chosen face, the faces that lent glyphs it lacks, and for
// every codepoint of the list the face that drew it (index into `files`, -1 = no face had it).
struct FontSource {
    std::vector<std::string> files;  // [0] the chosen face, then the fallbacks actually opened
    std::vector<int> sourceOf;       // parallel to fontCodepoints()
};
extern FontSource fontSources[3];

// The three fonts into uiFonts (ui/toolkit.h) at size 88, bilinear. A font whose face cannot be found or
// read stays empty, and raylib's built-in font is drawn instead.
void loadFonts();
void unloadFonts();

}  // namespace korvalis
