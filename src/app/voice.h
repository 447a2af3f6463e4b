// Korvalis: the voice the narration speaks with (pages/narration.h says what).
//
// On Linux the desktop's speech-dispatcher, the service the screen reader speaks through, so the player's
// own voice, rate and volume apply; on Windows SAPI 5; in the browser the page's live regions, which the
// player's screen reader speaks, and the browser's own speech where the player turned narration on. A
// missing service is said once on stderr and the game plays on without it.
#pragma once

#include <string>

namespace korvalis {

struct Utterance;

// Whether the desktop says a screen reader runs (app/screen_reader.cpp: Windows' SPI_GETSCREENREADER; on
// Linux the desktop's screen reader switch, read through gsettings where it is installed; never in the
// browser, where the page's own switch and the browser's screen reader take care of it).
bool screenReaderRunning();
// At start-up of a player's game, before the window is made: the desktop is asked whether a screen
// reader runs, beside the window's making (gsettings is a program of its own, a few milliseconds).
void askScreenReader();
// Later in the start-up: that answer (the narration's default while the player never chose), and the
// narration's keys said once when one runs. Without askScreenReader it asks itself.
void startNarration();
// Once a frame, before drawing: the narration's keys, narration on or off as the player chose, and what
// the last frame queued handed to the voice.
void followNarration();
// At exit: the voice's connection closed (a service that stopped answering is given a second).
void stopNarration();
// Waits until the voice has handed every line it was given to the service, or the time is up; false then.
// The frame never waits: its lines go to the voice's own thread, which talks to speech-dispatcher.
bool settleVoice(int milliseconds);

#if defined(_WIN32)
// SAPI 5 (app/voice_windows.cpp): asynchronous, purging what is still being said when `interrupts`; the
// voice of the language ("ru", "en") where one is installed. Without SAPI or a voice, said once on stderr.
void speakWithSapi(const std::string& words, const std::string& language, bool interrupts);
void closeSapi();
#endif

#if defined(__EMSCRIPTEN__)
// The page's voice (app/voice_web.cpp, web/pre.js). At start-up of a player's game: narration as it
// stands then (from settings.txt) is the player's earlier choice, which the browser's own speech leaves
// to the screen reader.
void startPageVoice();
// Once a frame, before the keys: the page's switch "Включить озвучивание", pressed since the last frame,
// turns narration on and says so.
void followPageSwitch();
// Each utterance into the page's live region (assertive where it interrupts, polite where it follows),
// and aloud through the browser's speech once the player turned narration on during this visit.
void speakInPage(const Utterance& utterance);
// After the frame's utterances: the focused widget's words into the page's focus mirror, when they changed;
// a new choice of narration written to settings.txt and copied into the browser's storage.
void showFocusInPage();
#endif

}  // namespace korvalis
