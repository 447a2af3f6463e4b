// Korvalis: the bookkeeping after every action.
//
// An action only changes the state; what the player is told about it, which page opens by itself and
// when the game is saved is decided here, once, for every action alike. The order matters: the page
// changes come before the notification (so a notification never shows on the chat it concerns), and the
// save comes last, so it holds everything the action and its consequences changed.
#include "pages/bookkeeping.h"

#include <bit>

#include "course/project.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/prefs.h"
#include "store/save.h"

namespace korvalis {

ActionEffects& actionEffects() {
    static ActionEffects effects;
    return effects;
}

std::string timeToast(int minutesSpent, int minute, int cash) {
    return "+" + formatDuration(minutesSpent) + "   /   " + formatDate(minute) + "   /   " + std::to_string(cash) +
           " ₽";
}

void runAction(const Action& action) {
    // What the notification and the page changes compare against.
    uint64_t badgesBefore = game.badges;
    int minuteBefore = game.minute;
    int chatBefore = game.chatCount;
    const int streakBefore = game.refreshStreak;
    ui.app.newGameStarted = false;
    game.notifyFlag = false;
    ui.pages.origin = currentEntry();
    const FocusMemo focusMemo = focusBeforeAction();
    NeedLevels needsBefore = needLevels();

    // The action itself. A sanity it emptied, after its time passed, ends the game here and now.
    action();
    settle();
    if (ui.app.playthroughActive) sanityCheck();

    // Starting or loading a game jumps the clock and posts the opening lines: none of it is news.
    if (ui.app.newGameStarted) {
        minuteBefore = game.minute;
        badgesBefore = game.badges;
        chatBefore = game.chatCount;
        needsBefore = needLevels();
        ui.toastUntil = 0;
    }

    // Time passed: the action counts, and the faint check and the requirements follow.
    if (game.minute > minuteBefore) {
        game.actionCount += 1;
        if (game.refreshStreak == streakBefore) game.refreshStreak = 0;  // any other timed action breaks a streak
        faintCheck();
        if (requirementsJustPublished(minuteBefore)) {
            // Back from the requirements leads to where the player was, not into an object menu.
            ui.pages.origin = currentEntry();
            ui.pages.origin.roomSelection = -1;
            openPublishedRequirements();
        }
    }

    // The clock's fixed moments and the endings open their pages.
    if (ui.app.playthroughActive) {
        if (game.minute == kExamMinute && game.examStep < 3 && ui.pages.page != Page::Menu && ui.pages.page != Page::Exam)
            navigate(Page::Exam);
        if ((game.ending == -3 || game.ending == -2) && ui.pages.page != Page::Results) navigate(Page::Results);
        if (game.examStep == 3 && ui.pages.page == Page::Room) navigate(Page::Results);
    }

    // Whatever happened while the chat is open has been seen.
    const bool onChat = ui.pages.page == Page::Chat;
    if (onChat) {
        game.chatSeen = game.chatCount;
        if (game.projectFormAt <= game.minute && game.minute < kDeadline) award(2);
    }

    // One notification: the newest chat line, else the time spent; a new achievement replaces either,
    // unless the line asked for attention itself.
    if (!onChat) {
        if (game.chatCount > chatBefore && (!game.quietChat || game.notifyFlag))
            showToast(game.lastPosted);
        else if (game.minute > minuteBefore)
            showToast(timeToast(game.minute - minuteBefore, game.minute, game.cash) +
                      effectNote(needsBefore, needLevels()));
        const uint64_t fresh = game.badges & ~badgesBefore;
        const int lowest = fresh ? std::countr_zero(fresh) : kBadgeCount;
        if (lowest < kBadgeCount && !game.notifyFlag)
            showToast(std::string("Достижение   /   ") + kBadgeTitles[lowest]);
        // A need that just fell below its line outweighs any other news but a line that asked for attention,
        // and there is nothing to warn about once the playthrough is over.
        const std::string warning = lowNeedWarning(needsBefore, needLevels());
        if (!warning.empty() && !game.notifyFlag && game.ending >= -1 && game.minute < kExamMinute)
            showToast(warning);
    }
    focusAfterAction(focusMemo);

    // The click.
    if (game.sounds) actionEffects().click();

    // Saving: the preferences while there is nothing else to keep, else the playthrough.
    if (ui.app.playtest) return;
    if (!ui.app.playthroughActive && !ui.app.saveExists) {
        if (ui.pages.page == Page::Menu || ui.pages.page == Page::Settings) {
            writePrefs(ui.app.saveDir);
            actionEffects().persist();
        }
    } else if (!game.demo) {
        if (save(ui.app.saveDir)) {
            ui.app.saveExists = true;
            actionEffects().persist();
        } else {
            showToast("Ошибка записи сохранения.");
        }
    }
}

}  // namespace korvalis
