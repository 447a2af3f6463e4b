// Korvalis: the personal project, its theme and its late requirements.
//
// The project is work item 5 of the pipeline. What makes it different is the theme: it sets the need, it
// can be chosen (and coded) long before the requirements exist, and changing it throws the development away
// except for the one general hour of preparation, which every later theme keeps.

#include "course/project.h"

#include "course/homework.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

Text themeChangeQuestion() {
    const int lost = static_cast<int>(game.works[kProjectWork].progress - game.prepMinutes);
    return P_("Будет потеряна %d минута разработки. Сменить тему?", "Будут потеряны %d минуты разработки. Сменить тему?",
              "Будет потеряно %d минут разработки. Сменить тему?", lost);
}

void chooseTheme(int theme) {
    if (theme < 0 || theme >= kThemeCount || theme == game.theme) return;
    // After the forms close, or once the project is accepted, the theme is settled: changing it would wipe
    // the accepted submission.
    if (game.minute >= kDeadline || game.works[kProjectWork].submittedAt >= 0) return;
    if (game.theme < 0) {
        applyTheme(theme);
        return;
    }
    uiHooks().confirm(themeChangeQuestion(), [theme] { applyTheme(theme); });
}

void applyTheme(int theme) {
    if (theme < 0 || theme >= kThemeCount) return;
    game.theme = theme;
    WorkRecord& w = game.works[kProjectWork];
    w.progress = game.prepMinutes;
    w.stage = Development;  // the project has no statement to read
    w.testRuns = 0;
    w.submittedAt = -1;
    w.points = 0;
    w.partial = false;
    w.brokenBuild = false;
    w.buildFixed = false;
    w.flawed = false;
    uiHooks().resetScroll();
}

void prepareProject() {
    // One hour, once, and only while no theme is chosen: afterwards it is credited to every theme.
    if (game.prepMinutes != 0 || game.theme >= 0) return;
    if (spendActionTime(60, 8, false)) game.prepMinutes = 60;
}

void openRequirements(Page page) {
    game.specOpened = true;
    award(kBadgeWorthTheWait);
    uiHooks().navigate(page);
}

bool requirementsJustPublished(int minuteBefore, bool practising) {
    return minuteBefore < game.specAt && game.specAt <= game.minute && !practising &&
           !game.specOpened;
}

void openPublishedRequirements() {
    uiHooks().navigate(Page::ProjectSpec);
    award(kBadgeWorthTheWait);
    game.specOpened = true;
}

}  // namespace korvalis
