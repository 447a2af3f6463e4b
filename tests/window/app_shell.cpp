// The application shell's arithmetic: the view of the canvas in a window, the data folder, and the
// synthesized sounds (their exact lengths and the click's first samples, computed here on their own).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "app/audio.h"
#include "app/platform.h"
#include "app/synth.h"
#include "app/window.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "raylib.h"
#include "sim/state.h"

using namespace korvalis;
namespace fs = std::filesystem;

namespace {

TEST(View, ScaleMarginsAndCover) {
    struct Case {
        float width, height;
        float scale, marginX, marginY, offsetX, offsetY, coverScale;
    } cases[] = {
        {1280, 720, 1, 0, 0, 0, 0, 1},
        {1920, 1080, 1.5f, 0, 0, 0, 0, 1},
        {1920, 1200, 1.5f, 0, 60, 0, 40, 1.1111f},
        {960, 540, 0.75f, 0, 0, 0, 0, 1},           // the smallest window
        {1000, 1000, 0.78125f, 0, 218.75f, 0, 280, 1.7778f},
        {2560, 720, 1, 640, 0, 640, 0, 2},          // a very wide window: bands left and right
        {2880, 1920, 2.25f, 0, 150, 0, 66.6667f, 1.1852f},  // the preview's render target
    };
    for (const Case& c : cases) {
        const View v = viewFor(c.width, c.height, 0, 0);
        const std::string size = std::to_string(int(c.width)) + "x" + std::to_string(int(c.height));
        EXPECT_NEAR(v.scale, c.scale, 1e-4) << size;
        EXPECT_NEAR(v.marginX, c.marginX, 1e-3) << size;
        EXPECT_NEAR(v.marginY, c.marginY, 1e-3) << size;
        EXPECT_NEAR(v.offsetX, c.offsetX, 1e-3) << size;
        EXPECT_NEAR(v.offsetY, c.offsetY, 1e-3) << size;
        EXPECT_NEAR(v.coverScale, c.coverScale, 1e-4) << size;
    }
}

TEST(View, MouseMapsIntoCanvasUnits) {
    struct Case {
        float width, height, mouseX, mouseY, canvasX, canvasY;
    } cases[] = {
        {1280, 720, 100, 200, 100, 200},
        {1920, 1080, 960, 540, 640, 360},
        {1920, 1200, 0, 60, 0, 0},        // the top-left corner of the canvas, below the band
        {1920, 1200, 0, 0, 0, -40},       // inside the band: above the canvas
        {2560, 720, 640, 719, 0, 719},
    };
    for (const Case& c : cases) {
        const View v = viewFor(c.width, c.height, c.mouseX, c.mouseY);
        EXPECT_NEAR(v.mouseX, c.canvasX, 1e-3) << c.width << "x" << c.height << " mouse " << c.mouseX;
        EXPECT_NEAR(v.mouseY, c.canvasY, 1e-3) << c.width << "x" << c.height << " mouse " << c.mouseY;
    }
}

TEST(DataFolder, EnvironmentOrder) {
    struct Case {
        const char *local, *xdg, *home, *expected;
    } cases[] = {
        {"/l", "/x", "/h", "/l/Korvalis"},
        {nullptr, "/x", "/h", "/x/Korvalis"},
        {"", "/x", "/h", "/x/Korvalis"},  // set but empty counts as not set
        {nullptr, nullptr, "/h", "/h/.local/share/Korvalis"},
        {nullptr, "", "/h", "/h/.local/share/Korvalis"},
        {nullptr, "x", "/h", "/h/.local/share/Korvalis"},  // a relative XDG_DATA_HOME is ignored
        {nullptr, "./data", "/h", "/h/.local/share/Korvalis"},
        {nullptr, nullptr, nullptr, "saves"},
        {"", "", "", "saves"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dataFolderFrom(c.local, c.xdg, c.home).string(), c.expected)
            << (c.local ? c.local : "-") << " " << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
}

TEST(Synth, LengthsOfTheSixSounds) {
    // The four result tracks last 32 beats and three quarters of a second.
    auto resultLength = [](double beat) { return size_t(std::trunc((32 * beat + 0.75) * 44100)); };
    EXPECT_EQ(synthClick().size(), 15000u);
    struct Case {
        int track;
        size_t expected;
    } cases[] = {{0, 705600}, {1, 851571}, {2, 1105587}, {3, 696339}, {4, 1105587}};
    for (const Case& c : cases) EXPECT_EQ(synthTrack(c.track).size(), c.expected) << "track " << c.track;
    EXPECT_EQ(resultLength(0.58), 851571u);
    EXPECT_EQ(resultLength(0.76), 1105587u);
    EXPECT_EQ(resultLength(0.47), 696339u);
    EXPECT_TRUE(synthTrack(5).empty());
}

TEST(Synth, ClickSamples) {
    const std::vector<int16_t> click = synthClick();
    // sample i = trunc(min((15000 - i) / 3000, 1) x 2600 x sin(5529.2028 t) x exp(-13 t)), t = i / 44100
    for (int i : {0, 1, 2, 3, 4, 5, 10, 50, 100, 1000, 11999, 12000, 12001, 14000, 14999}) {
        const double t = i / 44100.0;
        const double fade = std::min((15000.0 - i) / 3000.0, 1.0);
        const int expected = int(fade * 2600.0 * std::sin(5529.2028 * t) * std::exp(-13.0 * t));
        EXPECT_EQ(click[i], expected) << "sample " << i;
    }
    const int16_t firstSamples[] = {0, 325, 644, 954, 1248, 1522};  // computed once apart from the game
    for (int i = 0; i < 6; ++i) EXPECT_EQ(click[i], firstSamples[i]) << "sample " << i;
}

TEST(Synth, TracksStayInsideTheirRange) {
    // The room track is a sum of ringing notes with no clamp; the result tracks are clamped to 0.9.
    for (int track = 0; track < kTrackCount; ++track) {
        const std::vector<int16_t> samples = synthTrack(track);
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        const int limit = track == 0 ? 32767 : 29490;
        EXPECT_GE(*low, -limit) << "track " << track;
        EXPECT_LE(*high, limit) << "track " << track;
        EXPECT_GT(*high, 500) << "track " << track << " is audible";
        EXPECT_EQ(samples.front(), 0) << "track " << track << " starts from silence";
        EXPECT_LE(std::abs(samples.back()), 10) << "track " << track << " fades out";
    }
}

uint64_t fingerprint(const std::vector<int16_t>& samples) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t s : samples) {
        const auto u = static_cast<uint16_t>(s);
        for (int shift : {0, 8}) {
            h ^= (u >> shift) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    return h;
}

// Every sample of the six sounds, fingerprinted once from the game's own generators: however the music is
// cut into the pieces the audio thread asks for, it must come out bit for bit the same.
TEST(Synth, EverySampleUnchanged) {
    const uint64_t expected[kTrackCount] = {17432975496104687577ull, 11244654741621002725ull, 3729312322056699784ull,
                                             14333595562065318648ull, 15771041489849857321ull};
    EXPECT_EQ(fingerprint(synthClick()), 14049975627873954555ull) << "click";
    for (int track = 0; track < kTrackCount; ++track) {
        EXPECT_EQ(fingerprint(synthTrack(track)), expected[track]) << "track " << track << " whole";
        // Odd piece sizes cut through the voices and the mixing pieces everywhere; a piece lost, repeated
        // or mixed from the wrong voices would change the samples. The last piece runs past the end and
        // must leave what lies beyond the track alone.
        const TrackSynth synth(track);
        ASSERT_EQ(synth.length(), trackLength(track));
        std::vector<int16_t> pieces(synth.length() + 777, int16_t(12345));
        for (size_t from = 0; from < synth.length(); from += 777) synth.render(from, 777, pieces.data() + from);
        EXPECT_TRUE(std::all_of(pieces.begin() + long(synth.length()), pieces.end(), [](int16_t s) { return s == 12345; }))
            << "track " << track << ": a piece wrote past the end";
        pieces.resize(synth.length());
        EXPECT_EQ(fingerprint(pieces), expected[track]) << "track " << track << " in pieces";
    }
    EXPECT_EQ(TrackSynth(kTrackCount).length(), 0u);
    EXPECT_EQ(TrackSynth(-1).length(), 0u);
}

// One start of the sound in a process of its own (each opens its own device), with ALSA told to use the
// given configuration and no sound server of the machine reachable: what it synthesized once the device
// was tried, and once the music had been asked for.
struct AudioRun {
    bool ready = false;
    uint64_t afterOpen = 0, afterMusic = 0;
};

AudioRun startSoundWith(const std::string& alsaConfiguration) {
    const fs::path file = fs::temp_directory_path() / ("korvalis-alsa-" + std::to_string(getpid()) + ".conf");
    std::ofstream(file) << alsaConfiguration;
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        setenv("ALSA_CONFIG_PATH", file.c_str(), 1);
        setenv("PULSE_SERVER", "unix:/nonexistent/korvalis-test", 1);
        AudioRun run;
        const uint64_t before = synthesizedSamples();  // what the tests before this one made
        openAudio();
        run.ready = audioReady();
        run.afterOpen = synthesizedSamples() - before;
        game.music = true;
        ui.pages.page = Page::Menu;
        updateMusic();
        playClick();
        // A device asks for the music within its first periods; five seconds is far more than that.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (run.ready && synthesizedSamples() - before == run.afterOpen && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        run.afterMusic = synthesizedSamples() - before;
        unloadSounds();
        (void)!write(fds[1], &run, sizeof run);
        _exit(0);
    }
    close(fds[1]);
    AudioRun run;
    const bool answered = read(fds[0], &run, sizeof run) == ssize_t(sizeof run);
    close(fds[0]);
    waitpid(child, nullptr, 0);
    fs::remove(file);
    EXPECT_TRUE(answered) << "the sound's process ended without an answer";
    return run;
}

TEST(Sound, NothingIsSynthesizedWithoutADevice) {
    const AudioRun silent = startSoundWith("");  // no device defined at all
    EXPECT_FALSE(silent.ready);
    EXPECT_EQ(silent.afterOpen, 0u) << "samples made for a device that is not there";
    EXPECT_EQ(silent.afterMusic, 0u) << "samples made for a device that is not there";
}

TEST(Sound, ADeviceGetsTheClickAtOnceAndTheMusicOnlyWhileItPlays) {
    const AudioRun played = startSoundWith("pcm.!default { type null }\n");
    if (!played.ready) GTEST_SKIP() << "ALSA's null device did not open here";
    EXPECT_EQ(played.afterOpen, synthClick().size()) << "only the click is made when the device opens";
    EXPECT_GT(played.afterMusic, played.afterOpen) << "the music is made once it plays";
}

TEST(Music, WantedTrackFollowsTheResults) {
    struct Case {
        Page page;
        int ending;
        int expected;
    } cases[] = {
        {Page::Room, -1, 0},
        {Page::Menu, -2, 0},  // an early ending plays its piece only on the results
        {Page::Chat, -1, 0},
        {Page::Results, -2, 4},
        {Page::Results, -3, 4},
    };
    installUiHooks();
    for (const Case& c : cases) {
        ui.pages.page = c.page;
        game.ending = c.ending;
        EXPECT_EQ(wantedTrack(), c.expected) << "page " << int(c.page) << " ending " << c.ending;
    }
    ui.pages.page = Page::Menu;
    game.ending = kNoEnding;
}

}  // namespace
