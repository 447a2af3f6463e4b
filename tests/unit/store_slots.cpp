// The three saved games: an earlier version's save moves into the first slot whatever stops the move,
// three games played in turn each go on where they stood, deleting one leaves the others as they were,
// and a save file from elsewhere goes into a free slot only when it is sound.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/saves.h"
#include "sim/state.h"
#include "started_game.h"
#include "store/file_system.h"
#include "store/save.h"
#include "store/slots.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// The real calls until the `allowed`-th; after it the program is dead and nothing reaches the disk.
class StoppingFiles final : public SaveFileSystem {
public:
    int allowed = 0, count = 0;
    FileResult writeFile(const fs::path& f, const uint8_t* d, size_t n) override {
        return alive() ? platformFileSystem().writeFile(f, d, n) : FileResult::Failed;
    }
    FileResult rename(const fs::path& a, const fs::path& b) override {
        return alive() ? platformFileSystem().rename(a, b) : FileResult::Failed;
    }
    FileResult remove(const fs::path& f) override { return alive() ? platformFileSystem().remove(f) : FileResult::Failed; }
    FileResult flushFolder(const fs::path& f) override {
        return alive() ? platformFileSystem().flushFolder(f) : FileResult::Failed;
    }

private:
    bool alive() { return ++count <= allowed; }
};

class Slots : public ::testing::Test {
protected:
    fs::path folder;
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvalis-slots-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        ui = InterfaceState{};
        ui.app.saveDir = folder;
        ui.app.playersGame = true;
    }
    void TearDown() override {
        useSaveFileSystem(nullptr);
        fs::remove_all(folder);
    }
    // A game at `minute`, its image as the save writes it.
    static Bytes imageAt(int minute) {
        startTestGame(7);
        game.minute = minute;
        return buildSaveImage();
    }
    // One action of the game being played that takes `minutes`, with all its bookkeeping (the save too).
    static void act(int minutes) {
        runAction([minutes] { game.minute += minutes; });
    }
};

TEST_F(Slots, AnEarlierSaveMovesIntoTheFirstSlotWhereverTheMoveStops) {
    const Bytes current = imageAt(50000), before = imageAt(49000);
    for (int allowed = 0; allowed <= 8; ++allowed) {
        SCOPED_TRACE("calls before the stop: " + std::to_string(allowed));
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeBytes(folder / kSessionFile, current);
        writeBytes(folder / kPreviousFile, before);

        StoppingFiles dying;
        dying.allowed = allowed;
        useSaveFileSystem(&dying);
        moveOldSaveIntoSlot(folder);
        useSaveFileSystem(nullptr);
        // Stopped there, the current game is in one place or the other.
        const fs::path slot = slotFolder(folder, 1);
        EXPECT_TRUE(readBytes(folder / kSessionFile) == current || readBytes(slot / kSessionFile) == current);

        // The next start finishes the move: both copies in the slot, byte for byte, nothing left on top.
        EXPECT_TRUE(moveOldSaveIntoSlot(folder));
        EXPECT_EQ(readBytes(slot / kSessionFile), current);
        EXPECT_EQ(readBytes(slot / kPreviousFile), before);
        EXPECT_FALSE(fs::exists(folder / kSessionFile));
        EXPECT_FALSE(fs::exists(folder / kPreviousFile));
        EXPECT_EQ(lastPlayedSlot(folder), 1);
        ASSERT_TRUE(restore(slot));
        EXPECT_EQ(game.minute, 50000);
    }
}

TEST_F(Slots, ASlotThatHasAGameKeepsItAndTheOldFileStaysOnTop) {
    const Bytes slotGame = imageAt(60000), old = imageAt(45000);
    fs::create_directories(slotFolder(folder, 1));
    writeBytes(slotFolder(folder, 1) / kSessionFile, slotGame);
    writeBytes(folder / kSessionFile, old);
    moveOldSaveIntoSlot(folder);
    EXPECT_EQ(readBytes(slotFolder(folder, 1) / kSessionFile), slotGame);
    EXPECT_EQ(readBytes(folder / kSessionFile), old);
}

TEST_F(Slots, ThreeGamesPlayedInTurnEachGoOnWhereTheyStood) {
    installUiHooks();
    resetGame();
    useSlot(1);
    int stood[kSlotCount + 1] = {};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        startGameInSlot(slot);
        act(60 * slot);
        stood[slot] = game.minute;
    }
    for (int round = 0; round < 2; ++round)
        for (const int slot : {2, 1, 3}) {
            continueSlot(slot);
            EXPECT_EQ(ui.app.slot, slot);
            EXPECT_EQ(game.minute, stood[slot]) << "slot " << slot;
            act(30);
            stood[slot] = game.minute;
        }
    refreshSlots();
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_TRUE(ui.slots.summaries[slot - 1].filled);
        EXPECT_EQ(ui.slots.summaries[slot - 1].minute, stood[slot]);
    }
}

