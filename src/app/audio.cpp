// Korvalis: the sounds, made once before the first frame and handed to raylib.
#include "app/audio.h"

#include <utility>
#include <vector>

#include "app/synth.h"
#include "pages/navigation.h"
#include "raylib.h"
#include "sim/endings.h"
#include "sim/state.h"

namespace korvalis {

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

}  // namespace

void openAudio() {
    // A machine without a sound device simply plays nothing; raylib need not warn about it either.
    SetTraceLogLevel(LOG_ERROR);
    InitAudioDevice();
    SetTraceLogLevel(LOG_WARNING);
    deviceOpened = IsAudioDeviceReady();
    if (!deviceOpened) return;
    clickSound = makeSound(synthClick());
    auto tracks = synthAllTracks();
    for (int track = 0; track < kTrackCount; ++track) musicTracks[track] = makeSound(std::move(tracks[track]));
}

bool audioReady() { return deviceOpened && IsAudioDeviceReady(); }

int wantedTrack() { return pages.page == Page::Results ? resultKind() : 0; }

void updateMusic() {
    if (!audioReady()) return;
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

}  // namespace korvalis
