// The save under every stop and every failing call: a file system between the save and the disk stops
// the program after each of the save's calls, or fails one call once (as an I/O error or a full disk).
// After a stop the next start must find the new state or the one before it, never an empty or torn file;
// after a failure the old session.bin stays byte for byte, the player is told, and the next action saves.
// Each case prints one row of the table: call, fault, what save() said, the files, what a restart finds.
// Every row starts once from two good saves and once from a damaged session.bin over a good previous.bin
// (what a torn copy or a bad sector leaves): the damaged file must never become previous.bin, and every
// outcome keeps two whole copies of the game (new.tmp counts: restore() reads it last).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/state.h"
#include "store/file_system.h"
#include "store/save.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Fault { None, StopAfter, StopInsideWrite, Eio, NoSpace, EioReadingCheck };

// Passes the save's calls to the real file system, numbered from 1, until its fault strikes.
class FaultyFiles final : public SaveFileSystem {
public:
    Fault fault = Fault::None;
    int at = 0;            // the call the fault concerns (StopAfter: the last call that still happens)
    bool stopped = false;  // the program is "dead": nothing reaches the disk any more
    int count = 0;
    std::vector<std::string> calls;
    Bytes written;         // the image the save handed to writeFile

    FileResult writeFile(const fs::path& file, const uint8_t* data, size_t size) override {
        written.assign(data, data + size);
        if (!begin("write " + file.filename().string())) return FileResult::Failed;
        if (count == at && (fault == Fault::StopInsideWrite || fault == Fault::NoSpace)) {
            // Half of the image reaches the file: the program dies in the middle, or the disk is full.
            real().writeFile(file, data, size / 2);
            if (fault == Fault::StopInsideWrite) stopped = true;
            return FileResult::Failed;
        }
        if (count == at && fault == Fault::Eio) {
            real().writeFile(file, data, size);  // all written, but the disk does not confirm it
            return FileResult::Failed;
        }
        return end(real().writeFile(file, data, size));
    }
    FileResult rename(const fs::path& from, const fs::path& to) override {
        if (!begin("rename " + from.filename().string() + " -> " + to.filename().string())) return FileResult::Failed;
        if (count == at && (fault == Fault::Eio || fault == Fault::NoSpace)) return FileResult::Failed;
        return end(real().rename(from, to));
    }
    FileResult remove(const fs::path& file) override {
        if (!begin("remove " + file.filename().string())) return FileResult::Failed;
        if (count == at && (fault == Fault::Eio || fault == Fault::NoSpace)) return FileResult::Failed;
        return end(real().remove(file));
    }
    FileResult flushFolder(const fs::path& folder) override {
        if (!begin("flush folder")) return FileResult::Failed;
        if (count == at && (fault == Fault::Eio || fault == Fault::NoSpace)) return FileResult::Failed;
        return end(real().flushFolder(folder));
    }
    // Reads are not numbered calls: a read changes nothing on the disk. EioReadingCheck fails every read
    // of session.bin, as a bad sector or a flaky cable would.
    bool readFile(const fs::path& file, size_t limit, std::string& out, bool& whole) override {
        if (fault == Fault::EioReadingCheck && file.filename() == kSessionFile) return false;
        return real().readFile(file, limit, out, whole);
    }

private:
    static SaveFileSystem& real() { return platformFileSystem(); }
    bool begin(const std::string& name) {
        if (stopped) return false;
        ++count;
        calls.push_back(name);
        return true;
    }
    FileResult end(FileResult result) {
        if (fault == Fault::StopAfter && count == at) stopped = true;
        return result;
    }
};

const char* faultName(Fault f) {
    switch (f) {
        case Fault::StopAfter: return "stop after";
        case Fault::StopInsideWrite: return "stop inside";
        case Fault::Eio: return "EIO";
        case Fault::NoSpace: return "ENOSPC";
        case Fault::EioReadingCheck: return "EIO reading session.bin";
        default: return "none";
    }
}

