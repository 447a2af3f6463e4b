// The settings outside the playthrough reaching the window and the audio layer: where a restarted window
// goes, full screen from F11 and from the settings switch, and the volumes and the background fade that the
// audio layer asks raylib for. Runs in one visible window on the virtual X server (1920 x 1080, one monitor).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/audio.h"
#include "app/window.h"
#include "pages/interface.h"
#include "pages/rows.h"
#include "raylib.h"
#include "sim/state.h"
#include "store/settings.h"

using namespace korvalis;

namespace fs = std::filesystem;

namespace korvalis {
std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
    return out << b.width << 'x' << b.height << " at " << b.x << ',' << b.y;
}
}  // namespace korvalis

namespace {

class PlayerWindow : public ::testing::Environment {
public:
    void SetUp() override {
        SetTraceLogLevel(LOG_WARNING);
        ASSERT_TRUE(createWindow(false));
    }
    void TearDown() override { CloseWindow(); }
};
::testing::Environment* const window = ::testing::AddGlobalTestEnvironment(new PlayerWindow);

// The X server applies a move or a resize when it gets to it: wait (a bounded while) until it shows.
bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) {
        PollInputEvents();
        WaitTime(0.01);
    }
    return done();
}

ScreenBox windowNow() {
    const Vector2 at = GetWindowPosition();
    return ScreenBox{int(at.x), int(at.y), GetScreenWidth(), GetScreenHeight()};
}

void leaveFullScreen() {
    if (IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE)) toggleBorderless();
    waitFor([] { return !IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE); });
}

Settings storedWindow(int width, int height, int x, int y, bool full = false) {
    Settings s;
    s.windowWidth = width, s.windowHeight = height, s.windowX = x, s.windowY = y, s.fullScreen = full;
    return s;
}

TEST(WindowPlacement, StoredPlaceOnAMonitorThatExistsElseCentredOnThePrimary) {
    const ScreenBox primary{0, 0, 1920, 1080}, left{-1280, 0, 1280, 1024}, small{1920, 0, 1024, 768};
    const ScreenBox both[] = {primary, left};
    const ScreenBox primaryOnly[] = {primary};
    const ScreenBox withSmall[] = {primary, small};
    struct Case {
        const char* what;
        Settings stored;
        std::span<const ScreenBox> monitors;
        ScreenBox expected;
    } cases[] = {
        {"nothing stored: 1280 x 720 centred", Settings{}, primaryOnly, {320, 180, 1280, 720}},
        {"stored on the primary", storedWindow(1100, 600, 300, 200), primaryOnly, {300, 200, 1100, 600}},
        {"stored on the monitor to the left", storedWindow(1000, 600, -1200, 100), both, {-1200, 100, 1000, 600}},
        {"that monitor is gone", storedWindow(1000, 600, -1200, 100), primaryOnly, {460, 240, 1000, 600}},
        {"far off every monitor", storedWindow(1100, 600, 5000, 4000), both, {410, 240, 1100, 600}},
        {"only a sliver would show", storedWindow(1100, 600, 1850, 200), primaryOnly, {410, 240, 1100, 600}},
        {"the title bar above the screen", storedWindow(1100, 600, 300, -40), primaryOnly, {410, 240, 1100, 600}},
        {"larger than the monitor it lands on", storedWindow(1800, 1000, 1950, 10), withSmall, {1950, 10, 1024, 768}},
        {"larger than the primary, centred", storedWindow(2400, 1400, kUnknownWindowPosition, 0), primaryOnly,
         {0, 0, 1920, 1080}},
        {"a place but no size", storedWindow(kUnknownWindowSize, kUnknownWindowSize, 100, 50), primaryOnly,
         {100, 50, 1280, 720}},
        {"no monitor known", storedWindow(1100, 600, 300, 200), {},
         {kUnknownWindowPosition, kUnknownWindowPosition, 1100, 600}},
    };
    for (const Case& c : cases) EXPECT_EQ(windowPlacement(c.stored, c.monitors), c.expected) << c.what;
}

class RestartedWindow : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("korvalis-window-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        leaveFullScreen();
        ui = InterfaceState{};
    }
    void TearDown() override {
        leaveFullScreen();
        fs::remove_all(folder);
        settings = Settings{};
    }
    // What start-up does with the file: read it, then the window takes its size, place and full screen.
    void startWith(const std::string& text) {
        std::ofstream(folder / kSettingsFile, std::ios::binary) << text;
        readSettings(folder);
        placeWindow();
    }
    fs::path folder;
};

TEST_F(RestartedWindow, TakesItsSizeAndPlaceAndWritesThemBackAtTheEnd) {
    ASSERT_EQ(currentMonitors().size(), 1u);
    startWith("window_width 1100\nwindow_height 600\nwindow_x 300\nwindow_y 200\n");
    EXPECT_TRUE(waitFor([] { return windowNow() == ScreenBox{300, 200, 1100, 600}; })) << windowNow();

    // The player moves and resizes it; each frame notes it, and the end of the run writes it.
    SetWindowSize(1000, 560);
    SetWindowPosition(40, 70);
    ASSERT_TRUE(waitFor([] { return windowNow() == ScreenBox{40, 70, 1000, 560}; })) << windowNow();
    noteWindow(true);
    SettingsOnDisk onDisk;
    ASSERT_TRUE(writeSettingsIfChanged(folder, onDisk));
    settings = Settings{};
    readSettings(folder);
    EXPECT_EQ(settings, storedWindow(1000, 560, 40, 70));
}

TEST_F(RestartedWindow, AMonitorThatIsGoneLandsTheWindowCentredOnThePrimary) {
    startWith("window_width 1100\nwindow_height 600\nwindow_x -1500\nwindow_y 200\n");
    EXPECT_TRUE(waitFor([] { return windowNow() == ScreenBox{410, 240, 1100, 600}; })) << windowNow();
}

