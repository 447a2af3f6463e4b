// Korvalis: the hooks through which the rules reach the interface.
#include "sim/ui_hooks.h"

namespace korvalis {

UiHooks& uiHooks() {
    // A function-local instance, so a rule that runs during start-up already finds the harmless defaults.
    static UiHooks hooks;
    return hooks;
}

}  // namespace korvalis
