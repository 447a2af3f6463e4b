// Things that are not plain files where the game keeps its own: a link (to a file of the player's outside
// the data folder, or to nothing), a pipe, a folder. None of them may make the game write outside the data
// folder, stop it (a pipe opened for reading waits for a writer), or keep it from playing and saving; and
// the one-writer lock of the folder holds against a second taker and dies with its process.
#include <gtest/gtest.h>

#include <unistd.h>
#if !defined(_WIN32)
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

#include <fstream>
#include <iterator>
#include <string>

#include "sim/state.h"
#include "store/file_system.h"
#include "store/hint.h"
#include "store/prefs.h"
#include "store/save.h"
#include "store/settings.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Thing { LinkToAFile, LinkToNothing, Pipe, Folder };
const char* thingName(Thing t) {
    switch (t) {
        case Thing::LinkToAFile: return "a link to the player's file";
        case Thing::LinkToNothing: return "a link to nothing";
        case Thing::Pipe: return "a pipe";
        default: return "a folder with a file inside";
    }
}

class SpecialFiles : public ::testing::Test {
protected:
    fs::path root, folder, outside, nowhere;
    const std::string precious = "the player's own file\n";

    void SetUp() override {
        root = fs::temp_directory_path() / ("korvalis-special-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        folder = root / "Korvalis";
        outside = root / "precious.txt";
        nowhere = root / "created-through-a-link";
        fs::create_directories(folder);
        std::ofstream(outside, std::ios::binary) << precious;
        newGame(5, false);
        game.randomEvents = false;
        settings = Settings{};
    }
    void TearDown() override {
        fs::remove_all(root);
        settings = Settings{};
    }

    // Puts `thing` at `name` in the data folder (or in `in`); false where this system cannot make it.
    bool place(const char* name, Thing thing, const fs::path& in = {}) {
        const fs::path at = (in.empty() ? folder : in) / name;
        fs::remove_all(at);
#if defined(_WIN32)
        if (thing != Thing::Folder) return false;  // links need rights a test does not have; no pipes
#else
        if (thing == Thing::LinkToAFile) fs::create_symlink(outside, at);
        if (thing == Thing::LinkToNothing) fs::create_symlink(nowhere, at);
        if (thing == Thing::Pipe) return mkfifo(at.c_str(), 0644) == 0;
#endif
        if (thing == Thing::Folder) {
            fs::create_directories(at);
            std::ofstream(at / "inside.txt") << "kept";
        }
        return true;
    }
    // Nothing outside the data folder was written or made.
    void expectOutsideUntouched(const std::string& where) const {
        EXPECT_EQ(readText(outside), precious) << where;
        EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere))) << where << ": a link's target was created";
    }
};

TEST_F(SpecialFiles, NoneOfThemInPlaceOfASaveFileStopsTheGameSaving) {
    for (const char* name : {kSessionFile, kPreviousFile, kNewFile}) {
        for (Thing thing : {Thing::LinkToAFile, Thing::LinkToNothing, Thing::Pipe, Thing::Folder}) {
            const std::string where = std::string(thingName(thing)) + " as " + name;
            fs::remove_all(folder);
            fs::create_directories(folder);
            game.hobbyMinutes = 10;
            ASSERT_TRUE(save(folder));
            game.hobbyMinutes = 20;
            ASSERT_TRUE(save(folder));
            if (!place(name, thing)) continue;

            // Start-up: whatever is left restores, and a pipe is only a file that cannot be read.
            game.hobbyMinutes = -1;
            const bool restored = restore(folder);
            EXPECT_TRUE(restored) << where;
            EXPECT_EQ(game.hobbyMinutes, std::string(name) == kSessionFile ? 10 : 20) << where;

            // Playing on: every save goes into the folder, twice, so the rotation passes the name too.
            game.hobbyMinutes = 30;
            EXPECT_TRUE(save(folder)) << where;
            game.hobbyMinutes = 40;
            EXPECT_TRUE(save(folder)) << where;
            EXPECT_EQ(entryKind(folder / kSessionFile), EntryKind::File) << where;
            EXPECT_EQ(entryKind(folder / kPreviousFile), EntryKind::File) << where;
            expectOutsideUntouched(where);
            game.hobbyMinutes = -1;
            ASSERT_TRUE(restore(folder)) << where;
            EXPECT_EQ(game.hobbyMinutes, 40) << where;
            if (thing == Thing::Folder) {
                const fs::path aside = fs::path(folder / name).replace_extension(".bad");
                EXPECT_EQ(readText(aside / "inside.txt"), "kept") << where << ": moved aside whole";
            }
        }
    }
}

