// Korvalis: the click after every action and the music that follows the page.
#pragma once

#include <cstdint>

namespace korvalis {

// Opens the audio device and, when it is ready, makes the click and prepares the music stream (start-up).
// Without a device nothing is made and nothing is reported; the game is silent. Nothing of the sound is
// computed before this.
void openAudio();
bool audioReady();
// The music index for this frame: the kind of result while the results are shown, else the room's 0.
int wantedTrack();
// Once per frame: the wanted track plays, looping from its beginning; a different wanted track, or the
// music turned on again, starts from the beginning at once; with music off nothing plays. The music is
// computed while it plays, on the audio thread, a little ahead of what is heard.
void updateMusic();
void playClick();
// At exit: the click and the music stream are unloaded, then the device is closed.
void unloadSounds();

}  // namespace korvalis
