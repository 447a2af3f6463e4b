// Korvalis: the bookkeeping after every action.
//
// An action only changes the state; what the player is told about it, which page opens by itself and
// when the game is saved is decided here, once, for every action alike. The order matters: the page
// changes come before the notification (so a notification never shows on the chat it concerns), and the
// save comes last, so it holds everything the action and its consequences changed.
#include "pages/bookkeeping.h"

#include <bit>

#include "course/project.h"
#include "messages/chat.h"
#include "pages/interface.h"
#include "pages/saves.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/content.h"
#include "sim/endings.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "store/prefs.h"
#include "store/save.h"
#include "store/settings.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

// What the player is told when a save fails. The reason is told the first time a thing in a save file's
// place keeps the game from saving (it stays until the player takes it away); after that, and for a
// failure of the disk itself, the short notice. The interface's record remembers what was told.
Text saveFailureToast(const SaveNotes& notes) {
    const std::string& name = notes.obstacle;
    if (name.empty() || name == ui.app.saveObstacleTold) return N_("Ошибка записи сохранения.");
    ui.app.saveObstacleTold = name;
    return _("Ошибка записи сохранения.   /   На месте %s — папка, уберите её.", name);
}

}  // namespace

ActionEffects& actionEffects() {
    static ActionEffects effects;
    return effects;
}

Text timeToast(int minutesSpent, int minute, int cash) {
    return Text::joined("+%s   /   %s   /   %s ₽", {durationText(minutesSpent), dateText(minute), cash});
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
    timeDrift() = TimeDrift{};

    // The action itself, then what the rules make follow it: the needs settle, a sanity it emptied ends
    // the game here and now, and a student it left without energy faints. A clock that only jumped to a
    // new or loaded game is no time spent. The action's own effect is taken before a faint adds its own.
    action();
    const NeedLevels needsAfterAction = needLevels();
    const TimeDrift drift = timeDrift();
    const bool fainted =
        followAction(ui.app.newGameStarted ? game.minute : minuteBefore, ui.app.playthroughActive);

    // Starting or loading a game jumps the clock and posts the opening lines: none of it is news.
    if (ui.app.newGameStarted) {
        minuteBefore = game.minute;
        badgesBefore = game.badges;
        chatBefore = game.chatCount;
        needsBefore = needLevels();
        clearToast();
    }

    // Time passed: the action counts, and the requirements may have come out on the way.
    countTimedAction(minuteBefore, streakBefore);
    if (game.minute > minuteBefore) {
        if (requirementsJustPublished(minuteBefore, ui.pages.page == Page::Practice)) {
            // Back from the requirements leads to where the player was, not into an object menu.
            ui.pages.origin = currentEntry();
            ui.pages.origin.roomSelection = -1;
            openPublishedRequirements();
        }
    }

    // The clock's fixed moments and the endings open their pages.
    if (ui.app.playthroughActive) {
        if (game.minute == kExamMinute && game.examStep < kExamOver && ui.pages.page != Page::Menu &&
            ui.pages.page != Page::Exam)
            navigate(Page::Exam);
        if (endedEarly() && ui.pages.page != Page::Results) navigate(Page::Results);
        if (game.examStep == kExamOver && ui.pages.page == Page::Room) navigate(Page::Results);
    }

    // Whatever happened while the chat is open has been seen (as when the chat page opens).
    const bool onChat = ui.pages.page == Page::Chat;
    if (onChat) chatPageShown();

    // One notification: the newest chat line, else the time spent; a new achievement replaces either,
    // unless the line asked for attention itself. A faint is the action's news whatever the chat setting
    // (its notice is the newest line), and nothing but a line that asked for attention outranks it. What
    // would otherwise be lost behind the chosen toast follows it: the action's effect behind a chat line,
    // the warning behind a faint.
    if (!onChat) {
        const bool timePassed = game.minute > minuteBefore;
        const Text effect = timePassed ? effectNote(withoutDrift(needsBefore, drift), needsAfterAction) : Text();
        const Text timeNote =
            Text::joined("%s%s", {timeToast(game.minute - minuteBefore, game.minute, game.cash), effect});
        Text first, then;
        if (fainted || (game.chatCount > chatBefore && (!game.quietChat || game.notifyFlag))) {
            first = lastPostedText();
            if (!effect.empty() && !endedEarly()) then = timeNote;
        } else if (timePassed) {
            first = timeNote;
        }
        const bool urgent = game.notifyFlag || fainted;
        const uint64_t fresh = game.badges & ~badgesBefore;
        const int lowest = fresh ? std::countr_zero(fresh) : kBadgeCount;
        if (lowest < kBadgeCount && !urgent) first = _("Достижение   /   %s", badgeTitle(lowest));
        // A need that just fell below its line outweighs any other news but a line that asked for attention
        // or a faint, and there is nothing to warn about once the playthrough is over.
        const Text warning = lowNeedWarning(needsBefore, needLevels());
        if (!warning.empty() && !game.notifyFlag && !endedEarly() && game.minute < kExamMinute)
            (fainted ? then : first) = warning;
        if (!first.empty()) {
            showToast(std::move(first));
            if (!then.empty()) followToast(std::move(then));
        }
    }
    focusAfterAction(focusMemo);

    // The click.
    if (game.sounds) actionEffects().click();

    // The settings outside the playthrough, whenever an action changed them (a failure is not reported:
    // they still hold for this run).
    SettingsOnDisk& onDisk = ui.app.settingsOnDisk;
    if (ui.app.playersGame && settingsChanged(onDisk) && writeSettings(ui.app.saveDir, onDisk)) actionEffects().persist();

    // Saving: the preferences while there is nothing else to keep, else the playthrough. A run with no
    // save folder (the play-through, the preview) writes nothing.
    if (ui.app.saveDir.empty()) return;
    if (!ui.app.playthroughActive && !ui.app.saveExists) {
        if (ui.pages.page == Page::Menu || ui.pages.page == Page::Settings) {
            writePrefs(ui.app.saveDir);
            actionEffects().persist();
        }
    } else if (!game.demo) {
        SaveNotes notes;
        if (save(gameFolder(), notes)) {
            ui.app.saveExists = true;
            noteGameHistory();
            actionEffects().persist();
            if (!notes.unreadFile.empty() && !ui.app.saveUnreadTold) {
                ui.app.saveUnreadTold = true;
                const Text note = _("Не удалось прочитать %s (ошибка диска); игра сохранена.", notes.unreadFile);
                if (toastVisible()) followToast(note);
                else showToast(note);
            }
        } else {
            showToast(saveFailureToast(notes));
        }
    }
}

}  // namespace korvalis
