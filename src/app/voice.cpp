// Korvalis: the narration's voice and keys (app/voice.h).
#include "app/voice.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>

#include "pages/interface.h"
#include "pages/narration.h"
#include "pages/press_latch.h"
#include "raylib.h"
#include "ui/toolkit.h"
#include "store/language.h"

#if defined(KORVALIS_SPEECHD)
#include <libspeechd.h>
#endif

namespace korvalis {

namespace {

#if defined(KORVALIS_SPEECHD)
struct Voice {
    SPDConnection* connection = nullptr;
    bool tried = false;
    std::string language;  // the language last set on the connection
} voice;

void speak(const Utterance& utterance) {
    if (!voice.tried) {
        voice.tried = true;
        char* error = nullptr;
        // A service named by SPEECHD_ADDRESS is one that runs already; only the desktop's own is started.
        const bool spawn = std::getenv("SPEECHD_ADDRESS") == nullptr;
        voice.connection = spd_open2("korvalis", "narration", nullptr, SPD_MODE_SINGLE, nullptr, spawn, &error);
        if (voice.connection == nullptr)
            std::cerr << "Korvalis: narration is silent: speech-dispatcher could not be reached ("
                      << (error != nullptr ? error : "no answer") << ")\n";
        std::free(error);
    }
    if (voice.connection == nullptr) return;
    if (utterance.interrupts) spd_cancel(voice.connection);
    const Language language = currentLanguage() == Language::English ? Language::English : Language::Russian;
    const std::string code(languageCode(language));
    if (code != voice.language && spd_set_language(voice.connection, code.c_str()) == 0) voice.language = code;
    const std::string words = utterance.in(language);
    if (!words.empty()) spd_say(voice.connection, SPD_TEXT, words.c_str());
}
#elif defined(_WIN32)
void speak(const Utterance& utterance) {
    const Language language = currentLanguage() == Language::English ? Language::English : Language::Russian;
    speakWithSapi(utterance.in(language), std::string(languageCode(language)), utterance.interrupts);
}
#else
void speak(const Utterance&) {}
#endif

}  // namespace

void startNarration() {
    ui.narration.screenReader = screenReaderRunning();
    followNarrationSetting();
    if (ui.narration.screenReader) sayNow(Utterance{{narrationKeysText()}, {}, false});
}

void followNarration() {
    narrationKeys(controlPressed(Control::Narration), controlPressed(Control::Repeat),
                  controlPressed(Control::Status), controlPressed(Control::WholePage));
    followNarrationSetting();
    for (const Utterance& utterance : takeUtterances()) speak(utterance);
}

void stopNarration() {
#if defined(KORVALIS_SPEECHD)
    if (voice.connection != nullptr) spd_close(voice.connection);
    voice = Voice{};
#elif defined(_WIN32)
    closeSapi();
#endif
}

}  // namespace korvalis
