// Korvalis: one frame after another.
//
// A frame reads input, draws the whole interface from the state and shows it; only then does the one
// action that a widget recorded run (runAction), so every change of state falls between two frames and a
// page never draws half an action.
#include "app/frame.h"

#include <filesystem>
#include <string>

#include "app/assets.h"
#include "app/audio.h"
#include "app/platform.h"
#include "pages/bookkeeping.h"
#include "app/voice.h"
#include "app/window.h"
#include "messages/chat_actions.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/press_latch.h"
#include "pages/saves.h"
#include "pages/shell.h"
#include "raylib.h"
#include "sim/state.h"
#include "store/text.h"
#include "ui/first_hint.h"
#include "ui/screens.h"
#include "ui/toolkit.h"

namespace korvalis {

namespace {

bool above(Page page, Page than) { return int(page) > int(than); }

}  // namespace

// Esc, or the right button on a computer page: the innermost open thing closes first.
void handleBack() {
    const Page page = ui.pages.page;
    const bool overlay = ui.app.letterShown || ui.app.hintShown || !ui.confirmMessage.empty();
    // The gamepad's Start: the main menu's Esc, a dialog's closing, elsewhere the way to the main menu that
    // the room's "Меню" button takes (never out of the exam).
    if (ui.input.pad.start && !overlay && page != Page::Menu) {
        if (page != Page::Exam) ui.pendingAction = [] { navigate(Page::Menu); };
        return;
    }
    ui.app.backPressed = ui.input.escape || ui.input.pad.start || (ui.input.rightClick && above(page, Page::Room));
    if (!ui.app.backPressed) return;
    if (ui.app.letterShown) {
        ui.app.letterShown = false;
        ui.confirmMessage.clear();
        ui.focus = -1;
    } else if (ui.app.hintShown) {
        // Closing the first hint is an action of its own: it writes the mark that it was read.
        ui.pendingAction = closeFirstHint;
    } else if (!ui.confirmMessage.empty()) {
        confirmCancel();
    } else if (page == Page::Chat && ui.chat.phraseListOpen) {
        ui.chat.phraseListOpen = false;
    } else if (page == Page::Menu) {
        confirmAction(C_("quit", "Точно-точно?"), quitNow);
    } else if (page != Page::Exam) {
        // A practice question costs nothing until it is answered, so leaving it is like leaving any page.
        goBack();
    }
}

namespace {

void drawPage() {
    switch (ui.pages.page) {
        case Page::Menu: home(); break;
        case Page::Room: roomScreen(); break;
        case Page::Results:
            if (endedEarly()) endingScreen();
            else screen();
            break;
        default: screen(); break;
    }
}

bool meterStripShown() {
    return ui.app.playthroughActive && !ui.pages.openedFromMenu && above(ui.pages.page, Page::Room) &&
           !(ui.pages.page == Page::Results && endedEarly());
}

// A save file dropped on a player's window goes into a free slot, shown on the slots page.
void takeDroppedSave() {
    if (!IsFileDropped()) return;
    FilePathList dropped = LoadDroppedFiles();
    if (ui.app.playersGame && ui.app.slot != 0 && dropped.count > 0 && ui.confirmMessage.empty()) {
        // The window system hands the path over in UTF-8.
        const std::filesystem::path file(std::u8string(reinterpret_cast<const char8_t*>(dropped.paths[0])));
        if (ui.pages.page != Page::Saves) openSavesPage();
        importSaveFile(file);
    }
    UnloadDroppedFiles(dropped);
}

// The frame's one recorded action, with the bookkeeping every action shares.
void runPendingAction() {
    if (!ui.pendingAction) return;
    const Action action = std::move(ui.pendingAction);
    ui.pendingAction = nullptr;
    runAction(action);
}

// Draws and shows the whole interface from the state; false when the script ends the run.
bool drawFrame() {
    FrameRun& run = platform.frame;
    computeView();
    beginUiFrame(fingerReach());
    handleBack();
    if (ui.pages.page != Page::Chat)  // typed letters only count on the chat
        while (GetCharPressed() != 0) {
        }
    if (run.script.beforeDrawing) run.script.beforeDrawing();

    beginCanvas(!run.script.pictureKept || run.script.pictureKept(run.frame));
    drawInterface();
    endCanvas();
    endUiFrame();  // the widget count for Tab, and the cursor shape

    if (run.script.frameShown && run.script.frameShown(run.frame, run.exitCode)) return false;
    if (run.script.runsActions) runPendingAction();
    return true;
}

}  // namespace

void drawInterface() {
    drawBackdrop();
    drawPage();
    if (meterStripShown()) drawMeterStrip();
    drawToast(ui.pages.page == Page::Room);
    drawDialogLayer();
}

void installFrameScript(const FrameScript& script) { platform.frame = FrameRun{script}; }

int frameExitCode() { return platform.frame.exitCode; }

bool stepFrame() {
    FrameRun& run = platform.frame;
    // The frame's clock, before the script or an action can show a toast.
    ui.now = GetTime();
    const bool scriptedWindowChange = run.script.beforeInput && run.script.beforeInput(run.frame);
#if defined(__EMSCRIPTEN__)
    const bool windowIsThePlayers = false;  // the canvas follows the page, not a window of its own
#else
    const bool windowIsThePlayers = ui.app.playersGame;
#endif
    // F11, or the key the player put full screen on, counted like every other key (pages/keys.h).
    const bool f11 = controlPressed(Control::FullScreen);
    followFullScreenKeys(!scriptedWindowChange && f11, windowIsThePlayers);
    followNarration();
    keepRoomSharp(GetRenderWidth(), GetRenderHeight());  // a window grown past the small room picture
    updateMusic();
    takeDroppedSave();
    // The optional pictures of a player's game come after its first frame: one a frame while the menu
    // shows (it needs only the room), all the rest at once before any other page is drawn.
    if (run.frame > 0 || ui.pages.page != Page::Menu) {
        if (ui.pages.page == Page::Menu) loadNextPicture();
        else
            while (loadNextPicture()) {
            }
    }
    bool goOn = true;
    if (outputHasArea()) {
        goOn = drawFrame();
    } else {
        // A minimised window draws nothing and keeps polling, 25 times a second.
        WaitTime(0.04);
        PollInputEvents();
    }
    ++run.frame;
    return goOn;
}

int runFrameLoop() {
    while (!WindowShouldClose() && stepFrame()) {
    }
    return platform.frame.exitCode;
}

}  // namespace korvalis