// What stands in the folder before the save under test.
enum class Behind { TwoSaves, DamagedSession };
const char* behindName(Behind b) { return b == Behind::TwoSaves ? "two saves" : "damaged session"; }

class SaveFaults : public ::testing::Test {
protected:
    fs::path folder;
    FaultyFiles files;
    Bytes older, old;  // previous.bin and session.bin before the save under test
    Bytes damaged;     // session.bin when it is the damaged one

    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvalis-faults-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        installUiHooks();
    }
    void TearDown() override {
        useSaveFileSystem(nullptr);
        fs::remove_all(folder);
    }

    // A playthrough with two saves behind it: previous.bin holds hobby minutes 10, session.bin 20.
    void twoSavesBehind() {
        fs::remove_all(folder);
        fs::create_directories(folder);
        ui = InterfaceState{};
        ui.now = 100;
        ui.app.saveDir = folder.string();
        startNewGame(7, false);
        game.randomEvents = false;
        useSaveFileSystem(nullptr);
        runAction([] { game.hobbyMinutes = 10, game.minute += 5; });
        runAction([] { game.hobbyMinutes = 20, game.minute += 5; });
        older = readFile(folder / kPreviousFile);
        old = readFile(folder / kSessionFile);
        ASSERT_EQ(older.size(), kSaveSize);
        ASSERT_EQ(old.size(), kSaveSize);
        damaged.clear();
        files = FaultyFiles{};
        useSaveFileSystem(&files);
    }

    // The same game, but session.bin was damaged after it restored (one flipped byte): previous.bin holds
    // hobby minutes 20, the running game too, and session.bin is no save at all.
    void damagedSessionBehind() {
        twoSavesBehind();
        fs::rename(folder / kSessionFile, folder / kPreviousFile);
        older = old;
        damaged = old;
        damaged[5000] ^= 0x10;
        std::ofstream(folder / kSessionFile, std::ios::binary).write(reinterpret_cast<const char*>(damaged.data()),
                                                                     std::streamsize(damaged.size()));
        old.clear();
    }

    void behind(Behind b) {
        if (b == Behind::TwoSaves) twoSavesBehind();
        else damagedSessionBehind();
    }

    // The whole copies of the game in the folder: save files, or new.tmp, holding the new state or a state
    // before it.
    int wholeCopies() const {
        int copies = 0;
        for (const char* name : {kSessionFile, kPreviousFile, kNewFile}) {
            const std::string held = holds(folder / name);
            copies += held == "new" || held == "old session" || held == "old previous";
        }
        return copies;
    }

    // What a file now holds: one of the three whole images, nothing, or something else.
    std::string holds(const fs::path& file) const {
        if (!fs::exists(file)) return "missing";
        const Bytes b = readFile(file);
        if (b == files.written) return "new";
        if (!old.empty() && b == old) return "old session";
        if (b == older) return "old previous";
        if (!damaged.empty() && b == damaged) return "damaged";
        return "TORN (" + std::to_string(b.size()) + " bytes)";
    }

    // A restart: the hobby minutes of what restore() brings back (-1 nothing).
    int restart() {
        useSaveFileSystem(nullptr);
        GameState running = game;
        game.hobbyMinutes = -1;
        int found = restore(folder) ? game.hobbyMinutes : -1;
        game = running;
        return found;
    }
};

