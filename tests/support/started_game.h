// Korvalis tests: a game started the way the main menu starts one.
#pragma once

#include <cstdint>

#include "pages/navigation.h"
#include "sim/state.h"

namespace korvalis {

// The interface's hooks installed, the record back as the program holds it before any game (no switch an
// earlier test changed is carried over), then startNewGame: the room is open, the game marked as started
// and the playthrough in progress, as after the menu's "Новая игра". The rest of `ui` is the caller's.
inline void startTestGame(uint32_t calendarSeed, bool demo = false) {
    installUiHooks();
    resetGame();
    startNewGame(calendarSeed, demo);
}

}  // namespace korvalis
