// Korvalis: the click, made when the audio device opens, and the music, made while it plays.
#include "app/audio.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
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


// The music is one 16-bit mono stream. raylib asks for its samples on the audio thread as the device plays
// them, a few thousand at a time, and they are computed right then: only what is heard is ever made, and
// none of it is kept. The main thread says which track it wants (and counts each fresh start) in one
// word, so the audio thread never sees a track from one request and a start from another.
struct Music {
    AudioStream stream{};
    TrackSynth tracks[kTrackCount];
    std::atomic<uint32_t> request{0};  // (starts << 8) | (track + 1); track + 1 == 0: silence
    // The main thread's side: the track it last asked for, -1 none.
    int asked = -1;
    uint32_t starts = 0;
    // The audio thread's side: the request it plays and where it is in the track.
    uint32_t playing = 0;
    size_t position = 0;
};
Music music;

void fillMusic(void* buffer, unsigned int frames) {
    auto* out = static_cast<int16_t*>(buffer);
    const uint32_t request = music.request.load(std::memory_order_acquire);
    if (request != music.playing) {
        music.playing = request;
        music.position = 0;
    }
    const int track = int(request & 0xFF) - 1;
    const TrackSynth* synth = track >= 0 && track < kTrackCount ? &music.tracks[track] : nullptr;
    if (synth == nullptr || synth->length() == 0) {
        std::fill(out, out + frames, int16_t(0));
        return;
    }
    // The track starts again from its beginning as soon as it ends.
    while (frames > 0) {
        const size_t count = std::min<size_t>(frames, synth->length() - music.position);
        synth->render(music.position, count, out);
        out += count;
        frames -= unsigned(count);
        music.position += count;
        if (music.position >= synth->length()) music.position = 0;
    }
}

bool musicReady() { return IsAudioStreamValid(music.stream); }

// Tells raylib what changed since the last frame (a device must be open).
void applyLevels() {
    AudioPlayback& audio = platform.audio;
    if (audio.levels.master != audio.applied.master) SetMasterVolume(audio.levels.master);
    if (audio.levels.music != audio.applied.music)
        if (musicReady()) SetAudioStreamVolume(music.stream, audio.levels.music);
    if (audio.levels.sound != audio.applied.sound && playable(audio.click))
        SetSoundVolume(audio.click, audio.levels.sound);
    audio.applied = audio.levels;
}

}  // namespace

void openAudio() {
    AudioPlayback& audio = platform.audio;
    // A machine without a sound device simply plays nothing; raylib need not warn about it either.
    SetTraceLogLevel(LOG_ERROR);
    HeldStderr quiet;
    InitAudioDevice();
    audio.deviceOpened = IsAudioDeviceReady();
    quiet.release(audio.deviceOpened);
    SetTraceLogLevel(LOG_WARNING);
    if (!audio.deviceOpened) return;
    audio.click = makeSound(synthClick());
    for (int track = 0; track < kTrackCount; ++track) music.tracks[track] = TrackSynth(track);
    music.stream = LoadAudioStream(kSampleRate, 16, 1);
    if (musicReady()) SetAudioStreamCallback(music.stream, fillMusic);
}

bool audioReady() { return platform.audio.deviceOpened && IsAudioDeviceReady(); }

int wantedTrack() { return ui.pages.page == Page::Results ? resultKind() : 0; }

// Music at volume 0 is music off: the piece stops, and starts from its beginning when turned up again.
int trackToPlay() { return game.music && settings.musicVolume > 0 ? wantedTrack() : -1; }

float volumeCurve(int percent) {
    const float share = float(std::clamp(percent, 0, 100)) / 100.0f;
    return share * share;
}

const AudioLevels& audioLevels() { return platform.audio.levels; }

void updateAudioLevels(bool inBackground, double now) {
    AudioPlayback& audio = platform.audio;
    // A long stall fades on gently.
    const double elapsed = audio.fadeClock < 0 ? 0 : std::clamp(now - audio.fadeClock, 0.0, 0.1);
    audio.fadeClock = now;
    const float step = float(elapsed / kFadeSeconds);
    float& master = audio.levels.master;
    master = inBackground ? std::max(master - step, 0.0f) : std::min(master + step, 1.0f);
    audio.levels.music = volumeCurve(settings.musicVolume);
    audio.levels.sound = volumeCurve(settings.soundVolume);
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
    platform.audio.levels.master = 0;
    if (audioReady()) applyLevels();
}

void updateMusic() {
    updateAudioLevels(windowInBackground(), GetTime());
    if (!audioReady()) return;
    applyLevels();
    if (!musicReady()) return;
    const int wanted = trackToPlay();
    if (wanted == music.asked) return;
    music.asked = wanted;
    if (wanted < 0 || wanted >= kTrackCount) {
        StopAudioStream(music.stream);
        return;
    }
    ++music.starts;
    music.request.store((music.starts << 8) | uint32_t(wanted + 1), std::memory_order_release);
    if (!IsAudioStreamPlaying(music.stream)) PlayAudioStream(music.stream);
}

void playClick() {
    AudioPlayback& audio = platform.audio;
    // The action may have just changed the volume: the click is the player's sample of the new one.
    audio.levels.sound = volumeCurve(settings.soundVolume);
    if (!audioReady() || !playable(audio.click) || settings.soundVolume == 0) return;
    applyLevels();
    PlaySound(audio.click);
}

void unloadSounds() {
    AudioPlayback& audio = platform.audio;
    if (!audio.deviceOpened) return;
    if (playable(audio.click)) UnloadSound(audio.click);
    audio.click = Sound{};
    if (musicReady()) {
        StopAudioStream(music.stream);
        UnloadAudioStream(music.stream);
    }
    music.stream = AudioStream{};
    music.asked = -1;
    CloseAudioDevice();
    audio.deviceOpened = false;
    audio.applied = AudioLevels{-1, -1, -1};
}

}  // namespace korvalis