// A stop between the two renames (after call 2) leaves no session.bin, the state before in previous.bin
// and the new one, whole, in new.tmp: the next start finishes the rotation, so the player keeps the new
// state and the folder two whole copies. A read error on session.bin's check is no stop and no damage:
// session.bin goes on through the rotation, into previous.bin.
TEST_F(SaveFaults, EveryStopLeavesTheNewOrThePreviousState) {
    std::printf("| before | stop | calls made | session.bin | previous.bin | new.tmp | next start restores | "
                "after it session.bin / previous.bin |\n");
    struct Case {
        Behind before;
        Fault fault;
        int at;
        int restores;  // hobby minutes: 20 the state before, 30 the new one
    } cases[] = {
        {Behind::TwoSaves, Fault::StopInsideWrite, 1, 20},       {Behind::TwoSaves, Fault::StopAfter, 1, 20},
        {Behind::TwoSaves, Fault::StopAfter, 2, 30},             {Behind::TwoSaves, Fault::StopAfter, 3, 30},
        {Behind::TwoSaves, Fault::StopAfter, 4, 30},             {Behind::TwoSaves, Fault::EioReadingCheck, 0, 30},
        // The damaged session.bin goes aside (call 2) instead of over the good previous.bin.
        {Behind::DamagedSession, Fault::StopInsideWrite, 1, 20}, {Behind::DamagedSession, Fault::StopAfter, 1, 20},
        {Behind::DamagedSession, Fault::StopAfter, 2, 30},       {Behind::DamagedSession, Fault::StopAfter, 3, 30},
        {Behind::DamagedSession, Fault::StopAfter, 4, 30},
    };
    for (const Case& c : cases) {
        behind(c.before);
        files.fault = c.fault;
        files.at = c.at;
        runAction([] { game.hobbyMinutes = 30, game.minute += 5; });
        const std::string session = holds(folder / kSessionFile), previous = holds(folder / kPreviousFile),
                          fresh = holds(folder / kNewFile);
        const int copies = wholeCopies();
        const int found = restart();
        const std::string sessionAfter = holds(folder / kSessionFile), previousAfter = holds(folder / kPreviousFile);
        std::string made;
        for (const std::string& call : files.calls) made += (made.empty() ? "" : ", ") + call;
        std::printf("| %s | %s call %d | %s | %s | %s | %s | %s | %s / %s |\n", behindName(c.before), faultName(c.fault),
                    c.at, made.c_str(), session.c_str(), previous.c_str(), fresh.c_str(),
                    found == 30 ? "new state" : found == 20 ? "previous state" : "NOTHING", sessionAfter.c_str(),
                    previousAfter.c_str());
        const std::string where =
            std::string(behindName(c.before)) + ", " + faultName(c.fault) + " call " + std::to_string(c.at);
        EXPECT_EQ(found, c.restores) << where;
        EXPECT_EQ(session.find("TORN"), std::string::npos) << where;
        EXPECT_EQ(previous.find("TORN"), std::string::npos) << where;
        EXPECT_NE(previous, "damaged") << where << ": the damaged file replaced the good previous.bin";
        // Two whole copies stay where two were; a damaged session.bin leaves one (previous.bin) to start with.
        EXPECT_GE(copies, c.before == Behind::TwoSaves ? 2 : 1) << where;
        if (c.before == Behind::DamagedSession && c.at >= 2) {
            EXPECT_EQ(readFile(folder / kDamagedFile), damaged) << where << ": kept aside for the player";
        }
        // Whatever the next start restored, two whole copies stand after it: the new state with the one
        // before it, or the state before with the one before that.
        EXPECT_GE(wholeCopies(), c.before == Behind::TwoSaves || c.restores == 30 ? 2 : 1) << where << ": after the next start";
        if (c.restores == 30) {
            EXPECT_EQ(sessionAfter, "new") << where;
            EXPECT_EQ(previousAfter, c.before == Behind::TwoSaves ? "old session" : "old previous") << where;
        }
        if (c.fault == Fault::EioReadingCheck) {
            EXPECT_FALSE(fs::exists(folder / kDamagedFile)) << where << ": a file that could not be read is no damaged one";
        }
    }
}

