// Korvalis: which page is shown, the way back, and the hooks through which the rules reach the interface.
//
// The history is a stack of places to return to. It only ever holds pages the player can sensibly come
// back to: going to the room, the menu, the exam or the results empties it, and the practice, exam and
// requirements pages never push themselves, so "back" always walks step by step towards the room.
#include "pages/navigation.h"

#include "course/exam.h"
#include "messages/chat.h"
#include "messages/chat_actions.h"
#include "pages/dismissal.h"
#include "pages/exam_page.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/page_table.h"
#include "pages/shell.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"

namespace korvalis {

NavEntry currentEntry() {
    return NavEntry{ui.pages.page, ui.scroll, ui.pages.taskIndex, ui.pages.topic, ui.pages.roomSelection};
}

void navigate(Page target) {
    ui.pages.openedFromMenu =
        (ui.pages.page == Page::Menu || ui.pages.openedFromMenu) && pageRow(target).fromMenu;
    ui.chat.phraseListOpen = false;

    if (target == Page::Menu) {
        ui.chat.selectedPhrase = 0;
        ui.pages.roomSelection = -1;
        ui.scroll = 0;
        ui.pages.history.clear();
    } else {
        if (target == Page::Chat) {
            ui.chat.chatScroll = 0;
            chatPageShown();
        }
        ui.pages.roomSelection = -1;
        ui.scroll = 0;
        if (pageRow(target).clearsHistory) {
            ui.pages.history.clear();
        } else if (!ui.pages.history.empty() && ui.pages.history.back().page == target) {
            // Reopening the page we came from steps back instead of pushing, so no loop builds up.
            const NavEntry back = ui.pages.history.back();
            ui.pages.history.pop_back();
            ui.scroll = back.scroll;
            ui.pages.taskIndex = back.taskIndex;
            ui.pages.topic = back.topic;
        } else if (target != ui.pages.page && currentPageRow().remembered) {
            ui.pages.history.push_back(ui.pages.origin);
        }
    }

    ui.pages.page = target;
    ui.focus = -1;
    resetExamView();
}

void goBack() {
    if (ui.pages.roomSelection >= 0) {
        ui.pages.roomSelection = -1;
        ui.focus = -1;
        return;
    }
    if (!ui.pages.history.empty()) {
        const NavEntry last = ui.pages.history.back();
        navigate(last.page);
        if (ui.pages.page == Page::Room) ui.pages.roomSelection = last.roomSelection;
        return;
    }
    if (ui.app.playthroughActive && ui.pages.page != Page::Room && game.examStep != kExamOver)
        navigate(Page::Room);
    else
        navigate(Page::Menu);
}

int windowLeft() {
    const PageRow& row = currentPageRow();
    return row.edgesNow ? row.edgesNow().left : row.left;
}

int windowRight() {
    const PageRow& row = currentPageRow();
    return row.edgesNow ? row.edgesNow().right : 1280 - row.left;
}

int footerY() { return currentPageRow().footer; }

bool isRecursion() { return ui.pages.page == Page::Results && recursionEnding(); }

int resultKind() { return ui.pages.page == Page::Results ? endingKind() : 0; }

void installUiHooks() {
    UiHooks& hooks = uiHooks();
    hooks.navigate = [](Page target) { navigate(target); };
    hooks.setTaskIndex = [](int index) { ui.pages.taskIndex = index; };
    hooks.setPracticeQuestion = [](int question) { ui.exam.practiceQuestion = question; };
    hooks.confirm = [](Text message, std::function<void()> action) {
        confirmAction(std::move(message), std::move(action));
    };
    hooks.toast = [](Text text) { showToast(std::move(text)); };
    hooks.resetScroll = [] { ui.scroll = 0; };
    hooks.clearFocus = [] { ui.focus = -1; };
    hooks.openDismissal = [] { openDismissal(); };
    // Starting or loading a game is what puts a playthrough in progress.
    hooks.newGameStarted = [] {
        ui.app.newGameStarted = true;
        ui.pages.lastOpenedTopic = 0;
        ui.app.playthroughActive = true;
    };
}

}  // namespace korvalis
