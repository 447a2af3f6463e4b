// Korvalis: the three saved games as the player sees them: the slots page («Сохранения»), the choice of a
// slot for a new game, continuing a slot, deleting one, a save file loaded into a free slot, and the month's
// history of the game being played.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/history.h"
#include "store/slots.h"

namespace korvalis {

// What the slots page shows, read from the disk when it opens and after every change, and the history of
// the game being played as its slot holds it.
struct SlotsView {
    bool choosingForNewGame = false;  // «Новая игра» asked which slot the new game goes into
    std::array<SlotSummary, kSlotCount> summaries{};
    std::vector<DayRecord> history;
    // The browser's ways of moving a save out and in, set by its platform layer (empty on the desktop,
    // where a save file is dropped on the window instead): a file offered as a download under a name, and
    // the player's choice of a file, whose bytes then go through importSaveFile.
    std::function<void(const std::filesystem::path&, const std::string&)> offerDownload;
    std::function<void()> chooseFile;
};

// The folder the game being played is saved in: its slot in a player's game, else the run's save folder
// (the self-check's own), or none.
std::filesystem::path gameFolder();
// Takes `slot` as the game being played: its folder is made, its history read.
void useSlot(int slot);
// Reads the three slots again (the page shows what is on the disk).
void refreshSlots();
bool anySlotFilled();

// «Новая игра»: straight into the game's slot while no slot holds a game, else the slots page asks.
void chooseNewGameSlot();
// «Сохранения» from the main menu.
void openSavesPage();
// A new game in `slot`, whose game (if any) is deleted first.
void startGameInSlot(int slot);
// The game of `slot` restored and opened, as «Продолжить» opens the one played last.
void continueSlot(int slot);
// A save file from elsewhere goes into the first free slot; the toast says where, or why not.
void importSaveFile(const std::filesystem::path& file);
// After a save of the game being played: its day in the slot's history.
void noteGameHistory();

void buildSavesRows();
std::string savesTitle();

}  // namespace korvalis
