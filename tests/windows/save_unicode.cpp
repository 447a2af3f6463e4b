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
#include "sim/state.h"
#include "store/prefs.h"
#include "store/save.h"

namespace fs = std::filesystem;

namespace {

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

    newGame(7, false);
    game.cash = 1234;
    ASSERT_TRUE(save(folder));
    EXPECT_TRUE(windowsHas(folder / kSessionFile));
    EXPECT_FALSE(windowsHas(folder / kNewFile)) << "the fresh image was not moved into place";

    game.cash = 4321;
    ASSERT_TRUE(save(folder));  // replaces "session.bin", which already exists
    EXPECT_TRUE(windowsHas(folder / kPreviousFile));
    EXPECT_FALSE(windowsHas(folder / kNewFile));

    game.cash = 0;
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
    game.cash = 0;
    ASSERT_TRUE(restore(folder));
    EXPECT_EQ(game.cash, 1234);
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