// The read error is told once a run, after the save that met it; the saves go on as usual.
TEST_F(SaveFaults, AReadErrorOnTheCheckIsToldOnceAndTheSavesGoOn) {
    const std::string note = "Не удалось прочитать session.bin (ошибка диска); игра сохранена.";
    twoSavesBehind();
    files.fault = Fault::EioReadingCheck;
    std::vector<std::string> told;
    for (int action = 0; action < 2; ++action) {
        ui.toastMessage.clear();
        ui.toastNext.clear();
        runAction([] { game.hobbyMinutes += 10, game.minute += 5; });
        told.push_back(ui.toastMessage == note || ui.toastNext == note ? "note" : "");
    }
    EXPECT_EQ(told, (std::vector<std::string>{"note", ""}));
    EXPECT_EQ(restart(), 40);
    EXPECT_FALSE(fs::exists(folder / kDamagedFile));
    // session.bin of each save went on to previous.bin: there now is the first action's save.
    const GameState running = game;
    EXPECT_TRUE(loadSave(folder / kPreviousFile));
    EXPECT_EQ(game.hobbyMinutes, 30);
    game = running;
}

TEST_F(SaveFaults, EveryFailingCallIsReportedAndTheNextActionSaves) {
    std::printf("| before | failing call | fault | save() | toast | session.bin | previous.bin | new.tmp | next start | "
                "next action |\n");
    for (Behind before : {Behind::TwoSaves, Behind::DamagedSession}) {
        for (Fault fault : {Fault::Eio, Fault::NoSpace}) {
            for (int at = 1; at <= 4; ++at) {
                behind(before);
                files.fault = fault;
                files.at = at;
                ui.toastMessage.clear();
                runAction([] { game.hobbyMinutes = 30, game.minute += 5; });
                const std::string call = at <= int(files.calls.size()) ? files.calls[at - 1] : "?";
                const std::string toast = toastVisible() ? ui.toastMessage.russian() : "";
                const std::string session = holds(folder / kSessionFile), previous = holds(folder / kPreviousFile),
                                  fresh = holds(folder / kNewFile);
                const int copies = wholeCopies();
                const int found = restart();
                const std::string where = std::string(behindName(before)) + ", " + call + " " + faultName(fault);

                // Play goes on: the next action saves as if nothing had happened.
                files.fault = Fault::None;
                useSaveFileSystem(&files);
                ui.toastMessage.clear();
                runAction([] { game.hobbyMinutes = 40, game.minute += 5; });
                const bool nextSaved = !toastVisible() || ui.toastMessage != "Ошибка записи сохранения.";
                const int afterNext = restart();

                std::printf("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", behindName(before), call.c_str(),
                            faultName(fault), toast == "Ошибка записи сохранения." ? "false" : "true", toast.c_str(), session.c_str(),
                            previous.c_str(), fresh.c_str(),
                            found == 30 ? "new state" : found == 20 ? "previous state" : "NOTHING",
                            nextSaved && afterNext == 40 ? "saved" : "NOT SAVED");
                EXPECT_GE(copies, before == Behind::TwoSaves ? 2 : 1) << where << ": two whole copies where two were";
                EXPECT_NE(previous, "damaged") << where;
                EXPECT_TRUE(found == 20 || found == 30) << where;
                EXPECT_TRUE(nextSaved && afterNext == 40) << where;
                if (before == Behind::DamagedSession) {
                    // A damaged session.bin that cannot be moved aside is removed instead (call 3 then
                    // removes it), and the save goes on: only a failure of the other calls is reported.
                    if (at != 2) {
                        EXPECT_EQ(toast, "Ошибка записи сохранения.") << where;
                    }
                    if (at == 1) {
                        EXPECT_EQ(session, "damaged") << where << ": nothing moved yet";
                    }
                    // From call 2 on, the new state is in session.bin or (when its rename failed) whole in
                    // new.tmp with no session.bin beside it, and the next start finishes the rotation.
                    EXPECT_EQ(found, at >= 2 ? 30 : 20) << where;
                    continue;
                }
                EXPECT_EQ(toast, "Ошибка записи сохранения.") << where;
                if (at < 4) {
                    // The new state never reached session.bin: the old one is there, byte for byte.
                    EXPECT_EQ(session, "old session") << where;
                    EXPECT_EQ(found, 20) << where;
                    if (at < 3) {
                        EXPECT_EQ(previous, "old previous") << where;
                    }
                } else {
                    // Only the flush of the folder failed: the renames are done but not confirmed on the disk.
                    EXPECT_EQ(session, "new") << where;
                    EXPECT_EQ(found, 30) << where;
                }
            }
        }
    }
}

