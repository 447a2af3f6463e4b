// Korvalis: the sounds, made once before the first frame and handed to raylib.
#include "app/audio.h"

#include <utility>
#include <vector>

#include "app/synth.h"
#include "raylib.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "ui/navigation.h"

namespace {

Sound clickSound{};
Sound musicTracks[kTrackCount]{};
bool deviceOpened = false;

// raylib copies the samples, so the buffer goes away as soon as the sound exists. A sound whose buffer
// could not be made keeps zero frames and is skipped when playing and unloading.
Sound makeSound(std::vector<int16_t> samples) {
    if (samples.empty()) return Sound{};
    Wave wave{};
    wave.frameCount = static_cast<unsigned int>(samples.size());
    wave.sampleRate = kSampleRate;
    wave.sampleSize = 16;
    wave.channels = 1;
    wave.data = samples.data();
    return LoadSoundFromWave(wave);
}

bool playable(const Sound& sound) { return sound.frameCount > 0; }

#if defined(__EMSCRIPTEN__)
std::vector<TrackSynthesis> pendingTracks;  // in track order; the front one is being made
int nextTrack = 0;
constexpr double kSynthesisBudget = 0.004;  // seconds of each frame spent on the music until it is made

void continueSynthesis() {
    const double until = GetTime() + kSynthesisBudget;
    while (!pendingTracks.empty() && GetTime() < until) {
        TrackSynthesis& track = pendingTracks.front();
        track.advance();
        if (!track.done()) continue;
        musicTracks[nextTrack++] = makeSound(track.take());
        pendingTracks.erase(pendingTracks.begin());
    }
}
#endif

}  // namespace

void openAudio() {
    // A machine without a sound device simply plays nothing; raylib need not warn about it either.
    SetTraceLogLevel(LOG_ERROR);
    InitAudioDevice();
    SetTraceLogLevel(LOG_WARNING);
    deviceOpened = IsAudioDeviceReady();
    if (!deviceOpened) return;
    clickSound = makeSound(synthClick());
#if defined(__EMSCRIPTEN__)
    // A page has one thread and must not stall before its first frame: the tracks are made a slice at a
    // time during the first frames instead (continueSynthesis), the room's first.
    for (int track = 0; track < kTrackCount; ++track) pendingTracks.emplace_back(track);
#else
    auto tracks = synthAllTracks();
    for (int track = 0; track < kTrackCount; ++track) musicTracks[track] = makeSound(std::move(tracks[track]));
#endif
}

bool audioReady() { return deviceOpened && IsAudioDeviceReady(); }

int wantedTrack() { return pages.page == Page::Results ? resultKind() : 0; }

void updateMusic() {
    if (!audioReady()) return;
#if defined(__EMSCRIPTEN__)
    continueSynthesis();  // a track not made yet has no frames and is simply not played
#endif
    const int wanted = game.music ? wantedTrack() : -1;
    for (int track = 0; track < kTrackCount; ++track)
        if (track != wanted && playable(musicTracks[track]) && IsSoundPlaying(musicTracks[track]))
            StopSound(musicTracks[track]);
    if (wanted >= 0 && wanted < kTrackCount && playable(musicTracks[wanted]) && !IsSoundPlaying(musicTracks[wanted]))
        PlaySound(musicTracks[wanted]);
}

void playClick() {
    if (audioReady() && playable(clickSound)) PlaySound(clickSound);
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
}
