// Fuzzing the preferences file: any text sets the four switches to 0 or 1 or leaves them, and what the
// game then writes reads back to the same switches.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sim/state.h"
#include "store/prefs.h"

using namespace korvalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    game.music = game.sounds = game.snow = true;
    game.quietChat = false;
    applyPrefs(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string written = prefsText();
    if (written.size() != 7) std::abort();
    const bool before[4] = {game.music, game.sounds, game.snow, game.quietChat};
    game.music = game.sounds = game.snow = game.quietChat = false;
    applyPrefs(written);
    const bool after[4] = {game.music, game.sounds, game.snow, game.quietChat};
    for (int k = 0; k < 4; ++k)
        if (before[k] != after[k]) std::abort();
    return 0;
}
