// Korvalis: the pictures and fonts, loaded once after the window exists.
#pragma once

#include <string>
#include <vector>

namespace korvalis {

constexpr const char* kRoomPicture = "assets/room.png";
// The same room at 1280 x 720, half the size each way: for an output that shows no more pixels than that,
// where the large picture would only be scaled down, it is a quarter of the pixels to decode and upload.
// Optional: without it the large picture is shown everywhere.
constexpr const char* kSmallRoomPicture = "assets/room_720.png";
constexpr int kFontSize = 88;

// The seven pictures into platform.pictures (ui/platform_state.h); only the room is required, an optional one that is
// missing or is not a picture stays an empty texture. False when the room did not load.
bool loadPictures();
// The same in steps: the room alone (false when it did not load), then each call of loadNextPicture loads
// one optional picture more, until it returns false because none is left. A player's game shows its first
// frame before the optional pictures are decoded (see stepFrame).
bool loadRoomPicture();
bool loadNextPicture();
void unloadPictures();  // every loaded picture back to the graphics card, each one empty again

// Start-up in two halves. prepareMedia starts what needs no window on a thread of its own: decoding the
// room picture (the small one when `smallRoom` and it is there, else the large one) and rendering the
// three fonts' glyphs into their atlases. The window and its GL context are made meanwhile; then
// loadRoomPicture and loadFonts take what was prepared, waiting for it if it is not ready yet, and only
// upload it. Where no thread can be started (a browser page without threads) the work is done in place
// when they ask for it. Without prepareMedia both do all their work themselves.
void prepareMedia(bool smallRoom);
// Waits for whatever prepareMedia or keepRoomSharp still has under way and drops it: before the program
// ends, no thread may still be working on what the program's end takes apart. unloadPictures does it too.
void dropPreparedMedia();
// Which room picture is shown: the small one only while the output has no more than 1280 x 720 pixels.
// Called before every frame of a player's game with the output's size in pixels: once it is larger
// (a larger window, full screen, a HiDPI screen), the large picture is decoded beside the frames (on a
// thread where there is one) and replaces the small one when it is ready.
void keepRoomSharp(int outputWidth, int outputHeight);
bool smallRoomShown();

// The codepoints every font carries, in this order (370): printable ASCII, the Cyrillic block, then the
// 19 signs the texts use (no-break space, middle dot, ×, dashes, bullet, ellipsis, angle quotes, ₽,
// arrows, minus, check mark, guillemets, curly quotes). The tests' pseudo-language (`Language::Pseudo`,
// chosen before the fonts load) loads the second list: the same, then the Latin-1 letters its texts are
// written in.
const std::vector<int>& fontCodepoints();
const std::vector<int>& pseudoFontCodepoints();

// The three fonts into platform.fonts (ui/platform_state.h) at size 88, bilinear, and where each came
// from into platform.fontSources. A font whose face cannot be found or read stays empty, and raylib's
// built-in font is drawn instead.
void loadFonts();
void unloadFonts();

// loadFonts in its two halves (prepareFonts and the upload): app/prepared_fonts.h.
// True on a thread while it renders the fonts: raylib's warnings then (a face without a sign of the list,
// a glyph taller than the size) are expected, since that is what the fallback faces are for.
bool fontWarningsExpected();

}  // namespace korvalis
