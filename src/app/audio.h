// Korvalis: the click after every action and the music that follows the page.
#pragma once

namespace korvalis {

// Begins computing the music on threads of its own, so that it is ready when openAudio comes (normal
// mode only; a program that never opens the device just drops it).
void beginMusic();
// Opens the audio device and, when it is ready, synthesizes the click and the five tracks (start-up).
// Without a device nothing is made and nothing is reported; the game is silent.
void openAudio();
bool audioReady();
// The music index for this frame: the kind of result while the results are shown, else the room's 0.
int wantedTrack();
// Once per frame: stops a track that is no longer wanted and restarts the wanted one whenever it has
// ended, so each piece loops from its beginning; with music off nothing plays.
void updateMusic();
void playClick();
// At exit: every sound that was made is unloaded, then the device is closed.
void unloadSounds();

}  // namespace korvalis
