// Korvalis: continuing a playthrough and loading the main one back.
#include "pages/playthrough.h"

#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/saves.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/state.h"
#include "store/save.h"

namespace korvalis {

uint32_t newGameSeed() { return ui.app.calendarSeed ? *ui.app.calendarSeed : chooseCalendarSeed(); }

bool playthroughOver() { return game.examStep == kExamOver || endedEarly(); }

void openPlaythrough() {
    ui.app.playthroughActive = true;
    navigate(playthroughOver() ? Page::Results : Page::Room);
}

void loadMainPlaythrough() {
    if (!restore(gameFolder())) return;
    ui.app.newGameStarted = true;  // the jump to the saved clock is no news to report
    openPlaythrough();
}

}  // namespace korvalis
