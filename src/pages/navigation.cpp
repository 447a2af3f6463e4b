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
#include "pages/model.h"
#include "pages/shell.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"

namespace korvalis {

PageState pages;

NavEntry currentEntry() {
    return NavEntry{pages.page, ui.scroll, pages.taskIndex, pages.topic, pages.roomSelection};
}

static bool neverReturnedTo(Page page) {
    return page == Page::Practice || page == Page::Exam || page == Page::ProjectSpec;
}

void navigate(Page target) {
    pages.openedFromMenu = (pages.page == Page::Menu || pages.openedFromMenu) &&
                           (target == Page::Achievements || target == Page::Settings);
    chatView.phraseListOpen = false;

    if (target == Page::Menu) {
        chatView.selectedPhrase = 0;
        pages.roomSelection = -1;
        ui.scroll = 0;
        pages.history.clear();
    } else {
        if (target == Page::Chat) {
            chatView.chatScroll = 0;
            chatPageShown();
        }
        pages.roomSelection = -1;
        ui.scroll = 0;
        if (target == Page::Room || target == Page::Exam || target == Page::Results) {
            pages.history.clear();
        } else if (!pages.history.empty() && pages.history.back().page == target) {
            // Reopening the page we came from steps back instead of pushing, so no loop builds up.
            const NavEntry back = pages.history.back();
            pages.history.pop_back();
            ui.scroll = back.scroll;
            pages.taskIndex = back.taskIndex;
            pages.topic = back.topic;
        } else if (target != pages.page && !neverReturnedTo(pages.page)) {
            pages.history.push_back(pages.origin);
        }
    }

    pages.page = target;
    ui.focus = -1;
    resetExamView();
}

void goBack() {
    if (pages.roomSelection >= 0) {
        pages.roomSelection = -1;
        ui.focus = -1;
        return;
    }
    if (!pages.history.empty()) {
        const NavEntry last = pages.history.back();
        navigate(last.page);
        if (pages.page == Page::Room) pages.roomSelection = last.roomSelection;
        return;
    }
    if (app.playthroughActive && pages.page != Page::Room && game.examStep != 3)
        navigate(Page::Room);
    else
        navigate(Page::Menu);
}

int windowLeft() {
    if (pages.page == Page::Results) {
        if (isRecursion()) return 58;
        if (game.examStep == 3 && game.ending != -2 && game.ending != -3 && score() < 40) return 95;
    }
    switch (pages.page) {
        case Page::Settings: return 295;
        case Page::Chat: return 208;
        case Page::Bank: return 244;
        default: return 165;
    }
}

int windowRight() {
    if (pages.page == Page::Results) {
        if (isRecursion()) return 626;
        if (game.examStep == 3 && game.ending != -2 && game.ending != -3 && score() < 40) return 890;
    }
    return 1280 - windowLeft();
}

int footerY() { return pages.page == Page::Settings ? 510 : 680; }

void installUiHooks() {
    UiHooks& hooks = uiHooks();
    hooks.page = [] { return pages.page; };
    hooks.navigate = [](Page target) { navigate(target); };
    hooks.taskIndex = [] { return pages.taskIndex; };
    hooks.setTaskIndex = [](int index) { pages.taskIndex = index; };
    hooks.setPracticeQuestion = [](int question) { examView.practiceQuestion = question; };
    hooks.confirm = [](std::string message, std::function<void()> action) {
        confirmAction(std::move(message), std::move(action));
    };
    hooks.toast = [](std::string text) { showToast(std::move(text)); };
    hooks.resetScroll = [] { ui.scroll = 0; };
    hooks.clearFocus = [] { ui.focus = -1; };
    hooks.openDismissal = [] { openDismissal(); };
    hooks.studyTopic = [] { return pages.lastOpenedTopic; };
    // Starting or loading a game is what puts a playthrough in progress.
    hooks.newGameStarted = [] {
        app.newGameStarted = true;
        pages.lastOpenedTopic = 0;
        app.playthroughActive = true;
    };
}

}  // namespace korvalis