// The rename that puts the new save in place fails, and so does the one that would move the old one back:
// even then two whole copies stand, and the next start finishes the rotation with the new state.
TEST_F(SaveFaults, FailedRollbackStillLeavesTwoCopies) {
    struct BothRenamesFail final : SaveFileSystem {
        int renames = 0;
        Bytes* written = nullptr;
        FileResult writeFile(const fs::path& f, const uint8_t* d, size_t n) override {
            written->assign(d, d + n);
            return platformFileSystem().writeFile(f, d, n);
        }
        FileResult rename(const fs::path& from, const fs::path& to) override {
            return ++renames == 1 ? platformFileSystem().rename(from, to) : FileResult::Failed;
        }
        FileResult remove(const fs::path& f) override { return platformFileSystem().remove(f); }
        FileResult flushFolder(const fs::path& f) override { return platformFileSystem().flushFolder(f); }
    } calls;
    twoSavesBehind();
    calls.written = &files.written;
    useSaveFileSystem(&calls);
    runAction([] { game.hobbyMinutes = 30, game.minute += 5; });
    EXPECT_EQ(ui.toastMessage, "Ошибка записи сохранения.");
    EXPECT_EQ(readFile(folder / kPreviousFile), old);
    EXPECT_EQ(holds(folder / kNewFile), "new");
    EXPECT_GE(wholeCopies(), 2) << "previous.bin and new.tmp";
    EXPECT_EQ(restart(), 30);
    EXPECT_EQ(holds(folder / kSessionFile), "new");
    EXPECT_EQ(readFile(folder / kPreviousFile), old);
}

// A folder in session.bin's place that cannot be moved aside keeps every save from working until the
// player takes it away: the first failure says why, the later ones only that the save failed (a fresh
// interface, as a new run has, says why again), and once the way is clear the next action saves.
TEST_F(SaveFaults, AFolderInTheWayIsNamedOnce) {
    twoSavesBehind();
    useSaveFileSystem(nullptr);
    fs::remove(folder / kSessionFile);
    fs::create_directories(folder / kSessionFile / "photos");
    fs::create_directories(folder / kDamagedFile / "older");
    std::vector<std::string> toasts;
    for (int action = 0; action < 2; ++action) {
        ui.toastMessage.clear();
        runAction([] { game.minute += 5; });
        toasts.push_back(ui.toastMessage.russian());
    }
    EXPECT_EQ(toasts[0], "Ошибка записи сохранения.   /   На месте session.bin — папка, уберите её.");
    EXPECT_EQ(toasts[1], "Ошибка записи сохранения.");
    ui = InterfaceState{};
    ui.app.saveDir = folder.string();
    ui.app.saveExists = true;
    runAction([] { game.minute += 5; });
    EXPECT_EQ(ui.toastMessage, toasts[0]) << "a fresh interface has told nothing yet";
    EXPECT_EQ(readFile(folder / kPreviousFile), older) << "the save before stays";
    fs::remove_all(folder / kDamagedFile);
    ui.toastMessage.clear();
    runAction([] { game.hobbyMinutes = 50, game.minute += 5; });
    EXPECT_NE(ui.toastMessage, "Ошибка записи сохранения.");
    EXPECT_EQ(restart(), 50);
}

}  // namespace
