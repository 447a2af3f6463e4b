// Korvalis: the full-screen pages and layers that the frame loop draws each frame.
#pragma once

#include "raylib.h"
#include "sim/page.h"

namespace korvalis {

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
extern Pictures pictures;

// In the English game, the words of the room's poster and calendar over the room drawn covering the window,
// and the university's name over the letter drawn at `letter`.
void drawRoomWords();
void drawLetterWords(Rectangle letter);
void drawBackdrop();   // the room (or ending) picture, night shade, snow and cups, under every page
void home();           // the main menu
void roomScreen();     // the room with its objects
void screen();         // the computer screen: every page but the menu and the room
void endingScreen();   // results after a hunger or sanity ending
void drawMeterStrip(); // the four meters above the computer window
// Whether the chat may copy its wallpaper from the window's pixels of an earlier frame (the default)
// instead of drawing it every frame; both give the same pixels.
void useChatWallpaperPicture(bool allowed);
// Gives the chat wallpaper's copy back to the graphics card; the next chat frame draws it anew.
void unloadChatWallpaper();
void drawDismissal();  // the university's letter, in the dialog layer

}  // namespace korvalis
