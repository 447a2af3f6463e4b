// Korvalis: the two options that only print something: --version and --help.
#pragma once

#include <optional>
#include <string>

namespace korvalis {

// For "--version" and "--help" prints the answer on stdout and gives the exit code: 0, or 1 when stdout
// could not take it; for every other option nothing (the game starts as usual).
std::optional<int> answerInformationOption(const std::string& option);

}  // namespace korvalis
