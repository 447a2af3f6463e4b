// Korvalis: one frame after another.
//
// A frame reads input, draws the whole interface from the state and shows it; only then does the one
// action that a widget recorded run (runAction), so every change of state falls between two frames and a
// page never draws half an action.
#include "app/frame.h"

#include "app/audio.h"
#include "app/bookkeeping.h"
#include "app/window.h"
#include "diag/diag.h"
#include "messages/chat_actions.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/state.h"
#include "ui/first_hint.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

namespace korvalis {

namespace {

bool above(Page page, Page than) { return int(page) > int(than); }

}  // namespace

// Esc, or the right button on a computer page: the innermost open thing closes first.
void handleBack() {
    const Page page = pages.page;
    app.backPressed = ui.input.escape || (ui.input.rightClick && above(page, Page::Room));
    if (!app.backPressed) return;
    if (app.letterShown) {
        app.letterShown = false;
        ui.confirmMessage.clear();
        ui.focus = -1;
    } else if (app.hintShown) {
        // Closing the first hint is an action of its own: it writes the mark that it was read.
        ui.pendingAction = closeFirstHint;
    } else if (!ui.confirmMessage.empty()) {
        confirmCancel();
    } else if (page == Page::Chat && chatView.phraseListOpen) {
        chatView.phraseListOpen = false;
    } else if (page == Page::Menu) {
        confirmAction("Точно-точно?", quitNow);
    } else if (page != Page::Exam) {
        // A practice question costs nothing until it is answered, so leaving it is like leaving any page.
        goBack();
    }
}

namespace {

void drawPage() {
    switch (pages.page) {
        case Page::Menu: home(); break;
        case Page::Room: roomScreen(); break;
        case Page::Results:
            if (game.ending == -3 || game.ending == -2) endingScreen();
            else screen();
            break;
        default: screen(); break;
    }
}

bool meterStripShown() {
    return app.playthroughActive && !pages.openedFromMenu && above(pages.page, Page::Room) &&
           !(pages.page == Page::Results && game.ending < -1);
}

}  // namespace

void drawInterface() {
    drawBackdrop();
    drawPage();
    if (meterStripShown()) drawMeterStrip();
    drawToast(pages.page == Page::Room);
    drawDialogLayer();
}

int runFrameLoop() {
    int exitCode = 0;
    for (int frame = 0; !WindowShouldClose(); ++frame) {
        // 1.
        bool scriptedWindowChange = false;
        if (app.preview) previewStep(frame);
        if (app.displayTest) scriptedWindowChange = displayStep(frame);
        // 2.
        if (!scriptedWindowChange && IsKeyPressed(KEY_F11)) toggleBorderless();
        // 3.
        updateMusic();
        // 4. A minimised window draws nothing and keeps polling, 25 times a second.
        if (!outputHasArea()) {
            WaitTime(0.04);
            PollInputEvents();
            continue;
        }
        // 5.-9.
        computeView();
        beginUiFrame();
        handleBack();
        if (pages.page != Page::Chat)
            while (GetCharPressed() != 0) {
            }
        if (app.playtest) {
            ui.clicked = false;
            ui.enterPressed = false;
            playtestStep();
        }
        // 10.-15.
        beginCanvas();
        drawInterface();
        endCanvas();
        endUiFrame();  // the widget count for Tab, and the cursor shape
        // 16. The diagnostic modes end their runs here; the preview and the display check run no actions.
        if (app.displayTest) {
            if (displayFrameShown(frame)) break;
            continue;
        }
        if (app.preview) {
            if (previewFrameShown(frame, renderTarget())) break;
            continue;
        }
        if (app.playtest && playtestFrameShown(renderTarget(), exitCode)) break;
        // 18.
        if (ui.pendingAction) {
            const Action action = std::move(ui.pendingAction);
            ui.pendingAction = nullptr;
            runAction(action);
        }
    }
    return exitCode;
}

}  // namespace korvalis
