// Korvalis figures, the game's side: the main thread's work per frame on the busiest pages, the chat's
// first opening with a full log and its re-layout after a new line, the save, and the allocations of a
// frame in which nothing changes; and the launcher that times the real game's start-up (its measured run,
// KORVALIS_MEASURE_FRAMES) and the baseline's. scripts/bench.sh runs it beside the bare raylib program
// (baseline.cpp).
//
//   korvalis_figures frames <menu|chat|bank>       per-frame CPU and allocations; with chat also the
//                                                  first opening and the relayout
//   korvalis_figures narration                     the bank's frame with narration off and on, the focus
//                                                  resting and moving every frame
//   korvalis_figures save <scratch folder>         save() of a full month, and beside it the durable
//                                                  write of the same bytes
//   korvalis_figures launch PROGRAM ARGS...        start-up to the first frame and the peak memory
#include <filesystem>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/audio.h"
#include "app/window.h"
#include "figures_common.h"
#include "messages/chat.h"
#include "messages/chat_actions.h"
#include "pages/interface.h"
#include "pages/narration.h"
#include "raylib.h"
#include "sim/clock.h"
#include "sim/needs.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/content.h"
#include "store/prefs.h"
#include "store/save.h"
#include "ui/chat_screen.h"
#include "pages/model.h"
#include "pages/navigation.h"
#include "ui/screens.h"
#include "pages/shell.h"
#include "ui/toolkit.h"

KORVALIS_FIGURES_ALLOCATOR

using namespace korvalis;

namespace {

// One frame as the frame loop draws it (no action runs: nothing changes between frames).
void drawFrame() {
    ui.now = GetTime();
    computeView();
    beginUiFrame();
    beginCanvas();
    drawBackdrop();
    switch (ui.pages.page) {
        case Page::Menu: home(); break;
        case Page::Room: roomScreen(); break;
        default: screen(); break;
    }
    if (ui.app.playthroughActive && ui.pages.page != Page::Menu && ui.pages.page != Page::Room) drawMeterStrip();
    drawToast(ui.pages.page == Page::Room);
    drawDialogLayer();
    endCanvas();
    endUiFrame();
    ui.pendingAction = nullptr;
}

// A game with 120 course lines in the chat (every one a bubble) and a full bank statement. Each `variant`
// words its lines differently, so no layout of another variant fits it.
void busyGame(int variant = 0) {
    uiHooks() = UiHooks{};
    newGame(41, false);
    game.randomEvents = false;
    game.minute = kNewGameMinute + 600;
    const char* speakers[] = {"Преподаватель", "Студент 1", "Студент 4", "Вы", "Студент 9"};
    for (int k = 0; k < kChatRing; ++k)
        post(std::string(speakers[k % 5]) + "   Сообщение номер " + std::to_string(k) +
                 (variant ? " (" + std::to_string(variant) + ")" : "") +
                 (k % 3 == 0 ? ": когда будет следующая домашка по указателям и шаблонам, и что в ней нужно "
                               "сдать до дедлайна, подскажите пожалуйста"
                             : " — спасибо, понятно"),
             false);
    for (int k = 0; k < kLedgerRing; ++k) transfer(k % 2 == 0 ? -40 : 40, "Перевод номер " + std::to_string(k));
}

int frames(const std::string& pageName) {
    loadContent();
    createWindow(false);
    SetTargetFPS(0);  // the frame's own work, not the wait for the next one
    loadPictures();
    loadFonts();
    installUiHooks();
    busyGame();
    // The game is staged (busyGame builds it without the interface's hooks, so its hundred chat lines
    // trigger nothing), so it is marked as in progress by hand rather than started from the menu.
    ui.app.playthroughActive = pageName != "menu";
    ui.app.saveExists = true;
    ui.pages.page = pageName == "chat" ? Page::Chat : pageName == "bank" ? Page::Bank : Page::Menu;
    if (ui.pages.page == Page::Chat) {
        markChatSeen();
        // The chat opened on a full log it has never laid out: every bubble is wrapped and measured.
        std::vector<double> open, openAllocs;
        for (int variant = 1; variant <= 15; ++variant) {
            busyGame(variant);
            figures::allocationCount() = 0;
            figures::counting() = true;
            const double start = figures::threadCpuMs();
            currentChatLayout();
            open.push_back(figures::threadCpuMs() - start);
            figures::counting() = false;
            openAllocs.push_back(double(figures::allocationCount()));
        }
        std::printf("open-ms %.4f\nopen-allocs %.1f\n", figures::median(open), figures::median(openAllocs));
        busyGame();
        markChatSeen();
    }

    for (int i = 0; i < 30; ++i) drawFrame();
    std::vector<double> cpu;
    for (int i = 0; i < 200; ++i) {
        const double start = figures::threadCpuMs();
        drawFrame();
        cpu.push_back(figures::threadCpuMs() - start);
    }
    std::vector<double> allocs, own;
    for (int i = 0; i < 40; ++i) {
        figures::allocationCount() = 0;
        figures::ownAllocationCount() = 0;
        figures::counting() = true;
        drawFrame();
        figures::counting() = false;
        allocs.push_back(double(figures::allocationCount()));
        own.push_back(double(figures::ownAllocationCount()));
    }
    std::printf("frame-cpu-ms %.4f\nallocs %.1f\nown-allocs %.1f\n", figures::median(cpu), figures::median(allocs),
                figures::median(own));
    std::printf("process-cores %.4f\n", figures::processCores(drawFrame));
    figures::screenshotIfAsked();

    if (ui.pages.page == Page::Chat) {
        // A new course line arrives; the next frame lays the chat out again.
        std::vector<double> relayout;
        for (int i = 0; i < 30; ++i) {
            post("Студент 3   Новое сообщение " + std::to_string(i) + " про указатели", false);
            const double start = figures::threadCpuMs();
            currentChatLayout();
            relayout.push_back(figures::threadCpuMs() - start);
            drawFrame();
        }
        std::printf("relayout-ms %.4f\n", figures::median(relayout));
    }
    unloadFonts();
    CloseWindow();
    return 0;
}

// The least a durable replacement of a file can do with the same bytes: write and fsync them, rename the
// file into place and fsync the folder. `writeMs` gets the write and its fsync alone.
bool durableWrite(const std::string& folder, const std::vector<uint8_t>& image, double& writeMs) {
    const std::string fresh = folder + "/new.tmp", session = folder + "/session.bin";
    const double start = figures::nowMs();
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool written = write(fd, image.data(), image.size()) == ssize_t(image.size()) && fsync(fd) == 0;
    close(fd);
    writeMs = figures::nowMs() - start;
    if (!written || rename(fresh.c_str(), session.c_str()) != 0) return false;
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0) return false;
    const bool synced = fsync(dir) == 0;
    close(dir);
    return synced;
}

