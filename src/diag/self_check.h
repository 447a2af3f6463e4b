// Korvalis: the self-check's report and the scripted player it drives the game with.
//
// The self-check plays the real game without a window. Rules are called as the player's actions call them;
// pages are opened and their rows clicked exactly as the frame loop would run a click (runAction, with its
// bookkeeping and its save into "test-session"), so a check that passes here holds on screen too.
//
// Every check writes "OK name" or "FAIL name" into "simulation.txt". The first failure throws
// SelfCheckFailure; runSelfCheck writes its text as the next line and ends with status 1.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pages/model.h"
#include "sim/page.h"
#include "store/text.h"

namespace korvalis {

struct SelfCheckFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr const char* kTestSessionFolder = "test-session";

void reportLine(const std::string& line);
// A line made of the game's texts and the report's own words, each text in the language of the run.
void reportText(const Text& line);
// "OK name", or "FAIL name" and the suite stops with the name as its failure text.
void check(bool ok, const std::string& name);
// Stops the suite with only `text` written (the ending routes report this way).
[[noreturn]] void fail(const std::string& text);

// The save folder of the self-check, "test-session" in the program's folder, created when missing.
void useTestSessionFolder();

// A clean interface (toolkit, pages, chat composer, exam page, application flags) with the save folder
// kept and the record's switches at their defaults, then the game started from the calendar seed as the
// menu starts one (startNewGame): the room is shown and the playthrough is in progress.
void freshGame(uint32_t seed, bool demo = false);
// The same from the main menu's "Новая игра", run as a click with all its bookkeeping.
void startPlaythrough(uint32_t seed);

// One action of the player with all the frame loop's bookkeeping after it.
void act(const Action& action);
void openPage(Page page);
// The rows of the current page, as the computer screen would list them this frame.
const std::vector<ListItem>& currentRows();
// Runs the first row with an action whose label is `label` (clickRow) or begins with it (clickRowStarting),
// as a click would; false when the page has no such row or a dialog keeps the rows inert.
bool clickRow(std::string_view label);
bool clickRowStarting(std::string_view prefix);
// "Подтвердить" on an open "Действие закончится после срока. Продолжить?"; false when none was asked.
bool acceptDeadlineQuestion();
// The notice's own button: the letter closes, the results stay.
void closeDismissalNotice();
// The main menu's continue button ("Продолжить" or "Итоги партии").
void continueFromMenu();

std::vector<std::string> linesSince(int seq);  // the texts of the log lines from sequence number `seq` on
std::string newestLine();
bool startsWith(std::string_view text, std::string_view prefix);
bool titleIs(const char* title);  // endingTitle() is `title`

// The parts of the suite, in the order they run.
void runRuleScenarios();   // the numbered scenarios: hunger, endings, chat, scrolling, weekly work, pages
void runSubmissionRuns();  // three whole Decembers worked through every stage to full marks
void runEdgeChecks();      // forms at the deadline, money, saving, badges, the dismissal notice, the seeds
void runEndingRoutes();    // one playthrough to each of the twelve endings, through the pages

}  // namespace korvalis
