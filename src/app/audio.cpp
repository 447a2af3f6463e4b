// Korvalis: the sounds, made once before the first frame and handed to raylib.
#include "app/audio.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/synth.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "raylib.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/settings.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace korvalis {

namespace {

// Without a sound card ALSA writes some forty lines of its own complaints on stderr while raylib looks
// for a device, although a game without sound is nothing to report. So stderr is held in a temporary file
// while the device opens: when it opens, what was written goes on to stderr after all; when it does not,
// it is dropped. (Windows has no such chatter: there the holder does nothing.)
class HeldStderr {
public:
    HeldStderr() {
#if !defined(_WIN32)
        std::fflush(stderr);
        held = std::tmpfile();
        if (held == nullptr) return;
        saved = dup(STDERR_FILENO);
        if (saved < 0 || dup2(fileno(held), STDERR_FILENO) < 0) {
            if (saved >= 0) close(saved);
            saved = -1;
            std::fclose(held);
            held = nullptr;
        }
#endif
    }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;
    ~HeldStderr() { release(true); }

    // stderr is itself again; what was held goes after it when `pass`, else nowhere.
    void release([[maybe_unused]] bool pass) {
#if !defined(_WIN32)
        if (held == nullptr) return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
        if (pass) {
            std::rewind(held);
            char chunk[4096];
            for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, held)) > 0;) std::fwrite(chunk, 1, n, stderr);
            std::fflush(stderr);
        }
        std::fclose(held);
        held = nullptr;
#endif
    }

private:
    std::FILE* held = nullptr;
    int saved = -1;
};

Sound clickSound{};
Sound musicTracks[kTrackCount]{};
bool deviceOpened = false;

// The samples seen as a raylib wave, 16-bit mono at the game's rate; the buffer stays the caller's.
Wave waveOf(std::vector<int16_t>& samples) {
    Wave wave{};
    wave.frameCount = static_cast<unsigned int>(samples.size());
    wave.sampleRate = kSampleRate;
    wave.sampleSize = 16;
    wave.channels = 1;
    wave.data = samples.data();
    return wave;
}

// raylib copies the samples, so the buffer goes away as soon as the sound exists. A sound whose buffer
// could not be made keeps zero frames and is skipped when playing and unloading.
Sound makeSound(std::vector<int16_t> samples) {
    if (samples.empty()) return Sound{};
    return LoadSoundFromWave(waveOf(samples));
}

bool playable(const Sound& sound) { return sound.frameCount > 0; }

AudioLevels levels;
AudioLevels applied{-1, -1, -1};  // what raylib was last told; -1: nothing yet
double fadeClock = -1;            // `now` of the last update; -1: none yet

#if defined(__EMSCRIPTEN__)
// A page has one thread, and a thread that cannot be started may wait forever there instead of failing.
// So the browser makes the tracks during its first frames instead, a few milliseconds of each frame, the
// room's first: the menu shows at once and its music begins about a second later.
constexpr double kSynthesisBudget = 0.004;  // seconds of a frame
constexpr size_t kSynthesisPiece = 2048;     // samples' worth of work at a time
std::vector<TrackMaker> tracksInTheMaking;   // in track order; the front one is being made
int nextTrackMade = 0;

void continueSynthesis() {
    const double until = GetTime() + kSynthesisBudget;
    while (!tracksInTheMaking.empty() && GetTime() < until) {
        TrackMaker& maker = tracksInTheMaking.front();
        maker.advance(kSynthesisPiece);
        if (!maker.done()) continue;
        Sound& made = musicTracks[nextTrackMade++];
        made = makeSound(maker.take());
        if (playable(made)) SetSoundVolume(made, levels.music);
        tracksInTheMaking.erase(tracksInTheMaking.begin());
    }
}
#endif

