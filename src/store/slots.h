// Korvalis: the three saved games of a data folder.
//
// Each game lives in a folder of its own inside the data folder, "slot1", "slot2" and "slot3", and holds
// exactly what the data folder held for the one game of earlier versions: "session.bin", "previous.bin",
// what the rotation leaves ("new.tmp", "session.bad") and the month's history ("history.txt"), each in its
// own format. What belongs to the player rather than to a game stays at the top: "settings.txt",
// "prefs.txt", the first hint's mark and the one lock that guards every slot.
//
// The game played last is the slot whose "session.bin" was written last. A data folder of an earlier
// version, with its save at the top, moves into "slot1" at the first start: file by file, each by a
// rename, so a start stopped at any point finds the game either at the top or in the slot and finishes
// the move the next time.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace korvalis {

constexpr int kSlotCount = 3;
constexpr const char* kHistoryFile = "history.txt";

// "slot1" .. "slot3" inside `dataFolder`; `slot` counts from 1.
std::filesystem::path slotFolder(const std::filesystem::path& dataFolder, int slot);

// What the slots page and the new-game question show of one saved game, read without touching the game
// in memory.
struct SlotSummary {
    bool filled = false;   // a save that restores: session.bin, else previous.bin
    int32_t minute = 0;    // the game's clock
    int32_t cash = 0;
    int score = 0;         // course points 0..100 so far
    bool over = false;     // the exam is behind it or it ended early
    bool demo = false;
    int64_t playedAt = 0;  // when its session.bin was last written, seconds since 1970 (0: unknown)
};
SlotSummary summarizeSlot(const std::filesystem::path& dataFolder, int slot);
std::array<SlotSummary, kSlotCount> summarizeSlots(const std::filesystem::path& dataFolder);

// The slot played last (its session.bin the newest), or 1 when no slot holds a game.
int lastPlayedSlot(const std::filesystem::path& dataFolder);
// Finishes in every slot a save that was stopped between its two renames (finishInterruptedSave), so the
// game played last has its session.bin again before lastPlayedSlot looks for it.
void finishInterruptedSaves(const std::filesystem::path& dataFolder);

// Moves a save of an earlier version from the top of `dataFolder` into slot 1; a file the slot already has
// is left where it is (and said once on stderr). Returns false when a move failed; what was not moved is
// moved at the next start.
bool moveOldSaveIntoSlot(const std::filesystem::path& dataFolder);

// Forgets the game of one slot: its save, the copy before it, what the rotation left and its history.
// The slot's folder and the other slots stay as they are. False when a file could not be removed.
bool deleteSlot(const std::filesystem::path& dataFolder, int slot);

// Makes room in one slot for a new game: a game that restores is forgotten as by deleteSlot (the player has
// been asked); files that are there but do not restore are damaged saves, kept aside as "session.bad" and
// "previous.bad" rather than lost. False when a file could not be moved or removed.
bool clearSlotForNewGame(const std::filesystem::path& dataFolder, int slot);

// Copies a save file from anywhere (a download from the browser, another computer) into the empty `slot`
// as its session.bin, after checking it as any save is checked; false, with nothing written, when the
// file is refused or the slot holds a game.
bool importSave(const std::filesystem::path& file, const std::filesystem::path& dataFolder, int slot);

}  // namespace korvalis
