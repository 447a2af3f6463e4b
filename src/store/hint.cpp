// Korvalis: the mark that the first hint was read.
#include "store/hint.h"

#include <fstream>
#include <system_error>

namespace korvalis {

bool hintSeen(const std::filesystem::path& folder) {
    std::error_code ec;
    return std::filesystem::exists(folder / kHintMarkFile, ec);
}

bool markHintSeen(const std::filesystem::path& folder) {
    std::ofstream mark(folder / kHintMarkFile, std::ios::trunc);
    mark << "seen\n";
    mark.flush();
    return static_cast<bool>(mark);
}

}  // namespace korvalis
