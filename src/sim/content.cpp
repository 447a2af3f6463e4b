// Korvalis: the two content tables that come from the text files in `assets`.
//
// They stay empty until the content loader fills them at start-up; the built-in tables are constexpr in
// content.h.
#include "sim/content.h"

namespace korvalis {

std::array<std::string, kBadgeCount> badgeDescriptions;
std::vector<Question> questions;

}  // namespace korvalis
