// Korvalis: the narration's voice in the browser (app/voice.h). The page (web/pre.js) puts every line
// into its live regions, which the player's screen reader speaks, and the focused widget's words into
// its focus mirror; it says a line aloud through the browser's speech only where the game asks, which it
// does once the player turned narration on during this visit (the page's switch, F2, the settings row).
// A page opened with narration already on from an earlier visit is taken to have its screen reader, and
// the browser's voice stays quiet rather than speak over it.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <string>
#include <utility>

#include "app/platform.h"
#include "app/voice.h"
#include "pages/interface.h"
#include "pages/narration.h"
#include "store/language.h"
#include "store/settings.h"

// The page's side of the voice (web/pre.js); a page without it (an older shell) leaves them unanswered.
EM_JS(void, korvalisNarrateInPage, (const char* words, const char* language, int interrupts, int aloud), {
    if (Module.korvalisNarrate) Module.korvalisNarrate(UTF8ToString(words), UTF8ToString(language), interrupts !== 0, aloud !== 0);
});
EM_JS(void, korvalisFocusInPage, (const char* words, const char* language), {
    if (Module.korvalisNarrateFocus) Module.korvalisNarrateFocus(UTF8ToString(words), UTF8ToString(language));
});
// What the page's switch asked since the last frame: 0 nothing, 1 narration on (the game says so),
// 2 narration on, already said by the page while the game had not begun.
EM_JS(int, korvalisNarrationAskedInPage, (), {
    var asked = Module.korvalisNarrationAsked | 0;
    Module.korvalisNarrationAsked = 0;
    return asked;
});

namespace korvalis {

namespace {

struct PageVoice {
    bool started = false;  // a player's game began (startNarration)
    bool wasOn = false;    // narration was on when last looked at
    bool aloud = false;    // the player turned narration on during this visit
    std::string focus;     // what the page's focus mirror holds
    std::string choice;    // settings.narration as last written
} page;

Language spokenLanguage() {
    return currentLanguage() == Language::English ? Language::English : Language::Russian;
}

void noteNarrationOn() {
    if (page.started && ui.narration.on && !page.wasOn) page.aloud = true;
    page.wasOn = ui.narration.on;
}

}  // namespace

void startPageVoice() {
    page = PageVoice{};
    page.started = true;
    page.wasOn = ui.narration.on;
    page.choice = settings.narration;
}

void followPageSwitch() {
    noteNarrationOn();  // the settings row, during the frame before
    const int asked = page.started ? korvalisNarrationAskedInPage() : 0;
    if (asked == 0) return;
    settings.narration = "on";
    followNarrationSetting();
    noteNarrationOn();
    page.aloud = true;
    if (asked != 1) return;
    Utterance said;
    said.parts.push_back(N_("Озвучивание включено"));
    sayNow(std::move(said));
}

void speakInPage(const Utterance& utterance) {
    noteNarrationOn();  // F2, just now
    const Language language = spokenLanguage();
    const std::string words = utterance.in(language);
    if (words.empty()) return;
    korvalisNarrateInPage(words.c_str(), std::string(languageCode(language)).c_str(), utterance.interrupts ? 1 : 0,
                          page.aloud ? 1 : 0);
}

void showFocusInPage() {
    noteNarrationOn();
    // The player's choice (the switch, F2) is kept at once: a page is closed, never quit.
    if (page.started && settings.narration != page.choice) {
        page.choice = settings.narration;
        SettingsOnDisk& onDisk = ui.app.settingsOnDisk;
        if (ui.app.playersGame && settingsChanged(onDisk) && writeSettings(ui.app.saveDir, onDisk)) persistData();
    }
    const Language language = spokenLanguage();
    const std::string focus = ui.narration.on && ui.narration.focusSaid ? ui.narration.focus.in(language) : "";
    if (focus == page.focus) return;
    page.focus = focus;
    korvalisFocusInPage(focus.c_str(), std::string(languageCode(language)).c_str());
}

}  // namespace korvalis

#endif
