// Korvalis: the click after every action and the music that follows the page.
#pragma once

#include "ui/platform_state.h"

namespace korvalis {

// Opens the audio device and, when it is ready, makes the click and prepares the music stream (start-up).
// Without a device nothing is made and nothing is reported; the game is silent. Nothing of the sound is
// computed before this. On Linux startOpeningAudio does all of it on a thread of its own, beside the
// window's making, and openAudio then only takes what it made; elsewhere (Windows, a browser, where the
// device is opened from the main thread) startOpeningAudio does nothing and openAudio all the work.
void startOpeningAudio();
void openAudio();
// Whether raylib's warnings come from the device's opening beside the window (they are dropped, as the
// opening on the main thread keeps raylib to its errors).
bool audioWarningsExpected();
bool audioReady();
// The music index for this frame: the kind of result while the results are shown, else the room's 0.
int wantedTrack();
// The track this frame plays: wantedTrack(), or none (-1) while music is off or its volume is 0.
int trackToPlay();
// Once per frame: the volumes, then the track to play: it loops from its beginning; a different track, or
// the music turned on (or up from 0) again, starts from the beginning at once; with music off or its
// volume at 0 nothing plays. The music is computed while it plays, on the audio thread, a little ahead of
// what is heard.
void updateMusic();
void playClick();

// AudioLevels: ui/platform_state.h.
const AudioLevels& audioLevels();
float volumeCurve(int percent);
// Once per frame, from updateMusic: the levels from the settings, with the fade moving toward silence
// while `inBackground` and back otherwise, over kFadeSeconds of `now` (seconds).
constexpr double kFadeSeconds = 0.5;
void updateAudioLevels(bool inBackground, double now);
// The window is in the background: not in front or minimised (the browser: the tab is hidden), while
// "Тише в фоне" is on.
bool windowInBackground();
// Silence at once, without waiting for frames (a browser stops calling them in a hidden tab); the fade
// brings the sound back once frames come again.
void silenceNow();
// At exit: the click and the music stream are unloaded, then the device is closed (one still opening is
// waited for first).
void unloadSounds();

}  // namespace korvalis
