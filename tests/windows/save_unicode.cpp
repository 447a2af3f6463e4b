// The save and the preferences of the Windows program in a data folder whose path has Cyrillic letters, as
// it has for a player whose user name is written in Russian: LOCALAPPDATA is
// "%TEMP%\Корвалис-тест\Пользователь\AppData\Local", the system's ANSI code page cannot spell it, and the
// game must still find the folder, write "session.bin" (then "previous.bin" beside it) and read both back.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/platform.h"
#include "sim/clock.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/file_system.h"
#include "store/prefs.h"
#include "store/save.h"

namespace fs = std::filesystem;

namespace {

using namespace korvalis;

// A new game whose cash has been brought to `cash` the way the game does it, through the bank statement
// (a save whose cash does not match its income and spending is refused).
void gameWithCash(int cash) {
    newGame(7, false);
    transfer(cash - game.cash, "Тест");
}

class CyrillicDataFolder : public ::testing::Test {
protected:
    fs::path base;
    fs::path local;

    void SetUp() override {
        wchar_t temp[MAX_PATH + 1];
        ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
        base = fs::path(temp) / L"Корвалис-тест";
        local = base / L"Пользователь" / L"AppData" / L"Local";
        std::error_code ignored;
        fs::remove_all(base, ignored);
        fs::create_directories(local);
        ASSERT_EQ(_wputenv_s(L"LOCALAPPDATA", local.c_str()), 0);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    // Whether Windows itself (not the C library) sees the file under its wide name.
    static bool windowsHas(const fs::path& file) {
        return GetFileAttributesW(file.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
};

TEST_F(CyrillicDataFolder, theDataFolderIsKorvalisInLocalAppData) {
    EXPECT_EQ(dataFolder(), local / "Korvalis");
    // The UTF-8 form of the same folder, as other code may pass it along, names the same folder.
    const std::u8string utf8 = (local / "Korvalis").u8string();
    const std::string bytes(utf8.begin(), utf8.end());
    EXPECT_EQ(dataFolderFrom(bytes.substr(0, bytes.size() - std::string("\\Korvalis").size()).c_str(), nullptr,
                             nullptr),
              local / "Korvalis");
    EXPECT_EQ(dataFolderFrom(nullptr, nullptr, nullptr), fs::path("saves"));
}

TEST_F(CyrillicDataFolder, aSavedGameComesBackAndTheSaveBeforeItIsKept) {
    const fs::path folder = dataFolder();
    fs::create_directories(folder);
    ASSERT_TRUE(windowsHas(folder));

    gameWithCash(1234);
    ASSERT_TRUE(save(folder));
    EXPECT_TRUE(windowsHas(folder / kSessionFile));
    EXPECT_FALSE(windowsHas(folder / kNewFile)) << "the fresh image was not moved into place";

    gameWithCash(4321);
    ASSERT_TRUE(save(folder));  // replaces "session.bin", which already exists
    EXPECT_TRUE(windowsHas(folder / kPreviousFile));
    EXPECT_FALSE(windowsHas(folder / kNewFile));

    newGame(8, false);
    ASSERT_TRUE(restore(folder));
    EXPECT_EQ(game.cash, 4321);
    ASSERT_TRUE(loadSave(folder / kPreviousFile));
    EXPECT_EQ(game.cash, 1234);

    // A damaged "session.bin" falls back to the one before.
    {
        HANDLE file = CreateFileW((folder / kSessionFile).c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
    }
    newGame(8, false);
    ASSERT_TRUE(restore(folder));
    EXPECT_EQ(game.cash, 1234);
}

// Windows' own calls behind the save, each as the save relies on it.
TEST_F(CyrillicDataFolder, theFileSystemCallsKeepTheirPromises) {
    SaveFileSystem& files = platformFileSystem();
    const fs::path folder = local / L"Папка";
    fs::create_directories(folder);
    const uint8_t one[] = {1, 2, 3}, two[] = {4, 5};
    EXPECT_EQ(files.writeFile(folder / L"первый", one, sizeof one), FileResult::Done);
    EXPECT_EQ(files.writeFile(folder / L"второй", two, sizeof two), FileResult::Done);
    EXPECT_EQ(fs::file_size(folder / L"первый"), 3u);
    EXPECT_EQ(files.writeFile(folder / L"нет" / L"файла", one, sizeof one), FileResult::Failed);

    EXPECT_EQ(files.rename(folder / L"второй", folder / L"первый"), FileResult::Done) << "replaces the target";
    EXPECT_EQ(fs::file_size(folder / L"первый"), 2u);
    EXPECT_FALSE(windowsHas(folder / L"второй"));
    EXPECT_EQ(files.rename(folder / L"второй", folder / L"первый"), FileResult::Missing);
    EXPECT_EQ(fs::file_size(folder / L"первый"), 2u) << "a missing source changes nothing";
    EXPECT_EQ(files.flushFolder(folder), FileResult::Done);
}

// Another program holding the save open without letting it be moved (an editor, a backup tool): the save
// fails, says so, and leaves both files as they were.
TEST_F(CyrillicDataFolder, aSaveHeldOpenElsewhereFailsAndKeepsTheOldFiles) {
    const fs::path folder = dataFolder();
    fs::create_directories(folder);
    gameWithCash(1000);
    ASSERT_TRUE(save(folder));
    gameWithCash(2000);
    ASSERT_TRUE(save(folder));

    for (const char* held : {kSessionFile, kPreviousFile}) {
        SCOPED_TRACE(held);
        HANDLE file = CreateFileW((folder / held).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        gameWithCash(3000);
        EXPECT_FALSE(save(folder));
        CloseHandle(file);
        newGame(8, false);
        ASSERT_TRUE(restore(folder));
        EXPECT_EQ(game.cash, 2000);
        ASSERT_TRUE(loadSave(folder / kPreviousFile));
        EXPECT_EQ(game.cash, 1000);
    }
}

TEST_F(CyrillicDataFolder, thePreferencesComeBack) {
    const fs::path folder = dataFolder();
    fs::create_directories(folder);
    newGame(7, false);
    game.music = false, game.sounds = true, game.snow = false, game.quietChat = true;
    writePrefs(folder);
    ASSERT_TRUE(windowsHas(folder / kPrefsFile));
    game.music = true, game.sounds = false, game.snow = true, game.quietChat = false;
    readPrefs(folder);
    EXPECT_FALSE(game.music);
    EXPECT_TRUE(game.sounds);
    EXPECT_FALSE(game.snow);
    EXPECT_TRUE(game.quietChat);
}

}  // namespace

// One game per data folder on Windows as well: the lock holds against a second taker (a second handle, as
// a second copy of the game would open), and a folder in a save file's place is moved aside.
namespace {

TEST_F(CyrillicDataFolder, theFolderLockHoldsAndAFolderInTheWayIsMovedAside) {
    const fs::path folder = dataFolder();
    fs::create_directories(folder);
    EXPECT_EQ(lockDataFolder(folder), FolderLock::Held);
    EXPECT_EQ(lockDataFolder(folder), FolderLock::Busy);

    gameWithCash(1000);
    ASSERT_TRUE(save(folder));
    gameWithCash(2000);
    ASSERT_TRUE(save(folder));
    for (const char* name : {kNewFile, kPreviousFile}) {
        SCOPED_TRACE(name);
        fs::remove(folder / name);
        fs::create_directories(folder / name / L"внутри");
        gameWithCash(3000);
        EXPECT_TRUE(save(folder));
        EXPECT_TRUE(windowsHas(fs::path(folder / name).replace_extension(".bad") / L"внутри"));
        fs::remove_all(fs::path(folder / name).replace_extension(".bad"));
    }
    newGame(8, false);
    ASSERT_TRUE(restore(folder));
    EXPECT_EQ(game.cash, 3000);
}

}  // namespace