// save() of a full month beside the floor under it, taking turns in one process on the same disk, so
// that the disk's own swings fall on both alike: the floor in a folder of its own beside the game's.
// Each save follows a new chat line, as in play, so that the image changes as it does after an action.
int saves(const std::string& folder) {
    busyGame();
    const std::string floorFolder = folder + "/floor";
    std::filesystem::create_directories(floorFolder);
    const std::vector<uint8_t> image = buildSaveImage();
    std::vector<double> times, floors, writes, own;
    for (int i = 0; i < 40; ++i) {
        // As after an action: the clock moves and a new line takes a slot of the chat's log.
        game.minute += 5;
        post("Студент 2   Ещё одно сообщение номер " + std::to_string(i), false);
        const double start = figures::nowMs();
        if (!save(folder)) return 1;
        const double saved = figures::nowMs() - start;
        double writeMs = 0;
        const double floorStart = figures::nowMs();
        if (!durableWrite(floorFolder, image, writeMs)) return 1;
        const double floor = figures::nowMs() - floorStart;
        times.push_back(saved);
        floors.push_back(floor);
        writes.push_back(writeMs);
        own.push_back(saved - floor);
    }
    std::printf("save-ms %.4f\nfloor-ms %.4f\nwrite-fsync-ms %.4f\nown-ms %.4f\n", figures::median(times),
                figures::median(floors), figures::median(writes), figures::median(own));
    return 0;
}

// The bank's frame with narration off and on, each while the focus rests and while it moves every frame
// (as a held Tab moves it, so every frame has a line to say), the lines taken as a voice takes them.
int narrationFrames() {
    loadContent();
    createWindow(false);
    SetTargetFPS(0);
    loadPictures();
    loadFonts();
    installUiHooks();
    busyGame();
    ui.app.playthroughActive = true;
    ui.app.saveExists = true;
    ui.pages.page = Page::Bank;
    const auto frame = [](bool moving) {
        if (moving) ui.focus = ui.widgetCountLastFrame > 0 ? (ui.focus + 1) % ui.widgetCountLastFrame : -1;
        drawFrame();
        takeUtterances();
    };
    struct Kind {
        const char* name;
        bool on, moving;
        std::vector<double> cpu;
    } kinds[] = {{"off-ms", false, false, {}}, {"on-ms", true, false, {}}, {"off-tab-ms", false, true, {}},
                 {"on-tab-ms", true, true, {}}};
    for (int i = 0; i < 30; ++i) frame(false);
    // In turns of twenty frames, so that a busy moment of the machine falls on all of them alike.
    for (int turn = 0; turn < 10; ++turn)
        for (Kind& kind : kinds) {
            setNarration(kind.on);
            frame(kind.moving);
            for (int i = 0; i < 20; ++i) {
                const double start = figures::threadCpuMs();
                frame(kind.moving);
                kind.cpu.push_back(figures::threadCpuMs() - start);
            }
        }
    for (const Kind& kind : kinds) std::printf("%s %.4f\n", kind.name, figures::median(kind.cpu));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    figures::markMainThread();
    SetTraceLogLevel(LOG_WARNING);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "frames" && argc > 2) return frames(argv[2]);
    if (mode == "save" && argc > 2) return saves(argv[2]);
    if (mode == "narration") return narrationFrames();
    if (mode == "launch" && argc > 2) {
        const figures::Launch run = figures::launch(argv + 2);
        std::printf("startup-ms %.3f\naudio-device %d\nrss-mb %.1f\npeak-rss-mb %.1f\n", run.startupMs, run.audio ? 1 : 0,
                    run.residentKb < 0 ? -1.0 : double(run.residentKb) / 1024,
                    run.peakKb < 0 ? -1.0 : double(run.peakKb) / 1024);
        return 0;
    }
    std::fprintf(stderr, "usage: korvalis_figures frames menu|chat|bank | narration | save DIR | launch PROG...\n");
    return 2;
}
