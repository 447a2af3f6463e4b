// Fuzzing the save loader on raw bytes: whatever a file holds, the loader refuses it or accepts a game
// that is sound, and it never reads outside the image.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "sim/state.h"
#include "store/save.h"
#include "store/save_check.h"

using namespace korvalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!loadSaveImage(data, size)) return 0;
    if (const char* rule = brokenSaveRule(game, everBadges, bestDepth)) {
        std::fprintf(stderr, "an accepted save leaves the domain of %s\n", rule);
        std::abort();
    }
    return 0;
}
