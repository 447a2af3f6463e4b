// The application shell's arithmetic: the view of the canvas in a window, the data folder, and the
// synthesized sounds (their exact lengths and the click's first samples, computed here on their own).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/audio.h"
#include "app/platform.h"
#include "app/synth.h"
#include "app/window.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "raylib.h"
#include "sim/state.h"

using namespace korvalis;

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
    // Start-up computes them side by side; each must come out as if made alone and land in its own slot.
    const auto all = synthAllTracks();
    for (int track = 0; track < kTrackCount; ++track) {
        const std::vector<int16_t> samples = synthTrack(track);
        EXPECT_TRUE(all[track] == samples) << "track " << track << " computed side by side";
        const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
        const int limit = track == 0 ? 32767 : 29490;
        EXPECT_GE(*low, -limit) << "track " << track;
        EXPECT_LE(*high, limit) << "track " << track;
        EXPECT_GT(*high, 500) << "track " << track << " is audible";
        EXPECT_EQ(samples.front(), 0) << "track " << track << " starts from silence";
        EXPECT_LE(std::abs(samples.back()), 10) << "track " << track << " fades out";
    }
}

// Every sample of the six sounds, fingerprinted once from the game's own generators: however start-up
// divides the work, the music must come out bit for bit the same.
TEST(Synth, EverySampleUnchanged) {
    auto fingerprint = [](const std::vector<int16_t>& samples) {
        uint64_t h = 1469598103934665603ull;
        for (int16_t s : samples) {
            const auto u = static_cast<uint16_t>(s);
            for (int shift : {0, 8}) {
                h ^= (u >> shift) & 0xFF;
                h *= 1099511628211ull;
            }
        }
        return h;
    };
    const uint64_t expected[kTrackCount] = {17432975496104687577ull, 11244654741621002725ull, 3729312322056699784ull,
                                             14333595562065318648ull, 15771041489849857321ull};
    EXPECT_EQ(fingerprint(synthClick()), 14049975627873954555ull) << "click";
    const auto all = synthAllTracks();
    for (int track = 0; track < kTrackCount; ++track) {
        EXPECT_EQ(fingerprint(synthTrack(track)), expected[track]) << "track " << track << " alone";
        EXPECT_EQ(fingerprint(all[track]), expected[track]) << "track " << track << " at start-up";
        // The browser build makes each track a small piece per frame; a piece lost, repeated or mixed
        // before its voices are ready would change the samples. Odd piece sizes cut through everything.
        TrackMaker pieceByPiece(track);
        while (!pieceByPiece.done()) pieceByPiece.advance(777);
        pieceByPiece.advance(777);  // once done, nothing more happens
        EXPECT_EQ(fingerprint(pieceByPiece.take()), expected[track]) << "track " << track << " piece by piece";
        TrackMaker begun(track);
        begun.advance(5000);
        EXPECT_EQ(fingerprint(begun.take()), expected[track]) << "track " << track << " begun, then finished";
    }
    EXPECT_TRUE(TrackMaker(kTrackCount).done());
    EXPECT_TRUE(TrackMaker(kTrackCount).take().empty());
}

// Start-up converts the music into the device's format itself and lets raylib load the converted
// frames. raylib converts every sound it loads into that format again; for frames already in it that
// conversion must be an exact copy, so the sound is the one raylib would have made from the samples.
TEST(Synth, AConvertedTrackConvertsToItself) {
    std::vector<int16_t> samples = synthTrack(2);
    samples.resize(200000);
    Wave wave{};
    wave.frameCount = static_cast<unsigned int>(samples.size());
    wave.sampleRate = kSampleRate;
    wave.sampleSize = 16;
    wave.channels = 1;
    wave.data = samples.data();
    for (int rate : {44100, 48000}) {
        for (int channels : {1, 2}) {
            Wave device = WaveCopy(wave);
            WaveFormat(&device, rate, 32, channels);
            ASSERT_EQ(device.sampleSize, 32);
            Wave again = WaveCopy(device);
            WaveFormat(&again, rate, 32, channels);
            ASSERT_EQ(again.frameCount, device.frameCount) << rate << " Hz, " << channels << " channels";
            EXPECT_EQ(std::memcmp(again.data, device.data, size_t(device.frameCount) * 4 * size_t(channels)), 0)
                << rate << " Hz, " << channels << " channels";
            UnloadWave(again);
            UnloadWave(device);
        }
    }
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
