// Fuzzing the save's domains: the input becomes a save image with the right tag and checksum, so only the
// field checks stand between it and the game. Every image they accept is then played for a few hundred
// random actions, and after each one the game's invariants must hold: the needs inside 0..100, the clock
// inside the month, cash equal to what was earned minus what was spent and never negative, every index
// inside its table, and the state still one the save accepts.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "pages/interface.h"
#include "pages/playthrough.h"
#include "random_player.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/content.h"
#include "store/save.h"

using namespace korvalis;

namespace {

constexpr int kMovesPerInput = 300;

uint32_t fnv(const uint8_t* data, size_t size) { return fnv1a(data, size); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The exam and practice rows need the questions; they are read from the source tree.
    if (chdir(KORVALIS_SOURCE_DIR) != 0) {
        // Without them every run would fuzz a game with no questions and look like a pass.
        std::fprintf(stderr, "cannot enter the source folder %s: %s\n", KORVALIS_SOURCE_DIR, std::strerror(errno));
        std::abort();
    }
    try {
        loadContent();
    } catch (...) {
        std::fprintf(stderr, "cannot read the content files in %s\n", KORVALIS_SOURCE_DIR);
        std::abort();
    }
    installUiHooks();
    uiNow = [] { return 0.0; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> image(kSaveSize, 0);
    std::memcpy(image.data(), data, size < kSaveSize ? size : kSaveSize);
    for (int k = 0; k < 4; ++k) image[k] = uint8_t(kSaveTag >> (8 * k));
    const uint32_t sum = fnv(image.data() + 8, kSaveSize - 8);
    for (int k = 0; k < 4; ++k) image[4 + k] = uint8_t(sum >> (8 * k));

    ui = InterfaceState{};
    if (!loadSaveImage(image.data(), image.size())) return 0;

    // Played on as the menu's "Продолжить" continues a restored save; with no save folder nothing is written.
    ui.app.calendarSeed = 41;  // a new game in the run is repeatable
    ui.app.saveExists = true;
    openPlaythrough();
    RandomPlayer player(game.seed ^ 0x9E3779B9u, (game.seed & 1) != 0);
    std::string broken = brokenInvariant();
    for (int move = 0; broken.empty() && move < kMovesPerInput; ++move) {
        player.move();
        broken = brokenInvariant();
        if (!broken.empty()) broken += " after \"" + player.lastMove + "\" at " + formatDate(game.minute);
    }
    if (!broken.empty()) {
        std::fprintf(stderr, "invariant broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
