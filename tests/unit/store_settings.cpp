// "settings.txt": the text form of the settings outside the playthrough, and the file beside the save.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "store/file_system.h"
#include "store/settings.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace korvalis {
// Must stand in korvalis, beside Settings, for gtest to find it by argument-dependent lookup when
// a comparison fails. Keys, pad buttons, askBeforeLong and highContrast are not printed, so a
// mismatch in one of those shows two equal texts, and the failing row is known by its message.
std::ostream& operator<<(std::ostream& out, const Settings& s) {
    return out << "{music " << s.musicVolume << ", sound " << s.soundVolume << ", quiet " << s.quietInBackground
               << ", full " << s.fullScreen << ", window " << s.windowWidth << 'x' << s.windowHeight << " at "
               << s.windowX << ',' << s.windowY << ", text " << s.textSize << '}';
}
}  // namespace korvalis

namespace {

// Starts from the defaults, so an expected value names only the fields that differ from them. The
// parameter is a plain function pointer: a lambda passed here can't capture.
Settings with(void (*change)(Settings&)) {
    Settings s;
    change(s);
    return s;
}

// Whole Settings are compared, so a line that touches a field not its own fails too. A fault costs
// its own key alone: "music_volume 55" gives the default 100 while "sound_volume 20" after it
// still counts. With two lines for one key the last decides, even a bad one: 10 and then 75 gives
// 100, not 10.
TEST(SettingsText, EachLineSetsItsKeyAndEveryFaultGivesTheDefault) {
    // The text is a std::string and not a const char*, because one row holds a NUL byte and needs
    // its length given: "music_volume 5" is 14 characters, and the NUL and the "0" make 16. That
    // literal is split before the last "0" so that the two don't join into one octal escape.
    struct Case {
        const char* why;
        std::string text;
        Settings expected;
    } cases[] = {
        {"empty", "", Settings{}},
        {"every key", "music_volume 30\nsound_volume 0\nquiet_in_background 0\nfull_screen 1\n"
                      "window_width 1600\nwindow_height 900\nwindow_x -1700\nwindow_y 40\nask_before_long 1\nhigh_contrast 1\n",
         with([](Settings& s) {
             s.musicVolume = 30, s.soundVolume = 0, s.quietInBackground = false, s.fullScreen = true;
             // Positions may be negative, as -1700 here, while a window of 640 by 300 is refused
             // in a later row.
             s.windowWidth = 1600, s.windowHeight = 900, s.windowX = -1700, s.windowY = 40;
             s.askBeforeLong = true, s.highContrast = true;
         })},
        {"unknown keys and blank lines skipped", "colour blue\n\nmusic_volume 40\nMUSIC_VOLUME 90\n",
         with([](Settings& s) { s.musicVolume = 40; })},
        {"Windows line ends and spaces around", "  music_volume \t 20 \r\nfull_screen 1\r\n",
         with([](Settings& s) { s.musicVolume = 20, s.fullScreen = true; })},
        {"no line end at the end", "sound_volume 60", with([](Settings& s) { s.soundVolume = 60; })},
        {"a later line wins", "music_volume 10\nmusic_volume 70\n", with([](Settings& s) { s.musicVolume = 70; })},
        {"a later bad line gives the default", "music_volume 10\nmusic_volume 75\n", Settings{}},
        {"off the steps of ten", "music_volume 55\nsound_volume 20\n", with([](Settings& s) { s.soundVolume = 20; })},
        {"above the range", "music_volume 110", Settings{}},
        {"below the range", "sound_volume -10", Settings{}},
        {"not a number", "music_volume loud\nsound_volume 4O", Settings{}},
        {"trailing letters", "music_volume 50%", Settings{}},
        {"two values", "music_volume 50 60", Settings{}},
        {"no value", "music_volume\nfull_screen", Settings{}},
        {"a flag is 0 or 1 only", "quiet_in_background 2\nfull_screen yes", Settings{}},
        {"a number too big for int", "window_x 99999999999999999999", Settings{}},
        {"a window smaller than the game allows", "window_width 640\nwindow_height 300", Settings{}},
        {"a NUL byte in a value", std::string("music_volume 5\0" "0", 16), Settings{}},
        {"a text size the game has", "text_size 150", with([](Settings& s) { s.textSize = 150; })},
        {"a text size on the steps but not offered", "text_size 175", Settings{}},
        {"a text size off the list", "text_size 90\ntext_size 250\ntext_size 110", Settings{}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseSettings(c.text), c.expected) << c.why << ": \"" << c.text << '"';
}

TEST(SettingsText, RoundTripsAndLeavesOutWhatIsNotKnownYet) {
    // The keys a stored file has keep their bytes and their order; a setting added later follows them.
    const std::string defaults = settingsText(Settings{});
    // rfind with position 0 can match only at the very start, so 0 means "begins with" and
    // anything else gives npos. Keys added after these four don't break the check.
    EXPECT_EQ(defaults.rfind("music_volume 100\nsound_volume 100\nquiet_in_background 1\nfull_screen 0\n", 0), 0u)
        << defaults;
    EXPECT_EQ(defaults.find("window_"), std::string::npos) << "a window never seen is not written";
    EXPECT_EQ(defaults.find("language"), std::string::npos) << "nor a language never chosen";
    // Keys left out must read back as "not known", the same state as the defaults.
    EXPECT_EQ(parseSettings(defaults), Settings{});
    const Settings stored = with([](Settings& s) {
        s.musicVolume = 0, s.soundVolume = 90, s.quietInBackground = false, s.fullScreen = true;
        s.windowWidth = 960, s.windowHeight = 540, s.windowX = -100000, s.windowY = 100000;
        s.askBeforeLong = true, s.highContrast = true, s.textSize = 200;
    });
    EXPECT_EQ(parseSettings(settingsText(stored)), stored);
    // The line ends on both sides make this match a whole line, not a part of a longer key or
    // number.
    EXPECT_NE(settingsText(stored).find("\ntext_size 200\n"), std::string::npos) << settingsText(stored);
    // Reading and writing again must not change a byte.
    EXPECT_EQ(settingsText(parseSettings(settingsText(stored))), settingsText(stored));
}

// The controls' keys and buttons: a name the game knows, with "shift+" in front or not; anything else, a
// modifier alone, the default itself or a file that puts two controls on one key gives the defaults.
TEST(SettingsText, KeysAndButtonsOfThePlayersChoice) {
    struct Case {
        const char* why;
        std::string text;
        Settings expected;
    } cases[] = {
        {"Space to choose, Backspace to go back",
         "key_select space\nkey_back backspace\n", with([](Settings& s) {
             // Both arrays are indexed by the Control's value. A key's second member is Shift and
             // is false when left out.
             s.keys[size_t(Control::Select)] = {kKeySpace};
             s.keys[size_t(Control::Back)] = {kKeyBackspace};
         })},
        {"letters, digits, F-keys, the keypad and Shift", "key_next n\nkey_previous shift+n\nkey_full_screen f12\n"
                                                          "key_narration 7\nkey_status keypad_8\n",
         with([](Settings& s) {
             // Next and Previous share code 78 and differ in Shift alone, which is enough for them
             // not to clash.
             s.keys[size_t(Control::Next)] = {78};
             s.keys[size_t(Control::Previous)] = {78, true};
             // The F-keys' codes follow one another, so f12 is 11 past f1.
             s.keys[size_t(Control::FullScreen)] = {kKeyF1 + 11};
             s.keys[size_t(Control::Narration)] = {55};
             s.keys[size_t(Control::Status)] = {328};
         })},
        {"A and B swapped", "pad_select b\npad_back a\n", with([](Settings& s) {
             // A swap works only if clashes are judged after the last line: at "pad_select b"
             // alone, Back would still be on B.
             s.padButtons[size_t(Control::Select)] = PadButton::B;
             s.padButtons[size_t(Control::Back)] = PadButton::A;
         })},
        {"a key's default is no choice", "key_select enter\npad_up up\n", Settings{}},
        {"no such key", "key_select spacebar\nkey_back Backspace\nkey_up shift+\nkey_down f13\n", Settings{}},
        {"no such button", "pad_select c\npad_back B\n", Settings{}},
        {"two keys at once", "key_select a b\n", Settings{}},
        {"two controls on one key: every key back to its default", "key_select space\nkey_back space\n", Settings{}},
        {"a choice on another's default key", "key_select escape\npad_back x\n",
         with([](Settings& s) { s.padButtons[size_t(Control::Back)] = PadButton::X; })},
        {"two controls on one button; the keys stay", "key_select space\npad_up a\n",
         with([](Settings& s) { s.keys[size_t(Control::Select)] = {kKeySpace}; })},
    };
    for (const Case& c : cases) {
        const Settings read = parseSettings(c.text);
        EXPECT_EQ(read, c.expected) << c.why << ": \"" << c.text << '"';
        // A choice that was dropped must not come back through the written text, and one that was
        // kept must not get lost.
        EXPECT_EQ(parseSettings(settingsText(read)), read) << c.why << ": written and read again";
    }
    // Only a choice is written, by the names it was read by, after the keys of older files.
    const std::string chosen = "key_select space\nkey_previous shift+n\npad_select b\npad_back a\n";
    const std::string written = settingsText(parseSettings(chosen));
    // The whole text is compared, so the lines of "chosen" have to stand in the order the writer
    // uses, keys before buttons.
    EXPECT_EQ(written, settingsText(Settings{}) + chosen);
}

// Reading and writing go through the global settings and a replaceable file system, both shared by
// the whole process. The fixture resets them around each test and gives it a folder of its own.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time apart, the test's name keeps tests of
        // one process apart.
        folder = fs::temp_directory_path() / ("korvalis-settings-" + std::to_string(getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that broke off may have left a folder with the same name.
        fs::remove_all(folder);
        fs::create_directories(folder);
        settings = Settings{};
    }
    void TearDown() override {
        // A test that ended early may have left its own file system set, and that object is gone
        // with the test's stack.
        useSaveFileSystem(nullptr);
        fs::remove_all(folder);
        settings = Settings{};
    }
    // Binary, so that line ends are compared as stored. A missing file gives an empty string.
    std::string fileText() const {
        std::ifstream in(folder / kSettingsFile, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Goes straight to the disk, past SaveFileSystem and any SettingsOnDisk, like an edit by hand.
    // The stream closes on return, so the text is there for the next read.
    void writeText(const std::string& text) const {
        std::ofstream out(folder / kSettingsFile, std::ios::binary);
        out << text;
    }
    fs::path folder;
};

TEST_F(SettingsFile, MissingOrUnreadableFilesGiveTheDefaults) {
    // A value off the default shows that the read resets the settings and doesn't merely leave
    // them alone.
    settings.musicVolume = 30;
    readSettings(folder);  // no file
    EXPECT_EQ(settings, Settings{});

    fs::create_directories(folder / kSettingsFile);  // a folder where the file should be
    settings.soundVolume = 10;
    readSettings(folder);
    EXPECT_EQ(settings, Settings{});
}

// A key counts as read only where the file gave it a value the game takes: a device's own default (a
// touch screen's text size) is chosen for the others.
TEST_F(SettingsFile, AKeyIsReadOnlyWhereTheFileGaveItAValue) {
    struct Case {
        const char* text;
        bool read;
    } cases[] = {
        {"text_size 150\n", true},
        {"music_volume 40\ntext_size   100  \n", true},  // the default itself, chosen
        {"text_size 130\n", false},                      // a size the game has not
        {"text_size\n", false},
        {"text_size 150 x\n", false},
        {"text_sizes 150\n", false},
        {"text_size 150\ntext_size 999\n", false},      // the last line decides, and it is malformed
        {"music_volume 40\n", false},
    };
    // One object serves all rows, so each read has to replace what the one before recorded:
    // text_size is read in the second row and must not count in the third.
    SettingsOnDisk onDisk;
    for (const Case& c : cases) {
        writeText(c.text);
        readSettings(folder, onDisk);
        EXPECT_EQ(settingRead(onDisk, "text_size"), c.read) << c.text;
    }
    fs::remove(folder / kSettingsFile);
    readSettings(folder, onDisk);
    EXPECT_FALSE(settingRead(onDisk, "text_size")) << "no file";
    // The last row did read music_volume, so this holds only if a missing file clears the record.
    EXPECT_FALSE(settingRead(onDisk, "music_volume")) << "no file";
}

TEST_F(SettingsFile, WrittenFileReadsBackAndOnlyChangesAreWritten) {
    settings.musicVolume = 60;
    settings.windowWidth = 1500, settings.windowHeight = 800, settings.windowX = 12, settings.windowY = 34;
    SettingsOnDisk onDisk;
    // The rest of the test needs the file, hence ASSERT.
    ASSERT_TRUE(writeSettings(folder, onDisk));
    EXPECT_FALSE(fs::exists(folder / kSettingsTempFile)) << "the temporary file was renamed into place";
    const Settings written = settings;
    // Cleared first, so the values compared below can come only from the file.
    settings = Settings{};
    readSettings(folder, onDisk);
    EXPECT_EQ(settings, written);

    // An unchanged state is not written again: a text edited by hand since stays as it is.
    writeText("music_volume 60\n# a note\n");
    // True means nothing is left to save, not that a write took place. The settings are compared
    // with what onDisk remembers, not with the file, which differs by now.
    EXPECT_TRUE(writeSettingsIfChanged(folder, onDisk));
    EXPECT_EQ(fileText(), "music_volume 60\n# a note\n");
    settings.soundVolume = 40;
    EXPECT_TRUE(writeSettingsIfChanged(folder, onDisk));
    EXPECT_EQ(parseSettings(fileText()).soundVolume, 40);
}

// The file-system calls of the platform, with one kind of call failing.
class FailingCalls final : public SaveFileSystem {
public:
    // The messages print the step as a number: 0 is Write, 1 is Rename.
    enum Step { Write, Rename, Flush } failing;
    explicit FailingCalls(Step step) : failing(step) {}
    // On a failing Write the comma operator drops the platform's result: the first size / 2 bytes
    // are stored and Failed is returned all the same.
    FileResult writeFile(const fs::path& file, const uint8_t* data, size_t size) override {
        // A write that fails half-way leaves half a file behind.
        if (failing == Write) return platformFileSystem().writeFile(file, data, size / 2), FileResult::Failed;
        return platformFileSystem().writeFile(file, data, size);
    }
    // A failing rename touches neither file, so the old one stays under its name.
    FileResult rename(const fs::path& from, const fs::path& to) override {
        return failing == Rename ? FileResult::Failed : platformFileSystem().rename(from, to);
    }
    FileResult remove(const fs::path& file) override { return platformFileSystem().remove(file); }
    FileResult flushFolder(const fs::path& folder) override {
        return failing == Flush ? FileResult::Failed : platformFileSystem().flushFolder(folder);
    }
};

TEST_F(SettingsFile, AFailedWriteLeavesTheOldFileWholeAndIsTriedAgain) {
    settings.musicVolume = 20;
    SettingsOnDisk onDisk;
    ASSERT_TRUE(writeSettings(folder, onDisk));
    const std::string old = fileText();
    // The settings hold 80 in both rounds. If the failed write of the first were recorded in
    // onDisk, the second would find nothing changed and return true.
    for (FailingCalls::Step step : {FailingCalls::Write, FailingCalls::Rename}) {
        FailingCalls calls(step);
        useSaveFileSystem(&calls);
        settings.musicVolume = 80;
        EXPECT_FALSE(writeSettingsIfChanged(folder, onDisk)) << "step " << step;
        EXPECT_EQ(fileText(), old) << "step " << step;
        // Must come before the end of the round, as calls is destroyed there.
        useSaveFileSystem(nullptr);
    }
    // Kept out of the loop because the rename has succeeded by the time the flush fails: the file
    // no longer holds the old text.
    FailingCalls flush(FailingCalls::Flush);
    useSaveFileSystem(&flush);
    EXPECT_FALSE(writeSettingsIfChanged(folder, onDisk));  // renamed, but not known to be on the disk
    useSaveFileSystem(nullptr);
    EXPECT_TRUE(writeSettingsIfChanged(folder, onDisk)) << "a write that was not sure is made again";
    EXPECT_EQ(parseSettings(fileText()).musicVolume, 80);
}

}  // namespace
