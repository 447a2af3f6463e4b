// Korvalis: reading and writing "prefs.txt".
#include "store/prefs.h"

#include <charconv>

#include "sim/state.h"
#include "store/file_system.h"
#include "store/read_file.h"

namespace korvalis {

namespace {

constexpr size_t kPrefsReadLimit = 4096;

// The toggles in file order.
bool* toggle(int position) {
    switch (position) {
        case 0: return &game.music;
        case 1: return &game.sounds;
        case 2: return &game.snow;
        default: return &game.quietChat;
    }
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

void applyPrefs(std::string_view text) {
    size_t at = 0;
    for (int position = 0; position < 4; ++position) {
        while (at < text.size() && isSpace(text[at])) ++at;
        size_t end = at;
        while (end < text.size() && !isSpace(text[end])) ++end;
        // A value is a whole number, and only 0 and 1 mean something; anything else ends the reading, and
        // the malformed toggle keeps its value like the ones after it.
        int value = -1;
        const char* first = text.data() + at;
        const char* last = text.data() + end;
        auto [stop, error] = std::from_chars(first, last, value);
        if (at == end || error != std::errc() || stop != last || (value != 0 && value != 1)) return;
        *toggle(position) = value == 1;
        at = end;
    }
}

std::string prefsText() {
    std::string text;
    for (int position = 0; position < 4; ++position) {
        if (position > 0) text += ' ';
        text += *toggle(position) ? '1' : '0';
    }
    return text;
}

void readPrefs(const std::filesystem::path& folder) {
    // The four values sit at the start; a longer file is only read that far. A file that cannot be read
    // (a folder in its place, an I/O error) leaves the settings as they are.
    std::string text;
    bool whole = false;
    if (!readFileStart(folder / kPrefsFile, kPrefsReadLimit, text, whole)) return;
    applyPrefs(text);
}

void writePrefs(const std::filesystem::path& folder) {
    // Replaced whole, never written through a link or into a pipe that stands in its place.
    replaceFile(folder / kPrefsFile, prefsText());
}

}  // namespace korvalis
