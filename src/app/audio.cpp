// Korvalis: the click, made when the audio device opens, and the music, made while it plays.
#include "app/audio.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "app/beside.h"
#include "app/synth.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "raylib.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/settings.h"

// Linux opens the device beside the window's making (startOpeningAudio).
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#define KORVALIS_AUDIO_BESIDE 1
#include <dlfcn.h>
#elif !defined(_WIN32)
#include <unistd.h>
#endif

namespace korvalis {

namespace {

// Without a sound card ALSA writes some forty lines of its own complaints on stderr while raylib looks
// for a device, although a game without sound is nothing to report. So they are held while the device
// opens: when it opens, what was written goes on to stderr after all; when it does not, it is dropped.
#if defined(KORVALIS_AUDIO_BESIDE)
// On Linux the device opens beside the window's making, while the window and the saves' folders speak on
// stderr, so stderr itself is left alone: ALSA is given a handler of its own for its complaints, for the
// whole run (its library is the one raylib's audio loads by name; without it there is no ALSA to speak).
// Outside the opening the handler writes each line as ALSA itself would.
std::mutex alsaLock;
bool alsaHolding = false;
std::string alsaHeld;

void alsaComplaint(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::string said = std::string("ALSA lib ") + (file ? file : "?") + ":" + std::to_string(line) + ":(" +
                       (function ? function : "?") + ") " + text;
    if (err != 0) said += std::string(": ") + std::strerror(err < 0 ? -err : err);
    said += '\n';
    const std::lock_guard<std::mutex> hold(alsaLock);
    if (alsaHolding) alsaHeld += said;
    else std::fputs(said.c_str(), stderr);
}

using AlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);

void giveAlsaItsHandler() {
    static const bool given = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept loaded: the handler is ours
        if (library == nullptr) return false;
        auto set = reinterpret_cast<int (*)(AlsaHandler)>(dlsym(library, "snd_lib_error_set_handler"));
        return set != nullptr && set(alsaComplaint) == 0;
    }();
    (void)given;
}

class HeldStderr {
public:
    HeldStderr() {
        giveAlsaItsHandler();
        const std::lock_guard<std::mutex> hold(alsaLock);
        alsaHolding = true;
    }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;
    ~HeldStderr() { release(true); }

    // ALSA speaks on stderr again; what it said goes there too when `pass`, else nowhere.
    void release(bool pass) {
        const std::lock_guard<std::mutex> hold(alsaLock);
        if (!alsaHolding) return;
        alsaHolding = false;
        if (pass) std::fputs(alsaHeld.c_str(), stderr);
        alsaHeld.clear();
    }
};
#else
// Elsewhere the device opens on the main thread, and stderr is held in a temporary file meanwhile.
// (Windows has no such chatter: there the holder does nothing.)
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
#endif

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


// What opening the device made: the device's answer and the click.
struct OpenedAudio {
    bool deviceOpened = false;
    Sound click{};
};

// raylib's own warnings from the thread that opens the device are expected and dropped (see
// audioWarningsExpected).
thread_local bool openingAudio = false;

// Opens the device and, when it is there, makes the click and prepares the music stream. Only raylib's
// audio and this file's music are touched, so it may run beside the window's making.
OpenedAudio openDevice() {
    OpenedAudio opened;
    openingAudio = true;
    HeldStderr quiet;
    InitAudioDevice();
    opened.deviceOpened = IsAudioDeviceReady();
    quiet.release(opened.deviceOpened);
    openingAudio = false;
    if (!opened.deviceOpened) return opened;
    opened.click = makeSound(synthClick());
    for (int track = 0; track < kTrackCount; ++track) music.tracks[track] = TrackSynth(track);
    music.stream = LoadAudioStream(kSampleRate, 16, 1);
    if (musicReady()) SetAudioStreamCallback(music.stream, fillMusic);
    return opened;
}

Beside<OpenedAudio> opening;

}  // namespace

void startOpeningAudio() {
#if defined(KORVALIS_AUDIO_BESIDE)
    opening.start(openDevice);
#endif
}

bool audioWarningsExpected() { return openingAudio; }

void openAudio() {
    AudioPlayback& audio = platform.audio;
    // A machine without a sound device simply plays nothing; raylib need not warn about it either.
    OpenedAudio opened;
    if (opening.started()) {
        opened = opening.take();
    } else {
        SetTraceLogLevel(LOG_ERROR);
        opened = openDevice();
        SetTraceLogLevel(LOG_WARNING);
    }
    audio.deviceOpened = opened.deviceOpened;
    audio.click = opened.click;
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
    if (opening.started()) openAudio();  // a start-up that ended before it took the device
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
