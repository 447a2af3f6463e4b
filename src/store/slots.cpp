// Korvalis: the three saved games of a data folder.
#include "store/slots.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include "sim/endings.h"
#include "sim/state.h"
#include "store/file_system.h"
#include "store/read_file.h"
#include "store/save.h"

namespace korvalis {

namespace fs = std::filesystem;

namespace {

// What a game leaves in its folder, in the order an old save is moved into a slot: the copy before the
// current one first, so that a start stopped in between still has the current one at the top.
constexpr const char* kGameFiles[] = {kPreviousFile, kSessionFile, kNewFile, kDamagedFile, kHistoryFile};

bool validSlot(int slot) { return slot >= 1 && slot <= kSlotCount; }

std::optional<fs::file_time_type> writtenAt(const fs::path& file) {
    if (entryKind(file) != EntryKind::File) return std::nullopt;
    std::error_code ec;
    const fs::file_time_type at = fs::last_write_time(file, ec);
    if (ec) return std::nullopt;
    return at;
}

int64_t secondsSince1970(fs::file_time_type at) {
    using namespace std::chrono;
    const auto now = system_clock::now() + duration_cast<system_clock::duration>(at - fs::file_time_type::clock::now());
    return duration_cast<seconds>(now.time_since_epoch()).count();
}

}  // namespace

fs::path slotFolder(const fs::path& dataFolder, int slot) { return dataFolder / ("slot" + std::to_string(slot)); }

SlotSummary summarizeSlot(const fs::path& dataFolder, int slot) {
    SlotSummary summary;
    if (!validSlot(slot)) return summary;
    const fs::path folder = slotFolder(dataFolder, slot);
    // Whole records, kept off the stack: the one read, and the game in memory while the score is taken.
    static GameState read, held;
    if (!peekSave(folder / kSessionFile, read) && !peekSave(folder / kPreviousFile, read)) return summary;
    summary.filled = true;
    summary.minute = read.minute;
    summary.cash = read.cash;
    summary.over = read.examStep == kExamOver || read.ending == kHungerEnding || read.ending == kSanityEnding;
    summary.demo = read.demo;
    // The grade is a rule of the game in memory: the read record stands in for it for one call.
    held = game;
    game = read;
    summary.score = score();
    game = held;
    if (const auto at = writtenAt(folder / kSessionFile)) summary.playedAt = secondsSince1970(*at);
    return summary;
}

std::array<SlotSummary, kSlotCount> summarizeSlots(const fs::path& dataFolder) {
    std::array<SlotSummary, kSlotCount> all;
    for (int slot = 1; slot <= kSlotCount; ++slot) all[slot - 1] = summarizeSlot(dataFolder, slot);
    return all;
}

int lastPlayedSlot(const fs::path& dataFolder) {
    int best = 1;
    std::optional<fs::file_time_type> newest;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        const auto at = writtenAt(slotFolder(dataFolder, slot) / kSessionFile);
        if (at && (!newest || *at > *newest)) {
            newest = at;
            best = slot;
        }
    }
    return best;
}

void finishInterruptedSaves(const fs::path& dataFolder) {
    for (int slot = 1; slot <= kSlotCount; ++slot) finishInterruptedSave(slotFolder(dataFolder, slot));
}

bool moveOldSaveIntoSlot(const fs::path& dataFolder) {
    bool any = false;
    for (const char* name : kGameFiles) any = any || entryKind(dataFolder / name) == EntryKind::File;
    if (!any) return true;
    const fs::path slot = slotFolder(dataFolder, 1);
    std::error_code ec;
    fs::create_directories(slot, ec);
    if (entryKind(slot) != EntryKind::Folder) {
        std::fprintf(stderr, "korvalis: cannot make the folder %s for the saved game\n", slot.string().c_str());
        return false;
    }
    SaveFileSystem& files = saveFileSystem();
    bool movedAll = true;
    for (const char* name : kGameFiles) {
        const fs::path from = dataFolder / name;
        if (entryKind(from) != EntryKind::File) continue;
        if (entryKind(slot / name) != EntryKind::None) {
            // Both places hold one: the slot's is the newer game's, and the old one is left for the player.
            std::fprintf(stderr, "korvalis: %s stays where it is: slot 1 already has one\n", from.string().c_str());
            continue;
        }
        if (files.rename(from, slot / name) != FileResult::Done) {
            movedAll = false;
            continue;
        }
        // The rename reaches the disk in both folders before the next file moves.
        files.flushFolder(slot);
        files.flushFolder(dataFolder);
    }
    return movedAll;
}

bool deleteSlot(const fs::path& dataFolder, int slot) {
    if (!validSlot(slot)) return false;
    const fs::path folder = slotFolder(dataFolder, slot);
    SaveFileSystem& files = saveFileSystem();
    bool removed = true;
    // The current save goes first: once it is gone, the slot reads as empty even if a later removal fails.
    for (const char* name : {kSessionFile, kPreviousFile, kNewFile, kDamagedFile, kHistoryFile}) {
        const fs::path file = folder / name;
        if (entryKind(file) != EntryKind::File) continue;
        if (files.remove(file) == FileResult::Failed) removed = false;
    }
    files.flushFolder(folder);
    return removed;
}

bool clearSlotForNewGame(const fs::path& dataFolder, int slot) {
    if (!validSlot(slot)) return false;
    if (summarizeSlot(dataFolder, slot).filled) return deleteSlot(dataFolder, slot);
    // Nothing there restores, but what is there may be a damaged save the player wants back: the two
    // copies are kept aside as "session.bad" and "previous.bad", and only what goes with them is removed.
    const fs::path folder = slotFolder(dataFolder, slot);
    SaveFileSystem& files = saveFileSystem();
    bool cleared = true;
    for (const char* name : {kSessionFile, kPreviousFile}) {
        const fs::path file = folder / name;
        if (entryKind(file) != EntryKind::None && !moveAside(files, file, asideName(file))) cleared = false;
    }
    for (const char* name : {kNewFile, kHistoryFile}) {
        const fs::path file = folder / name;
        if (entryKind(file) == EntryKind::File && files.remove(file) == FileResult::Failed) cleared = false;
    }
    if (entryKind(folder) == EntryKind::Folder) files.flushFolder(folder);
    return cleared;
}

bool importSave(const fs::path& file, const fs::path& dataFolder, int slot) {
    if (!validSlot(slot) || summarizeSlot(dataFolder, slot).filled) return false;
    static GameState read;  // a whole record: kept off the stack
    std::string bytes;
    bool whole = false;
    if (!readFileStart(file, kSaveSize, bytes, whole) ||
        !peekSaveImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), read))
        return false;
    const fs::path folder = slotFolder(dataFolder, slot);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An empty slot may still hold the history of a game deleted before: it is not this game's.
    if (entryKind(folder / kHistoryFile) == EntryKind::File) saveFileSystem().remove(folder / kHistoryFile);
    // Only the checked image is written, not whatever followed it in the file.
    bytes.resize(kSaveSize);
    return replaceFile(folder / kSessionFile, bytes);
}

}  // namespace korvalis
