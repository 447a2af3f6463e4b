// Korvalis: --version and --help.
#include "app/about.h"

#include <iostream>

namespace korvalis {

// KORVALIS_VERSION comes from the build (the project version).

namespace {

// Answers the two options that only print text and turns the outcome into an exit code. The option
// is compared with each known spelling, its text goes to standard output, and a shared check then
// decides between 0 and 1. An option matching neither spelling prints nothing and yields an empty
// result.
constexpr const char* kHelp =
    "Usage: korvalis [OPTION]\n"
    "One December of a first-year student on a C++ course, in Russian and English.\n"
    "\n"
    "Without an option the game opens its window. Only the first option is read; anything else is ignored,\n"
    "except \"--lang ru\" or \"--lang en\" in front of the option or right after it: the game, or the mode, in\n"
    "that language (a mode without it runs in Russian).\n"
    "  --test                the self-check of scripted scenarios, without a window: simulation.txt\n"
    "  --playtest            a scripted player plays the month for the best grade: playtest.txt, result.png\n"
    "  --playtest-recursion  the same for the recursion ending: playtest-recursion.txt, result-recursion.png\n"
    "  --preview             staged situations as pictures: screen1.png ... screen43.png, native3.png, native11.png\n"
    "  --displaytest         switches the window modes and logs the sizes: window.txt\n"
    "  --version             prints the version\n"
    "  --help                prints this text\n"
    "\n"
    "Narration speaks the focused button or row, the page, questions and notices through the system's\n"
    "speech: F2 turns it on and off (on by itself while a screen reader runs), F4 repeats the last line,\n"
    "F8 reads the needs, date, time and money, F9 reads the whole page from the top.\n"
    "These are the default keys: the settings page's \"Keys\" row puts every control on a key, and choosing,\n"
    "going back and the directions on a gamepad button, of the player's choice (kept in settings.txt).\n"
    "\n"
    "Reports go into the program's folder when the game was unpacked there as a whole and the folder is\n"
    "writable, otherwise into the current folder; each mode says on stderr where.\n"
    "Exit codes: 0 normal end, 1 no window could be opened (no display), 2 content files unreadable,\n"
    "3 assets/room.png missing, 4 a play-through missed its goal, 5 another copy of the game is already\n"
    "running on the same data folder (it says \"Корвалис уже запущен.\"); with --test the self-check's own\n"
    "code (0 passed, 1 a check failed).\n";

// The answer counts only when it reached its reader: a full disk or a closed pipe is an error (code 1).
int written() {
    // Output may still sit in the stream's buffer, where a full disk has not shown yet; flushing
    // first makes the test below see the real outcome.
    std::cout.flush();
    // A stream's error state stays set until cleared, so this also catches a failure in the
    // printing before the flush.
    if (std::cout) return 0;
    std::cerr << "Korvalis: the answer could not be written to standard output\n";
    return 1;
}

}  // namespace

// The match is exact and case-sensitive, so "--Version" gives an empty result. A successful answer
// is an optional holding 0, which still counts as present: test whether there is a value, not
// whether the code is nonzero.
std::optional<int> answerInformationOption(const std::string& option) {
    if (option == "--version") {
        std::cout << "Korvalis " << KORVALIS_VERSION << '\n';
        return written();
    }
    if (option == "--help") {
        // The text ends with its own newline, so none is added here.
        std::cout << kHelp;
        return written();
    }
    return std::nullopt;
}

}  // namespace korvalis