TEST_F(RestartedWindow, FullScreenComesBackAndLeavingItReturnsToTheStoredWindow) {
    startWith("full_screen 1\nwindow_width 1100\nwindow_height 600\nwindow_x 300\nwindow_y 200\n");
    EXPECT_TRUE(IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE));
    EXPECT_TRUE(waitFor([] { return windowNow() == ScreenBox{0, 0, 1920, 1080}; })) << windowNow();
    noteWindow(true);
    EXPECT_EQ(settings, storedWindow(1100, 600, 300, 200, true)) << "a full-screen window's size is not noted";

    followFullScreenKeys(true, true);  // F11
    EXPECT_FALSE(IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE));
    EXPECT_TRUE(waitFor([] { return windowNow() == ScreenBox{300, 200, 1100, 600}; })) << windowNow();
    EXPECT_FALSE(settings.fullScreen);
}

// The settings page's switch and F11 do one thing, and the switch always shows the window's state.
TEST_F(RestartedWindow, TheFullScreenSwitchAndF11StayInStep) {
    const auto fullScreenRow = [] {
        ui.items.clear();
        buildSettingsRows();
        for (const ListItem& item : ui.items)
            if (item.label == "Полный экран") return item;
        return ListItem{};
    };
    struct Step {
        const char* what;
        bool f11;  // else the switch
        bool full;
    } steps[] = {
        {"the switch turns it on", false, true},
        {"F11 turns it off", true, false},
        {"F11 turns it on", true, true},
        {"the switch turns it off", false, false},
    };
    followFullScreenKeys(false, false);
    ASSERT_EQ(fullScreenRow().switchOn, false);
    for (const Step& s : steps) {
        if (!s.f11) fullScreenRow().action();  // recorded by the click, done at the next frame's start
        followFullScreenKeys(s.f11, false);
        EXPECT_EQ(IsWindowState(FLAG_BORDERLESS_WINDOWED_MODE), s.full) << s.what;
        EXPECT_EQ(fullScreenRow().switchOn, s.full) << s.what;
        EXPECT_FALSE(ui.app.fullScreenAsked) << s.what;
    }
}

// What the audio layer asks raylib for, device or not.
class AudioLevelsTest : public ::testing::Test {
protected:
    void SetUp() override { settings = Settings{}; }
    void TearDown() override {
        settings = Settings{};
        updateAudioLevels(false, 1000);  // leave the fade at full volume for whoever follows
        updateAudioLevels(false, 1001);
    }
};

TEST_F(AudioLevelsTest, VolumesFollowTheSettingsOnASquareCurve) {
    struct Case { int music, sound; float musicLevel, soundLevel; } cases[] = {
        {100, 100, 1, 1}, {50, 30, 0.25f, 0.09f}, {0, 10, 0, 0.01f}, {90, 0, 0.81f, 0},
    };
    for (const Case& c : cases) {
        settings.musicVolume = c.music, settings.soundVolume = c.sound;
        updateAudioLevels(false, 0);
        EXPECT_FLOAT_EQ(audioLevels().music, c.musicLevel) << c.music;
        EXPECT_FLOAT_EQ(audioLevels().sound, c.soundLevel) << c.sound;
    }
}

TEST_F(AudioLevelsTest, MusicAtVolumeZeroPlaysNothingWithTheSwitchOn) {
    game.music = true;
    ui.pages.page = Page::Room;
    settings.musicVolume = 10;
    EXPECT_EQ(trackToPlay(), 0);
    settings.musicVolume = 0;
    EXPECT_EQ(trackToPlay(), -1);
    EXPECT_TRUE(game.music) << "the switch keeps its meaning";
    game.music = false;
    settings.musicVolume = 100;
    EXPECT_EQ(trackToPlay(), -1);
    game.music = true;
}

TEST_F(AudioLevelsTest, TheBackgroundFadesOutAndBackInOverHalfASecond) {
    double now = 100;
    updateAudioLevels(false, now);
    updateAudioLevels(false, now += 1);
    ASSERT_FLOAT_EQ(audioLevels().master, 1);
    struct Step { bool background; double seconds; float master; } steps[] = {
        {true, 0.1, 0.8f}, {true, 0.1, 0.6f}, {true, 0.1, 0.4f}, {true, 0.1, 0.2f}, {true, 0.1, 0},
        {true, 0.1, 0},     // stays silent
        {false, 0.1, 0.2f},  // back in front
        {false, 5, 0.4f},    // a long stall (a hidden browser tab) still fades in gently
        {false, 0.1, 0.6f}, {false, 0.1, 0.8f}, {false, 0.1, 1}, {false, 0.1, 1},
    };
    for (const Step& s : steps) {
        updateAudioLevels(s.background, now += s.seconds);
        EXPECT_NEAR(audioLevels().master, s.master, 1e-4) << "at " << now;
    }
    silenceNow();
    EXPECT_FLOAT_EQ(audioLevels().master, 0);
    EXPECT_FLOAT_EQ(audioLevels().music, 1) << "the volumes stay; only the fade falls";
}

TEST_F(AudioLevelsTest, AWindowInFrontIsNotInTheBackground) {
    // (The virtual X server has no window manager, so minimising or taking the focus away cannot be
    // driven from here; the fade above is what those states lead to.)
    ASSERT_TRUE(IsWindowFocused());
    ASSERT_FALSE(IsWindowMinimized());
    EXPECT_FALSE(windowInBackground());
    settings.quietInBackground = false;
    EXPECT_FALSE(windowInBackground());
}

}  // namespace
