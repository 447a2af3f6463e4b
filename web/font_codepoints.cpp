// Korvalis: prints the codepoints the game's fonts carry, one "U+XXXX" a line, for pyftsubset's
// --unicodes-file. Built for node by the browser build, which cuts every bundled face down to these
// before packing it into the page.
#include <cstdio>

#include "app/assets.h"

int main() {
    for (int codepoint : korvalis::fontCodepoints()) std::printf("U+%04X\n", unsigned(codepoint));
    return 0;
}
