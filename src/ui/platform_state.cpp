// Korvalis: the record of what lives as long as the window.
#include "ui/platform_state.h"

namespace korvalis {

PlatformState platform;

}  // namespace korvalis