// The music takes longer to compute than the window, the pictures and the fonts take to load, so it is
// begun first, on threads of its own, while the main thread opens the window. raylib converts a sound
// into the device's format (32-bit float, the device's channels and rate) when it loads it; that
// conversion is the same whoever does it, so each track is converted on the thread that finished it as
// soon as the device's format is known, and raylib only copies the converted frames.
struct DeviceFormat {
    int sampleRate = 0;
    int channels = 0;
};

Wave convertedWave(std::vector<int16_t>& samples, DeviceFormat device) {
    Wave converted = WaveCopy(waveOf(samples));  // WaveFormat replaces a buffer that raylib owns
    if (converted.data != nullptr) WaveFormat(&converted, device.sampleRate, 32, device.channels);
    std::vector<int16_t>().swap(samples);  // the 16-bit samples are not needed any more
    return converted;
}

struct MusicInTheMaking {
    std::thread thread;
    std::atomic<bool> stop{false};
    std::mutex lock;
    DeviceFormat device;                                  // known once the device is open
    std::vector<int16_t> waiting[kTrackCount];            // finished before the device was open
    Wave converted[kTrackCount]{};

    void begin() {
        thread = std::thread([this] {
            synthTracksSideBySide(
                [this](int track, std::vector<int16_t>& samples) {
                    std::unique_lock<std::mutex> guard(lock);
                    if (device.sampleRate == 0) {
                        waiting[track] = std::move(samples);
                        return;
                    }
                    const DeviceFormat format = device;
                    guard.unlock();
                    converted[track] = convertedWave(samples, format);
                },
                &stop);
        });
    }

    // The device is open: the tracks that waited for its format are converted side by side, then every
    // track is there.
    void finish(DeviceFormat format) {
        std::vector<std::thread> converters;
        {
            std::lock_guard<std::mutex> guard(lock);
            device = format;
            for (int track = 0; track < kTrackCount; ++track) {
                if (waiting[track].empty()) continue;
                converters.emplace_back([this, track, format] { converted[track] = convertedWave(waiting[track], format); });
            }
        }
        for (std::thread& converter : converters) converter.join();
        thread.join();
    }

    // No device after all: whatever is still being computed is dropped.
    void abandon() {
        stop = true;
        if (thread.joinable()) thread.join();
        for (auto& samples : waiting) std::vector<int16_t>().swap(samples);
        for (Wave& wave : converted)
            if (wave.data != nullptr) UnloadWave(wave);
        for (Wave& wave : converted) wave = Wave{};
    }

    ~MusicInTheMaking() { abandon(); }  // a program that ends before its audio device opens
};
MusicInTheMaking* music = nullptr;

// Tells raylib what changed since the last frame (a device must be open).
void applyLevels() {
    if (levels.master != applied.master) SetMasterVolume(levels.master);
    if (levels.music != applied.music)
        for (Sound& track : musicTracks)
            if (playable(track)) SetSoundVolume(track, levels.music);
    if (levels.sound != applied.sound && playable(clickSound)) SetSoundVolume(clickSound, levels.sound);
    applied = levels;
}

MusicInTheMaking& musicInTheMaking() {
    static MusicInTheMaking instance;
    return instance;
}

}  // namespace

void beginMusic() {
#if defined(__EMSCRIPTEN__)
    return;  // made frame by frame once the device is open (continueSynthesis)
#endif
    if (music) return;
    music = &musicInTheMaking();
    try {
        music->begin();
    } catch (const std::system_error&) {
        music = nullptr;  // no thread to spare: openAudio computes the music itself
    }
}

