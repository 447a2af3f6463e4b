// Korvalis: whether the desktop's screen reader runs (app/voice.h). Apart from the voice, since the
// Windows header and raylib's name the same things.
#include "app/voice.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#elif !defined(__EMSCRIPTEN__)
#include <cstdio>
#include <string>
#endif

namespace korvalis {

bool screenReaderRunning() {
#if defined(_WIN32)
    BOOL on = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &on, 0) && on;
#elif defined(__EMSCRIPTEN__)
    return false;
#else
    // The switch the desktop's screen reader setting writes; no gsettings (or no such schema): no.
    FILE* answer = popen("gsettings get org.gnome.desktop.a11y.applications screen-reader-enabled 2>/dev/null", "r");
    if (answer == nullptr) return false;
    char line[16] = {};
    const bool read = std::fgets(line, sizeof line, answer) != nullptr;
    pclose(answer);
    return read && std::string(line).starts_with("true");
#endif
}

}  // namespace korvalis
