// Korvalis: the application flags and the way out.
#include "pages/shell.h"

#include <cstdlib>

#include "pages/interface.h"
#include "sim/state.h"
#include "store/hint.h"
#include "store/settings.h"

namespace korvalis {

[[noreturn]] void quitNow() {
    // The window's place and size are noted every frame, so what is in `settings` is the last frame's.
    if (ui.app.playersGame) writeSettingsIfChanged(ui.app.saveDir, ui.app.settingsOnDisk);
    std::exit(0);
}

void showFirstHint() {
    ui.app.hintShown = true;
    ui.confirmMessage = Text(kFirstHintTitle);
    ui.confirmHandler = nullptr;  // the card has no "Подтвердить": an older question's action must never run
    ui.focus = -1;
}

void openFirstHintIfNew() {
    if (!ui.app.playersGame || ui.app.saveDir.empty() || game.demo || hintSeen(ui.app.saveDir)) return;
    showFirstHint();
}

}  // namespace korvalis