void openAudio() {
    // A machine without a sound device simply plays nothing; raylib need not warn about it either.
    SetTraceLogLevel(LOG_ERROR);
    HeldStderr quiet;
    InitAudioDevice();
    deviceOpened = IsAudioDeviceReady();
    quiet.release(deviceOpened);
    SetTraceLogLevel(LOG_WARNING);
    if (!deviceOpened) {
        if (music) music->abandon();
        return;
    }
    clickSound = makeSound(synthClick());
#if defined(__EMSCRIPTEN__)
    for (int track = 0; track < kTrackCount; ++track) tracksInTheMaking.emplace_back(track);
    return;
#endif
    if (!music || !playable(clickSound)) {
        // Nothing begun, or no format to convert to: raylib converts, one track after another.
        if (music) music->abandon();
        auto tracks = synthAllTracks();
        for (int track = 0; track < kTrackCount; ++track) musicTracks[track] = makeSound(std::move(tracks[track]));
        return;
    }
    music->finish(DeviceFormat{int(clickSound.stream.sampleRate), int(clickSound.stream.channels)});
    for (int track = 0; track < kTrackCount; ++track) {
        Wave& wave = music->converted[track];
        if (wave.data == nullptr || wave.frameCount == 0) continue;
        musicTracks[track] = LoadSoundFromWave(wave);
        UnloadWave(wave);
        wave = Wave{};
    }
}

bool audioReady() { return deviceOpened && IsAudioDeviceReady(); }

int wantedTrack() { return ui.pages.page == Page::Results ? resultKind() : 0; }

// Music at volume 0 is music off: the piece stops, and starts from its beginning when turned up again.
int trackToPlay() { return game.music && settings.musicVolume > 0 ? wantedTrack() : -1; }

float volumeCurve(int percent) {
    const float share = float(std::clamp(percent, 0, 100)) / 100.0f;
    return share * share;
}

const AudioLevels& audioLevels() { return levels; }

void updateAudioLevels(bool inBackground, double now) {
    const double elapsed = fadeClock < 0 ? 0 : std::clamp(now - fadeClock, 0.0, 0.1);  // a long stall fades on gently
    fadeClock = now;
    const float step = float(elapsed / kFadeSeconds);
    levels.master = inBackground ? std::max(levels.master - step, 0.0f) : std::min(levels.master + step, 1.0f);
    levels.music = volumeCurve(settings.musicVolume);
    levels.sound = volumeCurve(settings.soundVolume);
}

bool windowInBackground() {
    if (!settings.quietInBackground) return false;
#if defined(__EMSCRIPTEN__)
    return IsWindowHidden();  // the tab; a page that merely lost the keyboard keeps playing
#else
    return IsWindowMinimized() || !IsWindowFocused();
#endif
}

void silenceNow() {
    levels.master = 0;
    if (audioReady()) applyLevels();
}

void updateMusic() {
    updateAudioLevels(windowInBackground(), GetTime());
    if (!audioReady()) return;
#if defined(__EMSCRIPTEN__)
    continueSynthesis();  // a track not made yet has no frames and is simply not played
#endif
    applyLevels();
    const int wanted = trackToPlay();
    for (int track = 0; track < kTrackCount; ++track)
        if (track != wanted && playable(musicTracks[track]) && IsSoundPlaying(musicTracks[track]))
            StopSound(musicTracks[track]);
    if (wanted >= 0 && wanted < kTrackCount && playable(musicTracks[wanted]) && !IsSoundPlaying(musicTracks[wanted]))
        PlaySound(musicTracks[wanted]);
}

void playClick() {
    // The action may have just changed the volume: the click is the player's sample of the new one.
    levels.sound = volumeCurve(settings.soundVolume);
    if (!audioReady() || !playable(clickSound) || settings.soundVolume == 0) return;
    applyLevels();
    PlaySound(clickSound);
}

void unloadSounds() {
    if (!deviceOpened) return;
    if (playable(clickSound)) UnloadSound(clickSound);
    for (Sound& track : musicTracks)
        if (playable(track)) UnloadSound(track);
    clickSound = Sound{};
    for (Sound& track : musicTracks) track = Sound{};
    CloseAudioDevice();
    deviceOpened = false;
    applied = AudioLevels{-1, -1, -1};
}

}  // namespace korvalis
