// Writes the seed saves of the two save fuzzers: a new game, and the games a careful random player
// reaches after a few hundred and after a few thousand moves (mid-month, then the exam or an ending).
// Run once from the fuzz build: make_save_seeds <folder>.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "pages/interface.h"
#include "random_player.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/content.h"
#include "store/save.h"

using namespace korvalis;

namespace {

void write(const std::string& file) {
    everBadges |= game.badges;
    if (game.depth > bestDepth) bestDepth = game.depth;
    const std::vector<uint8_t> image = buildSaveImage();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    std::printf("%s: %s\n", file.c_str(), formatDate(game.minute).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 1;
    const std::string folder = argv[1];
    if (chdir(KORVALIS_SOURCE_DIR) != 0) {
        std::fprintf(stderr, "cannot enter the source folder %s\n", KORVALIS_SOURCE_DIR);
        return 1;
    }
    loadContent();
    installUiHooks();
    uiNow = [] { return 0.0; };
    ui.app.calendarSeed = 41;  // the random player's new games are repeatable; no save folder: nothing written
    startNewGame(20261201, false);
    write(folder + "/new-game.bin");
    RandomPlayer player{12345, true};
    for (int move = 1; move <= 2400; ++move) {
        player.move();
        if (move == 1200) write(folder + "/mid-month.bin");
    }
    write(folder + "/late.bin");
    return 0;
}
