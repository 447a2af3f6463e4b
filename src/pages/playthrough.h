// Korvalis: the ways into a playthrough the main menu offers besides a new game: continuing the one in
// memory and loading the main one back from the save after a demo. A new game itself is startNewGame
// (sim/state.h), with the calendar seed as its parameter, for the menu, the self-check and the tests alike.
#pragma once

#include <cstdint>

namespace korvalis {

// A finished exam or an early ending leaves nothing to play, only the results to look at.
bool playthroughOver();
// The calendar seed of a new game from the menu: the run's fixed one (the play-through's), else the clock's.
uint32_t newGameSeed();
// "Продолжить" / "Итоги партии": the playthrough in memory, in the room or on its results.
void openPlaythrough();
// "Загрузить основную партию": the saved game replaces the demo; nothing happens when it cannot be read.
void loadMainPlaythrough();

}  // namespace korvalis