// A folder in session.bin's place that cannot be moved aside (an older one already holds the aside name):
// the save fails and names the file, and the save before stays as it was.
TEST_F(SpecialFiles, AFolderThatCannotBeMovedAsideFailsTheSaveAndIsNamed) {
    game.hobbyMinutes = 10;
    ASSERT_TRUE(save(folder));
    game.hobbyMinutes = 20;
    ASSERT_TRUE(save(folder));
    fs::rename(folder / kSessionFile, folder / kPreviousFile);
    place(kSessionFile, Thing::Folder);
    fs::create_directories(folder / kDamagedFile / "older");
    game.hobbyMinutes = 30;
    SaveNotes notes;
    EXPECT_FALSE(save(folder, notes));
    EXPECT_EQ(notes.obstacle, kSessionFile);
    game.hobbyMinutes = -1;
    ASSERT_TRUE(restore(folder));
    EXPECT_EQ(game.hobbyMinutes, 20);

    fs::remove_all(folder / kDamagedFile);  // the player clears the way
    EXPECT_TRUE(save(folder, notes));
    EXPECT_EQ(notes.obstacle, "");
}

// prefs.txt, settings.txt and hint-seen.txt: read without waiting, never written through a link or into a
// pipe; a write that meets one is refused and leaves it where it is.
TEST_F(SpecialFiles, NoneOfThemInPlaceOfPrefsSettingsOrTheHintMarkIsFollowed) {
    for (Thing thing : {Thing::LinkToAFile, Thing::LinkToNothing, Thing::Pipe, Thing::Folder}) {
        const std::string where = thingName(thing);
        if (!place(kPrefsFile, thing) || !place(kSettingsFile, thing) || !place(kHintMarkFile, thing)) continue;
        settings.musicVolume = 30;
        readSettings(folder);
        EXPECT_EQ(settings, Settings{}) << where << ": the defaults";
        settings.musicVolume = 30;
        EXPECT_FALSE(writeSettings(folder)) << where << ": refused";
        EXPECT_NE(entryKind(folder / kSettingsFile), EntryKind::File) << where << ": left where it is";
        EXPECT_FALSE(fs::exists(folder / kSettingsTempFile)) << where;
        game.music = true, game.sounds = true, game.snow = true, game.quietChat = false;
        readPrefs(folder);
        EXPECT_TRUE(game.music && game.sounds && game.snow && !game.quietChat) << where << ": the defaults stay";
        game.music = false;
        writePrefs(folder);
        EXPECT_FALSE(markHintSeen(folder)) << where;
        EXPECT_TRUE(hintSeen(folder)) << where << ": something of that name is there";
        EXPECT_NE(entryKind(folder / kPrefsFile), EntryKind::File) << where << ": left where it is";
        EXPECT_FALSE(fs::exists(folder / "prefs.txt.tmp")) << where;
        expectOutsideUntouched(where);
    }
    // And the plain case still writes.
    fs::remove_all(folder / kPrefsFile);
    fs::remove_all(folder / kHintMarkFile);
    EXPECT_FALSE(hintSeen(folder));
    writePrefs(folder);
    EXPECT_EQ(readText(folder / kPrefsFile), "0 1 1 0");
    fs::remove_all(folder / kSettingsFile);
    EXPECT_TRUE(writeSettings(folder));
    EXPECT_EQ(parseSettings(readText(folder / kSettingsFile)).musicVolume, 30);
    EXPECT_TRUE(markHintSeen(folder));
    EXPECT_TRUE(hintSeen(folder));
}

