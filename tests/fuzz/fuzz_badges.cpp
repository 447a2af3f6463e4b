// Fuzzing the achievements file: any text is either refused or gives exactly 38 one-line descriptions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "store/content.h"

using namespace korvalis;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::array<std::string, kBadgeCount> out;
    if (!parseBadges(in, out)) return 0;
    for (const std::string& line : out)
        if (line.find('\n') != std::string::npos) std::abort();
    return 0;
}
