// Korvalis: the application flags and the way out.
#include "pages/shell.h"

#include <cstdlib>

namespace korvalis {

[[noreturn]] void quitNow() { std::exit(0); }

}  // namespace korvalis
