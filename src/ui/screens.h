// Korvalis: the full-screen pages and layers that the frame loop draws each frame.
#pragma once

#include <vector>

#include "pages/month_chart.h"
#include "raylib.h"
#include "sim/page.h"
#include "ui/platform_state.h"

namespace korvalis {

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
// The month's charts of the game being played, in place of a page's list (the «График месяца» page).
void drawMonthCharts(int left, int right);
// Where drawMonthCharts puts the plots of `charts` charts between those edges.
std::vector<PlotArea> monthChartAreas(int left, int right, size_t charts);
// Whether the chat may copy its wallpaper, and the bank its receipt edge, from the window's pixels of an
// earlier frame, and the bank's statement draw its dashes as one picture a row (the default), instead of
// drawing them shape by shape every frame; both give the same pixels.
void useChatWallpaperPicture(bool allowed);
// True while such pictures may stand in for shapes now: they are allowed, and the frame goes straight into
// the window at its own size, pixel for canvas unit, so a picture's texels land exactly on pixels.
bool picturesOfThePixelsAllowed();
// A new window has none of the textures such pictures were kept in: they are made again when needed.
void forgetWindowPictures();
// Gives those pictures (the chat wallpaper's copy, the bank's edge and dashes) back to the graphics card;
// the next frame that needs one makes it anew.
void unloadChatWallpaper();
void drawDismissal();  // the university's letter, in the dialog layer

}  // namespace korvalis
