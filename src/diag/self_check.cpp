// Korvalis: the self-check (--test): the report, the entry point, and the scripted player's hands.
//
// Nothing here opens a window or a sound device. The program entry calls runSelfCheck after the content
// files are read; from then on the suite only touches "simulation.txt" and the "test-session" folder in
// the report folder (the program's folder, or the starting folder of an installed game), never the
// player's own data folder.
#include "diag/self_check.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "course/exam.h"
#include "diag/diag.h"
#include "messages/chat.h"
#include "messages/chat_actions.h"
#include "pages/bookkeeping.h"
#include "pages/interface.h"
#include "pages/navigation.h"
#include "pages/playthrough.h"
#include "pages/rows.h"
#include "pages/shell.h"
#include "sim/endings.h"
#include "sim/state.h"
#include "sim/ui_hooks.h"
#include "store/locations.h"
#include "store/language.h"
#include "store/text.h"

namespace korvalis {

namespace {

std::ofstream report;

}  // namespace

void reportLine(const std::string& line) {
    // Flushed line by line, so a report cut short by a crash still shows how far the suite came.
    // In the language of the run: "--test --lang en" writes the same report in English.
    report << localized(line) << '\n' << std::flush;
}

void reportText(const Text& line) { report << line.shown() << '\n' << std::flush; }

void check(bool ok, const std::string& name) {
    reportLine((ok ? "OK " : "FAIL ") + name);
    if (!ok) throw SelfCheckFailure(name);
}

void fail(const std::string& text) { throw SelfCheckFailure(text); }

void useTestSessionFolder() {
    ui.app.saveDir = reportPath(kTestSessionFolder);
    std::error_code ec;
    std::filesystem::create_directories(ui.app.saveDir, ec);
    if (ec) fail("create_directories: " + ui.app.saveDir.string() + ": " + ec.message());
}

namespace {

// The program as it stands before any game, on the main menu: a clean interface with the save folder
// kept, and the record with the switches at their defaults, so that nothing of the last scenario carries
// over into the next.
void beforeAnyGame() {
    const std::filesystem::path folder = ui.app.saveDir;
    ui = InterfaceState{};
    ui.app.saveDir = folder;
    resetGame();
}

}  // namespace

void freshGame(uint32_t seed, bool demo) {
    beforeAnyGame();
    startNewGame(seed, demo);
}

void startPlaythrough(uint32_t seed) {
    beforeAnyGame();
    act([seed] { startNewGame(seed, false); });
}

void act(const Action& action) { runAction(action); }

void openPage(Page page) {
    act([page] { navigate(page); });
}

const std::vector<ListItem>& currentRows() {
    ui.items.clear();
    buildPageRows(ui.pages.page);
    return ui.items;
}

namespace {

bool clickMatching(std::string_view label, bool prefix) {
    if (!ui.confirmMessage.empty()) return false;
    for (const ListItem& row : currentRows()) {
        if (!row.action) continue;
        if (prefix ? startsWith(row.label, label) : row.label == label) {
            const Action action = row.action;  // the rows are rebuilt while it runs
            act(action);
            return true;
        }
    }
    return false;
}

}  // namespace

bool clickRow(std::string_view label) { return clickMatching(label, false); }

bool clickRowStarting(std::string_view prefix) { return clickMatching(prefix, true); }

bool acceptDeadlineQuestion() {
    if (ui.confirmMessage != N_("Действие закончится после срока. Продолжить?")) return false;
    act(confirmAccept);
    return true;
}

void closeDismissalNotice() {
    act([] {
        ui.app.letterShown = false;
        ui.confirmMessage.clear();
        ui.focus = -1;
    });
}

void continueFromMenu() {
    act(openPlaythrough);
}

std::vector<std::string> linesSince(int seq) {
    std::vector<std::string> lines;
    for (int s = std::max(seq, oldestChatSeq()); s < game.chatCount; ++s) lines.emplace_back(chatEntry(s).text);
    return lines;
}

std::string newestLine() { return game.chatCount > 0 ? chatEntry(game.chatCount - 1).text : ""; }

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool titleIs(const char* title) { return std::string(endingTitle()) == title; }

int runSelfCheck() {
    report.open(reportPath("simulation.txt"), std::ios::trunc);
    if (!report) {
        std::cerr << "Korvalis: cannot write simulation.txt in " << reportFolder().string() << '\n';
        return 1;
    }
    // The rules reach pages, confirmations and the letter through the interface's hooks, as in play.
    installUiHooks();
    try {
        useTestSessionFolder();
        runRuleScenarios();
        runSubmissionRuns();
        runEdgeChecks();
        runEndingRoutes();
    } catch (const std::exception& e) {
        reportLine(e.what());
        return 1;
    }
    return 0;
}

}  // namespace korvalis
