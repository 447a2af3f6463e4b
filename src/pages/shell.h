// Korvalis: the application flags shared by the frame loop and the pages (not saved).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "store/settings.h"
#include "store/text.h"

namespace korvalis {

struct AppFlags {
    bool playthroughActive = false;  // a playthrough is in progress
    bool saveExists = false;         // a save was restored or written in this run
    bool newGameStarted = false;     // set while an action starts or loads a game
    bool backPressed = false;        // Esc, or the right button above the room, this frame
    bool letterShown = false;        // the dialog layer shows the dismissal notice
    bool hintShown = false;          // the dialog layer shows the first hint (over the room, or asked again)
    bool fullScreenAsked = false;    // the settings switch asks for what F11 does, at the next frame
    // A player's own game, not a diagnostic mode: settings.txt was read and is written back, the window's
    // size and place are the player's, and a new game shows the first hint until it has been seen.
    bool playersGame = false;
    // The diagnostic mode of the run, for the entry and the diagnostic modes themselves (src/diag) only.
    bool playtest = false, playtestRecursion = false, preview = false, displayTest = false;
    std::optional<uint32_t> calendarSeed;  // the calendar of every new game in a repeatable run (the play-through)
    std::filesystem::path saveDir;  // kept as a path: on Windows its letters need not fit a code page
    // The saved game being played, 1..3, in a player's game: its files are in the slot's folder of
    // saveDir (pages/saves.h); 0 in the runs that have no slots, which keep their saves in saveDir itself.
    int slot = 0;
    // The obstacle in a save file's place whose reason the player was told; later failures of the same
    // obstacle only say that the save failed.
    std::string saveObstacleTold;
    // The player was told that a save file could not be read to be checked (told once a run: the disk is
    // what needs looking at, and the saves go on).
    bool saveUnreadTold = false;
    // settings.txt as this run last read or wrote it (store/settings.h): a player's game writes the file
    // only when the settings differ from it.
    SettingsOnDisk settingsOnDisk;
};

// Everything derived from one output size (pixels) and one mouse position (pixels): the canvas is scaled
// uniformly to fit the output and centred, and the layers that draw beyond it fill the letterbox.
struct View {
    float scale = 1;                  // pixels per canvas unit
    float marginX = 0, marginY = 0;   // letterbox in pixels
    float offsetX = 0, offsetY = 0;   // letterbox in canvas units
    float coverScale = 1;             // enlargement of a picture around (640, 360) to cover the output
    float mouseX = 0, mouseY = 0;     // mouse in canvas units
};

// Ends the process at once with exit code 0 (the main menu's "Точно-точно?"), the settings file written
// first.
[[noreturn]] void quitNow();

// The first-run card, the title of the dialog layer while it is shown (ui/first_hint.cpp draws it).
constexpr const char* kFirstHintTitle = N_("Как тут всё устроено");
// Opens the card over whatever is shown; closing it works as after the first run.
void showFirstHint();
// A new main game of the player's own shows the card once: until the data folder holds its mark.
void openFirstHintIfNew();

}  // namespace korvalis