TEST_F(Slots, TheSlotPlayedLastIsTheOneWhoseSaveIsNewest) {
    EXPECT_EQ(lastPlayedSlot(folder), 1) << "no game anywhere: the first slot";
    const Bytes image = imageAt(50000);
    const auto now = fs::file_time_type::clock::now();
    const int order[kSlotCount] = {2, 0, 1};  // hours ago for slots 1, 2, 3
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        fs::create_directories(slotFolder(folder, slot));
        writeBytes(slotFolder(folder, slot) / kSessionFile, image);
        fs::last_write_time(slotFolder(folder, slot) / kSessionFile, now - std::chrono::hours(order[slot - 1]));
    }
    EXPECT_EQ(lastPlayedSlot(folder), 2);
    fs::last_write_time(slotFolder(folder, 3) / kSessionFile, now + std::chrono::minutes(1));
    EXPECT_EQ(lastPlayedSlot(folder), 3);

    // The game of slot 1 was saved last, but the save stopped between its two renames: no session.bin,
    // the state before in previous.bin, the newest one in new.tmp. Finished at start, it is the one.
    const fs::path first = slotFolder(folder, 1);
    fs::rename(first / kSessionFile, first / kPreviousFile);
    writeBytes(first / kNewFile, imageAt(50005));
    fs::last_write_time(first / kNewFile, now + std::chrono::minutes(2));
    EXPECT_EQ(lastPlayedSlot(folder), 3) << "before the save is finished";
    finishInterruptedSaves(folder);
    EXPECT_EQ(lastPlayedSlot(folder), 1);
    ASSERT_TRUE(restore(first));
    EXPECT_EQ(game.minute, 50005);
}

TEST_F(Slots, DeletingOneLeavesTheOthersByteForByte) {
    installUiHooks();
    resetGame();
    useSlot(1);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        startGameInSlot(slot);
        act(60);
        act(1440);  // a second day: two saves and a history of two records
    }
    std::vector<Bytes> kept;
    for (const int slot : {1, 3})
        for (const char* name : {kSessionFile, kPreviousFile, kHistoryFile})
            kept.push_back(readBytes(slotFolder(folder, slot) / name));
    ASSERT_TRUE(deleteSlot(folder, 2));
    EXPECT_FALSE(summarizeSlot(folder, 2).filled);
    EXPECT_TRUE(fs::is_empty(slotFolder(folder, 2)));
    size_t k = 0;
    for (const int slot : {1, 3})
        for (const char* name : {kSessionFile, kPreviousFile, kHistoryFile})
            EXPECT_EQ(readBytes(slotFolder(folder, slot) / name), kept[k++]) << slot << " " << name;
}

// A slot whose two copies are both damaged reads as empty, and a new game started there keeps them aside
// for the player instead of removing them.
TEST_F(Slots, ANewGameInASlotOfDamagedSavesKeepsThemAside) {
    installUiHooks();
    resetGame();
    useSlot(1);
    const fs::path second = slotFolder(folder, 2);
    fs::create_directories(second);
    Bytes cut = imageAt(50000);
    cut.resize(1000);
    const Bytes noise(kSaveSize, 0x5a);
    writeBytes(second / kSessionFile, cut);
    writeBytes(second / kPreviousFile, noise);
    writeBytes(second / kHistoryFile, Bytes{'x'});
    ASSERT_FALSE(summarizeSlot(folder, 2).filled);

    startGameInSlot(2);
    EXPECT_EQ(ui.app.slot, 2);
    EXPECT_EQ(readBytes(second / "session.bad"), cut);
    EXPECT_EQ(readBytes(second / "previous.bad"), noise);
    act(60);
    EXPECT_TRUE(summarizeSlot(folder, 2).filled) << "the new game's first save";
    EXPECT_EQ(readBytes(second / "session.bad"), cut) << "the new game's saves leave it alone";
    EXPECT_NE(readBytes(second / kHistoryFile), Bytes{'x'}) << "the damaged game's history is not the new one's";
}

TEST_F(Slots, ASaveFileGoesIntoAFreeSlotOnlyWhenItIsSound) {
    const Bytes sound = imageAt(55000);
    Bytes flipped = sound;
    flipped[20000] ^= 1;
    Bytes longer = sound;
    longer.resize(sound.size() + 100, 7);
    struct Case {
        const char* name;
        Bytes bytes;
        bool taken;
    } cases[] = {
        {"a sound save", sound, true},
        {"a longer file, its save first", longer, true},
        {"a flipped byte", flipped, false},
        {"a short file", Bytes(sound.begin(), sound.begin() + 1000), false},
        {"an empty file", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deleteSlot(folder, 2);
        const fs::path file = folder / "download.bin";
        writeBytes(file, c.bytes);
        EXPECT_EQ(importSave(file, folder, 2), c.taken);
        if (c.taken) EXPECT_EQ(readBytes(slotFolder(folder, 2) / kSessionFile), sound);
        else EXPECT_FALSE(fs::exists(slotFolder(folder, 2) / kSessionFile));
    }
    // A slot that holds a game is never written over.
    const fs::path file = folder / "download.bin";
    writeBytes(file, sound);
    ASSERT_TRUE(importSave(file, folder, 2));
    writeBytes(file, imageAt(60000));
    EXPECT_FALSE(importSave(file, folder, 2));
    EXPECT_EQ(readBytes(slotFolder(folder, 2) / kSessionFile), sound);
}

}  // namespace
