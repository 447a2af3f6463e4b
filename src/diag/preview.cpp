// Korvalis: --preview, the game's showcase: twenty-one situations staged one after another, each
// photographed on the frame after it was set up.
//
// The situations are set straight into the state and the page (no history, no bookkeeping, no action of a
// widget ever runs), so every picture shows exactly the staged moment. Most start from the demo game,
// which sits ten minutes before the requirements are published with the project theme "Симулятор курса
// C++" and one assignment packed.
#include <string>

#include "course/exam.h"
#include "diag/capture.h"
#include "diag/diag.h"
#include "messages/chat_actions.h"
#include "pages/dismissal.h"
#include "pages/exam_page.h"
#include "pages/interface.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "pages/shell.h"
#include "sim/clock.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "store/locations.h"
#include "ui/room.h"

namespace korvalis {

namespace {

constexpr int kLastFrame = 43;

void show(Page page) { ui.pages.page = page; }

void demoGame() { startNewGame(chooseCalendarSeed(), true); }

void submitAt(int work, int minute, int points) {
    WorkRecord& w = game.works[work];
    w.submittedAt = minute;
    w.stage = 7;
    w.points = points;
}

// The state a player finds the main menu in after leaving a playthrough: nothing open, nothing chosen.
void cleanMenu() {
    ui.pages.openedFromMenu = false;
    ui.chat.phraseListOpen = false;
    ui.chat.selectedPhrase = 0;
    ui.pages.roomSelection = -1;
    ui.scroll = 0;
    ui.pages.history.clear();
    show(Page::Menu);
    ui.focus = -1;
    resetExamView();
}

void resetAllWorks() {
    for (WorkRecord& w : game.works) {
        w.progress = 0;
        w.stage = 0;
        w.testRuns = 0;
        w.submittedAt = -1;
        w.points = 0;
        w.partial = w.brokenBuild = w.buildFixed = w.flawed = false;
    }
}

}  // namespace

void previewStep(int frame) {
    switch (frame) {
        case 2: demoGame(); show(Page::Room); break;
        case 4: show(Page::Project); break;
        case 6: spendTime(10, 0, false); show(Page::ProjectSpec); break;
        case 8: spendTime(kExamMinute - game.minute, 0, false); show(Page::Exam); break;
        case 10: demoGame(); show(Page::Chat); chatAction(1); break;
        case 12: show(Page::Settings); break;
        case 14: show(Page::DayPlan); break;
        case 16:
            show(Page::Room);
            // The menu's corner lands 20 units above the anchor, at (288, 240).
            openRoomObject(0, 288, 260);
            break;
        case 18: ui.pages.roomSelection = -1; show(Page::Canteen); break;
        case 20: show(Page::Chat); ui.chat.chatScroll = 999; break;  // the oldest lines; the chat clamps it
        case 22: show(Page::Results); game.ending = kSanityEnding; game.mood = 0; break;
        case 24: show(Page::Results); game.ending = kHungerEnding; game.full = 0; break;
        case 26:
            show(Page::Results);
            game.ending = kNoEnding;
            game.minute = kExamMinute;
            game.mood = 75;
            game.examCorrect = 3;
            game.examStep = kExamOver;
            game.theme = 0;
            for (int work = 0; work < kAssignmentCount; ++work) submitAt(work, game.projectFormAt + 5, 4);
            submitAt(kProjectWork, game.projectFormAt + 5, 10);
            game.full = 80;
            break;
        case 28:
            show(Page::Project);
            game.minute = game.specAt + 20;
            game.theme = 4;
            game.works[kProjectWork].stage = 6;
            game.full = 0;
            ui.scroll = 0;
            break;
        case 30: show(Page::Chat); game.offlineUntil = game.minute + 60; game.full = 80; break;
        case 32: show(Page::Life); game.full = 0; game.offlineUntil = 0; ui.scroll = 0; break;
        case 34: cleanMenu(); navigate(Page::Achievements); break;
        case 36: demoGame(); game.minute = kNewGameMinute; break;
        case 38:
            game.minute = kExamMinute;
            game.examStep = kExamOver;
            game.examCorrect = 2;
            resetAllWorks();
            game.specOpened = true;
            navigate(Page::Results);
            if (failedExam()) openDismissal();
            break;
        case 40:
            ui.app.letterShown = false;
            ui.confirmMessage.clear();
            ui.focus = -1;
            break;
        case 42:
            game.minute = kExamMinute;
            game.theme = 4;
            game.examCorrect = 3;
            game.examStep = kExamOver;
            submitAt(kProjectWork, game.projectFormAt + 5, 10);
            game.works[kProjectWork].progress = 900;
            recordEnding();
            navigate(Page::Results);
            break;
        default: break;
    }
}

// Each situation is photographed on the frame after it was set up, the odd ones.
bool previewPictureKept(int frame) { return frame % 2 == 1 && frame <= kLastFrame; }

bool previewFrameShown(int frame, const RenderTexture2D& target) {
    if (previewPictureKept(frame)) {
        Image picture = shownPicture(target);
        if (frame == 3 || frame == 11) savePicture(picture, reportPath("native" + std::to_string(frame) + ".png"));
        ImageResize(&picture, 768, 512);
        savePicture(picture, reportPath("screen" + std::to_string(frame) + ".png"));
        UnloadImage(picture);
    }
    return frame >= kLastFrame;
}

}  // namespace korvalis
