// Korvalis: the save file.
//
// After every action of a real playthrough the whole GameState goes to "session.bin" in the data folder:
// a 65408-byte little-endian image with a format tag, an FNV-1a checksum over everything after the
// checksum, the state field by field at fixed offsets, and the two values that outlive a playthrough
// (everBadges, bestDepth). It is written to "new.tmp", flushed to disk and renamed into place, and the save
// before it is kept as "previous.bin", so a torn or damaged file falls back to the one before. A
// "session.bin" that was read and would not restore is never made "previous.bin": it is kept aside as
// "session.bad".
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvalis {

struct GameState;

constexpr size_t kSaveSize = 65408;
constexpr uint32_t kSaveTag = 0x515A0005;  // low 16 bits the format version 5, high 16 bits the mark 0x515A

constexpr const char* kSessionFile = "session.bin";
constexpr const char* kPreviousFile = "previous.bin";
constexpr const char* kNewFile = "new.tmp";
constexpr const char* kDamagedFile = "session.bad";

// 32-bit FNV-1a: offset basis 2166136261, prime 16777619, xor then multiply for each byte.
uint32_t fnv1a(const uint8_t* data, size_t size);

// The image of the current game, everBadges and bestDepth (kSaveSize bytes, checksum filled in).
std::vector<uint8_t> buildSaveImage();

// Writes the current state into `folder`; true when "session.bin" now holds it. A demo is never written
// (true without writing). everBadges and bestDepth take this game's badges and depth even if writing fails.
bool save(const std::filesystem::path& folder);
// What one save() found on its way, beside its answer.
struct SaveNotes {
    // After a save that failed: the name of the save file whose place is taken by something that could
    // not be moved out of the way (a folder full of files where "session.bin" goes), or "" when the
    // failure was the disk's. The same failure comes back at every save until the player clears the way.
    std::string obstacle;
    // The save file that could not be read to check it (an I/O error) and so went on through the rotation
    // unjudged, or "" when every file read.
    std::string unreadFile;
};
bool save(const std::filesystem::path& folder, SaveNotes& notes);
// Validates one file and, if it is sound, replaces the state with it; a refused file changes nothing.
bool loadSave(const std::filesystem::path& file);
// The same for an image already in memory (the first kSaveSize bytes count; fewer are refused).
bool loadSaveImage(const uint8_t* data, size_t size);
// Reads and checks one save file into `into` without touching the running game (the slots page shows
// what a slot holds this way); false when the file would not restore.
bool peekSave(const std::filesystem::path& file, GameState& into);
bool peekSaveImage(const uint8_t* data, size_t size, GameState& into);
// loadSave of "session.bin" in `folder`, else of "previous.bin", else of a whole "new.tmp" that an
// interrupted save left (which then becomes "previous.bin"). First, a save stopped between its two
// renames is finished: with no "session.bin", a sound "new.tmp" not older than "previous.bin" becomes
// "session.bin".
bool restore(const std::filesystem::path& folder);
// That first step alone: a save of `folder` stopped between its two renames is finished.
void finishInterruptedSave(const std::filesystem::path& folder);

}  // namespace korvalis