// A folder at the temporary name a small file is written under (as at new.tmp) would keep that file from
// ever being written: it is moved aside whole, as "<name>.bad", and the file is written.
TEST_F(SpecialFiles, AFolderAtATemporaryNameIsMovedAsideAndTheFileWritten) {
    const std::string prefs = std::string(kPrefsFile) + ".tmp", hint = std::string(kHintMarkFile) + ".tmp";
    for (const std::string& name : {std::string(kSettingsTempFile), prefs, hint}) place(name.c_str(), Thing::Folder);
    settings.musicVolume = 30;
    EXPECT_TRUE(writeSettings(folder));
    EXPECT_EQ(parseSettings(readText(folder / kSettingsFile)).musicVolume, 30);
    game.music = false;
    writePrefs(folder);
    EXPECT_EQ(readText(folder / kPrefsFile), "0 1 1 0");
    EXPECT_TRUE(markHintSeen(folder));
    EXPECT_TRUE(hintSeen(folder));
    for (const std::string& name : {std::string(kSettingsTempFile), prefs, hint}) {
        EXPECT_FALSE(fs::exists(folder / name)) << name;
        EXPECT_EQ(readText(fs::path(folder / name).replace_extension(".bad") / "inside.txt"), "kept") << name;
    }
}

#if !defined(_WIN32)
TEST_F(SpecialFiles, TheFolderLockHoldsAgainstASecondTakerAndDiesWithItsProcess) {
    EXPECT_EQ(lockDataFolder(folder), FolderLock::Held);
    EXPECT_EQ(lockDataFolder(folder), FolderLock::Busy) << "a second copy, as a second open of the file";

    // Another process takes the lock of another folder and is killed without a chance to let go.
    const fs::path other = root / "Other";
    fs::create_directories(other);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char answer = lockDataFolder(other) == FolderLock::Held ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    EXPECT_EQ(lockDataFolder(other), FolderLock::Busy);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(lockDataFolder(other), FolderLock::Held) << "the lock of a killed process is gone";
    close(ready[0]);
    close(ready[1]);
}

// The lock file itself is no way out of the folder either: a link or a pipe in its place is taken away
// and replaced by the lock file; a folder there is kept aside whole as korvalis.lock.bad, and the lock
// still holds against a second taker.
TEST_F(SpecialFiles, TheLockFileIsNeverALinkNorAFolder) {
    for (Thing thing : {Thing::LinkToAFile, Thing::LinkToNothing, Thing::Pipe, Thing::Folder}) {
        const fs::path data = root / thingName(thing);  // a folder of its own: each lock is held to the end
        fs::create_directories(data);
        place(kLockFile, thing, data);
        EXPECT_EQ(lockDataFolder(data), FolderLock::Held) << thingName(thing);
        EXPECT_EQ(lockDataFolder(data), FolderLock::Busy) << thingName(thing) << ": a second copy";
        EXPECT_EQ(entryKind(data / kLockFile), EntryKind::File);
        if (thing == Thing::Folder) {
            EXPECT_EQ(readText(data / kLockAsideFile / "inside.txt"), "kept");
        }
        expectOutsideUntouched(thingName(thing));
    }
    // An older folder already kept aside under that name: the guard cannot be taken, and says so.
    const fs::path data = root / "twice";
    place(kLockFile, Thing::Folder, data);
    place(kLockAsideFile, Thing::Folder, data);
    EXPECT_EQ(lockDataFolder(data), FolderLock::Unavailable);
    EXPECT_EQ(readText(data / kLockFile / "inside.txt"), "kept");
}
#endif

}  // namespace
